// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsoentrycontroller.h"

#include "datadirectorylock.h"
#include "historyliste.h"
#include "logbuch.h"
#include "ohnestillstand.h"
#include "qsoeingabescreen.h"
#include "qsolistescreen.h"
#include "qsopruefung.h"
#include "screenservices.h"
#include "tappcombobox.h"
#include "tlogeingamfkt.h"
#include "todates.h"
#include "tomessages.h"
#include "tosetups.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <array>

namespace corvina {

namespace {

// The texts of the entry screen.
namespace Text {
const QString kPruefUeberschrift = QStringLiteral("QSO-Eingabe");
const QString kGespeichert = QStringLiteral("QSO gespeichert");
const QString kHinzugefuegt =
    QStringLiteral("QSO wurde erfolgreich gespeichert und dem Logbuch hinzugef\u00fcgt.");
const QString kGeaendert = QStringLiteral("QSO wurde erfolgreich gespeichert und im Logbuch ge\u00e4ndert.");
const QString kNichtGespeichert = QStringLiteral("QSO nicht gespeichert");
// After the logbook's own account of a failure.
const QString kEingabenBleiben = QStringLiteral("\r\nIhre Eingaben bleiben erhalten.");
const QString kLeerenUeberschrift = QStringLiteral("QSO-Felder leeren?");
const QString kLeerenFrage = QStringLiteral("Vorgabewerte aus den QSO-Eingabefeldern l\u00f6schen?");
const QString kGespeichertesQso = QStringLiteral("GESPEICHERTES QSO:");

// "Die Datei ... konnte nicht geschrieben werden": the QSO is not saved and
// the fields keep what the user typed.
QString schreibfehler(const QString& datei, const QString& grund) {
    return QStringLiteral("Das QSO wurde nicht gespeichert: Die Datei \"%1\" konnte nicht geschrieben werden "
                          "(%2). Ihre Eingaben bleiben erhalten; bitte versuchen Sie es erneut.")
        .arg(datei, grund);
}

} // namespace Text

QString eigdatenFehler(const QString& datei, const QString& grund) {
    return QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden (%2). Das Operator-Call gilt bis "
                          "zum Ende des Programms.")
        .arg(datei, grund);
}

// The characters a call sign may hold; a blank becomes "/".
bool callZeichen(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'/' || c == u'-';
}

// Runs `handler` for the events of one control.
class TEreignisFilter : public QObject {
public:
    using Handler = std::function<bool(QEvent*)>;
    TEreignisFilter(QObject* ziel, Handler handler) : QObject(ziel), handler_(std::move(handler)) {
        ziel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override { return handler_(event); }

private:
    Handler handler_;
};

bool istReturn(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// --- Wiring ---------------------------------------------------------------------

QString QsoEntryController::datenverzeichnis() const {
    return setups_.GetDirs().DirDaten;
}

QsoEntryController::QsoEntryController(QsoEingabeScreen& eingabe, std::function<QsoListeScreen&()> liste,
                                       const HistoryFields& felder, const ScreenServices& services,
                                       Hooks hooks, QObject* parent)
    : QObject(parent), eingabe_(&eingabe), liste_(std::move(liste)), felder_(felder),
      messages_(*services.messages), dates_(*services.dates), setups_(*services.setups),
      hooks_(std::move(hooks)) {
    Q_ASSERT_X(std::ranges::none_of(felder_.all(), [](const TAppComboBox* feld) { return feld == nullptr; }),
               "QsoEntryController", "a history field is missing");
    Q_ASSERT(hooks_.neueEingabe && hooks_.logbuchGespeichert && liste_);
    verbinde();
}

DxccPrefixTabelle& QsoEntryController::tsprefixe() {
    QString hinweis;
    if (prefixLader_) {
        hinweis = std::exchange(prefixLader_, {})(tsprefixe_);
    } else if (prefixeGeladen_.valid()) {
        GeladenePrefixe geladen = prefixeGeladen_.get();
        tsprefixe_ = std::move(geladen.tabelle);
        hinweis = std::move(geladen.hinweis);
    }
    if (!hinweis.isEmpty()) {
        messages_.zqHinweis(QString(), QStringLiteral("DXCC-Pr\u00e4fixtabelle"), hinweis);
    }
    return tsprefixe_;
}

void QsoEntryController::ladePrefixeImHintergrund() {
    if (!prefixLader_) {
        return;
    }
    // Taken over on the window's thread as soon as it is there, so that a
    // note about the table shows without waiting for the first call. A
    // signal still waiting when the controller goes is dropped with it.
    connect(
        this, &QsoEntryController::prefixeGelesen, this, [this] { tsprefixe(); }, Qt::QueuedConnection);
    prefixeGeladen_ = std::async(std::launch::async, [this, lader = std::exchange(prefixLader_, {})] {
        GeladenePrefixe geladen;
        geladen.hinweis = lader(geladen.tabelle);
        Q_EMIT prefixeGelesen();
        return geladen;
    });
}

void QsoEntryController::verbinde() {
    QsoEingabeScreen* e = eingabe_;

    utctimer_ = new QTimer(this);
    utctimer_->setObjectName(QStringLiteral("utctimer"));
    utctimer_->setInterval(1000);
    connect(utctimer_, &QTimer::timeout, this, &QsoEntryController::utctimerTimer);
    connect(e->cbUTC, &QCheckBox::toggled, this, &QsoEntryController::cbUTCChange);
    connect(e->cbDeaktivieren, &QCheckBox::toggled, this, &QsoEntryController::cbDeaktivierenChange);

    connect(e->eCall, &QLineEdit::textChanged, this, &QsoEntryController::eCallChangeTracking);
    connect(e->eCall, &QLineEdit::returnPressed, this, &QsoEntryController::eCallKeyUp);
    verlasseFeldMitZusammenfassung(e->eCall);
    if (e->seitenGebaut()) {
        verbindeSeiten();
    } else {
        connect(e, &QsoEingabeScreen::seitenNeuGebaut, this, &QsoEntryController::verbindeSeiten);
    }

    auto refresh = [this](QObject*) { ZeigeZusammenfassung(); };
    // Return confirms a field: the summary is refreshed and the next field
    // takes the focus as Tab gives it, its value selected to be typed over.
    auto weiter = [this](TAppComboBox* naechstes) {
        return [this, naechstes](QObject*) {
            ZeigeZusammenfassung();
            naechstes->setFocus(Qt::TabFocusReason);
        };
    };

    {
        TAppComboBox* f = felder_.freq;
        f->DoExecute = weiter(felder_.mode);
        f->DoChange = [this, f](QObject*, bool) { gemerkt_.slastFreq = f->getText(); };
        f->DoExit = refresh;
    }
    {
        TAppComboBox* f = felder_.mode;
        f->DoExecute = weiter(felder_.dxcc);
        f->DoChange = [this, f](QObject*, bool) { gemerkt_.slastMode = f->getText(); };
        f->DoExit = [this, f](QObject*) {
            // The default report follows the mode; a report the user typed stays.
            QString rapport = felder_.rstr->getText();
            TLogeingamFkt::Mode59(rapport, f->getText(), false);
            felder_.rstr->setText(rapport);
            ZeigeZusammenfassung();
        };
    }
    {
        TAppComboBox* f = felder_.dxcc;
        f->DoExecute = weiter(felder_.datum);
        f->DoChange = [this, f](QObject*, bool) { gemerkt_.slastdxcc = f->getText(); };
    }
    {
        TAppComboBox* f = felder_.datum;
        f->DoExecute = weiter(felder_.utc);
        f->DoChange = [this, f](QObject*, bool) {
            gemerkt_.slastdatum = f->getText();
            if (!sperreUTCUpdate_) {
                ZeigeZusammenfassung();
            }
        };
    }
    {
        TAppComboBox* f = felder_.utc;
        f->DoExecute = [this](QObject*) {
            ZeigeZusammenfassung();
            eingabe_->eCall->setFocus();
        };
        f->DoChange = [this, f](QObject*, bool) {
            gemerkt_.slastutc = f->getText();
            if (!sperreUTCUpdate_) {
                ZeigeZusammenfassung();
            }
        };
    }
    {
        TAppComboBox* f = felder_.rstr;
        f->DoExecute = weiter(felder_.loc);
        f->DoChange = [this, f](QObject*, bool) { gemerkt_.slastRSTr = f->getText(); };
        f->DoExit = refresh;
    }
    {
        TAppComboBox* f = felder_.loc;
        f->DoExecute = weiter(felder_.dok);
        f->DoExit = refresh;
    }
    {
        TAppComboBox* f = felder_.dok;
        f->DoExecute = [this](QObject*) {
            ZeigeZusammenfassung();
            eingabe_->eName->setFocus();
        };
        f->DoExit = refresh;
    }
    {
        TAppComboBox* f = felder_.meinCall;
        f->DoChange = [this, f](QObject*, bool) { gemerkt_.slastMeinCall = f->getText(); };
        f->DoExecute = [this](QObject*) { SpeichereEigDaten(); };
        f->DoExit = [this](QObject*) { SpeichereEigDatenStill(); };
    }
}

void QsoEntryController::verlasseFeldMitZusammenfassung(QLineEdit* edit) {
    new TEreignisFilter(edit, [this](QEvent* event) {
        // A message box or pop-up taking the keyboard for a moment does
        // not count as leaving the field: the summary of the QSO just
        // saved stays on screen under its note.
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
                eCallExit();
            }
        }
        return false;
    });
}

void QsoEntryController::verbindeSeiten() {
    QsoEingabeScreen* e = eingabe_;
    connect(e->eName, &QLineEdit::returnPressed, this, &QsoEntryController::eNameKeyUp);
    connect(e->eQTH, &QLineEdit::returnPressed, this, &QsoEntryController::eQTHKeyUp);
    for (QLineEdit* edit : {e->eName, e->eQTH}) {
        verlasseFeldMitZusammenfassung(edit);
        edit->setEnabled(!e->cbDeaktivieren->isChecked());
    }
    new TEreignisFilter(e->MemoBemerkung, [this](QEvent* event) {
        if (event->type() == QEvent::FocusIn) {
            MemoBemerkungEnter();
        } else if (event->type() == QEvent::FocusOut) {
            MemoBemerkungExit();
        } else if (istReturn(event)) {
            // The remark is one field of one line: Return never breaks it.
            if (event->type() == QEvent::KeyPress) {
                MemoBemerkungKeyDown();
            }
            return true;
        }
        return false;
    });
    connect(e->MemoBemerkung, &QPlainTextEdit::textChanged, this, [this] {
        // Text put in by the program (a change, a clear) decides the hint too.
        if (!eingabe_->MemoBemerkung->hasFocus()) {
            eingabe_->lMemoHinweis->setVisible(eingabe_->MemoBemerkung->toPlainText().isEmpty());
        }
    });
}

bool QsoEntryController::setzeSeitenTexte(const QString& name, const QString& qth, const QString& bemerkung) {
    // Pages not built yet are empty, with the remark's hint: nothing to write.
    if (!eingabe_->seitenGebaut() && name.isEmpty() && qth.isEmpty() && bemerkung.isEmpty()) {
        return false;
    }
    eingabe_->baueSeiten();
    eingabe_->eName->setText(name);
    eingabe_->eQTH->setText(qth);
    eingabe_->MemoBemerkung->setPlainText(bemerkung);
    return true;
}

// --- Field events -----------------------------------------------------------------

void QsoEntryController::eCallChangeTracking(const QString& text) {
    // Capitals only, the allowed characters only, and the space bar types the
    // slash of a prefix or suffix; the caret stays where it was.
    QString bereinigt;
    bereinigt.reserve(text.size());
    QLineEdit* edit = eingabe_->eCall;
    int caret = edit->cursorPosition();
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i).toUpper();
        if (c == u' ') {
            c = u'/';
        }
        if (callZeichen(c)) {
            bereinigt.append(c);
        } else if (i < caret) {
            --caret;
        }
    }
    if (bereinigt != text) {
        edit->setText(bereinigt); // runs this handler again for the clean text
        edit->setCursorPosition(caret);
        return;
    }
    if (text.isEmpty()) {
        return;
    }
    eingabe_->lqsoansicht->setText(QStringLiteral("DETAILINFORMATIONEN"));
    QString dxcc;
    if (tsprefixe().PrefixZuCall(text, dxcc)) {
        felder_.dxcc->setText(dxcc);
    }
    ZeigeZusammenfassung();
}

void QsoEntryController::eCallKeyUp() {
    if (felder_.freq->getEnabled()) {
        felder_.freq->setFocus(Qt::TabFocusReason);
    } else {
        felder_.dxcc->setFocus(Qt::TabFocusReason);
    }
}

void QsoEntryController::eCallExit() {
    if (!eingabe_->isHidden() || eingabe_->ansichtOffen()) {
        ZeigeZusammenfassung();
    }
}

void QsoEntryController::eNameKeyUp() {
    eingabe_->eQTH->setFocus(Qt::TabFocusReason);
}

void QsoEntryController::eQTHKeyUp() {
    felder_.rstr->setFocus(Qt::TabFocusReason);
}

void QsoEntryController::MemoBemerkungEnter() {
    eingabe_->lMemoHinweis->hide();
}

void QsoEntryController::MemoBemerkungExit() {
    eingabe_->lMemoHinweis->setVisible(eingabe_->MemoBemerkung->toPlainText().isEmpty());
    ZeigeZusammenfassung();
}

void QsoEntryController::MemoBemerkungKeyDown() {
    eingabe_->MemoBemerkung->clearFocus();
}

void QsoEntryController::cbUTCChange(bool checked) {
    if (checked) {
        utctimer_->start();
    } else {
        utctimer_->stop();
    }
}

void QsoEntryController::utctimerTimer() {
    // While the summary shows the QSO saved last, the timer's own writes must
    // not replace it.
    sperreUTCUpdate_ = eingabe_->lqsoansicht->text() == Text::kGespeichertesQso;
    felder_.datum->setText(dates_.TodayStringUTC(u"dd.mm.yyyy"));
    felder_.utc->setText(dates_.CurrentTimeStringUTC(u"hh:mm"));
    sperreUTCUpdate_ = false;
}

void QsoEntryController::cbDeaktivierenChange(bool checked) {
    felder_.mode->SetEnabled(!checked);
    felder_.freq->SetEnabled(!checked);
    if (eingabe_->seitenGebaut()) {
        eingabe_->eName->setEnabled(!checked);
        eingabe_->eQTH->setEnabled(!checked);
    }
    eingabe_->setFreqModeDeaktiviert(checked);
}

// --- Clearing ------------------------------------------------------------------------

void QsoEntryController::LeereQSOEingabe() {
    messages_.zqJaNeinFrage(QString(), Text::kLeerenUeberschrift, Text::kLeerenFrage, false,
                            [this](int antwort) {
                                if (antwort != mrYes) {
                                    return;
                                }
                                // The operator call stays; the file keeps its values until the next saved
                                // QSO.
                                const QString meinCall = gemerkt_.slastMeinCall;
                                const QString meinLoc = gemerkt_.slastMeinLoc;
                                gemerkt_ = GemerkteEingaben{};
                                gemerkt_.slastMeinCall = meinCall;
                                gemerkt_.slastMeinLoc = meinLoc;
                                Preeingabe(true, true);
                                hooks_.neueEingabe();
                            });
}

// --- Checks and saving ------------------------------------------------------------------

QsoRecord QsoEntryController::eingabeRecord() const {
    QsoRecord r;
    r.call = eingabe_->eCall->text();
    r.datum = felder_.datum->getText();
    r.utc = felder_.utc->getText();
    r.mode = felder_.mode->getText();
    r.freq = felder_.freq->getText();
    r.dxcc = felder_.dxcc->getText();
    r.rstr = felder_.rstr->getText();
    if (eingabe_->seitenGebaut()) {
        r.name = eingabe_->eName->text();
        r.qth = eingabe_->eQTH->text();
        r.bemerkung = eingabe_->MemoBemerkung->toPlainText();
    }
    r.loc = felder_.loc->getText();
    r.dok = felder_.dok->getText();
    r.meinCall = felder_.meinCall->getText();
    return r;
}

bool QsoEntryController::QSOSpeichern() {
    QsoPruefWerte werte;
    werte.call = eingabe_->eCall->text();
    werte.mode = felder_.mode->getText();
    werte.freq = felder_.freq->getText();
    werte.datum = felder_.datum->getText();
    werte.utc = felder_.utc->getText();
    werte.freqModeDeaktiviert = eingabe_->cbDeaktivieren->isChecked();
    werte.loc = felder_.loc->getText();
    werte.zeitraumVon = zeitraumVon_;
    werte.zeitraumBis = zeitraumBis_;
    if (const std::optional<QsoPruefFehler> fehler = PruefeQSOEingabe(werte)) {
        messages_.zqHinweis(QString(), Text::kPruefUeberschrift,
                            QsoPruefText(*fehler, zeitraumVon_, zeitraumBis_));
        // The page that holds the field to mend comes up.
        if (*fehler == QsoPruefFehler::LocatorUngueltig) {
            eingabe_->ZeigeSeiteGegenstation();
        } else {
            eingabe_->ZeigeSeiteQSODaten();
        }
        return false;
    }
    return SpeichereQSO();
}

void QsoEntryController::setzeEingabeZeitraum(int von, int bis) {
    zeitraumVon_ = von;
    zeitraumBis_ = bis;
}

bool QsoEntryController::SpeichereQSO() {
    ToMessages* messages = &messages_;
    auto fehler = [messages](const QString& text) { messages->zqFehler(text); };
    const QString verzeichnis = datenverzeichnis();
    const Logbuch logbuch(verzeichnis);
    const QsoRecord record = eingabeRecord();
    anhang_.reset();
    neuschrift_.reset();

    if (eingabe_->aendernqso) {
        // Columns 7 to 12 were loaded into the fields when the QSO was opened;
        // the own call of a stored QSO is not edited here and stays.
        QsoSpaltenwahl wahl;
        for (int spalte = SpalteRSTr; spalte <= SpalteBemerkung; ++spalte) {
            wahl.mit(static_cast<QsoSpalte>(spalte));
        }
        // A change rewrites the whole logbook: off the window's thread.
        LogbuchErgebnis ergebnis;
        fuehreAusOhneStillstand([&, schluessel = aenderungsSchluessel_] {
            ergebnis = Logbuch(verzeichnis).SpeichereGeaendertesQSO(schluessel, record, wahl);
        });
        switch (ergebnis.status) {
        case LogbuchErgebnis::Status::Gespeichert:
            break;
        case LogbuchErgebnis::Status::KeinLogbuch:
        case LogbuchErgebnis::Status::NichtGefunden:
            // The QSO has gone from the file since it was opened: say so
            // rather than let the save pass silently.
            messages->zqHinweis(QString(), Text::kNichtGespeichert, logbuch.meldung(ergebnis));
            return false;
        case LogbuchErgebnis::Status::LesenFehlgeschlagen:
        case LogbuchErgebnis::Status::SchreibenFehlgeschlagen:
        case LogbuchErgebnis::Status::Gesperrt:
            fehler(logbuch.meldung(ergebnis) + Text::kEingabenBleiben);
            return false;
        }
        neuschrift_ = ergebnis.neuschrift;
        hooks_.logbuchGespeichert(ergebnis.anzahlZeilen);
        messages->zqHinweis(QString(), Text::kGespeichert, Text::kGeaendert);
        // The change is done: the entry opens afresh with what it held
        // before, so the next save appends a new QSO instead of overwriting
        // the one just changed.
        hooks_.neueEingabe();
        return true;
    }

    // The remembered values are those of this QSO: they come back for the
    // next one, and the histories take this QSO's values. The files are
    // written off the window's thread from copies, under one hold of the lock.
    const std::array<TAppComboBox*, 5> historien{felder_.rstr, felder_.dok, felder_.loc, felder_.mode,
                                                 felder_.freq};
    std::array<HistoryListe, 5> listen;
    for (std::size_t i = 0; i < historien.size(); ++i) {
        historien[i]->AddText();
        listen[i] = historien[i]->TSAuswahl();
    }
    QString schreibfehler;
    std::size_t gespeichert = 0;
    LogbuchErgebnis ergebnis;
    fuehreAusOhneStillstand([&, gemerkt = gemerkt_] {
        const DataDirectoryLock sperre(verzeichnis);
        if (!sperre.isLocked() && sperre.isBusy()) {
            schreibfehler = DataDirectoryLock::busyMessage() + Text::kEingabenBleiben;
            return;
        }
        if (const GemerkteEingabenSchreiben s = GemerkteEingabenDateien::schreibeSlast(verzeichnis, gemerkt);
            !s) {
            schreibfehler = Text::schreibfehler(GemerkteEingabenDateien::kSlast.toString(), s.fehler);
            return;
        }
        for (; gespeichert < listen.size(); ++gespeichert) {
            HistoryListe& liste = listen[gespeichert];
            QString grund;
            if (!liste.SaveFile(HistoryListe::kMaxWerte, &grund)) {
                schreibfehler = Text::schreibfehler(QFileInfo(liste.Filename()).fileName(), grund);
                return;
            }
        }
        ergebnis = Logbuch(verzeichnis).SpeichereQSO(record);
    });
    for (std::size_t i = 0; i < gespeichert; ++i) {
        historien[i]->uebernimmGespeicherteAuswahl(listen[i]);
    }
    if (!schreibfehler.isEmpty()) {
        fehler(schreibfehler);
        return false;
    }
    if (!ergebnis.gespeichert()) {
        fehler(logbuch.meldung(ergebnis) + Text::kEingabenBleiben);
        return false;
    }
    anhang_ = ergebnis.anhang;
    // A new file, or one rewritten in another encoding, was written whole.
    neuschrift_ = ergebnis.neuschrift;
    hooks_.logbuchGespeichert(ergebnis.anzahlZeilen);
    messages->zqHinweis(QString(), Text::kGespeichert, Text::kHinzugefuegt);
    Preeingabe(true, false);
    hooks_.neueEingabe();
    return true;
}

// --- Change mode ---------------------------------------------------------------------

QsoEntryController::Eingabestand QsoEntryController::eingabestand() const {
    Eingabestand stand;
    stand.record = eingabeRecord();
    stand.gemerkt = gemerkt_;
    stand.ueberschrift = eingabe_->lqsoansicht->text();
    return stand;
}

void QsoEntryController::stelleEingabestandHer(const Eingabestand& stand) {
    const QsoRecord& r = stand.record;
    // The call first: its prefix lookup writes the DXCC field, which then gets its own text back.
    eingabe_->eCall->setText(r.call);
    felder_.dxcc->setText(r.dxcc);
    felder_.datum->setText(r.datum);
    felder_.utc->setText(r.utc);
    felder_.mode->setText(r.mode);
    felder_.freq->setText(r.freq);
    felder_.rstr->setText(r.rstr);
    felder_.loc->setText(r.loc);
    felder_.dok->setText(r.dok);
    if (setzeSeitenTexte(r.name, r.qth, r.bemerkung)) {
        eingabe_->lMemoHinweis->setVisible(r.bemerkung.isEmpty());
    }
    gemerkt_ = stand.gemerkt;
    ZeigeZusammenfassung();
    eingabe_->lqsoansicht->setText(stand.ueberschrift);
}

void QsoEntryController::beendeAenderung() {
    if (!eingabe_->aendernqso) {
        return;
    }
    eingabe_->aendernqso = false;
    aenderungsSchluessel_.reset();
    // The fields get back what they held before the QSO was opened, so
    // nothing of the changed QSO slips into the next new one.
    if (vorAenderung_) {
        const Eingabestand stand = *vorAenderung_;
        vorAenderung_.reset();
        stelleEingabestandHer(stand);
    }
}

void QsoEntryController::Preeingabe(bool reset, bool zf) {
    if (reset) {
        eingabe_->eCall->clear();
        // Pages not built yet are empty, with the remark's hint.
        if (eingabe_->seitenGebaut()) {
            eingabe_->eName->clear();
            eingabe_->eQTH->clear();
            eingabe_->MemoBemerkung->clear();
            eingabe_->lMemoHinweis->show();
        }
        felder_.loc->setText(QString());
        felder_.dok->setText(QString());
        felder_.mode->setText(gemerkt_.slastMode);
        felder_.freq->setText(gemerkt_.slastFreq);
        felder_.datum->setText(gemerkt_.slastdatum);
        felder_.utc->setText(gemerkt_.slastutc);
        felder_.rstr->setText(gemerkt_.slastRSTr);
        felder_.meinCall->setText(gemerkt_.slastMeinCall);
    }
    if (zf || anzqsoeingabe_ == 0) {
        ZeigeZusammenfassung();
    } else {
        eingabe_->lqsoansicht->setText(QStringLiteral("GESPEICHERTES QSO:"));
    }
    ++anzqsoeingabe_;
}

void QsoEntryController::ZeigeZusammenfassung() {
    eingabe_->lqsoansicht->setText(QStringLiteral("DETAILINFORMATIONEN"));
    eingabe_->setZusammenfassung(QStringLiteral("Call"), eingabe_->eCall->text());
    eingabe_->setZusammenfassung(QStringLiteral("Datum"), felder_.datum->getText());
    eingabe_->setZusammenfassung(QStringLiteral("UTC"), felder_.utc->getText());
    eingabe_->setZusammenfassung(QStringLiteral("Mode"), felder_.mode->getText());
    eingabe_->setZusammenfassung(QStringLiteral("Freq.(MHz)"), felder_.freq->getText());
    eingabe_->setZusammenfassung(QStringLiteral("DXCC"), felder_.dxcc->getText());
    eingabe_->setOperatorCall(felder_.meinCall->getText());
}

void QsoEntryController::ladeHistoryFelder(bool beimOeffnen) {
    for (const EntryField& e : entryFields()) {
        if (e.historyFile.isEmpty()) {
            continue;
        }
        TAppComboBox* feld = felder_.*e.slot;
        // Opening the entry screen names the locator file "Qloc.txt"; the data
        // directory matches file names without regard to case, so it is the
        // same file as "QLoc.txt".
        const QString datei = beimOeffnen && feld == felder_.loc ? QStringLiteral("Qloc.txt") : e.historyFile;
        feld->LoadFile(setups_.DatenDatei(datei));
    }
}

void QsoEntryController::UebernimmQSO() {
    QsoListeScreen& liste = liste_();
    if (liste.ausgewaehlteZeile() < 0) {
        if (liste.modell()->rowCount() == 0) {
            return;
        }
        liste.waehleZeile(0);
    }
    const std::optional<QsoSchluessel> zeile = liste.ausgewaehlt();
    if (!zeile) {
        return;
    }
    // The writes run the fields' change handlers: the prefix lookup of the
    // call, and the remembered values follow.
    eingabe_->eCall->setText(zeile->texte[0]);
    felder_.mode->setText(zeile->texte[3]);
    felder_.freq->setText(zeile->texte[4]);
    felder_.dxcc->setText(zeile->texte[5]);
    felder_.datum->setText(zeile->texte[1]);
    felder_.utc->setText(zeile->texte[2]);
    eingabe_->baueSeiten();
    eingabe_->lMemoHinweis->hide();
    ZeigeZusammenfassung();
}

void QsoEntryController::starteAenderung() {
    vorAenderung_ = eingabestand();
    eingabe_->aendernqso = true;
    aenderungsSchluessel_ = liste_().ausgewaehlt();
    UebernimmQSO();
    ladeGespeicherteFelder();
}

namespace {

// The stored line of the QSO `schluessel` as the change will find it: the
// last line with its key. When `zeilen` hold the logbook as it is, that line
// is found among them and read alone; otherwise the whole logbook is read.
std::optional<QString> leseGespeicherteZeile(const QString& verzeichnis, const QsoSchluessel& schluessel,
                                             const QsoListe& zeilen, const std::optional<FileStamp>& stand) {
    const Logbuch logbuch(verzeichnis);
    const QString pfad = logbuch.pfad();
    if (stand && fileStamp(pfad) == stand) {
        for (qsizetype i = zeilen.size() - 1; i >= 0; --i) {
            if (zeilen.text(i, SpalteCall) == schluessel.texte[0] && zeilen.schluessel(i) == schluessel) {
                std::optional<QString> line = LeseLogbuchZeile(pfad, i);
                if (line && schluessel.passtZu(*line)) {
                    return line;
                }
                break;
            }
        }
    }
    const LogbuchZeilen gelesen = logbuch.leseZeilen();
    const qsizetype index = FindeQSOZeile(gelesen.lines, schluessel);
    return index >= 0 ? std::optional<QString>(gelesen.lines.at(index)) : std::nullopt;
}

} // namespace

void QsoEntryController::ladeGespeicherteFelder() {
    // The stored report, name, QTH, locator, DOK and remark are shown for the
    // change, so a save keeps what the user did not touch. A large logbook
    // is read off the window's thread; what is typed meanwhile waits, so it
    // cannot land in a field the stored value then overwrites.
    if (!aenderungsSchluessel_) {
        return;
    }
    std::optional<QString> line;
    fuehreAusOhneStillstand([&line, verzeichnis = datenverzeichnis(), schluessel = *aenderungsSchluessel_,
                             zeilen = liste_().modell()->geteilteZeilen(),
                             stand = liste_().modell()->stand()] {
        line = leseGespeicherteZeile(verzeichnis, schluessel, *zeilen, stand);
    });
    if (!line) {
        return;
    }
    const QsoRecord gespeichert = QsoRecord::ausZeile(*line);
    felder_.rstr->setText(gespeichert.rstr);
    felder_.loc->setText(gespeichert.loc);
    felder_.dok->setText(gespeichert.dok);
    if (setzeSeitenTexte(gespeichert.name, gespeichert.qth, gespeichert.bemerkung)) {
        eingabe_->lMemoHinweis->setVisible(gespeichert.bemerkung.isEmpty());
    }
}

void QsoEntryController::SpeichereEigDaten() {
    felder_.meinCall->ResetFocus();
    SpeichereEigDatenStill();
    ZeigeZusammenfassung();
}

void QsoEntryController::SpeichereEigDatenStill() {
    ToMessages* messages = &messages_;
    TAppComboBox* feld = felder_.meinCall;
    feld->AddText();
    // Both files may wait for the data directory's lock (an evaluation
    // writing its result files, an import): written off the window's thread
    // from copies, as a QSO's save writes its files.
    HistoryListe liste = feld->TSAuswahl();
    QString historyFehler;
    QString eigdatenFehlerText;
    fuehreAusOhneStillstand([&, verzeichnis = datenverzeichnis(), gemerkt = gemerkt_] {
        QString grund;
        if (!liste.SaveFile(HistoryListe::kMaxWerte, &grund)) {
            historyFehler = eigdatenFehler(QFileInfo(liste.Filename()).fileName(), grund);
        }
        if (const GemerkteEingabenSchreiben s =
                GemerkteEingabenDateien::schreibeEigdaten(verzeichnis, gemerkt);
            !s) {
            eigdatenFehlerText = eigdatenFehler(GemerkteEingabenDateien::kEigdaten.toString(), s.fehler);
        }
    });
    feld->uebernimmGespeicherteAuswahl(liste);
    for (const QString& text : {historyFehler, eigdatenFehlerText}) {
        if (!text.isEmpty()) {
            messages->zqFehler(text);
        }
    }
}

} // namespace corvina
