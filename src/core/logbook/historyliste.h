// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textfile.h"
#include "tostrings.h"

#include <QString>
#include <QStringList>

namespace corvina {

// The remembered values of one input field: most recent first, no two values
// that differ only in letter case, kept in a small text file in the data
// directory (one value per line). This is the file half of the history field
// of the entry screens; it knows nothing of widgets.
//
// The list itself comes into being on first need (a loaded file, an added
// value, values set): a field whose file was missing and that never received
// a value has no list, and saving it writes nothing, so no empty file appears.
class HistoryListe {
public:
    // How many values the program keeps in every history file.
    static constexpr int kMaxWerte = 10;

    HistoryListe() = default;

    // Remembers `path` as the history file. When a file of that name exists
    // (the name's letter case may differ, as on Windows) its lines replace
    // the list, empty lines included, and its encoding is kept for the next
    // save. A missing file leaves the list as it is and gives true. False only
    // when the file exists but cannot be read (`error` says why); then the
    // list is left as it was.
    bool LoadFile(const QString& path, QString* error = nullptr);

    // Cuts the list to at most `maxanz` values (the oldest go, in memory too)
    // and rewrites the history file atomically. Nothing happens, and true is
    // returned, when no file name is known or there is no list. False with the
    // reason in `error` when the file cannot be written; the old file stays
    // whole then.
    bool SaveFile(int maxanz, QString* error = nullptr);

    // Puts `text` at the front: a value equal to it ignoring letter case moves
    // to the front in its stored spelling, otherwise `text` is inserted there.
    // An empty text changes nothing (false). The list is not cut here.
    // Line breaks are removed first: a value is one line of the file, and a
    // break would turn it into two values on the next load.
    bool AddText(const QString& text);

    // Replaces the list (creating it); line breaks inside values are removed
    // as in AddText.
    void setWerte(const QStringList& werte);

    // True once the list exists (see the class comment).
    bool hatListe() const { return hatListe_; }
    const QStringList& werte() const { return werte_; }
    qsizetype size() const { return werte_.size(); }
    bool isEmpty() const { return werte_.isEmpty(); }

    // The file as remembered by the last LoadFile, resolved to the existing
    // spelling of the name; empty when none was given.
    const QString& Filename() const { return filename_; }
    // Encoding the next save writes (that of the loaded file, else Windows-1252).
    TextEncoding encoding() const { return encoding_; }

    // The path of an existing file in the folder of `path` whose name equals
    // the name of `path` ignoring letter case, preferring the exact spelling;
    // `path` itself when there is none.
    static QString findeDateiOhneGross(const QString& path);

private:
    QStringList werte_;
    QString filename_;
    TextEncoding encoding_ = TextEncoding::Windows1252;
    bool hatListe_ = false;
};

// The comma text of a string list: values separated by commas; a value that
// is empty or holds a blank, a comma, a double quote or a control character
// is written in double quotes with inner quotes doubled.
inline QString listToCommaText(const QStringList& values) {
    return ToStrings::listToCommaText(values);
}

// Reads a comma text: values are separated by commas and also by blanks and
// control characters outside quotes; a quoted value runs to its closing quote
// (two quotes stand for one); a trailing comma gives a last empty value.
inline QStringList commaTextToList(QStringView text) {
    return ToStrings::commaTextToList(text);
}

} // namespace corvina
