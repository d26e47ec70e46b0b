// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qsorecord.h"
#include "textappend.h"
#include "textfile.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace corvina {

// A line appended at the end of the logbook, and the logbook before and
// after: what lets a reader that knew the logbook before go on from there
// with this line alone.
struct LogbuchAnhang {
    QString zeile;
    FileStamp vorher;
    FileStamp nachher;
};

// The logbook as a rewrite left it: its lines, in file order, and its stamp
// right after the write. A reader that finds the logbook still with that
// stamp may take the lines for the file instead of reading it.
struct LogbuchNeuschrift {
    QStringList lines;
    FileStamp nachher;
    // Set when the rewrite changed or removed one line: where it stood, and
    // the stamp of the file the lines were read from (taken under the same
    // lock). A reader that knew the file with that stamp follows the rewrite
    // with this one line instead of reading all of them.
    struct EineZeile {
        qsizetype index = -1;
        bool entfernt = false;
        FileStamp vorher;
    };
    std::optional<EineZeile> eineZeile = std::nullopt;
};

// What became of an operation on the logbook file.
struct LogbuchErgebnis {
    enum class Status {
        Gespeichert,             // the file was written
        KeinLogbuch,             // there is no logbook file: nothing written
        NichtGefunden,           // no line matches the selected QSO: nothing written
        LesenFehlgeschlagen,     // the file exists but cannot be read: nothing written
        SchreibenFehlgeschlagen, // the write failed: the old file is whole
        Gesperrt,                // another program is changing the data directory: nothing written
    };

    Status status = Status::KeinLogbuch;
    // Lines of the file after the operation (valid when written).
    qsizetype anzahlZeilen = 0;
    // The system's reason when reading or writing failed.
    QString fehler;
    // The key of the line written by an append or a change. A screen that
    // keeps the QSO open for change goes on with this key: the old one may
    // now find another QSO that shares it.
    std::optional<QsoSchluessel> schluessel;
    // Set when a new QSO was appended to the lines that were there.
    std::optional<LogbuchAnhang> anhang;
    // Set when the whole file was rewritten (a change, a deletion, an
    // import) and its stamp could be taken under the lock.
    std::optional<LogbuchNeuschrift> neuschrift;

    bool gespeichert() const { return status == Status::Gespeichert; }
};

// The lines of the logbook file as read.
struct LogbuchZeilen {
    enum class Status {
        Gelesen,
        KeinLogbuch,
        LesenFehlgeschlagen,
    };

    Status status = Status::KeinLogbuch;
    QStringList lines;
    TextEncoding encoding = TextEncoding::Windows1252;
    QString fehler;
};

// The logbook "logbuch.csv" in the data directory: one QSO per line. A new
// QSO is appended with one synced write of its line, in the file's encoding,
// and a failed write is undone, so the logbook never ends in half a line.
// A change or a deletion reads the whole file, changes the list of lines and
// writes it back atomically in the encoding it was read in, so a failed write
// leaves the old file whole and a file with a byte-order mark keeps it. Every
// write happens under the data directory's lock.
class Logbuch {
public:
    static constexpr QStringView kDateiname = u"logbuch.csv";

    explicit Logbuch(QString datenverzeichnis);

    // The path of the logbook: an existing file whose name differs only in
    // letter case is taken, otherwise the name in its usual spelling.
    QString pfad() const;
    bool existiert() const;

    // All lines; a missing file gives KeinLogbuch with no lines.
    LogbuchZeilen leseZeilen() const;

    // Appends the line of a new QSO (BaueQSOZeile); the file is created when
    // missing. A file that exists but cannot be read is not touched. When
    // the line has a character the file's code page lacks, the whole file is
    // rewritten in UTF-8 instead. The number of lines comes from the
    // logbook's kept state (LogbuchStand) when that is current, else from a
    // count over the file.
    LogbuchErgebnis SpeichereQSO(const QsoRecord& record);

    // Replaces the QSO selected in the list: the last line whose key columns
    // equal `ausgewaehlt` takes the line built by BaueGeaenderteZeile from its
    // stored fields, `eingabe` and `uebernehmen`. The line keeps its place.
    // No file, no selection or no matching line: nothing is written.
    LogbuchErgebnis SpeichereGeaendertesQSO(const std::optional<QsoSchluessel>& ausgewaehlt,
                                            const QsoRecord& eingabe, const QsoSpaltenwahl& uebernehmen);

    // Removes the last line whose key columns equal `ausgewaehlt`; the gap
    // closes. No file, no selection or no matching line: nothing is written.
    LogbuchErgebnis LoescheQSO(const std::optional<QsoSchluessel>& ausgewaehlt);

    // Writes `lines` as the whole logbook, keeping the encoding of the
    // existing file (for the import, which rewrites it sorted).
    LogbuchErgebnis schreibeZeilen(const QStringList& lines, TextEncoding encoding);

    // What the user is told when `ergebnis` wrote nothing: what failed, the
    // system's reason, and that the file on disk is as it was. Empty when the
    // file was written.
    QString meldung(const LogbuchErgebnis& ergebnis) const;

private:
    // Reads the file, finds the selected QSO and lets `aenderung` change the
    // lines; it returns whether the line at `index` still stands for the QSO
    // (false when it removed it). Then writes the file.
    LogbuchErgebnis
    aendereAusgewaehlteZeile(const std::optional<QsoSchluessel>& ausgewaehlt,
                             const std::function<bool(QStringList& lines, qsizetype index)>& aenderung) const;
    LogbuchErgebnis schreibe(const QStringList& lines, TextEncoding encoding) const;
    // The result of an append that `angehaengt` reports done.
    LogbuchErgebnis nachAnhang(const QString& zeile, const AppendResult& angehaengt) const;

    QString datenverzeichnis_;
};

// The texts of the two count labels for `anzahl` logbook lines.
// The toolbar's counter: "N QSO" (the label breaks it where it is narrow).
QString QsoAnzahlText(qsizetype anzahl);
// The count of a filtered list: "N von M QSO".
QString QsoAnzahlVonText(qsizetype gezeigt, qsizetype alle);
// Heading of the QSO list: "QSO-Liste  (N QSO)".
QString LogbuchUeberschrift(qsizetype anzahl);

} // namespace corvina
