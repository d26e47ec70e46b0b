// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awardallgemein.h"
#include "awarddefinition.h"
#include "awardfortschritt.h"
#include "awardsettings.h"
#include "textappend.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace corvina {

class QsoZeilenFelder;
struct LogbuchAnhang;
struct LogbuchNeuschrift;
class ToBaender;
class ToModi;

// The award the user has chosen on the start page.
enum class AwardWahl {
    Stayhome,
    Staysafe,
};

// The two counts of the Stay @ Home evaluation.
struct StayhomeZahlen {
    int anzdxcc_h = 0; // distinct DXCC entities (texts of the label table, ignoring letter case)
    int anzcall_h = 0; // distinct STAYHOME calls

    friend bool operator==(const StayhomeZahlen&, const StayhomeZahlen&) = default;
};

// What the entry screen shows of the chosen award, and the caption of the
// export's first option.
struct AwardZusammenfassung {
    QString lZFStayhome;      // "Award-Zusammenfassung: ..."
    QString lTextdateiExport; // "Text-Datei versenden" or "ADI-Datei versenden"
    QStringList memostayhome; // the summary text, line by line
};

// One result file written by an evaluation.
struct AwardDatei {
    QString name; // "stayhomeaward.txt", "staysafeaward.txt", "staysafeaward.adi"
    QString pfad;
    // The file holds the result: written now, or it held these bytes already.
    bool geschrieben = false;
    QString fehler; // the system's reason when not written (the old file is whole)
};

// Everything one evaluation found; the caller keeps what it shows.
struct AwardErgebnis {
    enum class Status {
        Ausgewertet,
        KeinLogbuch,         // no logbook file: nothing evaluated, nothing written
        LesenFehlgeschlagen, // the logbook could not be read: nothing evaluated, nothing written
    };

    Status status = Status::KeinLogbuch;
    QString fehler; // the reason of a failed read
    // Set when the Stay @ Home evaluation ran.
    std::optional<StayhomeZahlen> stayhome;
    // The Stay @ Safe result rows in their sorted order ("call key band"), set
    // when they were built.
    std::optional<QStringList> staysafeErgebnis;
    // The summary of the chosen award (set whenever the logbook was evaluated).
    std::optional<AwardZusammenfassung> zusammenfassung;
    // The result files of the chosen award, in the order written.
    QList<AwardDatei> dateien;
    // What is worked and what is missing, for each evaluation that ran.
    std::optional<StayhomeFortschritt> stayhomeFortschritt;
    std::optional<StaysafeFortschritt> staysafeFortschritt;
    // The counts and progress of a chosen user-defined award.
    std::optional<AllgemeineZahlen> eigeneZahlen;
    std::optional<AllgemeinerFortschritt> eigenerFortschritt;
    // With AwardEingabe::mitGruenden: why each line of the logbook, in file
    // order, counts or not for either award (and the chosen user-defined one).
    std::vector<QsoGruende> gruende;
    // The short name of the user-defined award the reasons tell of; empty
    // when none was chosen.
    QString gruendeEigen;
    // Made from the logbook's kept state and one appended line, without
    // reading the logbook.
    bool nurAnhang = false;
    // The logbook evaluated, when it was read under the lock and did not
    // change meanwhile.
    std::optional<FileStamp> logbuch;
    // The number of lines of that logbook, known from the same pass.
    std::optional<qsizetype> anzahlZeilen;
    // The counts of the lines fed as the logbook's own, without those a
    // rewrite merged in (LogbuchAuszug): what an evaluation of the logbook
    // before the rewrite finds. A group counts when one of its lines was
    // there, so the lines that carry a kept state serve as well as all.
    std::optional<StayhomeZahlen> stayhomeVorher;
    std::optional<qsizetype> staysafeVorher;

    bool alleDateienGeschrieben() const;
};

// What an evaluation needs to know besides the logbook.
struct AwardEingabe {
    QString datenverzeichnis;
    AwardWahl gewaehlt = AwardWahl::Stayhome;
    // Both evaluations run whatever the choice (the import compares counts);
    // the summary and files are still those of the chosen award only.
    bool alle = false;
    QString meinCall; // the operator's own call, shown in the summary
    AwardSettings einstellungen = AwardSettings::standard();
    // Both evaluations run, and the reason of every line is kept.
    bool mitGruenden = false;
    // False for a caller that only looks: the summary is built, no file written.
    bool dateienSchreiben = true;
    // False for a caller that shows only the summary: the lists of what is
    // worked and what is missing (the progress) are not built.
    bool mitFortschritt = true;
    // A user-defined award chosen instead of the two built-in ones: the
    // summary, files and progress are its own.
    std::optional<AwardDefinition> eigenerAward;

    // Chooses the award of a definition: a built-in one by its rule, any
    // other as the user-defined award.
    void waehle(const AwardDefinition& definition);
};

// Re-evaluates the awards from "logbuch.csv" in the data directory and
// produces the chosen award's summary and result files ("stayhomeaward.txt";
// "staysafeaward.txt" and "staysafeaward.adi"). Without a logbook, or when it
// cannot be read, nothing is evaluated and no file is touched. Reads the
// logbook once, line by line, whatever its size.
AwardErgebnis AktualisiereStayhome(const AwardEingabe& eingabe, const ToBaender& baender, const ToModi& modi);
// The same for a logbook whose lines are at hand (just read or just written):
// `lines` in file order stand for the file, which is not read.
AwardErgebnis AktualisiereStayhome(const AwardEingabe& eingabe, const QStringList& lines,
                                   const ToBaender& baender, const ToModi& modi);
// The same for a logbook just rewritten: its lines are taken for the file
// while the file still has the stamp of the rewrite (else it is read), and
// the logbook's kept state is written anew from them, so that the next save
// goes on from its appended line alone.
AwardErgebnis AktualisiereStayhome(const AwardEingabe& eingabe, const LogbuchNeuschrift& neu,
                                   const ToBaender& baender, const ToModi& modi);
// The same for lines a source hands over one by one in file order (a pass
// that reads the logbook, or one that writes it): `quelle` calls the
// function it is given for each line and returns a read error, or nothing
// when every line came. When it also sets the stamp of the logbook file that
// holds exactly those lines now (taken under the lock), the logbook's kept
// state is written anew from them, so that the next save goes on from its
// appended line alone.
using LogbuchQuelle = std::function<std::optional<QString>(
    const std::function<void(const QString& line)>& proZeile, std::optional<FileStamp>& stempel)>;
AwardErgebnis AktualisiereStayhome(const AwardEingabe& eingabe, const LogbuchQuelle& quelle,
                                   const ToBaender& baender, const ToModi& modi);

// The same for a rewrite that hands over each line with its number in the
// new logbook, and sets the number of lines the new logbook has. It may hand
// over every line, or, without the reasons of the lines, only those that can
// decide the result: when the rewrite kept the lines of the logbook before
// in their order and merged further lines in, those are the lines the kept
// state before held (AktualisiereStayhomeAusStand's `tragend`) and the
// merged-in ones. Every award keeps, per group, the line that sorts first
// and the one that came first, so no other line can win a group. `neu` marks
// a merged-in line: the result's counts before the rewrite leave it out.
using LogbuchAuszug = std::function<std::optional<QString>(
    const std::function<void(QStringView line, qint64 nummer, bool neu)>& proZeile,
    std::optional<FileStamp>& stempel, qsizetype& anzahl)>;
AwardErgebnis AktualisiereStayhome(const AwardEingabe& eingabe, const LogbuchAuszug& auszug,
                                   const ToBaender& baender, const ToModi& modi);

// The same made from the logbook's kept state (LogbuchStand) alone, without
// reading the logbook: nullopt, with nothing written, when that state is not
// the one of the logbook as it is now (its stamp), does not serve every
// evaluation asked for, or the reasons of the lines are asked for. With
// `tragend`, the lines the state holds, by their numbers. Among them is a
// line of every DXCC text and every STAYHOME call of the logbook (ignoring
// case), as the Stay @ Home evaluation keeps one of each.
std::optional<AwardErgebnis> AktualisiereStayhomeAusStand(const AwardEingabe& eingabe,
                                                          const ToBaender& baender, const ToModi& modi,
                                                          std::map<qint64, QString>* tragend = nullptr);

// The evaluation after a save that appended `anhang` to the logbook: the same
// result as AktualisiereStayhome, but made from the logbook's kept state
// (LogbuchStand) and the new line alone when that state describes the
// logbook as it was just before the append and nothing else changed it
// since. Otherwise, and for a caller that only looks, the whole logbook is
// read. With AwardEingabe::mitGruenden, `vorher` holds the reasons of the
// last evaluation: when they are those of the logbook just before the
// append, the lines the new one cannot change keep theirs; otherwise the
// whole logbook is read.
class AwardStand;
AwardErgebnis ErgaenzeStayhome(const AwardEingabe& eingabe, const LogbuchAnhang& anhang,
                               const ToBaender& baender, const ToModi& modi,
                               const AwardStand* vorher = nullptr);

// The state the content window keeps between evaluations: the counts and the
// Stay @ Safe rows of the last evaluation that produced them.
class AwardStand {
public:
    // Takes over what `ergebnis` carries; the rest keeps its last value. An
    // evaluation handed over whole gives its reasons (a million lines') and
    // lists without a copy.
    void uebernimm(const AwardErgebnis& ergebnis);
    void uebernimm(AwardErgebnis&& ergebnis);

    int anzdxcc_h() const { return zahlen_.anzdxcc_h; }
    int anzcall_h() const { return zahlen_.anzcall_h; }
    // Absent before the first Stay @ Safe evaluation of the run.
    const std::optional<QStringList>& tsstayhomeergebnis_S() const { return staysafe_; }
    // The number of Stay @ Safe rows; 0 before the first evaluation.
    qsizetype anzahlStaysafeErgebnisse() const { return staysafe_ ? staysafe_->size() : 0; }
    // The progress of the last evaluation of each award; absent before it.
    const std::optional<StayhomeFortschritt>& stayhomeFortschritt() const { return stayhomeFortschritt_; }
    const std::optional<StaysafeFortschritt>& staysafeFortschritt() const { return staysafeFortschritt_; }
    // The progress of the user-defined award evaluated last (its `kurzname`
    // tells which); absent before the first.
    const std::optional<AllgemeinerFortschritt>& eigenerFortschritt() const { return eigenerFortschritt_; }
    // Why each line of the logbook counts or not, from the last evaluation
    // that read the logbook; empty when that one kept no reasons.
    const std::vector<QsoGruende>& gruende() const { return *gruende_; }
    // The same, to be read on another thread: a later evaluation replaces
    // them, it never changes them.
    std::shared_ptr<const std::vector<QsoGruende>> geteilteGruende() const { return gruende_; }
    // The short name of the user-defined award whose reasons they carry.
    const QString& gruendeEigen() const { return gruendeEigen_; }
    // The logbook those reasons belong to, when known.
    const std::optional<FileStamp>& logbuch() const { return logbuch_; }

private:
    StayhomeZahlen zahlen_;
    std::optional<QStringList> staysafe_;
    std::optional<StayhomeFortschritt> stayhomeFortschritt_;
    std::optional<StaysafeFortschritt> staysafeFortschritt_;
    std::optional<AllgemeinerFortschritt> eigenerFortschritt_;
    std::shared_ptr<const std::vector<QsoGruende>> gruende_ =
        std::make_shared<const std::vector<QsoGruende>>();
    QString gruendeEigen_;
    std::optional<FileStamp> logbuch_;
};

// The Stay @ Home evaluation fed line by line in file order. The result is
// that of going through the lines sorted by the case-insensitive order: for
// each DXCC text and each STAYHOME call the QSO whose line sorts first is
// listed, without sorting the logbook.
class StayhomeAuswertung {
public:
    StayhomeAuswertung();
    ~StayhomeAuswertung();
    StayhomeAuswertung(const StayhomeAuswertung&) = delete;
    StayhomeAuswertung& operator=(const StayhomeAuswertung&) = delete;

    void zeile(QStringView line);
    // The same with the line's fields already read (columns 1 to 6 at least).
    // `neu`: a line the logbook did not have before (zahlenVorher()).
    void zeile(QStringView line, const QsoZeilenFelder& felder, bool neu = false);

    // The next line fed has number `nummer` in the logbook (counted from 0);
    // later ones follow it. For an evaluation fed only some of the lines.
    void setzeNummer(qint64 nummer);
    // The lines, by number, that decide the result: fed again in their order,
    // followed by any further lines, they give the result of all lines
    // followed by those.
    void tragendeZeilen(std::map<qint64, QString>& zeilen) const;

    // Keeps for every line fed from now on what tells, at the end, whether
    // it counts; call before the first line.
    void sammleGruende();
    // The reason of every line fed, in order (empty without sammleGruende).
    std::vector<QsoGrund> gruende() const;
    // The entities and STAYHOME stations worked, each with the QSO that
    // counts, and those missing.
    StayhomeFortschritt fortschritt(const ToBaender& baender) const;

    StayhomeZahlen zahlen() const;
    // The same of the lines not fed as new.
    StayhomeZahlen zahlenVorher() const;
    // The lines of the summary text (and of "stayhomeaward.txt").
    QStringList zusammenfassung(const QString& meinCall, const AwardSettings& einstellungen) const;
    // "Award-Zusammenfassung: 37/100 DXCC, 2/5 Calls"
    QString zusammenfassungsLabel() const;

private:
    struct Daten;
    std::unique_ptr<Daten> d_;
};

// The Stay @ Safe evaluation fed line by line in file order: the result rows
// ("call key band", each once) and, for each row, the QSO shown for it.
class StaysafeAuswertung {
public:
    StaysafeAuswertung(const ToBaender& baender, const ToModi& modi);
    ~StaysafeAuswertung();
    StaysafeAuswertung(const StaysafeAuswertung&) = delete;
    StaysafeAuswertung& operator=(const StaysafeAuswertung&) = delete;

    void zeile(QStringView line);
    // The same with the line's fields already read (column 1 at least).
    // `neu`: a line the logbook did not have before (anzahlVorher()).
    void zeile(QStringView line, const QsoZeilenFelder& felder, bool neu = false);

    // As StayhomeAuswertung's.
    void setzeNummer(qint64 nummer);
    void tragendeZeilen(std::map<qint64, QString>& zeilen) const;
    void sammleGruende();
    std::vector<QsoGrund> gruende() const;
    // The special stations by band with the mode classes of their rows.
    StaysafeFortschritt fortschritt() const;

    // The result rows in their sorted order (BaueStaysafeErgebnis).
    QStringList ergebnis() const;
    // The number of rows a line not fed as new made or joined.
    qsizetype anzahlVorher() const;
    // "Award-Zusammenfassung: N QSOs"
    QString zusammenfassungsLabel() const;
    // The lines of the summary text (and of "staysafeaward.txt").
    QStringList zusammenfassung(const QString& meinCall, const AwardSettings& einstellungen) const;
    // The lines of "staysafeaward.adi": "<EOH>", then one record per row.
    QStringList adif() const;

private:
    struct Daten;
    std::unique_ptr<Daten> d_;
};

// The Stay @ Safe result rows of the logbook in the data directory; empty
// without a logbook. The same rows as AktualisiereStayhome builds.
QStringList BaueStaysafeErgebnis(const QString& datenverzeichnis, const ToBaender& baender,
                                 const ToModi& modi);

} // namespace corvina
