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
//   corvina_start_probe stall reads
//                                   after the start as above, the user's reads of
//                                   the logbook one after the other, each printed
//                                   with its longest gap from the action until
//                                   its result is shown and half a second more:
//                                   open the QSO list ("list"), the view of its
//                                   last QSO ("view"), back ("back"), the list
//                                   filtered by a reason ("reasons"), every QSO
//                                   again ("all"), and the change of the last
//                                   QSO ("change").

#include "corvinastart.h"
#include "laengsteluecke.h"
#include "qtuebersetzung.h"
#include "tappcombobox.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
    enum class Danach { Nichts, Speichern, Lesen };

    explicit StallSonde(Danach danach) : danach_(danach) {
        takt_.setTimerType(Qt::PreciseTimer);
        takt_.setInterval(5);
        connect(&takt_, &QTimer::timeout, this, &StallSonde::schlag);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!takt_.isActive() && istCallFeldBild(watched, event)) {
            uhr_.start();
            luecke_.beginne(0);
            takt_.start();
        }
        return false;
    }

private:
    enum class Phase { Start, Speichern, Lesen };

    // One read of the user's: what is done, and when its result is shown.
    struct Schritt {
        const char* name;
        std::function<void()> aktion;
        std::function<bool()> fertig;
    };
    static constexpr qint64 kNachlaufMs = 500;
    static constexpr qint64 kHoechstensMs = 120000;

    void schlag() {
        const qint64 jetzt = uhr_.nsecsElapsed();
        luecke_.schlag(jetzt);
        // A beat from an event loop the action runs itself only measures.
        if (inAktion_) {
            return;
        }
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
            if (danach_ == Danach::Nichts) {
                std::_Exit(0);
            }
            if (danach_ == Danach::Lesen) {
                phase_ = Phase::Lesen;
                schritte_ = leseSchritte();
                return;
            }
            starteSpeichern();
            return;
        }
        if (phase_ == Phase::Lesen) {
            naechsterSchritt(jetzt);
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
        luecke_.vergiss();
    }

    void naechsterSchritt(qint64 jetzt) {
        if (schritt_ >= schritte_.size()) {
            std::_Exit(0);
        }
        const Schritt& s = schritte_[schritt_];
        if (!aktionGelaufen_) {
            luecke_.vergiss();
            inAktion_ = true;
            s.aktion();
            inAktion_ = false;
            aktionGelaufen_ = true;
            fertigUm_.reset();
            return;
        }
        if (!fertigUm_ && s.fertig()) {
            fertigUm_ = jetzt;
        }
        if (fertigUm_ && (jetzt - *fertigUm_) / 1000000 > kNachlaufMs) {
            melde(s.name);
            ++schritt_;
            aktionGelaufen_ = false;
        }
    }

    static std::vector<Schritt> leseSchritte() {
        const auto liste = [] { return finde<QAbstractItemView>(QStringLiteral("ListViewLogbuch")); };
        const auto zeilen = [liste] { return liste() != nullptr ? liste()->model()->rowCount() : 0; };
        const auto liestNicht = [] {
            const QLabel* note = finde<QLabel>(QStringLiteral("lLogbuchLesen"));
            return note != nullptr && note->isHidden();
        };
        const auto waehleLetzte = [liste, zeilen] {
            if (QAbstractItemView* l = liste(); l != nullptr && zeilen() > 0) {
                l->setCurrentIndex(l->model()->index(zeilen() - 1, 0));
            }
        };
        const auto klicke = [](const char* name) {
            if (auto* knopf = finde<QAbstractButton>(QString::fromLatin1(name))) {
                knopf->click();
            }
        };
        auto alle = std::make_shared<int>(0);
        return {
            {"list",
             [klicke] {
                 // The menu of a narrow window waits in the closed drawer,
                 // built when first opened, as a user opens it.
                 if (finde<QListWidget>(QStringLiteral("ListViewHauptmenue")) == nullptr) {
                     klicke("MasterButton");
                 }
                 if (auto* menue = finde<QListWidget>(QStringLiteral("ListViewHauptmenue"))) {
                     // The menu's row of the QSO list.
                     Q_EMIT menue->itemClicked(menue->item(2));
                 }
             },
             [zeilen, liestNicht, alle] {
                 *alle = zeilen();
                 return *alle > 0 && liestNicht();
             }},
            {"view",
             [waehleLetzte, klicke] {
                 waehleLetzte();
                 klicke("btnqsoansicht");
             },
             [] {
                 // A view without the note has shown its line when the action returned.
                 const QLabel* note = finde<QLabel>(QStringLiteral("lAnsichtLesen"));
                 return note == nullptr || note->isHidden();
             }},
            {"back", [klicke] { klicke("btnQSOAnsichtZurueck"); },
             [liste] { return liste() != nullptr && liste()->isVisible(); }},
            {"reasons",
             [] {
                 if (auto* grund = finde<QComboBox>(QStringLiteral("cbGrund"))) {
                     grund->setCurrentIndex(1);
                     Q_EMIT grund->activated(1);
                 }
             },
             liestNicht},
            {"all", [klicke] { klicke("btnFilterAufheben"); }, [zeilen, alle] { return zeilen() == *alle; }},
            {"change",
             [waehleLetzte, klicke] {
                 waehleLetzte();
                 klicke("ToolBtn2");
             },
             [] {
                 const auto* abbruch = finde<QAbstractButton>(QStringLiteral("ToolBtn1"));
                 return abbruch != nullptr && abbruch->text() == QLatin1String("Abbruch");
             }},
        };
    }

    void melde(const char* was) const {
        // On the error output: a measuring parent may discard the other.
        std::fprintf(stderr, "%s %.1f (cpu %.1f)\n", was, static_cast<double>(luecke_.luecke()) / 1e6,
                     static_cast<double>(luecke_.rechenzeit()) / 1e6);
    }

    Danach danach_;
    Phase phase_ = Phase::Start;
    std::vector<Schritt> schritte_;
    std::size_t schritt_ = 0;
    bool aktionGelaufen_ = false;
    bool inAktion_ = false;
    std::optional<qint64> fertigUm_;
    QTimer takt_;
    QElapsedTimer uhr_;
    corvina::bench::LaengsteLuecke luecke_;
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
        std::fputs("usage: corvina_start_probe corvina|minimal|stall [save|reads]\n", stderr);
        return 2;
    }
    StallSonde::Danach danach = StallSonde::Danach::Nichts;
    if (istStall && argc > 2) {
        danach = std::strcmp(argv[2], "save") == 0    ? StallSonde::Danach::Speichern
                 : std::strcmp(argv[2], "reads") == 0 ? StallSonde::Danach::Lesen
                                                      : StallSonde::Danach::Nichts;
    }
    QApplication app(argc, argv);
    EndeBeimErstenBild ende;
    StallSonde sonde(danach);
    app.installEventFilter(istStall ? static_cast<QObject*>(&sonde) : &ende);
    if (istMinimal) {
        return minimal();
    }
    corvina::setzeProgrammangaben();
    corvina::ladeQtUebersetzung(app);
    return corvina::runCorvina();
}
