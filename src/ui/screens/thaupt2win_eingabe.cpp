// The QSO entry screen's behaviour: field events, the UTC timer, the checks
// before saving and the save itself. The controls are built by the screen;
// the rules of the line and the file live in the logbook core.

#include "thaupt2win.h"

#include "globalservices.h"
#include "logbuch.h"
#include "qsoeingabescreen.h"
#include "qsolistescreen.h"
#include "qsopruefung.h"
#include "tappcombobox.h"
#include "thauptwin.h"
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

namespace corvina {

namespace {

// The texts of the entry screen.
namespace Text {
// Heading of the hint that reports a failed check of the entry before saving.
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
// utctimerTimer compares the summary heading with this text to tell whether the summary shows the
// QSO saved last, so the two must match letter for letter.
const QString kGespeichertesQso = QStringLiteral("GESPEICHERTES QSO:");

// "Die Datei ... konnte nicht geschrieben werden": the QSO is not saved and
// the fields keep what the user typed.
QString schreibfehler(const QString& datei, const QString& grund) {
    // %1 takes the bare file name and %2 the reason the writer gave; SpeichereQSO uses it for the
    // remembered-values file and for each history file.
    return QStringLiteral("Das QSO wurde nicht gespeichert: Die Datei \"%1\" konnte nicht geschrieben werden "
                          "(%2). Ihre Eingaben bleiben erhalten; bitte versuchen Sie es erneut.")
        .arg(datei, grund);
}

} // namespace Text

// The characters a call sign may hold; a blank becomes "/".
bool callZeichen(QChar c) {
    // Only capitals pass, so callers upper-case a character before asking; 'a' is refused while
    // 'A', '7', '/' and '-' pass.
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'/' || c == u'-';
}

// Runs `handler` for the events of one control.
class TEreignisFilter : public QObject {
public:
    using Handler = std::function<bool(QEvent*)>;
    // The filter is a child of the control it watches, so it is deleted with that control and
    // needs no other owner; it installs itself, so constructing it is all a caller does.
    TEreignisFilter(QObject* ziel, Handler handler) : QObject(ziel), handler_(std::move(handler)) {
        ziel->installEventFilter(this);
    }

protected:
    // The handler's result goes straight back to Qt: true swallows the event before the control
    // sees it, false lets it through.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override { return handler_(event); }

private:
    Handler handler_;
};

// Press and release both count, so a filter can swallow the whole keystroke; the keypad's Enter is
// treated like Return.
bool istReturn(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Without the setups object the current working directory is used, ending in a slash like a
// directory a file name is appended to.
QString Thaupt2win::datenverzeichnis() const {
    if (const ToSetups* setups = globals().setups) {
        return setups->GetDirs().DirDaten;
    }
    return QDir::currentPath() + QLatin1Char('/');
}

// A field that does not exist reads as an empty string, so a missing combo leaves its part of the
// record and of the checks empty.
QString Thaupt2win::feldText(const QString& name) const {
    const TAppComboBox* feld = comboedit(name);
    return feld != nullptr ? feld->getText() : QString();
}

// A name without a field is ignored silently, here and in fokusAuf.
void Thaupt2win::setzeFeld(const QString& name, const QString& text) {
    if (TAppComboBox* feld = comboedit(name)) {
        feld->setText(text);
    }
}

void Thaupt2win::fokusAuf(const QString& name) {
    if (TAppComboBox* feld = comboedit(name)) {
        feld->setFocus();
    }
}

// --- Wiring ---------------------------------------------------------------------

void Thaupt2win::verbindeQsoEingabe() {
    // Needs the entry screen built, since every control is reached through it; the timer is made
    // stopped and only the UTC check box starts it.
    QsoEingabeScreen* e = eingabe_;

    utctimer = new QTimer(this);
    utctimer->setObjectName(QStringLiteral("utctimer"));
    // One tick a second while the fields show minutes only, so most ticks write the same text
    // again.
    utctimer->setInterval(1000);
    connect(utctimer, &QTimer::timeout, this, &Thaupt2win::utctimerTimer);
    connect(e->cbUTC, &QCheckBox::toggled, this, &Thaupt2win::cbUTCChange);
    connect(e->cbDeaktivieren, &QCheckBox::toggled, this, &Thaupt2win::cbDeaktivierenChange);

    connect(e->eCall, &QLineEdit::textChanged, this, &Thaupt2win::eCallChangeTracking);
    connect(e->eCall, &QLineEdit::returnPressed, this, &Thaupt2win::eCallKeyUp);
    connect(e->eName, &QLineEdit::returnPressed, this, &Thaupt2win::eNameKeyUp);
    connect(e->eQTH, &QLineEdit::returnPressed, this, &Thaupt2win::eQTHKeyUp);
    // Leaving the call, name or QTH field refreshes the summary through eCallExit; the filter
    // returns false, so the control still handles its focus change.
    for (QLineEdit* edit : {e->eCall, e->eName, e->eQTH}) {
        new TEreignisFilter(edit, [this](QEvent* event) {
            if (event->type() == QEvent::FocusOut) {
                eCallExit();
            }
            return false;
        });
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
            // Both the press and the release of Return are swallowed, but the key-down action runs
            // on the press only, so one keystroke ends editing once and never inserts a line
            // break.
            return true;
        }
        return false;
    });
    // While the remark has the focus the hint stays hidden (MemoBemerkungEnter hid it); only text
    // changed without focus decides it here.
    connect(e->MemoBemerkung, &QPlainTextEdit::textChanged, this, [this] {
        // Text put in by the program (a change, a clear) decides the hint too.
        if (!eingabe_->MemoBemerkung->hasFocus()) {
            eingabe_->lMemoHinweis->setVisible(eingabe_->MemoBemerkung->toPlainText().isEmpty());
        }
    });

    auto feld = [this](const QString& name) { return comboedit(name); };
    auto refresh = [this](QObject*) { ZeigeZusammenfassung(); };
    // Return confirms a field: the summary is refreshed and the next field takes the focus.
    auto weiter = [this](const QString& naechstes) {
        return [this, naechstes](QObject*) {
            ZeigeZusammenfassung();
            fokusAuf(naechstes);
        };
    };

    if (TAppComboBox* f = feld(QStringLiteral("comboeditFreq"))) {
        f->DoExecute = weiter(QStringLiteral("comboeditMode"));
        // Each change is copied into the remembered values at once; these are what SpeichereQSO
        // writes to the remembered-values file when a new QSO is saved.
        f->DoChange = [this, f](QObject*, bool) { gemerkt.slastFreq = f->getText(); };
        f->DoExit = refresh;
    }
    if (TAppComboBox* f = feld(QStringLiteral("comboeditMode"))) {
        f->DoExecute = weiter(QStringLiteral("comboeditDXCC"));
        f->DoChange = [this, f](QObject*, bool) { gemerkt.slastMode = f->getText(); };
        // The current report is handed to Mode59 together with the mode and read back from it,
        // then written into the report field.
        f->DoExit = [this, f](QObject*) {
            // The default report follows the mode; a report the user typed stays.
            if (TAppComboBox* rstr = comboedit(QStringLiteral("comboeditRSTr"))) {
                QString rapport = rstr->getText();
                TLogeingamFkt::Mode59(rapport, f->getText(), false);
                rstr->setText(rapport);
            }
            ZeigeZusammenfassung();
        };
    }
    if (TAppComboBox* f = feld(QStringLiteral("comboeditDXCC"))) {
        f->DoExecute = weiter(QStringLiteral("comboeditDatum"));
        f->DoChange = [this, f](QObject*, bool) { gemerkt.slastdxcc = f->getText(); };
    }
    if (TAppComboBox* f = feld(QStringLiteral("comboeditDatum"))) {
        f->DoExecute = weiter(QStringLiteral("comboeditUTC"));
        // While the timer writes the date over a summary of the saved QSO, SperreUTCUpdate is set
        // and the summary is not rebuilt; typed dates refresh it.
        f->DoChange = [this, f](QObject*, bool) {
            gemerkt.slastdatum = f->getText();
            if (!SperreUTCUpdate) {
                ZeigeZusammenfassung();
            }
        };
    }
    if (TAppComboBox* f = feld(QStringLiteral("comboeditUTC"))) {
        // Return in the UTC field closes the round and sends the focus back to the call.
        f->DoExecute = [this](QObject*) {
            ZeigeZusammenfassung();
            eingabe_->eCall->setFocus();
        };
        f->DoChange = [this, f](QObject*, bool) {
            gemerkt.slastutc = f->getText();
            if (!SperreUTCUpdate) {
                ZeigeZusammenfassung();
            }
        };
    }
    if (TAppComboBox* f = feld(QStringLiteral("comboeditRSTr"))) {
        f->DoExecute = weiter(QStringLiteral("comboeditLoc"));
        f->DoChange = [this, f](QObject*, bool) { gemerkt.slastRSTr = f->getText(); };
        f->DoExit = refresh;
    }
    if (TAppComboBox* f = feld(QStringLiteral("comboeditLoc"))) {
        f->DoExecute = weiter(QStringLiteral("comboeditDok"));
        f->DoExit = refresh;
    }
    if (TAppComboBox* f = feld(QStringLiteral("comboeditDok"))) {
        f->DoExecute = [this](QObject*) {
            ZeigeZusammenfassung();
            eingabe_->eName->setFocus();
        };
        f->DoExit = refresh;
    }
    // Return in the operator-call field saves the own data with its summary; leaving the field
    // saves them without it.
    if (TAppComboBox* f = feld(QStringLiteral("comboeditMeinCall"))) {
        f->DoChange = [this, f](QObject*, bool) { gemerkt.slastMeinCall = f->getText(); };
        f->DoExecute = [this](QObject*) { SpeichereEigDaten(); };
        f->DoExit = [this](QObject*) { SpeichereEigDatenStill(); };
    }
}

// --- Field events -----------------------------------------------------------------

void Thaupt2win::eCallChangeTracking(const QString& text) {
    // Capitals only, the allowed characters only, and the space bar types the
    // slash of a prefix or suffix; the caret stays where it was.
    QString bereinigt;
    // Example: "dl1#a" with the caret at 5 becomes "DL1A"; the '#' stood before the caret, so the
    // caret moves back to 4. A typed blank becomes '/', so "dl1 p" turns into "DL1/P".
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
        // setText moves the caret to the end, hence the caret is set again afterwards; the nested
        // call sees clean text and does the lookup and summary, so this pass returns to avoid
        // doing them twice.
        edit->setText(bereinigt); // runs this handler again for the clean text
        edit->setCursorPosition(caret);
        return;
    }
    // An emptied call leaves the DXCC field as it was.
    if (text.isEmpty()) {
        return;
    }
    eingabe_->lqsoansicht->setText(QStringLiteral("DETAILINFORMATIONEN"));
    QString dxcc;
    // Only a successful prefix lookup writes the DXCC field; an unknown prefix keeps what it held.
    if (tsprefixe.PrefixZuCall(text, dxcc)) {
        setzeFeld(QStringLiteral("comboeditDXCC"), dxcc);
    }
    ZeigeZusammenfassung();
}

void Thaupt2win::eCallKeyUp() {
    TAppComboBox* freq = comboedit(QStringLiteral("comboeditFreq"));
    // The frequency field is disabled while frequency and mode are switched off, so Return then
    // skips to DXCC.
    if (freq != nullptr && freq->getEnabled()) {
        freq->setFocus();
    } else {
        fokusAuf(QStringLiteral("comboeditDXCC"));
    }
}

void Thaupt2win::eCallExit() {
    // The summary is rebuilt only when the entry screen is shown or its view is open.
    if (!eingabe_->isHidden() || eingabe_->ansichtOffen()) {
        ZeigeZusammenfassung();
    }
}

void Thaupt2win::eNameKeyUp() {
    eingabe_->eQTH->setFocus();
}

void Thaupt2win::eQTHKeyUp() {
    fokusAuf(QStringLiteral("comboeditRSTr"));
}

void Thaupt2win::MemoBemerkungEnter() {
    eingabe_->lMemoHinweis->hide();
}

void Thaupt2win::MemoBemerkungExit() {
    eingabe_->lMemoHinweis->setVisible(eingabe_->MemoBemerkung->toPlainText().isEmpty());
    ZeigeZusammenfassung();
}

void Thaupt2win::MemoBemerkungKeyDown() {
    // Clearing the focus sends a FocusOut, which runs MemoBemerkungExit: the hint and the summary
    // follow.
    eingabe_->MemoBemerkung->clearFocus();
}

void Thaupt2win::cbUTCChange(bool checked) {
    // The timer runs only while the UTC box is checked; unchecking it leaves the last written date
    // and time in place.
    if (checked) {
        utctimer->start();
    } else {
        utctimer->stop();
    }
}

// Without the dates service a tick does nothing. The lock is set only for the two writes below and
// cleared right after, so a later typed date or time refreshes the summary again.
void Thaupt2win::utctimerTimer() {
    const ToDates* dates = globals().dates;
    if (dates == nullptr) {
        return;
    }
    // While the summary shows the QSO saved last, the timer's own writes must
    // not replace it.
    SperreUTCUpdate = eingabe_->lqsoansicht->text() == Text::kGespeichertesQso;
    setzeFeld(QStringLiteral("comboeditDatum"), dates->TodayStringUTC(u"dd.mm.yyyy"));
    setzeFeld(QStringLiteral("comboeditUTC"), dates->CurrentTimeStringUTC(u"hh:mm"));
    SperreUTCUpdate = false;
}

void Thaupt2win::cbDeaktivierenChange(bool checked) {
    // Checking the box disables mode, frequency, name and QTH; QSOSpeichern passes the same state
    // to the check as freqModeDeaktiviert.
    for (const QString& name : {QStringLiteral("comboeditMode"), QStringLiteral("comboeditFreq")}) {
        if (TAppComboBox* feld = comboedit(name)) {
            feld->SetEnabled(!checked);
        }
    }
    eingabe_->eName->setEnabled(!checked);
    eingabe_->eQTH->setEnabled(!checked);
    eingabe_->setFreqModeDeaktiviert(checked);
}

// --- Clearing ------------------------------------------------------------------------

void Thaupt2win::LeereQSOEingabe() {
    ToMessages* messages = globals().messages;
    // Without the messages service nothing is asked and nothing is cleared.
    if (messages == nullptr) {
        return;
    }
    messages->zqJaNeinFrage(QString(), Text::kLeerenUeberschrift, Text::kLeerenFrage, false,
                            [this](int antwort) {
                                if (antwort != mrYes) {
                                    return;
                                }
                                // The operator call stays; the file keeps its values until the next saved
                                // QSO.
                                const QString meinCall = gemerkt.slastMeinCall;
                                const QString meinLoc = gemerkt.slastMeinLoc;
                                gemerkt = GemerkteEingaben{};
                                gemerkt.slastMeinCall = meinCall;
                                gemerkt.slastMeinLoc = meinLoc;
                                Preeingabe(true, true);
                                StartQSOEingabe();
                            });
}

// --- Checks and saving ------------------------------------------------------------------

QsoRecord Thaupt2win::eingabeRecord() const {
    // Reads every field as it stands; a combo that does not exist contributes an empty string.
    QsoRecord r;
    r.call = eingabe_->eCall->text();
    r.datum = feldText(QStringLiteral("comboeditDatum"));
    r.utc = feldText(QStringLiteral("comboeditUTC"));
    r.mode = feldText(QStringLiteral("comboeditMode"));
    r.freq = feldText(QStringLiteral("comboeditFreq"));
    r.dxcc = feldText(QStringLiteral("comboeditDXCC"));
    r.rstr = feldText(QStringLiteral("comboeditRSTr"));
    r.name = eingabe_->eName->text();
    r.qth = eingabe_->eQTH->text();
    r.loc = feldText(QStringLiteral("comboeditLoc"));
    r.dok = feldText(QStringLiteral("comboeditDok"));
    r.bemerkung = eingabe_->MemoBemerkung->toPlainText();
    r.meinCall = feldText(QStringLiteral("comboeditMeinCall"));
    return r;
}

// The check comes first: on any error a hint is shown, the QSO-data page opens and nothing is
// written; only a passing entry reaches SpeichereQSO.
bool Thaupt2win::QSOSpeichern() {
    QsoPruefWerte werte;
    werte.call = eingabe_->eCall->text();
    werte.mode = feldText(QStringLiteral("comboeditMode"));
    werte.freq = feldText(QStringLiteral("comboeditFreq"));
    werte.datum = feldText(QStringLiteral("comboeditDatum"));
    werte.utc = feldText(QStringLiteral("comboeditUTC"));
    werte.freqModeDeaktiviert = eingabe_->cbDeaktivieren->isChecked();
    if (const std::optional<QsoPruefFehler> fehler = PruefeQSOEingabe(werte)) {
        if (ToMessages* messages = globals().messages) {
            messages->zqHinweis(QString(), Text::kPruefUeberschrift, QsoPruefText(*fehler));
        }
        eingabe_->ZeigeSeiteQSODaten();
        return false;
    }
    return SpeichereQSO();
}

// Two paths: a QSO open for change rewrites its line; otherwise the remembered values, then the
// five history files, then the logbook are written in that order, and the first failure returns
// false, leaving the later steps undone.
bool Thaupt2win::SpeichereQSO() {
    ToMessages* messages = globals().messages;
    auto fehler = [messages](const QString& text) {
        if (messages != nullptr) {
            messages->zqFehler(text);
        }
    };
    const QString verzeichnis = datenverzeichnis();
    // A logbook object on the data directory is made for each save.
    Logbuch logbuch(verzeichnis);
    const QsoRecord record = eingabeRecord();

    if (eingabe_->aendernqso) {
        // Columns 7 to 12 were loaded into the fields when the QSO was opened;
        // the own call of a stored QSO is not edited here and stays.
        QsoSpaltenwahl wahl;
        // The column choice covers every column whose enum value lies from SpalteRSTr to
        // SpalteBemerkung inclusive, so the enum's order decides which columns a change rewrites.
        for (int spalte = SpalteRSTr; spalte <= SpalteBemerkung; ++spalte) {
            wahl.mit(static_cast<QsoSpalte>(spalte));
        }
        // aenderungsSchluessel_ identifies the line opened for change.
        const LogbuchErgebnis ergebnis = logbuch.SpeichereGeaendertesQSO(aenderungsSchluessel_, record, wahl);
        switch (ergebnis.status) {
        case LogbuchErgebnis::Status::Gespeichert:
            break;
        case LogbuchErgebnis::Status::KeinLogbuch:
        case LogbuchErgebnis::Status::NichtGefunden:
            // The QSO has gone from the file since it was opened: say so
            // rather than let the save pass silently.
            if (messages != nullptr) {
                messages->zqHinweis(QString(), Text::kNichtGespeichert, logbuch.meldung(ergebnis));
            }
            return false;
        case LogbuchErgebnis::Status::LesenFehlgeschlagen:
        case LogbuchErgebnis::Status::SchreibenFehlgeschlagen:
        case LogbuchErgebnis::Status::Gesperrt:
            // Reading, writing or locking failures report the logbook's message with the note that
            // the fields keep their values; nothing is cleared.
            fehler(logbuch.meldung(ergebnis) + Text::kEingabenBleiben);
            return false;
        }
        // The QSO stays open for change under its new key: a second save
        // changes the same line even when the key columns were changed.
        aenderungsSchluessel_ = ergebnis.schluessel;
        // The change path shows the new line count in the toolbar and the list heading but writes
        // no remembered values or history, and the fields keep the changed QSO.
        hauptwin_.setQsoAnzahl(QsoAnzahlText(ergebnis.anzahlZeilen));
        liste_->lLogbuchUeberschrift->setText(LogbuchUeberschrift(ergebnis.anzahlZeilen));
        if (messages != nullptr) {
            messages->zqHinweis(QString(), Text::kGespeichert, Text::kGeaendert);
        }
        return true;
    }

    // The remembered values are those of this QSO: they come back for the next one.
    if (const GemerkteEingabenSchreiben s = GemerkteEingabenDateien::schreibeSlast(verzeichnis, gemerkt);
        !s) {
        fehler(Text::schreibfehler(GemerkteEingabenDateien::kSlast.toString(), s.fehler));
        return false;
    }
    for (const QString& name :
         {QStringLiteral("comboeditRSTr"), QStringLiteral("comboeditDok"), QStringLiteral("comboeditLoc"),
          QStringLiteral("comboeditMode"), QStringLiteral("comboeditFreq")}) {
        TAppComboBox* feld = comboedit(name);
        if (feld == nullptr) {
            continue;
        }
        // The field's current text is added to its history before the list is written, capped at
        // HistoryListe::kMaxWerte entries.
        feld->AddText();
        QString grund;
        if (!feld->SaveFile(HistoryListe::kMaxWerte, &grund)) {
            fehler(Text::schreibfehler(QFileInfo(feld->Filename()).fileName(), grund));
            return false;
        }
    }
    // The logbook line is appended only after the remembered values and every history file were
    // written.
    const LogbuchErgebnis ergebnis = logbuch.SpeichereQSO(record);
    if (!ergebnis.gespeichert()) {
        fehler(logbuch.meldung(ergebnis) + Text::kEingabenBleiben);
        return false;
    }
    hauptwin_.setQsoAnzahl(QsoAnzahlText(ergebnis.anzahlZeilen));
    liste_->lLogbuchUeberschrift->setText(LogbuchUeberschrift(ergebnis.anzahlZeilen));
    if (messages != nullptr) {
        messages->zqHinweis(QString(), Text::kGespeichert, Text::kHinzugefuegt);
    }
    // Only a successful new save prepares the fields for the next QSO and shows the entry again.
    Preeingabe(true, false);
    StartQSOEingabe();
    return true;
}

// --- Change mode ---------------------------------------------------------------------

Thaupt2win::Eingabestand Thaupt2win::eingabestand() const {
    // A snapshot of the fields, the remembered values and the summary heading, which
    // stelleEingabestandHer puts back.
    Eingabestand stand;
    stand.record = eingabeRecord();
    stand.gemerkt = gemerkt;
    stand.ueberschrift = eingabe_->lqsoansicht->text();
    return stand;
}

void Thaupt2win::stelleEingabestandHer(const Eingabestand& stand) {
    const QsoRecord& r = stand.record;
    // The call first: its prefix lookup writes the DXCC field, which then gets its own text back.
    eingabe_->eCall->setText(r.call);
    setzeFeld(QStringLiteral("comboeditDXCC"), r.dxcc);
    setzeFeld(QStringLiteral("comboeditDatum"), r.datum);
    setzeFeld(QStringLiteral("comboeditUTC"), r.utc);
    setzeFeld(QStringLiteral("comboeditMode"), r.mode);
    setzeFeld(QStringLiteral("comboeditFreq"), r.freq);
    setzeFeld(QStringLiteral("comboeditRSTr"), r.rstr);
    eingabe_->eName->setText(r.name);
    eingabe_->eQTH->setText(r.qth);
    setzeFeld(QStringLiteral("comboeditLoc"), r.loc);
    setzeFeld(QStringLiteral("comboeditDok"), r.dok);
    eingabe_->MemoBemerkung->setPlainText(r.bemerkung);
    eingabe_->lMemoHinweis->setVisible(r.bemerkung.isEmpty());
    // Restored after the fields, so any value their change handlers stored in the remembered
    // values is replaced by the snapshot's.
    gemerkt = stand.gemerkt;
    ZeigeZusammenfassung();
    eingabe_->lqsoansicht->setText(stand.ueberschrift);
}

void Thaupt2win::beendeAenderung() {
    // Outside change mode this does nothing, so it may be called on every way out of the entry.
    if (!eingabe_->aendernqso) {
        return;
    }
    eingabe_->aendernqso = false;
    aenderungsSchluessel_.reset();
    // The fields get back what they held before the QSO was opened, so
    // nothing of the changed QSO slips into the next new one.
    if (vorAenderung_) {
        // The snapshot is copied before the optional is reset, since a reference into it would be
        // destroyed by the reset.
        const Eingabestand stand = *vorAenderung_;
        vorAenderung_.reset();
        stelleEingabestandHer(stand);
    }
}

} // namespace corvina
