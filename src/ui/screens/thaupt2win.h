// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awardauswertung.h"
#include "awarddefinitionleser.h"
#include "contentwindow.h"
#include "entryfields.h"
#include "gemerkteeingaben.h"
#include "logbuch.h"
#include "qsorecord.h"
#include "screenservices.h"
#include "tappctrl.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QTimer;
class QWidget;

namespace corvina {

struct AwardListenFilter;
class AwardStandScreen;
class AwardWarteschlange;
class EinzelLaeufer;
class EigeneDatenScreen;
class ExportScreen;
class HilfeSeite;
class ImportScreen;
class InfoListeScreen;
class InfoSeite;
class QsoAnsichtScreen;
class VorherGearbeitetAnzeige;
class QsoEingabeScreen;
class QsoEntryController;
class QsoListeScreen;
class TAppComboBox;
class TScreen;
class Thauptwin;

// The content window: it builds every screen into one content area, which
// the main window takes in, switches between them, runs the back chain and
// the toolbar's actions. The entry screen's behaviour lives in
// QsoEntryController, the list, import, export and information pages in their
// screens; the methods of the entry here forward to it. It is never shown as
// a window of its own.
class Thaupt2win : public QObject, public ContentWindow {
    Q_OBJECT

public:
    // Re-evaluates the chosen award; `alle` asks for every award.
    using AwardHook = std::function<void(Thaupt2win& content, bool alle)>;

    // Every service must be set (asserted).
    Thaupt2win(Thauptwin& hauptwin, const ScreenServices& services, AwardHook awardHook = {});
    ~Thaupt2win() override;

    // --- ContentWindow ---
    QWidget* contentArea() override { return LayoutInhalt; }
    void HideAll() override;
    bool VKBack(bool bez, QString& sbez) override;
    void ToolBtn1click() override;
    void ToolBtn2click() override;
    void StartQSOEingabe() override;
    void StartQSOListe() override;
    void StartExport() override;
    void StartImport() override;
    void ShowEigDaten() override;
    void ShowInfos() override;
    void ShowAwardStand() override;
    void AktualisiereStayhome(bool alle) override;
    void DoFormClose() override;

    // --- Further screens ---
    // The QSO list showing only the QSOs of `filter`; back leads to the award progress.
    void ZeigeQSOListeGefiltert(const AwardListenFilter& filter, const QString& titel);
    void ShowQSOAnsicht();
    void StarteQSOAenderung();
    void InfoAktion(int tag);
    void ListBoxKlickVerhalten() {}

    // --- Entry screen (forwarded to the entry's behaviour) ---
    void SetQSOEingabeOffen(bool b);
    void Preeingabe(bool reset, bool zf);
    void ZeigeZusammenfassung();
    // Asks whether the remembered values shall be cleared; clears them on Yes.
    void LeereQSOEingabe() override;
    // One tick of the UTC timer: today's UTC date and time into their fields.
    void utctimerTimer();
    QsoEntryController& entry() const { return *entry_; }
    GemerkteEingaben& gemerkt();
    QTimer* utctimer() const;
    bool sperreUTCUpdate() const;

    // --- QSO list ---
    // Puts the selected row's call, mode, frequency, DXCC, date and UTC into the entry fields.
    void UebernimmQSO();
    // The answer to the delete question: on Yes the selected QSO goes.
    void LoescheQSO(int antwort);
    // The QSO open for change: the key its line carries after the last save.
    const std::optional<QsoSchluessel>& aenderungsSchluessel() const;

    // --- Own data ---
    // Return in the operator-call field: history, "meincall.txt", "eigdaten.txt", summary.
    void SpeichereEigDaten();
    // Leaving the field: the same without the summary.
    void SpeichereEigDatenStill();
    // The width below which the toolbar carries the short captions.
    bool schmal() const;

    Thauptwin& hauptwin() const { return hauptwin_; }
    TAward aktuellerAward() const;
    // What an award evaluation needs: data directory, chosen award, own call
    // and the award settings.
    AwardEingabe awardEingabe(bool alle) const;
    // The chosen award when it is one a user has defined.
    std::optional<AwardDefinition> eigenerAward() const;
    // The path of a file of the data directory.
    QString datenDatei(const QString& name) const;

    // The nine history fields.
    const HistoryFields& felder() const { return felder_; }

    // The entry screen is built with the window; every other screen when it
    // is first asked for, so that the start builds only what it shows. The
    // operator-call field moves into the own-data screen when that is built.
    QsoEingabeScreen* eingabe() const { return eingabe_; }
    EigeneDatenScreen* eigeneDaten();
    QsoListeScreen* liste();
    QsoAnsichtScreen* ansicht();
    ExportScreen* exportScreen();
    ImportScreen* importScreen();
    InfoListeScreen* infos();
    AwardStandScreen* awardStandScreen();
    HilfeSeite* hilfe();
    InfoSeite* kontakt();
    InfoSeite* datenschutz();
    InfoSeite* impressum();
    InfoSeite* teilen();
    // Every screen built so far, in the order the back chain looks at them
    // last to first.
    QList<TScreen*> screens() const;

    // Counts and Stay @ Safe rows of the last award evaluation.
    AwardStand& awardstand() { return awardstand_; }
    // Why each line of the logbook counts or not. The evaluation after a save
    // keeps no reasons (it need not read the whole logbook); the first look
    // after it has the logbook evaluated once with them, without writing
    // files, on a worker thread: none until then, and the view and the
    // list's filter are shown again when they are there.
    std::shared_ptr<const std::vector<QsoGruende>> aktuelleGruende();
    // The line the last save appended, once (see QsoEntryController::nimmAnhang).
    std::optional<LogbuchAnhang> nimmAnhang();
    // Shows the number of logbook lines in the toolbar and the list's heading.
    void zeigeLogbuchAnzahl(qsizetype anzahl);
    // The lines the last change or deletion wrote, once.
    std::optional<LogbuchNeuschrift> nimmNeuschrift();
    // The evaluation the last import made, once: it needs no second one.
    std::optional<AwardErgebnis> nimmImportErgebnis() { return std::exchange(importErgebnis_, std::nullopt); }
    // The award evaluations off the window's thread; the award hook hands them in.
    AwardWarteschlange& awardWarteschlange() const { return *auswertung_; }
    // Shows an evaluation's result: kept counts, the summary on the entry and
    // export screens, the count of lines, the progress when it is open.
    void zeigeAuswertung(const AwardErgebnis& ergebnis);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void baueHistoryFelder();
    void LayoutInhaltResize();
    void ShowSeite(InfoSeite* seite);
    void zeigeAktionsknoepfe(bool shown);
    bool offen(const QWidget* screen) const;
    // Built and not hidden.
    static bool sichtbar(const QWidget* screen);
    void schliesse(QWidget* screen, bool anim);
    void QSOLoeschenFragen();

    // A screen built on first use: hidden, filling the content area.
    void nimmScreenAuf(TScreen* screen);
    void verbindeQsoListe();
    // Works out the reasons on the worker thread unless that runs already.
    void ermittleGruende();
    // Shows in the open view whether its QSO counts.
    void zeigeAnsichtGruende();
    // The worked-before index and the prefix table, once the entry screen is
    // on the screen: a user cannot type before it is.
    void ladeNachDemStart();
    // Counts the logbook's lines when no evaluation has told them.
    void zaehleLogbuchWennUnbekannt();
    void oeffneQsoListe();

    Thauptwin& hauptwin_;
    const ScreenServices services_;
    AwardHook awardHook_;
    // The awards loaded from the data directory at start.
    AwardKatalog katalog_ = AwardKatalog::eingebaute();
    QList<AwardDefinition> eigeneAwards_;
    TVKBackFunc mainBack_;
    TVKBackFunc contentBack_;

    QsoEingabeScreen* eingabe_ = nullptr;
    QsoListeScreen* liste_ = nullptr;
    QsoAnsichtScreen* ansicht_ = nullptr;
    VorherGearbeitetAnzeige* vorher_ = nullptr;
    // The logbook file was rewritten: what was worked before is read again.
    void vorherGearbeitetNeu();
    EigeneDatenScreen* eigdaten_ = nullptr;
    ExportScreen* export_ = nullptr;
    ImportScreen* import_ = nullptr;
    InfoListeScreen* infos_ = nullptr;
    AwardStandScreen* awardStandScreen_ = nullptr;
    // The list was opened from the award progress: back returns there.
    bool listeVomAwardStand_ = false;
    HilfeSeite* hilfe_ = nullptr;
    InfoSeite* kontakt_ = nullptr;
    InfoSeite* datenschutz_ = nullptr;
    InfoSeite* impressum_ = nullptr;
    InfoSeite* teilen_ = nullptr;
    HistoryFields felder_;
    QsoEntryController* entry_ = nullptr;
    // The content area; every screen fills it.
    QWidget* LayoutInhalt = nullptr;
    AwardStand awardstand_;
    std::optional<AwardErgebnis> importErgebnis_;
    AwardWarteschlange* auswertung_ = nullptr;
    EinzelLaeufer* gruendeLaeufer_ = nullptr;
    // Counts every evaluation asked for or shown: reasons worked out before
    // the last of them may belong to another logbook or award.
    quint64 auswertungsStand_ = 0;
    // The logbook line shown in the view, and which opening of the view it
    // is, so that a late answer does not fill a newer view.
    qsizetype ansichtZeile_ = -1;
    quint64 ansichtNummer_ = 0;
    // The first evaluation has been shown (the count of lines is known from it).
    bool ausgewertet_ = false;
    // What a screen not built yet shows once it is: the count of lines in the
    // list's heading, the export's note of the result file.
    std::optional<qsizetype> logbuchAnzahl_;
    QString exportDateiHinweis_;
};

} // namespace corvina
