// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dxccprefixtabelle.h"
#include "entryfields.h"
#include "gemerkteeingaben.h"
#include "logbuch.h"
#include "qsorecord.h"

#include <QObject>
#include <QString>

#include <functional>
#include <future>
#include <optional>
#include <utility>

class QLineEdit;
class QTimer;

namespace corvina {

class QsoEingabeScreen;
class QsoListeScreen;
class ToDates;
class ToMessages;
class ToSetups;
struct ScreenServices;

// The behaviour of the QSO entry screen and of the own-data field: field
// events with the prefix lookup and the remembered values, the UTC timer, the
// checks before saving, the save of a new or changed QSO, and taking a QSO
// from the list into the fields. The screen builds the controls; the rules of
// the line and the file live in the core.
class QsoEntryController : public QObject {
    Q_OBJECT

public:
    // What the content window does for the entry.
    struct Hooks {
        // A fresh entry: the entry screen opened anew.
        std::function<void()> neueEingabe;
        // A QSO was saved; the logbook now has `anzahlZeilen` lines.
        std::function<void(qsizetype anzahlZeilen)> logbuchGespeichert;
    };

    // The services `messages`, `dates` and `setups` must be set, and every
    // field. `liste` gives the QSO list screen, built when first asked for.
    QsoEntryController(QsoEingabeScreen& eingabe, std::function<QsoListeScreen&()> liste,
                       const HistoryFields& felder, const ScreenServices& services, Hooks hooks,
                       QObject* parent = nullptr);

    void Preeingabe(bool reset, bool zf);
    void ZeigeZusammenfassung();
    // Asks whether the remembered values shall be cleared; clears them on Yes.
    void LeereQSOEingabe();
    // One tick of the UTC timer: today's UTC date and time into their fields.
    void utctimerTimer();
    // Checks the fields and saves the QSO; false when nothing was saved.
    bool QSOSpeichern();
    // The days a new QSO may carry: those of the chosen award (day numbers,
    // both 0 for the Stay @ Home period).
    void setzeEingabeZeitraum(int von, int bis);
    // The history files of the fields; opening the entry screen names the
    // locator file differently (`beimOeffnen`).
    void ladeHistoryFelder(bool beimOeffnen);

    // Puts the selected row's call, mode, frequency, DXCC, date and UTC into the entry fields.
    void UebernimmQSO();
    // Opens the selected QSO of the list for change.
    void starteAenderung();
    // Leaves change mode and gives the fields back what they held before.
    void beendeAenderung();
    // The QSO open for change: the key its line carries after the last save.
    const std::optional<QsoSchluessel>& aenderungsSchluessel() const { return aenderungsSchluessel_; }
    // The line the last save appended, once: the evaluation that follows the
    // save goes on from it instead of reading the whole logbook.
    std::optional<LogbuchAnhang> nimmAnhang() { return std::exchange(anhang_, std::nullopt); }
    // The lines the last change wrote, once: the evaluation takes them
    // instead of reading the logbook again.
    std::optional<LogbuchNeuschrift> nimmNeuschrift() { return std::exchange(neuschrift_, std::nullopt); }
    // The line the last save appended, left for the evaluation; none after a change.
    const std::optional<LogbuchAnhang>& anhang() const { return anhang_; }
    // The lines the last change (or a save that rewrote the file) wrote, left for the evaluation.
    const std::optional<LogbuchNeuschrift>& neuschrift() const { return neuschrift_; }

    // Return in the operator-call field: history, "meincall.txt", "eigdaten.txt", summary.
    void SpeichereEigDaten();
    // Leaving the field: the same without the summary.
    void SpeichereEigDatenStill();

    // The remembered inputs ("slast.txt", "eigdaten.txt").
    GemerkteEingaben& gemerkt() { return gemerkt_; }
    const GemerkteEingaben& gemerkt() const { return gemerkt_; }
    // The DXCC prefix table ("p.dat"): loaded by the loader on first use, or
    // taken from the worker that ladePrefixeImHintergrund started (waiting
    // for it if it has not finished).
    DxccPrefixTabelle& tsprefixe();
    // Loads the table into `tabelle`; gives a note for the user, or nothing.
    // It may run on a worker, so it must touch no widget.
    using PrefixLader = std::function<QString(DxccPrefixTabelle&)>;
    void setPrefixLader(PrefixLader lader) { prefixLader_ = std::move(lader); }
    // Reading and indexing the table takes tens of milliseconds the window
    // would not paint in: after the start it is done on a worker.
    void ladePrefixeImHintergrund();
    QTimer* utctimer() const { return utctimer_; }
    // While the timer writes the fields the summary is not refreshed.
    bool sperreUTCUpdate() const { return sperreUTCUpdate_; }
    // How many times the entry was prepared (the first shows the summary).
    int anzqsoeingabe() const { return anzqsoeingabe_; }

Q_SIGNALS:
    // The worker has read the prefix table (sent from the worker's thread).
    void prefixeGelesen();

private:
    int zeitraumVon_ = 0;
    int zeitraumBis_ = 0;

    // What the entry fields held before a QSO was opened for change.
    struct Eingabestand {
        QsoRecord record;
        GemerkteEingaben gemerkt;
        QString ueberschrift;
    };

    void verbinde();
    // The fields of the pages "Gegenstation" and "Bemerkungen", once built.
    void verbindeSeiten();
    // Leaving `edit` refreshes the summary.
    void verlasseFeldMitZusammenfassung(QLineEdit* edit);
    // Writes name, QTH and remark, building their pages where a value needs
    // them; false when the pages are not built and all three are empty.
    bool setzeSeitenTexte(const QString& name, const QString& qth, const QString& bemerkung);
    void eCallChangeTracking(const QString& text);
    void eCallKeyUp();
    void eCallExit();
    void eNameKeyUp();
    void eQTHKeyUp();
    void MemoBemerkungEnter();
    void MemoBemerkungExit();
    void MemoBemerkungKeyDown();
    void cbUTCChange(bool checked);
    void cbDeaktivierenChange(bool checked);
    // Appends the QSO of the entry fields, or replaces the QSO open for change.
    bool SpeichereQSO();
    QsoRecord eingabeRecord() const;
    Eingabestand eingabestand() const;
    void stelleEingabestandHer(const Eingabestand& stand);
    void ladeGespeicherteFelder();
    QString datenverzeichnis() const;

    QsoEingabeScreen* eingabe_;
    std::function<QsoListeScreen&()> liste_;
    HistoryFields felder_;
    ToMessages& messages_;
    ToDates& dates_;
    ToSetups& setups_;
    Hooks hooks_;

    GemerkteEingaben gemerkt_;
    DxccPrefixTabelle tsprefixe_;
    PrefixLader prefixLader_;
    struct GeladenePrefixe {
        DxccPrefixTabelle tabelle;
        QString hinweis;
    };
    // Declared after everything the worker's result is handed to: its
    // destructor waits for a worker still running.
    std::future<GeladenePrefixe> prefixeGeladen_;
    int anzqsoeingabe_ = 0;
    bool sperreUTCUpdate_ = false;
    QTimer* utctimer_ = nullptr;
    std::optional<QsoSchluessel> aenderungsSchluessel_;
    std::optional<Eingabestand> vorAenderung_;
    std::optional<LogbuchAnhang> anhang_;
    std::optional<LogbuchNeuschrift> neuschrift_;
};

} // namespace corvina
