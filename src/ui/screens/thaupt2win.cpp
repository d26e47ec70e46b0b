// SPDX-License-Identifier: GPL-3.0-or-later
#include "thaupt2win.h"
#include "entryfields.h"

#include "awardstandscreen.h"
#include "awardwarteschlange.h"
#include "eigenedatenscreen.h"
#include "einzellaeufer.h"
#include "exportscreen.h"
#include "importscreen.h"
#include "infoscreen.h"
#include "logbuch.h"
#include "prefixtablesource.h"
#include "qsoansichtscreen.h"
#include "qsoeingabescreen.h"
#include "qsoentrycontroller.h"
#include "qsoliste.h"
#include "qsolistescreen.h"
#include "tappcombobox.h"
#include "textfile.h"
#include "thauptwin.h"
#include "tmenupanel.h"
#include "tomessages.h"
#include "tosetups.h"
#include "ttoptoolbar.h"
#include "vorhergearbeitetanzeige.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace corvina {

namespace {

const QString kZurueck = QStringLiteral("zur\u00fcck");
const QString kFertig = QStringLiteral("fertig");

} // namespace

Thaupt2win::Thaupt2win(Thauptwin& hauptwin, const ScreenServices& services, AwardHook awardHook)
    : hauptwin_(hauptwin), services_(services), awardHook_(std::move(awardHook)) {
    services_.assertComplete();
    setObjectName(QStringLiteral("haupt2win"));
    auswertung_ =
        new AwardWarteschlange([this](const AwardErgebnis& ergebnis) { zeigeAuswertung(ergebnis); }, this);
    gruendeLaeufer_ = new EinzelLaeufer(QThread::InheritPriority, this);
    mainBack_ = [this](bool bez, QString& sbez) { return hauptwin_.VKBack(bez, sbez); };
    contentBack_ = [this](bool bez, QString& sbez) { return VKBack(bez, sbez); };

    LayoutInhalt = new QWidget();
    LayoutInhalt->setObjectName(QStringLiteral("LayoutInhalt2"));
    LayoutInhalt->setAutoFillBackground(true);
    QPalette pal = LayoutInhalt->palette();
    pal.setColor(QPalette::Window, Qt::white);
    LayoutInhalt->setPalette(pal);

    eingabe_ = new QsoEingabeScreen(LayoutInhalt);
    eingabe_->setInhaltsbereich(LayoutInhalt);
    eingabe_->hide();
    // The start's evaluation waits until the call field is on the screen:
    // with a big logbook it would share the processor with the first picture.
    if (hauptwin_.isVisible()) {
        auswertung_->startetNachDemBild(eingabe_->eCall);
    }

    connect(eingabe_, &QsoEingabeScreen::eigeneDatenGewuenscht, this, &Thaupt2win::ShowEigDaten);
    // A tap on the award summary below the entry fields opens the progress behind it.
    eingabe_->lZFStayhome->installEventFilter(this);
    eingabe_->lZFStayhome->setCursor(Qt::PointingHandCursor);
    eingabe_->memostayhome->viewport()->installEventFilter(this);
    connect(eingabe_->eCall, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!eingabe_->isHidden()) {
            hauptwin_.setToolBtn2Enabled(!text.isEmpty());
        }
    });
    LayoutInhalt->installEventFilter(this);

    FormCreate();
    verbindeQsoListe();
    // The timer fires once the window has shown the entry screen.
    QTimer::singleShot(0, this, &Thaupt2win::ladeNachDemStart);
}

void Thaupt2win::nimmScreenAuf(TScreen* screen) {
    screen->hide();
    TAppCtrl::fillParent(screen);
}

ImportScreen* Thaupt2win::importScreen() {
    if (import_ != nullptr) {
        return import_;
    }
    import_ = new ImportScreen(*services_.appCtrl, *services_.messages, LayoutInhalt);
    nimmScreenAuf(import_);
    ImportUmgebung umgebung;
    umgebung.awardEingabe = [this] { return awardEingabe(true); };
    umgebung.eigeneAwards = eigeneAwards_;
    umgebung.stand = &awardstand_;
    umgebung.prefixe = &entry_->tsprefixe();
    umgebung.baender = services_.baender;
    umgebung.modi = services_.modi;
    // The import has evaluated both awards; the screens show the chosen one.
    umgebung.fertig = [this](const AdifImportErgebnis& ergebnis) {
        if (ergebnis.auswertung.status == AwardErgebnis::Status::Ausgewertet) {
            importErgebnis_ = ergebnis.auswertung;
        }
        if (liste_ != nullptr) {
            liste_->logbuchGeaendert();
        }
        vorherGearbeitetNeu();
        AktualisiereStayhome(false);
    };
    import_->setUmgebung(std::move(umgebung));
    return import_;
}

ExportScreen* Thaupt2win::exportScreen() {
    if (export_ != nullptr) {
        return export_;
    }
    export_ = new ExportScreen(*services_.messages, LayoutInhalt);
    nimmScreenAuf(export_);
    if (!exportDateiHinweis_.isEmpty()) {
        export_->lTextdateiExport->setText(exportDateiHinweis_);
    }
    export_->setEingabeQuelle([this] {
        const AwardEingabe award = awardEingabe(false);
        ExportEingabe eingabe;
        eingabe.datenverzeichnis = award.datenverzeichnis;
        eingabe.gewaehlt = award.gewaehlt;
        eingabe.eigenerAward = award.eigenerAward;
        eingabe.einstellungen = award.einstellungen;
        eingabe.meinCall = award.meinCall;
        // The summary goes out exactly as shown, with what the user typed into it.
        const QString text = eingabe_->memostayhome->toPlainText();
        if (!text.isEmpty()) {
            eingabe.memostayhome = text.split(QLatin1Char('\n'));
        }
        return eingabe;
    });
    return export_;
}

EigeneDatenScreen* Thaupt2win::eigeneDaten() {
    if (eigdaten_ == nullptr) {
        eigdaten_ = new EigeneDatenScreen(*services_.messages, LayoutInhalt);
        nimmScreenAuf(eigdaten_);
        // The operator-call field has lived without its screen so far.
        felder_.meinCall->setHost(eigdaten_->layoutMeinCall);
        services_.appCtrl->LayoutHilfe(eigdaten_);
    }
    return eigdaten_;
}

QsoAnsichtScreen* Thaupt2win::ansicht() {
    if (ansicht_ == nullptr) {
        ansicht_ = new QsoAnsichtScreen(LayoutInhalt);
        nimmScreenAuf(ansicht_);
        services_.appCtrl->LayoutHilfe(ansicht_);
    }
    return ansicht_;
}

InfoListeScreen* Thaupt2win::infos() {
    if (infos_ == nullptr) {
        infos_ = new InfoListeScreen(LayoutInhalt);
        nimmScreenAuf(infos_);
        services_.appCtrl->LayoutHilfe(infos_);
        connect(infos_, &InfoListeScreen::infoGewaehlt, this, &Thaupt2win::InfoAktion);
    }
    return infos_;
}

AwardStandScreen* Thaupt2win::awardStandScreen() {
    if (awardStandScreen_ == nullptr) {
        awardStandScreen_ = new AwardStandScreen(LayoutInhalt);
        nimmScreenAuf(awardStandScreen_);
        connect(awardStandScreen_, &AwardStandScreen::filterGewuenscht, this,
                &Thaupt2win::ZeigeQSOListeGefiltert);
    }
    return awardStandScreen_;
}

namespace {

// Builds an information page of type `Seite` into `seite` on first use.
template <typename Seite, typename Zeiger>
Zeiger* infoSeite(Zeiger*& seite, TWebSS& web, QWidget* bereich, TAppCtrl& ctrl) {
    if (seite == nullptr) {
        seite = new Seite(web, bereich);
        seite->hide();
        TAppCtrl::fillParent(seite);
        ctrl.LayoutHilfe(seite);
    }
    return seite;
}

} // namespace

HilfeSeite* Thaupt2win::hilfe() {
    return infoSeite<HilfeSeite>(hilfe_, *services_.web, LayoutInhalt, *services_.appCtrl);
}

InfoSeite* Thaupt2win::kontakt() {
    return infoSeite<KontaktSeite>(kontakt_, *services_.web, LayoutInhalt, *services_.appCtrl);
}

InfoSeite* Thaupt2win::datenschutz() {
    return infoSeite<DatenschutzSeite>(datenschutz_, *services_.web, LayoutInhalt, *services_.appCtrl);
}

InfoSeite* Thaupt2win::impressum() {
    return infoSeite<ImpressumSeite>(impressum_, *services_.web, LayoutInhalt, *services_.appCtrl);
}

InfoSeite* Thaupt2win::teilen() {
    return infoSeite<TeilenSeite>(teilen_, *services_.web, LayoutInhalt, *services_.appCtrl);
}

AwardEingabe Thaupt2win::awardEingabe(bool alle) const {
    AwardEingabe eingabe;
    eingabe.datenverzeichnis = services_.setups->GetDirs().DirDaten;
    eingabe.gewaehlt = aktuellerAward() == TAward::StaySafe ? AwardWahl::Staysafe : AwardWahl::Stayhome;
    eingabe.alle = alle;
    eingabe.meinCall = entry_->gemerkt().slastMeinCall;
    eingabe.einstellungen = AwardSettings::lese();
    if (const std::optional<AwardDefinition> eigen = eigenerAward()) {
        eingabe.waehle(*eigen);
    }
    return eingabe;
}

std::optional<AwardDefinition> Thaupt2win::eigenerAward() const {
    const int index = hauptwin_.eigenerAward();
    if (index < 0 || index >= eigeneAwards_.size()) {
        return std::nullopt;
    }
    return eigeneAwards_.at(index);
}

Thaupt2win::~Thaupt2win() {
    // An evaluation still running ends first: it may be writing result files,
    // and its result has nowhere to go.
    delete auswertung_;
    auswertung_ = nullptr;
    delete gruendeLaeufer_;
    gruendeLaeufer_ = nullptr;
    // The screens refer back to this window; they go first. A field that has
    // the focus leaves it while everything is still whole.
    // The entry screen's summary is watched too; while the screen is torn
    // down its parts are no longer what the filter reads.
    LayoutInhalt->removeEventFilter(this);
    eingabe_->lZFStayhome->removeEventFilter(this);
    eingabe_->memostayhome->viewport()->removeEventFilter(this);
    if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && LayoutInhalt->isAncestorOf(focus)) {
        focus->clearFocus();
    }
    delete LayoutInhalt;
}

QList<TScreen*> Thaupt2win::screens() const {
    QList<TScreen*> gebaut;
    for (TScreen* s : std::initializer_list<TScreen*>{eingabe_, liste_, ansicht_, eigdaten_, export_, import_,
                                                      infos_, hilfe_, kontakt_, datenschutz_, impressum_,
                                                      teilen_, awardStandScreen_}) {
        if (s != nullptr) {
            gebaut.append(s);
        }
    }
    return gebaut;
}

void Thaupt2win::FormCreate() {
    // The fields first: hiding the screens asks the back chain, which looks at them.
    baueHistoryFelder();
    QsoEntryController::Hooks hooks;
    hooks.neueEingabe = [this] { StartQSOEingabe(); };
    hooks.logbuchGespeichert = [this](qsizetype anzahl) { zeigeLogbuchAnzahl(anzahl); };
    entry_ = new QsoEntryController(
        *eingabe_, [this]() -> QsoListeScreen& { return *liste(); }, felder_, services_, std::move(hooks),
        this);
    HideAll();

    // The prefix table is loaded on a worker once the entry screen is shown
    // (ladeNachDemStart), or at once where a call needs it before.
    const ToSetupDirs dirs = services_.setups->GetDirs();
    entry_->setPrefixLader(
        [daten = dirs.DirDaten, installiert = dirs.DirInstalliert](DxccPrefixTabelle& tabelle) {
            const PrefixTableSource prefixe = providePrefixTable(daten, installiert);
            tabelle.load(prefixe.path);
            return prefixe.note();
        });
    // The histories are read when the entry screen opens (StartQSOEingabe),
    // which the main window does right after building this window: reading
    // them here too would list the data directory twice for every field.
    entry_->gemerkt() = GemerkteEingabenDateien::lese(services_.setups->GetDirs().DirDaten);

    // The awards users have defined join the choice; a file that could not
    // be loaded is named, the others are offered.
    katalog_ = AwardKatalog::lade(services_.setups->GetDirs().DirDaten);
    QStringList namen;
    for (const AwardDefinition& d : std::as_const(katalog_.awards)) {
        if (!d.istEingebaut()) {
            eigeneAwards_.append(d);
            namen.append(d.name);
        }
    }
    hauptwin_.setzeEigeneAwards(namen);
    if (!katalog_.meldungen.isEmpty()) {
        services_.messages->zqHinweis(QStringLiteral("Awards"), QStringLiteral("Award-Definition fehlerhaft"),
                                      katalog_.meldungen.join(QStringLiteral("\r\n")));
    }
    // The award is evaluated once the entry screen is shown (see the main
    // window's ShowWin): with a big logbook that pass takes a while.
}

void Thaupt2win::zeigeLogbuchAnzahl(qsizetype anzahl) {
    hauptwin_.setQsoAnzahl(QsoAnzahlText(anzahl));
    logbuchAnzahl_ = anzahl;
    if (liste_ != nullptr) {
        liste_->lLogbuchUeberschrift->setText(LogbuchUeberschrift(anzahl));
    }
}

void Thaupt2win::zaehleLogbuchWennUnbekannt() {
    // Before the first evaluation the count waits for its pass over the logbook.
    if (!ausgewertet_ || hauptwin_.toolbar()->lQSOanz->text() != QStringLiteral("0 QSO")) {
        return;
    }
    if (const std::optional<qsizetype> anzahl =
            ZaehleLogbuchZeilen(Logbuch(services_.setups->GetDirs().DirDaten).pfad())) {
        zeigeLogbuchAnzahl(*anzahl);
    }
}

void Thaupt2win::baueHistoryFelder() {
    const double schrift = TAppCtrl::baseFontSize() * 1.3;
    for (const EntryField& e : entryFields()) {
        // Every save reads every field, but the own-data screen and the entry
        // screen's later pages are built when first shown: until then a field
        // of theirs waits hidden in the content area, with its text and
        // history, and its screen puts it in its place.
        const bool eigeneDaten = e.slot == &HistoryFields::meinCall;
        QWidget* host = eigeneDaten ? nullptr : eingabe_->hostArea(e.host);
        Q_ASSERT_X(eigeneDaten || host != nullptr || !eingabe_->seitenGebaut(), "Thaupt2win",
                   "a history field has no host area");
        auto* feld = new TAppComboBox(host != nullptr ? host : LayoutInhalt);
        if (host == nullptr) {
            feld->hide();
        }
        feld->Init(e.combo, host, LayoutInhalt);
        feld->SetEditHeight(layout::kEntryRowHeight - 2);
        feld->SetFontSize(schrift);
        felder_.*e.slot = feld;
    }
    eingabe_->setzeTabReihenfolge(felder_);
}

QString Thaupt2win::datenDatei(const QString& name) const {
    return services_.setups->DatenDatei(name);
}

TAward Thaupt2win::aktuellerAward() const {
    return hauptwin_.aktuellerAward();
}

bool Thaupt2win::schmal() const {
    return LayoutInhalt->width() < layout::kWideToolbar;
}

bool Thaupt2win::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LayoutInhalt && event->type() == QEvent::Resize) {
        LayoutInhaltResize();
    }
    if (watched == eingabe_->lZFStayhome && event->type() == QEvent::MouseButtonRelease &&
        !eingabe_->ansichtOffen()) {
        ShowAwardStand();
        return true;
    }
    // On the summary text a tap opens the progress too; a drag that selects
    // text to copy does not.
    if (watched == eingabe_->memostayhome->viewport() && event->type() == QEvent::MouseButtonRelease &&
        !eingabe_->ansichtOffen() && !eingabe_->memostayhome->textCursor().hasSelection()) {
        ShowAwardStand();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void Thaupt2win::LayoutInhaltResize() {
    for (TScreen* s : screens()) {
        if (!services_.appCtrl->isSliding(s)) {
            TAppCtrl::fillParent(s);
        }
    }
    eingabe_->LayoutQSOEingabe();
}

// --- Switching screens --------------------------------------------------------

bool Thaupt2win::offen(const QWidget* screen) const {
    // A screen sliding out counts as closed: a second back step goes further back.
    return screen != nullptr && !screen->isHidden() && !services_.appCtrl->isSliding(screen);
}

bool Thaupt2win::sichtbar(const QWidget* screen) {
    return screen != nullptr && !screen->isHidden();
}

void Thaupt2win::schliesse(QWidget* screen, bool anim) {
    services_.appCtrl->CloseMaxLayout(screen, hauptwin_.toolbar(), anim, contentBack_);
}

void Thaupt2win::HideAll() {
    hauptwin_.closeDrawer();
    for (QWidget* s :
         std::initializer_list<QWidget*>{export_, import_, liste_, infos_, ansicht_, impressum_, datenschutz_,
                                         teilen_, kontakt_, eigdaten_, hilfe_, awardStandScreen_}) {
        if (s != nullptr) {
            s->hide();
        }
    }
    SetQSOEingabeOffen(false);
    eingabe_->formularZurueck();
    hauptwin_.ToolBtns(QString(), QString());
    hauptwin_.setQsoAnzahlShown(false);
}

void Thaupt2win::SetQSOEingabeOffen(bool b) {
    if (b) {
        services_.appCtrl->OpenMaxLayout(eingabe_, hauptwin_.toolbar(), QString(), false, mainBack_);
        hauptwin_.setQsoAnzahlShown(true);
        hauptwin_.setToolBtn2Enabled(!eingabe_->eCall->text().isEmpty());
    } else {
        schliesse(eingabe_, false);
        hauptwin_.setToolBtn2Enabled(true);
    }
}

void Thaupt2win::StartQSOEingabe() {
    entry_->beendeAenderung();
    HideAll();
    eingabe_->setEditButtonsShown(true);
    eingabe_->ZeigeSeiteQSODaten();
    SetQSOEingabeOffen(true);
    hauptwin_.setBackButtonShown(false);
    if (schmal()) {
        hauptwin_.ToolBtns(QStringLiteral("Leeren"), QStringLiteral("Speichern [F12]"));
    } else {
        hauptwin_.ToolBtns(QStringLiteral("Eingabefelder leeren"), QStringLiteral("QSO speichern [F12]"));
    }
    hauptwin_.setToolBtn2Enabled(!eingabe_->eCall->text().isEmpty());
    eingabe_->lqsoansicht->show();
    entry_->ladeHistoryFelder(true);
    entry_->Preeingabe(entry_->anzqsoeingabe() == 0, false);
    eingabe_->LayoutQSOEingabe();
    zaehleLogbuchWennUnbekannt();
    hauptwin_.setQsoAnzahlShown(true);
    hauptwin_.selectMenuRow(1);
    // A QSO is typed from the call on, without reaching for the mouse.
    eingabe_->eCall->setFocus();
}

void Thaupt2win::StartQSOListe() {
    listeVomAwardStand_ = false;
    liste()->filterAufheben();
    oeffneQsoListe();
}

void Thaupt2win::ZeigeQSOListeGefiltert(const AwardListenFilter& filter, const QString& titel) {
    liste()->setFilter(filter, titel);
    oeffneQsoListe();
    listeVomAwardStand_ = true;
}

void Thaupt2win::ShowAwardStand() {
    HideAll();
    listeVomAwardStand_ = false;
    awardStandScreen()->zeige(aktuellerAward() == TAward::StaySafe ? AwardWahl::Staysafe
                                                                   : AwardWahl::Stayhome,
                              awardstand_, eigenerAward());
    services_.appCtrl->OpenMaxLayout(awardStandScreen_, hauptwin_.toolbar(), kZurueck, true, mainBack_);
    hauptwin_.setBackButtonShown(false);
    hauptwin_.selectMenuRow(TMenuPanel::RowAwardStand);
}

void Thaupt2win::oeffneQsoListe() {
    liste();
    HideAll();
    hauptwin_.ToolBtns(QStringLiteral("L\u00f6schen"), QStringLiteral("\u00c4ndern"));
    hauptwin_.setBackButtonShown(false);
    TAppCtrl* ctrl = services_.appCtrl;
    ctrl->OpenMaxLayout(liste_, hauptwin_.toolbar(), kZurueck, true, mainBack_);
    hauptwin_.selectMenuRow(2);
    ctrl->StartMitAniIndikator(
        liste_,
        [this, ctrl](QObject*) {
            // The overlay goes whatever becomes of the fill.
            struct Weg {
                TAppCtrl* ctrl;
                QWidget* liste;
                ~Weg() { ctrl->LayoutDisableAniIndikator(liste); }
            } weg{ctrl, liste_};
            // A long logbook keeps the thread busy: the overlay is painted first.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            liste_->FuelleQSOListe();
        },
        QStringLiteral("Init.Logbuchliste"));
}

void Thaupt2win::StartExport() {
    HideAll();
    services_.appCtrl->OpenMaxLayout(exportScreen(), hauptwin_.toolbar(), kZurueck, true, mainBack_);
    hauptwin_.ToolBtns(QString(), QStringLiteral("Exportdatei erstellen"));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Thaupt2win::StartImport() {
    HideAll();
    services_.appCtrl->OpenMaxLayout(importScreen(), hauptwin_.toolbar(), kZurueck, true, mainBack_);
    hauptwin_.ToolBtns(QString(), QString());
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Thaupt2win::ShowEigDaten() {
    HideAll();
    eigeneDaten()->ladeAdressen();
    services_.appCtrl->OpenMaxLayout(eigdaten_, hauptwin_.toolbar(), kFertig, true, mainBack_);
    hauptwin_.ToolBtns(QString(), QString());
    hauptwin_.setBackButtonShown(true);
    hauptwin_.selectMenuRow(TMenuPanel::RowEigeneAngaben);
}

void Thaupt2win::ShowInfos() {
    HideAll();
    services_.appCtrl->OpenMaxLayout(infos(), hauptwin_.toolbar(), kZurueck, true, mainBack_);
    hauptwin_.ToolBtns(QString(), QString());
}

void Thaupt2win::InfoAktion(int tag) {
    LayoutInhalt->show();
    switch (tag) {
    case 6:
        ShowSeite(hilfe());
        break;
    case 7:
        ShowSeite(kontakt());
        break;
    case 8:
    case 9:
        ShowSeite(teilen());
        break;
    case 10:
        ShowSeite(datenschutz());
        break;
    case 11:
        ShowSeite(impressum());
        break;
    default:
        break;
    }
}

void Thaupt2win::ShowSeite(InfoSeite* seite) {
    const bool istHilfe = seite == hilfe_;
    if (istHilfe) {
        hilfe_->hilfeText->hide();
    }
    services_.appCtrl->OpenMaxLayout(seite, hauptwin_.toolbar(), kZurueck, true, mainBack_);
    hauptwin_.setBackButtonShown(true);
    if (istHilfe) {
        hilfe_->hilfeText->show();
    }
}

void Thaupt2win::ShowQSOAnsicht() {
    entry_->UebernimmQSO();
    ansicht();
    ansichtZeile_ = liste_->ausgewaehlteLogbuchZeile();
    const quint64 nummer = ++ansichtNummer_;
    zeigeAnsichtGruende();
    eingabe_->setAnsichtOffen(true);
    ansicht_->nimmFormular(eingabe_->formular());
    // The line is read off the window's thread when the logbook is large.
    ansicht_->zeigeLesen();
    liste_->leseAusgewaehltenRecord([this, nummer](const std::optional<QsoRecord>& qso) {
        if (nummer == ansichtNummer_) {
            ansicht_->zeigeQso(qso);
        }
    });
    eingabe_->setEditButtonsShown(false);
    eingabe_->setTrennlinieShown(false);
    eingabe_->LayoutQSOEingabe();
    services_.appCtrl->OpenMaxLayout(ansicht_, hauptwin_.toolbar(), kZurueck, true, mainBack_);
    zeigeAktionsknoepfe(false);
    hauptwin_.setBackButtonShown(true);
}

void Thaupt2win::zeigeAnsichtGruende() {
    const std::shared_ptr<const std::vector<QsoGruende>> gruende = aktuelleGruende();
    const qsizetype zeile = ansichtZeile_;
    // Reasons of a logbook with other lines than the list's would name the wrong QSO.
    const bool bekannt = gruende != nullptr && zeile >= 0 &&
                         static_cast<std::size_t>(zeile) < gruende->size() &&
                         static_cast<qsizetype>(gruende->size()) == liste_->modell()->zeilen().size();
    const std::optional<AwardDefinition> eigen = eigenerAward();
    ansicht_->zeigeGruende(bekannt ? std::optional<QsoGruende>((*gruende)[static_cast<std::size_t>(zeile)])
                                   : std::nullopt,
                           eigen ? eigen->name : QString());
}

void Thaupt2win::zeigeAktionsknoepfe(bool shown) {
    TTopToolBar* bar = hauptwin_.toolbar();
    bar->ToolBtn1->setVisible(shown && !bar->ToolBtn1->text().isEmpty());
    bar->ToolBtn2->setVisible(shown && !bar->ToolBtn2->text().isEmpty());
    bar->TopToolBarResize();
}

// --- Back chain -------------------------------------------------------------

bool Thaupt2win::VKBack(bool bez, QString& sbez) {
    // The order in which the back key looks for an open selection box.
    const HistoryFields& f = felder_;
    for (TAppComboBox* feld : {f.loc, f.freq, f.mode, f.dok, f.dxcc, f.rstr, f.datum, f.utc, f.meinCall}) {
        if (feld->isPopupOpen()) {
            if (!bez) {
                feld->vkback();
            }
            return true;
        }
    }
    if (offen(eingabe_)) {
        if (!bez) {
            eingabe_->lqsozurueckClick();
        }
        sbez.clear();
        return true;
    }
    for (InfoSeite* seite :
         std::initializer_list<InfoSeite*>{hilfe_, datenschutz_, impressum_, teilen_, kontakt_}) {
        if (offen(seite)) {
            if (!bez) {
                schliesse(seite, true);
            }
            sbez = kZurueck;
            return true;
        }
    }
    if (offen(infos_)) {
        if (!bez) {
            schliesse(infos_, true);
            StartQSOEingabe();
        }
        sbez = kZurueck;
        return true;
    }
    if (offen(ansicht_)) {
        if (!bez) {
            schliesse(ansicht_, true);
            zeigeAktionsknoepfe(true);
        }
        sbez = kZurueck;
        return true;
    }
    if (offen(eigdaten_)) {
        if (!bez) {
            eigdaten_->speichereAdressen();
            schliesse(eigdaten_, true);
            StartQSOEingabe();
            eingabe_->setOperatorCall(entry_->gemerkt().slastMeinCall);
            AktualisiereStayhome(false);
        }
        sbez = kFertig;
        return true;
    }
    if (offen(liste_) && listeVomAwardStand_) {
        if (!bez) {
            schliesse(liste_, true);
            ShowAwardStand();
        }
        sbez = kZurueck;
        return true;
    }
    for (QWidget* s : std::initializer_list<QWidget*>{liste_, export_, import_, awardStandScreen_}) {
        if (offen(s)) {
            if (!bez) {
                schliesse(s, true);
                StartQSOEingabe();
            }
            sbez = kZurueck;
            return true;
        }
    }
    return false;
}

// --- Toolbar actions -----------------------------------------------------------

void Thaupt2win::ToolBtn1click() {
    if (!eingabe_->isHidden()) {
        if (eingabe_->aendernqso) {
            entry_->beendeAenderung();
            HideAll();
            // Back to the list as it was, filter and all.
            oeffneQsoListe();
        } else {
            eingabe_->ZeigeSeiteQSODaten();
            entry_->Preeingabe(true, true);
        }
    } else if (sichtbar(liste_)) {
        QSOLoeschenFragen();
    } else if (sichtbar(export_)) {
        export_->ExportAusfuehren();
    }
}

void Thaupt2win::ToolBtn2click() {
    if (!eingabe_->isHidden()) {
        if (entry_->QSOSpeichern()) {
            // The QSO list follows with the one row the save wrote; one
            // not built yet reads the logbook when it is.
            if (liste_ != nullptr) {
                liste_->logbuchGeschrieben(entry_->anhang(), entry_->neuschrift());
            }
            // An appended QSO joins what was worked before as one line; a
            // changed one has rewritten the file.
            if (vorher_ != nullptr && entry_->anhang()) {
                vorher_->angehaengt(entry_->anhang()->zeile);
            } else {
                vorherGearbeitetNeu();
            }
            AktualisiereStayhome(false);
        }
    } else if (sichtbar(liste_)) {
        StarteQSOAenderung();
    } else if (sichtbar(export_)) {
        export_->ExportAusfuehren();
    }
}

// --- Entry screen ---------------------------------------------------------------

void Thaupt2win::Preeingabe(bool reset, bool zf) {
    entry_->Preeingabe(reset, zf);
}

void Thaupt2win::ZeigeZusammenfassung() {
    entry_->ZeigeZusammenfassung();
}

void Thaupt2win::LeereQSOEingabe() {
    entry_->LeereQSOEingabe();
}

void Thaupt2win::utctimerTimer() {
    entry_->utctimerTimer();
}

GemerkteEingaben& Thaupt2win::gemerkt() {
    return entry_->gemerkt();
}

QTimer* Thaupt2win::utctimer() const {
    return entry_->utctimer();
}

bool Thaupt2win::sperreUTCUpdate() const {
    return entry_->sperreUTCUpdate();
}

void Thaupt2win::UebernimmQSO() {
    entry_->UebernimmQSO();
}

const std::optional<QsoSchluessel>& Thaupt2win::aenderungsSchluessel() const {
    return entry_->aenderungsSchluessel();
}

void Thaupt2win::SpeichereEigDaten() {
    entry_->SpeichereEigDaten();
}

void Thaupt2win::SpeichereEigDatenStill() {
    entry_->SpeichereEigDatenStill();
}

// --- Award and end ----------------------------------------------------------------

void Thaupt2win::vorherGearbeitetNeu() {
    if (vorher_ != nullptr) {
        vorher_->logbuchGeaendert();
    }
}

std::optional<LogbuchAnhang> Thaupt2win::nimmAnhang() {
    return entry_->nimmAnhang();
}

std::optional<LogbuchNeuschrift> Thaupt2win::nimmNeuschrift() {
    std::optional<LogbuchNeuschrift> geloescht =
        liste_ != nullptr ? liste_->nimmNeuschrift() : std::optional<LogbuchNeuschrift>();
    std::optional<LogbuchNeuschrift> geaendert = entry_->nimmNeuschrift();
    return geaendert ? geaendert : geloescht;
}

std::shared_ptr<const std::vector<QsoGruende>> Thaupt2win::aktuelleGruende() {
    // Reasons kept for another user-defined award tell nothing of the chosen one.
    const std::optional<AwardDefinition> eigen = eigenerAward();
    const bool anderesAward = awardstand_.gruendeEigen() != (eigen ? eigen->kurzname : QString());
    if ((awardstand_.gruende().empty() || anderesAward) && !liste()->modell()->zeilen().isEmpty()) {
        ermittleGruende();
        return nullptr;
    }
    return awardstand_.geteilteGruende();
}

void Thaupt2win::ermittleGruende() {
    if (gruendeLaeufer_->beschaeftigt() || services_.baender == nullptr || services_.modi == nullptr) {
        return;
    }
    AwardEingabe eingabe = awardEingabe(false);
    eingabe.mitGruenden = true;
    eingabe.dateienSchreiben = false;
    gruendeLaeufer_->beantrage(
        [this, eingabe, stand = auswertungsStand_, &baender = *services_.baender, &modi = *services_.modi] {
            AwardErgebnis ergebnis = corvina::AktualisiereStayhome(eingabe, baender, modi);
            return EinzelLaeufer::Abschluss([this, stand, ergebnis = std::move(ergebnis)](bool) mutable {
                if (stand != auswertungsStand_) {
                    // The logbook or the award changed meanwhile: once more.
                    ermittleGruende();
                    return;
                }
                // Handed over, not copied: a million lines' reasons.
                awardstand_.uebernimm(std::move(ergebnis));
                if (offen(ansicht_)) {
                    zeigeAnsichtGruende();
                }
                if (liste_ != nullptr) {
                    liste_->gruendeBereit();
                }
            });
        });
}

void Thaupt2win::AktualisiereStayhome(bool alle) {
    ++auswertungsStand_;
    // A new QSO is checked against the chosen award's period; the built-in
    // awards keep the Stay @ Home period.
    const std::optional<AwardDefinition> eigen = eigenerAward();
    entry_->setzeEingabeZeitraum(eigen ? eigen->eingabeVon() : 0, eigen ? eigen->eingabeBis() : 0);
    if (awardHook_) {
        awardHook_(*this, alle);
    }
}

void Thaupt2win::zeigeAuswertung(const AwardErgebnis& ergebnis) {
    ++auswertungsStand_;
    awardstand_.uebernimm(ergebnis);
    if (ergebnis.anzahlZeilen) {
        // The pass that evaluated the logbook counted its lines too.
        zeigeLogbuchAnzahl(*ergebnis.anzahlZeilen);
    }
    if (ergebnis.zusammenfassung) {
        const AwardZusammenfassung& z = *ergebnis.zusammenfassung;
        eingabe_->lZFStayhome->setText(z.lZFStayhome);
        eingabe_->setAwardText(z.memostayhome.join(QLatin1Char('\n')));
        exportDateiHinweis_ = z.lTextdateiExport;
        if (export_ != nullptr) {
            export_->lTextdateiExport->setText(z.lTextdateiExport);
        }
    }
    ausgewertet_ = true;
    zaehleLogbuchWennUnbekannt();
    // The reasons the list's filter holds belong to the logbook before.
    if (liste_ != nullptr) {
        liste_->gruendeVeraltet();
    }
    if (offen(awardStandScreen_)) {
        awardStandScreen_->zeige(aktuellerAward() == TAward::StaySafe ? AwardWahl::Staysafe
                                                                      : AwardWahl::Stayhome,
                                 awardstand_, eigenerAward());
    }
}

void Thaupt2win::DoFormClose() {
    // The history files in the order they are written when the program ends.
    const HistoryFields& f = felder_;
    for (TAppComboBox* feld : {f.loc, f.freq, f.mode, f.rstr, f.dok, f.meinCall}) {
        feld->SaveFile(HistoryListe::kMaxWerte);
    }
}

} // namespace corvina
