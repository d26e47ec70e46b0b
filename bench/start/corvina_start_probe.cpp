// SPDX-License-Identifier: GPL-3.0-or-later
// Starts like the program, or shows a minimal Qt window, and ends the process
// at the first paint of the field the user types the call into: the time a
// user waits until they can type, as a whole process.
//
//   corvina_start_probe corvina     the program, on the data directory of its settings
//                                   (or the current folder, as the program itself)
//   corvina_start_probe minimal     one window with one line edit, shown maximised
//   corvina_start_probe stall [save]
//                                   the program; from the first paint of the call
//                                   field a 5 ms heartbeat runs on the window's
//                                   thread, and the longest gap between two beats
//                                   is printed on the error output ("start MS") once the award summary
//                                   of the start's evaluation is shown. With
//                                   `save`, one QSO is then typed and saved by F12
//                                   and the longest gap from the key until the
//                                   count of QSOs has moved and half a second
//                                   more has passed is printed ("save MS").

#include "corvinastart.h"
#include "qtuebersetzung.h"
#include "tappcombobox.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

bool istCallFeldBild(QObject* watched, QEvent* event) {
    return event->type() == QEvent::Paint && watched->objectName() == QLatin1String("eCall");
}

// Ends the process without tearing anything down: the teardown is not what
// the user waits for.
class EndeBeimErstenBild : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (istCallFeldBild(watched, event)) {
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};

template <typename T> T* finde(const QString& name) {
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == name) {
            if (auto* gesucht = qobject_cast<T*>(w)) {
                return gesucht;
            }
        }
    }
    return nullptr;
}

// The heartbeat of the stall mode. Only the widgets' names and texts are
// read: the program knows nothing of the probe.
class StallSonde : public QObject {
public:
    explicit StallSonde(bool speichern) : speichern_(speichern) {
        takt_.setTimerType(Qt::PreciseTimer);
        takt_.setInterval(5);
        connect(&takt_, &QTimer::timeout, this, &StallSonde::schlag);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!takt_.isActive() && istCallFeldBild(watched, event)) {
            uhr_.start();
            takt_.start();
        }
        return false;
    }

private:
    enum class Phase { Start, Speichern };
    static constexpr qint64 kNachlaufMs = 500;
    static constexpr qint64 kHoechstensMs = 120000;

    void schlag() {
        const qint64 jetzt = uhr_.nsecsElapsed();
        groessteLuecke_ = std::max(groessteLuecke_, jetzt - letzter_);
        letzter_ = jetzt;
        // The notes a save shows are answered as a user would.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->done(QMessageBox::Ok);
        }
        if (jetzt / 1000000 > kHoechstensMs) {
            std::fputs("stall probe: the evaluation was never shown\n", stderr);
            std::_Exit(1);
        }
        if (phase_ == Phase::Start) {
            if (summary_ == nullptr) {
                summary_ = finde<QLabel>(QStringLiteral("lZFStayhome"));
            }
            // Until the first evaluation the label carries its caption alone.
            if (summary_ == nullptr || !summary_->text().contains(u':')) {
                return;
            }
            melde("start");
            if (!speichern_) {
                std::_Exit(0);
            }
            starteSpeichern();
            return;
        }
        if (!gespeichertUm_ && anzahl_ != nullptr && anzahl_->text() != anzahlVorher_) {
            gespeichertUm_ = jetzt;
        }
        if (gespeichertUm_ && (jetzt - *gespeichertUm_) / 1000000 > kNachlaufMs) {
            melde("save");
            std::_Exit(0);
        }
    }

    void starteSpeichern() {
        phase_ = Phase::Speichern;
        anzahl_ = finde<QLabel>(QStringLiteral("lQSOanz"));
        anzahlVorher_ = anzahl_ != nullptr ? anzahl_->text() : QString();
        // The clock would write today's date over the one typed.
        if (auto* utc = finde<QCheckBox>(QStringLiteral("cbUTC"))) {
            utc->setChecked(false);
        }
        const auto setze = [](const char* name, const char* text) {
            if (auto* feld = finde<corvina::TAppComboBox>(QString::fromLatin1(name))) {
                feld->setText(QString::fromLatin1(text));
            }
        };
        if (auto* call = finde<QLineEdit>(QStringLiteral("eCall"))) {
            call->setText(QStringLiteral("DL9XYZ"));
        }
        setze("comboeditDatum", "01.05.2020");
        setze("comboeditUTC", "12:00");
        setze("comboeditFreq", "14,074");
        setze("comboeditMode", "FT8");
        QWidget* fenster = summary_->window();
        QCoreApplication::postEvent(fenster, new QKeyEvent(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier));
        QCoreApplication::postEvent(fenster, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier));
        groessteLuecke_ = 0;
    }

    void melde(const char* was) const {
        // On the error output: a measuring parent may discard the other.
        std::fprintf(stderr, "%s %.1f\n", was, static_cast<double>(groessteLuecke_) / 1e6);
    }

    bool speichern_;
    Phase phase_ = Phase::Start;
    QTimer takt_;
    QElapsedTimer uhr_;
    qint64 letzter_ = 0;
    qint64 groessteLuecke_ = 0;
    QPointer<QLabel> summary_;
    QPointer<QLabel> anzahl_;
    QString anzahlVorher_;
    std::optional<qint64> gespeichertUm_;
};

int minimal() {
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* feld = new QLineEdit(&fenster);
    feld->setObjectName(QStringLiteral("eCall"));
    layout->addWidget(feld);
    fenster.showMaximized();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    const QLatin1String modus(argc > 1 ? argv[1] : "");
    const bool istMinimal = modus == QLatin1String("minimal");
    const bool istStall = modus == QLatin1String("stall");
    if (!istMinimal && !istStall && modus != QLatin1String("corvina")) {
        std::fputs("usage: corvina_start_probe corvina|minimal|stall [save]\n", stderr);
        return 2;
    }
    const bool speichern = istStall && argc > 2 && std::strcmp(argv[2], "save") == 0;
    QApplication app(argc, argv);
    EndeBeimErstenBild ende;
    StallSonde sonde(speichern);
    app.installEventFilter(istStall ? static_cast<QObject*>(&sonde) : &ende);
    if (istMinimal) {
        return minimal();
    }
    corvina::setzeProgrammangaben();
    corvina::ladeQtUebersetzung(app);
    return corvina::runCorvina();
}
