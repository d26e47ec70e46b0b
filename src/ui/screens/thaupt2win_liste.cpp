// The QSO list's actions in the content window: taking a row into the entry
// fields, the view, the change and the delete of a QSO; and the own-data
// screen's operator call.

#include "thaupt2win.h"

#include "eigenedatenscreen.h"
#include "globalservices.h"
#include "logbuch.h"
#include "qsoansichtscreen.h"
#include "qsoeingabescreen.h"
#include "qsolistescreen.h"
#include "tappcombobox.h"
#include "thauptwin.h"
#include "tomessages.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace corvina {

namespace {

const QString kLoeschenUeberschrift = QStringLiteral("QSO l\u00f6schen?");
const QString kLoeschenFrage = QStringLiteral("Soll das selektierte QSO aus der Liste gel\u00f6scht werden?");

QString eigdatenFehler(const QString& datei, const QString& grund) {
    return QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden (%2). Das Operator-Call gilt bis "
                          "zum Ende des Programms.")
        .arg(datei, grund);
}

} // namespace

void Thaupt2win::verbindeQsoListe() {
    liste_->setDatenverzeichnis(datenverzeichnis());
    connect(liste_, &QsoListeScreen::gefuellt, this,
            [this](qsizetype anzahl) { hauptwin_.setQsoAnzahl(QsoAnzahlTextZweizeilig(anzahl)); });
}

void Thaupt2win::UebernimmQSO() {
    if (liste_->ausgewaehlteZeile() < 0) {
        if (liste_->modell()->rowCount() == 0) {
            return;
        }
        liste_->waehleZeile(0);
    }
    const std::optional<QsoSchluessel> zeile = liste_->ausgewaehlt();
    if (!zeile) {
        return;
    }
    // The writes run the fields' change handlers: the prefix lookup of the
    // call, and the remembered values follow.
    eingabe_->eCall->setText(zeile->texte[0]);
    setzeFeld(QStringLiteral("comboeditMode"), zeile->texte[3]);
    setzeFeld(QStringLiteral("comboeditFreq"), zeile->texte[4]);
    setzeFeld(QStringLiteral("comboeditDXCC"), zeile->texte[5]);
    setzeFeld(QStringLiteral("comboeditDatum"), zeile->texte[1]);
    setzeFeld(QStringLiteral("comboeditUTC"), zeile->texte[2]);
    eingabe_->lMemoHinweis->hide();
    ZeigeZusammenfassung();
}

void Thaupt2win::StarteQSOAenderung() {
    StartQSOEingabe();
    const std::optional<QsoSchluessel> schluessel = liste_->ausgewaehlt();
    vorAenderung_ = eingabestand();
    eingabe_->aendernqso = true;
    aenderungsSchluessel_ = schluessel;
    hauptwin_.ToolBtns(QStringLiteral("Abbruch"),
                       schmal() ? QStringLiteral("Speichern [F12]") : QStringLiteral("QSO speichern [F12]"));
    UebernimmQSO();
    ladeGespeicherteFelder();
    hauptwin_.setToolBtn2Enabled(!eingabe_->eCall->text().isEmpty());
}

void Thaupt2win::ladeGespeicherteFelder() {
    // The stored report, name, QTH, locator, DOK and remark are shown for the
    // change, so a save keeps what the user did not touch.
    const LogbuchZeilen gelesen = Logbuch(datenverzeichnis()).leseZeilen();
    const qsizetype index = FindeQSOZeile(gelesen.lines, aenderungsSchluessel_);
    if (index < 0) {
        return;
    }
    const QsoRecord gespeichert = QsoRecord::ausZeile(gelesen.lines.at(index));
    setzeFeld(QStringLiteral("comboeditRSTr"), gespeichert.rstr);
    eingabe_->eName->setText(gespeichert.name);
    eingabe_->eQTH->setText(gespeichert.qth);
    setzeFeld(QStringLiteral("comboeditLoc"), gespeichert.loc);
    setzeFeld(QStringLiteral("comboeditDok"), gespeichert.dok);
    eingabe_->MemoBemerkung->setPlainText(gespeichert.bemerkung);
    eingabe_->lMemoHinweis->setVisible(gespeichert.bemerkung.isEmpty());
}

void Thaupt2win::QSOLoeschenFragen() {
    if (ToMessages* messages = globals().messages) {
        messages->zqJaNeinFrage(QString(), kLoeschenUeberschrift, kLoeschenFrage, true,
                                [this](int antwort) { LoescheQSO(antwort); });
    }
}

void Thaupt2win::LoescheQSO(int antwort) {
    if (antwort != mrYes) {
        return;
    }
    Logbuch logbuch(datenverzeichnis());
    const LogbuchErgebnis ergebnis = logbuch.LoescheQSO(liste_->ausgewaehlt());
    // A QSO gone from the file meanwhile needs no word; anything else that
    // kept the QSO in the logbook does.
    if (ergebnis.status == LogbuchErgebnis::Status::SchreibenFehlgeschlagen ||
        ergebnis.status == LogbuchErgebnis::Status::LesenFehlgeschlagen ||
        ergebnis.status == LogbuchErgebnis::Status::Gesperrt) {
        if (ToMessages* messages = globals().messages) {
            messages->zqFehler(logbuch.meldung(ergebnis));
        }
    }
    liste_->FuelleQSOListe();
}

// --- Own data ----------------------------------------------------------------------------

void Thaupt2win::SpeichereEigDaten() {
    if (TAppComboBox* feld = comboedit(QStringLiteral("comboeditMeinCall"))) {
        feld->ResetFocus();
    }
    SpeichereEigDatenStill();
    ZeigeZusammenfassung();
}

void Thaupt2win::SpeichereEigDatenStill() {
    ToMessages* messages = globals().messages;
    if (TAppComboBox* feld = comboedit(QStringLiteral("comboeditMeinCall"))) {
        feld->AddText();
        QString grund;
        if (!feld->SaveFile(HistoryListe::kMaxWerte, &grund) && messages != nullptr) {
            messages->zqFehler(eigdatenFehler(QFileInfo(feld->Filename()).fileName(), grund));
        }
    }
    const QString verzeichnis = datenverzeichnis();
    if (const GemerkteEingabenSchreiben s = GemerkteEingabenDateien::schreibeEigdaten(verzeichnis, gemerkt);
        !s && messages != nullptr) {
        messages->zqFehler(eigdatenFehler(GemerkteEingabenDateien::kEigdaten.toString(), s.fehler));
    }
}

} // namespace corvina
