// SPDX-License-Identifier: GPL-3.0-or-later
#include "importscreen.h"

#include "awarddateimeldung.h"
#include "layoutrules.h"
#include "tappctrl.h"
#include "tomessages.h"
#include "tostrings.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace corvina {

// Holds back every input of the program while it lives: clicks, keys,
// wheel, touch and closing a window. The import rewrites the logbook on its
// worker thread; a QSO saved or a second import started meanwhile would be
// lost or mixed in. Only the one control that stops the import still takes
// clicks and taps.
class ImportScreen::EingabeSperre : public QObject {
public:
    // Installed on the application object, the filter sees every object's events before they are
    // delivered. Removal in the destructor ties the lock's end to destroying this object, which
    // beende does with sperre_.reset().
    explicit EingabeSperre(QWidget* durchlass) : durchlass_(durchlass) { qApp->installEventFilter(this); }
    ~EingabeSperre() override { qApp->removeEventFilter(this); }
    EingabeSperre(const EingabeSperre&) = delete;
    EingabeSperre& operator=(const EingabeSperre&) = delete;

protected:
    // Presses, releases and touches pass only when they are aimed at durchlass_ itself and it is
    // enabled. After brichAb disables it, those clicks are swallowed as well.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            if (watched == durchlass_ && durchlass_->isEnabled()) {
                return false;
            }
            event->ignore();
            // Returning true stops delivery; the ignore also leaves the event unaccepted.
            return true;
        // These are blocked even for durchlass_: a double-click, keys or shortcuts cannot reach
        // the cancel button, so cancelling takes a single click or tap.
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
            // A close event left accepted would still close the window.
            event->ignore();
            return true;
        // Everything else passes, so painting and timers keep the progress display moving.
        default:
            return false;
        }
    }

private:
    QWidget* durchlass_;
};

// The default file picker captures only this and reads letzterOrdner_ when it is called. That
// makes the member order irrelevant, and the first dialog opens in the home folder.
ImportScreen::ImportScreen(TAppCtrl& appCtrl, ToMessages& messages, QWidget* parent)
    : TScreen(QStringLiteral("LayoutQSOImport"), QStringLiteral("QSOs aus ADIF-Datei importieren"), parent),
      appCtrl_(appCtrl), messages_(messages),
      dateiAuswahl_([this](QWidget* p) { return oeffneAdifDialog(p, letzterOrdner_); }),
      letzterOrdner_(QDir::homePath()) {
    bild = new TBildZeile(this, QStringLiteral(":/icons/bild_import.svg"));

    auto* inhalt = new QWidget(body());
    auto* column = new QVBoxLayout(inhalt);
    column->setContentsMargins(30, 20, 30, 20);
    column->setSpacing(20);
    btnImport = new QPushButton(QStringLiteral("ADIF-Datei importieren"), inhalt);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setMinimumHeight(44);
    btnImport->setStyleSheet(QStringLiteral("QPushButton { background: #19a3ff; color: white; border: none; "
                                            "border-radius: 4px; padding: 6px 24px; }"
                                            "QPushButton:pressed { background: #0b6fb0; }"));
    lImportText =
        new QLabel(QStringLiteral("Es werden alle QSOs importiert, die f\u00fcr die Awards bedeutsam sind. "
                                  "Alle Awards werden ber\u00fccksichtigt, nicht nur der aktuell "
                                  "ausgew\u00e4hlte Award."),
                   inhalt);
    lImportText->setObjectName(QStringLiteral("lImportText"));
    lImportText->setWordWrap(true);
    column->addWidget(btnImport, 0, Qt::AlignHCenter);
    column->addWidget(lImportText);

    bild->spalte->addWidget(inhalt);
    bild->spalte->addStretch(1);

    connect(btnImport, &QPushButton::clicked, this, [this] { btnimportClick(); });

    // Shown over the wait overlay while the file is read.
    fortschrittPanel = new QWidget(this);
    fortschrittPanel->setObjectName(QStringLiteral("LayoutImportFortschritt"));
    fortschrittPanel->setAutoFillBackground(true);
    fortschrittPanel->setStyleSheet(QStringLiteral("#LayoutImportFortschritt { background: white; "
                                                   "border-radius: 6px; }"));
    auto* panel = new QVBoxLayout(fortschrittPanel);
    panel->setContentsMargins(16, 12, 16, 12);
    panel->setSpacing(8);
    pbImport = new QProgressBar(fortschrittPanel);
    pbImport->setObjectName(QStringLiteral("pbImport"));
    pbImport->setRange(0, 100);
    pbImport->setFormat(QStringLiteral("%p %"));
    lImportGelesen = new QLabel(fortschrittPanel);
    lImportGelesen->setObjectName(QStringLiteral("lImportGelesen"));
    btnImportAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), fortschrittPanel);
    btnImportAbbrechen->setObjectName(QStringLiteral("btnImportAbbrechen"));
    btnImportAbbrechen->setMinimumHeight(44);
    panel->addWidget(pbImport);
    panel->addWidget(lImportGelesen);
    panel->addWidget(btnImportAbbrechen, 0, Qt::AlignHCenter);
    fortschrittPanel->hide();
    connect(btnImportAbbrechen, &QPushButton::clicked, this, &ImportScreen::brichAb);
    // Not a child of the screen: the wait overlay ends the screen's own timers.
    fortschrittTakt_ = new QTimer(fortschrittPanel);
    // Every 100 ms the window thread copies the counters that the worker's progress callback
    // writes into the bar and label.
    fortschrittTakt_->setInterval(100);
    connect(fortschrittTakt_, &QTimer::timeout, this, &ImportScreen::zeigeFortschritt);
}

// Sets the flag that the progress callback returns inverted, so the worker learns of it at its
// next progress report. Disabling the button also makes the input lock swallow any further clicks
// on it.
void ImportScreen::brichAb() {
    // The worker stops at its next look at the flag; the logbook stays as it was.
    abbrechen_ = true;
    btnImportAbbrechen->setEnabled(false);
    btnImportAbbrechen->setText(QStringLiteral("Wird abgebrochen ..."));
}

// Each counter is read once into a local, so the bar and the label use the same values. Example:
// bytes 512 of groesse 2048 gives 25; values past the size are capped at 100; a size of 0 gives 0
// and avoids dividing by zero.
void ImportScreen::zeigeFortschritt() {
    const qint64 saetze = saetze_;
    const qint64 bytes = bytes_;
    const qint64 groesse = groesse_;
    pbImport->setValue(groesse > 0 ? static_cast<int>(std::min<qint64>(100, bytes * 100 / groesse)) : 0);
    lImportGelesen->setText(ToStrings::Str(saetze, 0) + QStringLiteral(" Datens\u00e4tze gelesen"));
}

// The width is 40 below the screen's width, at most 460. The panel is centred horizontally and
// starts at three fifths of the height. Example: 800×600 gives breite 460, x 170, y 360.
void ImportScreen::legeFortschrittAn() {
    const int breite = std::min(width() - 40, 460);
    const int hoehe = fortschrittPanel->sizeHint().height();
    fortschrittPanel->setGeometry((width() - breite) / 2, std::max(0, height() * 3 / 5), breite, hoehe);
}

// A screen destroyed while the worker runs waits for it before the members it writes are freed.
ImportScreen::~ImportScreen() {
    if (worker_ != nullptr) {
        // The worker reads the prefix table and writes into this object.
        worker_->wait();
        delete worker_;
    }
}

// An empty file name from the dialog means it was cancelled, reported as nullopt.
std::optional<QString> ImportScreen::oeffneAdifDialog(QWidget* parent, const QString& ordner) {
    const QString datei = QFileDialog::getOpenFileName(parent, QStringLiteral("ADIF-Datei importieren"),
                                                       ordner, QStringLiteral("ADIF-Dateien (*.adi *.adif)"));
    if (datei.isEmpty()) {
        return std::nullopt;
    }
    return datei;
}

// Returns without a message or a signal while an import runs, or when any part of the environment
// is missing.
void ImportScreen::btnimportClick() {
    if (laeuft()) {
        return;
    }
    const ImportUmgebung& u = umgebung_;
    if (!u.awardEingabe || u.stand == nullptr || u.prefixe == nullptr || u.baender == nullptr ||
        u.modi == nullptr) {
        return;
    }
    AdifImportEingabe eingabe;
    // An empty picker counts as a cancelled choice.
    eingabe.datei = dateiAuswahl_ ? dateiAuswahl_(this) : std::nullopt;
    if (!eingabe.datei) {
        // Cancelled: the logbook, the evaluation and the result files stay as they are.
        ergebnis_ = {};
        ergebnis_.hinweis = ImportAbgebrochenHinweis();
        messages_.zqHinweis(ergebnis_.hinweis.caption, ergebnis_.hinweis.ueberschrift,
                            ergebnis_.hinweis.text);
        Q_EMIT importBeendet(ergebnis_);
        return;
    }
    if (eingabe.datei) {
        // The next file is most likely beside this one.
        letzterOrdner_ = QFileInfo(*eingabe.datei).absolutePath();
    }
    eingabe.award = u.awardEingabe();
    eingabe.eigeneAwards = u.eigeneAwards;

    // Runs on the worker thread. The hook is copied when the import starts, so replacing it later
    // does not affect an import already running. A false return asks the import to stop.
    eingabe.fortschritt = [this, haken = fortschrittHaken_](qint64 saetze, qint64 bytes, qint64 groesse) {
        saetze_ = saetze;
        bytes_ = bytes;
        groesse_ = groesse;
        if (haken) {
            haken(saetze);
        }
        return !abbrechen_;
    };

    // The worker works on this copy of the state, which beende writes back. All counters and flags
    // are reset before the worker exists, so the progress display starts from zero.
    stand_ = *u.stand;
    ergebnis_ = {};
    abbrechen_ = false;
    saetze_ = 0;
    bytes_ = 0;
    groesse_ = 0;
    // The lock comes first, and only the cancel button lets clicks through.
    sperre_ = std::make_unique<EingabeSperre>(btnImportAbbrechen);
    // The wait overlay ends the screen's own timers, which is why the progress timer is parented
    // to the panel.
    appCtrl_.StartMitAniIndikator(this, {}, QStringLiteral("ADIF-Datei wird importiert ..."));
    btnImportAbbrechen->setEnabled(true);
    btnImportAbbrechen->setText(QStringLiteral("Abbrechen"));
    // Shows the zeroed counters at once instead of waiting for the first tick.
    zeigeFortschritt();
    legeFortschrittAn();
    fortschrittPanel->raise();
    fortschrittPanel->show();
    fortschrittTakt_->start();
    // The input is captured by copy, and the three tables by pointer, so they must outlive the
    // worker. The worker writes ergebnis_ and reads stand_ directly.
    worker_ = QThread::create([this, eingabe, prefixe = u.prefixe, baender = u.baender, modi = u.modi] {
        ergebnis_ = ImportiereAdif(eingabe, stand_, *prefixe, *baender, *modi);
    });
    worker_->setObjectName(QStringLiteral("ADIF-Import"));
    // finished is emitted on the worker thread. The queued connection runs beende on the screen's
    // thread through its event loop.
    connect(worker_, &QThread::finished, this, &ImportScreen::beende, Qt::QueuedConnection);
    worker_->start();
}

// A second call finds no worker and does nothing. The wait makes sure the thread has fully ended
// before it is deleted.
void ImportScreen::beende() {
    if (worker_ == nullptr) {
        return;
    }
    worker_->wait();
    delete worker_;
    worker_ = nullptr;

    *umgebung_.stand = stand_;
    fortschrittTakt_->stop();
    fortschrittPanel->hide();
    appCtrl_.LayoutDisableAniIndikator(this);
    // The lock ends before fertig and the messages, so from there on input reaches the program
    // again.
    sperre_.reset();

    // fertig sees the result before any message is shown.
    if (umgebung_.fertig) {
        umgebung_.fertig(ergebnis_);
    }
    const AdifHinweis& h = ergebnis_.hinweis;
    // The QSOs are in the logbook whatever became of the result files: a
    // file not written is told first, as a warning, before the totals.
    const QStringList nichtGeschrieben = NichtGeschriebeneAwardDateien(
        ergebnis_.auswertung, ergebnis_.status == AdifImportErgebnis::Status::Importiert
                                  ? QStringView(u"QSOs importiert; ")
                                  : QStringView());
    // A failed import gives a warning with the note. A success with unwritten award files gives a
    // warning that lists them, joined by CRLF, then a blank line and the note. Otherwise the note
    // is shown.
    if (!ergebnis_.erfolgreich()) {
        messages_.zqAchtung(h.ueberschrift, h.text);
    } else if (!nichtGeschrieben.isEmpty()) {
        messages_.zqAchtung(h.ueberschrift, nichtGeschrieben.join(QStringLiteral("\r\n")) +
                                                QStringLiteral("\r\n\r\n") + h.text);
    } else {
        messages_.zqHinweis(h.caption, h.ueberschrift, h.text);
    }
    // Q_EMIT expands to nothing, which makes the call look indented.
    // NOLINTNEXTLINE(readability-misleading-indentation)
    Q_EMIT importBeendet(ergebnis_);
}

void ImportScreen::LayoutQSOImportResize() {
    const layout::PicturePlacement p = layout::exportImportPicture(height());
    bild->setzen(p.leftColumn, p.topRowHeight);
}

// Besides the picture, the progress panel is placed again, so it stays centred at every size.
void ImportScreen::resizeEvent(QResizeEvent* event) {
    TScreen::resizeEvent(event);
    LayoutQSOImportResize();
    legeFortschrittAn();
}

} // namespace corvina
