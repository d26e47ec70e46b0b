// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvina {

// Columns of a logbook line, counted from 1 as the field reader counts them.
enum QsoSpalte : int {
    SpalteCall = 1,
    SpalteDatum = 2,
    SpalteUTC = 3,
    SpalteMode = 4,
    SpalteFreq = 5,
    SpalteDXCC = 6,
    SpalteRSTr = 7,
    SpalteName = 8,
    SpalteQTH = 9,
    SpalteLoc = 10,
    SpalteDOK = 11,
    SpalteBemerkung = 12,
    SpalteMeinCall = 13,
    SpalteQSL = 14,
};

inline constexpr int kQsoSpalten = 14;
// The columns that identify a QSO in the list and in the line search.
inline constexpr int kQsoSchluesselSpalten = 6;

// One QSO: the fourteen fields of a line of "logbuch.csv". The entry screen
// fills columns 1 to 13 from its fields; the confirmation mark is "Y" for
// every QSO entered by hand.
struct QsoRecord {
    QString call;
    QString datum; // "dd.mm.yyyy"
    QString utc;   // "hh:mm"
    QString mode;
    QString freq; // MHz, "," or "." as decimal separator
    QString dxcc;
    QString rstr;
    QString name;
    QString qth;
    QString loc;
    QString dok;
    QString bemerkung;
    QString meinCall;
    QString qsl = QStringLiteral("Y");

    // Field `spalte` (1 to 14); an empty text outside that range.
    const QString& feld(int spalte) const;
    // Field `spalte` (1 to 14) for writing; nullptr outside that range.
    QString* feldZumSchreiben(int spalte);

    // The QSO of a stored line, each field read by the field reader (trimmed,
    // one pair of enclosing quotes removed); missing fields are empty.
    static QsoRecord ausZeile(QStringView line);

    friend bool operator==(const QsoRecord&, const QsoRecord&) = default;
};

// The six texts of a QSO's key columns (call, date, UTC, mode, frequency,
// DXCC) as the QSO list shows them: what the line search compares.
struct QsoSchluessel {
    std::array<QString, kQsoSchluesselSpalten> texte;

    const QString& call() const { return texte[0]; }

    // The key of a stored line (the list fills its rows this way).
    static QsoSchluessel ausZeile(QStringView line);
    static QsoSchluessel ausRecord(const QsoRecord& record);

    // Whether the six key columns of `line` equal these texts exactly
    // (letter case counts).
    bool passtZu(QStringView line) const;

    friend bool operator==(const QsoSchluessel&, const QsoSchluessel&) = default;
};

// Which of the columns 7 to 13 a change takes from the entry fields. A QSO
// opened for change keeps the stored text of every other column, so fields
// the user did not touch cannot overwrite its report, name, QTH, locator,
// DOK, remark or own call with left-overs of an earlier QSO.
class QsoSpaltenwahl {
public:
    // No column beyond the key.
    QsoSpaltenwahl() = default;
    // Every column 1 to 13 from the entry fields.
    static QsoSpaltenwahl alle();

    QsoSpaltenwahl& mit(QsoSpalte spalte);
    bool enthaelt(int spalte) const;

private:
    quint32 bits_ = 0;
};

// The field cleaner: makes one field text fit into one field of one line.
// - every ";" becomes "," (the separator cannot occur inside a field);
// - every line break (CR LF, CR or LF) becomes one blank, so pasted text
//   never splits a QSO over two lines;
// - every double quote becomes an apostrophe: the field reader takes a line
//   holding `";"` or `","` for a quoted line and would then cut its plain
//   fields at the wrong places, and it drops a quote at either end of a
//   field anyway.
// - every other C0 control character (tab, NUL, ESC, ...) becomes a blank.
// No other character is changed.
QString BereinigeFeld(QStringView text);

// A value stored as one line of a small list file ("slast.txt",
// "eigdaten.txt"): every line break becomes one blank.
QString OhneZeilenumbruch(QStringView text);

// The line of a QSO: the 13 cleaned fields of columns 1 to 13 joined with
// ";", then ";" and the confirmation mark ("Y" for a QSO from the entry
// screen). Exactly 13 separators, none at the end; empty fields stay empty.
QString BaueQSOZeile(const QsoRecord& record);

// The line that replaces `gespeicherteZeile` after a change: columns 1 to 6
// and the chosen columns 7 to 13 from `eingabe`, the others and the
// confirmation mark as stored. When the change alters nothing, the stored
// line is returned as it stands.
QString BaueGeaenderteZeile(QStringView gespeicherteZeile, const QsoRecord& eingabe,
                            const QsoSpaltenwahl& uebernehmen);

// Index (from 0) of the last line whose key columns match `schluessel`
// exactly, searching from the end; -1 when none matches or no QSO is
// selected. So of several lines with the same key, the one nearest to the end
// of the file is found.
qsizetype FindeQSOZeile(const QStringList& lines, const std::optional<QsoSchluessel>& schluessel);

} // namespace corvina
