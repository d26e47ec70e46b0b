// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textfile.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

namespace corvina {

// The DXCC prefix table of the program: the lines of "p.dat", each a key of
// three characters (the start of the call signs it covers) followed by the
// DXCC prefix text for those calls. Loaded once at start-up; the lookup runs on
// every keystroke of the call field and touches no file.
//
// Three characters cannot tell every entity, so lines that begin with "="
// say more: "=CALL;TEXT" gives the text of exactly that call,
// "=PREFIX*;TEXT" that of every call beginning with a prefix longer than a
// key. No call begins with "=", so such lines never match a key: a reader
// that knows only the keys reads the file as before.
class DxccPrefixTabelle {
public:
    enum class LoadResult {
        Loaded,     // the file was read (it may have had no lines)
        Missing,    // no such file: the table is empty, nothing to report
        Unreadable, // the file exists but could not be read: the table is empty
    };

    // Replaces the table by the lines of the file at `path`, each line one
    // entry (empty lines too), in any of the program's text encodings. When no
    // file of that exact name exists, a file in the same folder whose name
    // differs only in letter case is taken ("P.DAT").
    LoadResult load(const QString& path, QString* error = nullptr);

    // Replaces the table by `lines`: sorted, and a line equal (ignoring case)
    // to an earlier one left out.
    void setLines(const QStringList& lines);

    // The prefix for a call sign: the text of the call itself when an "="
    // line names it, else that of the longest "=" prefix it begins with, else
    // its first three characters (a shorter call whole) are searched in the
    // table; the first entry at or after them whose first three characters
    // are exactly these gives the text after them. False when there is none;
    // then `prefix` is left as it was. Calls are expected in upper case: a
    // lower-case call finds nothing.
    bool PrefixZuCall(QStringView call, QString& prefix) const;
    // The same, the prefix as a view into the table: valid while the table
    // is neither changed nor destroyed. An import looks up every call of a
    // file and needs no copy of the text.
    bool PrefixZuCall(QStringView call, QStringView& prefix) const;
    // The same, telling in `nurSchluessel` whether the answer is that of
    // every call that begins with the same three characters (no "=" entry
    // can concern them): an import that looks up many calls of few starts
    // may keep the answer by those characters.
    bool PrefixZuCall(QStringView call, QStringView& prefix, bool& nurSchluessel) const;

    // The label of the ADIF DXCC value `value` ("230" gives "DL"); empty when
    // the value is no whole number, lies outside 1 to 522 or names an entity
    // without a label.
    static QString PrefixZuDxccNummer(QStringView value);

    // The entries in the table's order (a copy, for checks).
    QStringList eintraege() const;
    qsizetype size() const { return static_cast<qsizetype>(zeilen_.size()); }
    bool isEmpty() const { return zeilen_.empty(); }

private:
    struct Indizes;

    // Sorts the entries, leaves out repeated ones and indexes them.
    void ordne();
    QStringView eintrag(std::size_t i) const;
    // The call (or, `mitStern`, the prefix without its "*") of the "="
    // entry at `position`.
    QStringView sonderText(qint32 position, bool mitStern) const;
    // The entry found for the first three characters of a call, or null.
    std::optional<QStringView> eintragZuSchluessel(QStringView key) const;

    // The table is one text, its entries ranges of it: a table of tens of
    // thousands of lines loads with a few allocations, and every command that
    // looks up a call pays that at its start.
    QString text_;
    std::vector<TextBlock::Line> zeilen_;
    // Shared by copies of the table, whose texts share the same characters.
    std::shared_ptr<const Indizes> indizes_;
};

} // namespace corvina
