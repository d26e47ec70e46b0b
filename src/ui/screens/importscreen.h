// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "adifimport.h"
#include "tscreen.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;

namespace corvina {

class DxccPrefixTabelle;
class TAppCtrl;
class TBildZeile;
class ToBaender;
class ToMessages;
class ToModi;

// What the import needs from the content window. Everything it points to
// must outlive the screen.
struct ImportUmgebung {
    // Data directory, chosen award, own call and award settings, read when
    // the import starts.
    std::function<AwardEingabe()> awardEingabe;
    // The user-defined awards loaded: a QSO that matters for one is taken too.
    QList<AwardDefinition> eigeneAwards;
    // The counts of the last evaluation; the import compares against them
    // and leaves its own counts there.
    AwardStand* stand = nullptr;
    const DxccPrefixTabelle* prefixe = nullptr;
    const ToBaender* baender = nullptr;
    const ToModi* modi = nullptr;
    // Runs on the UI thread after every run, before the note: the screens
    // show the new evaluation.
    std::function<void(const AdifImportErgebnis&)> fertig;
};

// The import screen "QSOs aus ADIF-Datei importieren": one button that reads
// an ADIF file and keeps the QSOs that matter for the awards.
class ImportScreen : public TScreen {
    Q_OBJECT

public:
    // Asks for the ADIF file; nullopt when the user cancelled.
    using DateiAuswahl = std::function<std::optional<QString>(QWidget* parent)>;

    ImportScreen(TAppCtrl& appCtrl, ToMessages& messages, QWidget* parent = nullptr);
    ~ImportScreen() override;

    void setUmgebung(ImportUmgebung umgebung) { umgebung_ = std::move(umgebung); }
    // Replaces the open-file dialog (tests pass a file or a cancel).
    void setDateiAuswahl(DateiAuswahl auswahl) { dateiAuswahl_ = std::move(auswahl); }
    // Runs on the import's thread at every progress report with the records
    // read so far, after the counts are stored and before the cancel flag is
    // read (tests hold the reading there, so a cancel lands while the file is
    // read).
    void setFortschrittHaken(std::function<void(qint64 saetze)> haken) {
        fortschrittHaken_ = std::move(haken);
    }
    // The open-file dialog of the platform, for ADIF files, opened in `ordner`.
    static std::optional<QString> oeffneAdifDialog(QWidget* parent, const QString& ordner);
    // The folder the dialog opens in: where the last file was chosen, at
    // first the home folder.
    const QString& letzterOrdner() const { return letzterOrdner_; }

    // The button's click: asks for the file and starts the import. The file
    // is read on a worker thread while a wait overlay covers the screen and
    // every input of the program is held back but the cancel button; the
    // logbook is rewritten there, so nothing may write it meanwhile. The
    // records read and the part of the file show meanwhile. The note follows
    // at the end.
    void btnimportClick();
    // Whether an import is running.
    bool laeuft() const { return worker_ != nullptr; }

    void LayoutQSOImportResize();

    QPushButton* btnImport = nullptr;
    QLabel* lImportText = nullptr;
    TBildZeile* bild = nullptr;
    // While the file is read: the part read, the records read, and the way to stop.
    QWidget* fortschrittPanel = nullptr;
    QProgressBar* pbImport = nullptr;
    QLabel* lImportGelesen = nullptr;
    QPushButton* btnImportAbbrechen = nullptr;

Q_SIGNALS:
    // An import run ended (also a cancelled one) and its note was shown.
    void importBeendet(const corvina::AdifImportErgebnis& ergebnis);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class EingabeSperre;

    void beende();
    void brichAb();
    void zeigeFortschritt();
    void legeFortschrittAn();

    TAppCtrl& appCtrl_;
    ToMessages& messages_;
    ImportUmgebung umgebung_;
    DateiAuswahl dateiAuswahl_;
    std::function<void(qint64 saetze)> fortschrittHaken_;
    QString letzterOrdner_;
    QThread* worker_ = nullptr;
    std::unique_ptr<EingabeSperre> sperre_;
    // Written by the worker, read after it has finished.
    AdifImportErgebnis ergebnis_;
    AwardStand stand_;
    // Written by the worker, read by the UI thread's timer.
    std::atomic<bool> abbrechen_ = false;
    std::atomic<qint64> saetze_ = 0;
    std::atomic<qint64> bytes_ = 0;
    std::atomic<qint64> groesse_ = 0;
    QTimer* fortschrittTakt_ = nullptr;
};

} // namespace corvina
