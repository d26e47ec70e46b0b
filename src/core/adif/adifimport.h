// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "adifhinweis.h"
#include "adifrecordreader.h"
#include "awardallgemein.h"
#include "awardauswertung.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace corvina {

class DxccPrefixTabelle;
class ToBaender;
class ToModi;

// Why the import did not take a record.
enum class ImportGrund : quint8 {
    AusserhalbZeitraum, // outside both award periods
    NichtsNeues,        // nothing new for Stay @ Home, and no special station
    NichtBestaetigt,    // a special station, but not confirmed
    ModeNichtGezaehlt,  // a special station, but in a mode that does not count
    KeinCall,           // the record has no call
    UngueltigesDatum,   // the date (or a time given) cannot be read
    BereitsImLogbuch,   // the QSO is in the logbook already
};
inline constexpr std::size_t kAnzahlImportGruende = 7;

// The German text of a reason, as the note and the report give it.
// `eigeneAwards` names the user-defined awards loaded: a record outside
// every period, or that brings nothing new, is said to be so for them too.
QString ImportGrundText(ImportGrund grund, const QStringList& eigeneAwards = {});

// A user-defined award's counts before and after an import.
struct EigenerImportStand {
    AwardDefinition definition;
    AllgemeineZahlen vorher;
    AllgemeineZahlen nachher;
};

// A record the import did not take, as the report lists it. The texts are
// the record's own, valid while the record is read.
struct NichtUebernommen {
    qint64 satz = 0; // its number in the file, counted from 1
    QStringView call;
    QStringView qsoDate; // as written; the report gives dd.mm.yyyy when it reads as a day
    int tag = 0;         // the day it reads as, or ToDates::BadDate
    ImportGrund grund = ImportGrund::AusserhalbZeitraum;
};

// The number of records not taken, by reason (indexed by ImportGrund).
using ImportGruendeZahlen = std::array<qint64, kAnzahlImportGruende>;

// What one import run did.
struct AdifImportErgebnis {
    enum class Status {
        Importiert,              // the file was read and the logbook rewritten sorted
        Abgebrochen,             // no file was chosen: nothing read, nothing written
        LesenAbgebrochen,        // the user stopped the reading: the logbook was not written
        DateiFehlt,              // the chosen file does not exist
        DateiUnlesbar,           // the chosen file could not be read to its end
        KeineAdifDatei,          // no "<EOR>" anywhere
        Binaerdaten,             // a zero byte somewhere: a picture, a program, a damaged copy
        SatzZuLang,              // more text between two record ends or line ends than any record holds
        LogbuchUnlesbar,         // the logbook exists but cannot be read
        SicherungFehlgeschlagen, // "logbuch.csv.bak" could not be written
        SchreibenFehlgeschlagen, // the logbook could not be written (the old file is whole)
        Gesperrt,                // another program is changing the data directory: nothing done
    };

    Status status = Status::Abgebrochen;
    QString fehler; // the system's reason of a failure
    QString datei;  // the ADIF file read
    // Records read (one per "<EOR>") and lines added to the logbook.
    qint64 gelesen = 0;
    qsizetype hinzugefuegt = 0;
    // Records not taken, by reason; listed one by one in the report.
    ImportGruendeZahlen nichtUebernommen{};
    QString bericht;       // the report written ("importbericht.txt"), empty when none
    QString berichtFehler; // why the report could not be written (the import itself stands)
    // Lines of the logbook list after the run.
    qsizetype logbuchZeilen = 0;
    // The counts before and after the run, as the note reports them.
    StayhomeZahlen vorher;
    StayhomeZahlen nachher;
    qsizetype staysafeVorher = 0;
    qsizetype staysafeNachher = 0;
    // The same for every user-defined award loaded.
    QList<EigenerImportStand> eigene;
    // The evaluation after the run: the chosen award's summary for the screen.
    AwardErgebnis auswertung;
    // The note that ends the run: the totals, or what went wrong.
    AdifHinweis hinweis;

    // Whether the run ended as the user meant it (imported, or nothing chosen).
    bool erfolgreich() const {
        return status == Status::Importiert || status == Status::Abgebrochen ||
               status == Status::LesenAbgebrochen;
    }
};

// What the import needs besides the ADIF file.
struct AdifImportEingabe {
    // The evaluation before and after (data directory, chosen award, own call,
    // settings); both awards are always evaluated.
    AwardEingabe award;
    // The chosen file; none when the user cancelled the file dialog.
    std::optional<QString> datei;
    // The user-defined awards loaded: a QSO that matters for one of them is
    // taken too.
    QList<AwardDefinition> eigeneAwards;
    // Called now and then while the file is read (on the thread of the
    // import), with the records and bytes read and the size of the file.
    // Returning false stops the import: the logbook stays as it was.
    std::function<bool(qint64 saetze, qint64 bytes, qint64 groesse)> fortschritt;
};

// The report of the records not taken, in the data directory.
inline constexpr QStringView kImportBericht = u"importbericht.txt";

// The ADIF import: evaluates both awards, reads the chosen ADIF file in one
// streaming pass and adds to the logbook every QSO that brings Stay @ Home a
// new DXCC or STAYHOME station, and every QSO that counts for Stay @ Safe;
// then rewrites the logbook sorted (keeping the previous file as
// "logbuch.csv.bak"), evaluates again and builds the note. `stand` holds the
// counts of the last evaluation (the content window's) and is updated.
// A file that cannot be read or is no ADIF file leaves the logbook as it was.
AdifImportErgebnis ImportiereAdif(const AdifImportEingabe& eingabe, AwardStand& stand,
                                  const DxccPrefixTabelle& prefixe, const ToBaender& baender,
                                  const ToModi& modi);

class AdifImportAuswahl;

// Reads ADIF text from `eingabe` (open for reading) into the selection, in one
// streaming pass whose memory stays flat whatever the input: a line of any
// length is read in parts. Sets the status (Importiert, or why not: the
// input unreadable, without records, binary, or with a record longer than
// any real one), `fehler` and `gelesen` of `ergebnis`. A failure may come
// after records were already selected: the selection is then to be dropped.
// `fortschritt`, when given, is told now and then of the records and bytes
// read; when it returns false the reading stops (status LesenAbgebrochen).
void LeseAdif(QIODevice& eingabe, AdifImportAuswahl& auswahl, AdifImportErgebnis& ergebnis,
              const std::function<bool(qint64 saetze, qint64 bytes)>& fortschritt = {});

// The QSO selection of the import without any file: fed with the logbook's
// lines and the records of ADIF files, it keeps the sorted logbook list with
// the added lines.
class AdifImportAuswahl {
public:
    // Told of every record not taken, in file order.
    using NichtGenommen = std::function<void(const NichtUebernommen&)>;

    // `logbuch`: the lines of the logbook in any order (kept for logbuch()).
    AdifImportAuswahl(QStringList logbuch, const DxccPrefixTabelle& prefixe, const ToModi& modi,
                      NichtGenommen nichtGenommen = {});
    ~AdifImportAuswahl();
    AdifImportAuswahl(const AdifImportAuswahl&) = delete;
    AdifImportAuswahl& operator=(const AdifImportAuswahl&) = delete;

    // Takes from now on also every QSO that brings one of these user-defined
    // awards an entity or a station (or result row) that the logbook does
    // not have yet. Call before the first record.
    void eigeneAwards(const QList<AwardDefinition>& awards, const ToBaender& baender);

    // A line of the logbook that is not kept: the logbook read line by line
    // after eigeneAwards() and before the first record.
    void logbuchZeile(const QString& line);
    // The same for a line of a Windows-1252 logbook given as its bytes: only
    // decoded where logbuchGruppen() left more to read than the duplicate
    // check.
    void logbuchZeileWindows1252(QByteArrayView bytes);
    // Lines of the logbook that between them hold every DXCC text and
    // STAYHOME call it has (those its kept state holds): the lines told to
    // logbuchZeile() are then read only as far as the duplicate check needs.
    // False, with nothing done, when a user-defined award must read every
    // line. Call after eigeneAwards() and before the first line. `anzahl`:
    // the number of lines the logbook has.
    bool logbuchGruppen(const std::map<qint64, QString>& zeilen, qsizetype anzahl);

    // Tests one record and adds its line when it counts for any award.
    void satz(const AdifRecord& satz);

    // Lines added so far.
    qsizetype hinzugefuegt() const;
    // Records not taken so far, by reason.
    const ImportGruendeZahlen& nichtUebernommen() const;
    // The logbook list: the lines given to the constructor and the added
    // ones, sorted.
    QStringList logbuch() const;
    // The added lines, sorted.
    QStringList neueZeilen() const;

private:
    struct Daten;
    std::unique_ptr<Daten> d_;
};

// Columns 7 to 13 of an imported QSO: received report, name, QTH, locator,
// DOK, remark, own call.
using WeitereImportFelder = std::array<QStringView, 7>;

// The logbook line of an imported QSO: call, date (dd.mm.yyyy), time (hh:mm),
// mode, frequency, DXCC text, columns 7 to 13 (empty unless given), the
// confirmation mark, and a separator at the end.
QString BaueImportZeile(QStringView call, int tag, int zeit, QStringView mode, QStringView freq,
                        QStringView dxcc, QStringView qsl, const WeitereImportFelder& weitere = {});

// The note after an import that ran: the totals with the new counts in
// words (of the user-defined awards too), and the records not taken by
// reason when there were any.
AdifHinweis ImportHinweis(qsizetype logbuchZeilen, const StayhomeZahlen& vorher,
                          const StayhomeZahlen& nachher, qsizetype staysafeVorher, qsizetype staysafeNachher,
                          const ImportGruendeZahlen& nichtUebernommen = {},
                          const QList<EigenerImportStand>& eigene = {});

// The note when no file was chosen.
AdifHinweis ImportAbgebrochenHinweis();

// The copy the import keeps of the previous logbook: its path with ".bak".
QString LogbuchSicherungPfad(const QString& datenverzeichnis);

} // namespace corvina
