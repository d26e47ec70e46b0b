// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace corvina {

// Sorts the lines of a file stably in the program's one order (compareText)
// and merges further lines in, without holding the file: the result is that
// of sortTextStable over the file's lines, merged with the further lines.
//
// It takes two passes over the same lines. The first notes the lines that
// break the order (each one less than the last line in order before it); a
// file kept sorted has few of those, and they are held in memory. Past a
// limit they go, sorted, to temporary files beside `vorlage`: files without
// a name where the system offers them, else named "<vorlage>.corvina-
// XXXXXX.tmp" as the removal of stale temporary files knows them; removed
// when the sort ends. The second pass hands over the lines in order as they
// come and merges the others in.
class StableLineSort {
public:
    // Takes a line of the result; false stops the merge.
    using Ausgabe = std::function<bool(const QString& line)>;

    // `vorlage`: the path the temporary files are named after. `grenze`:
    // the characters of lines out of order held in memory at most.
    explicit StableLineSort(QString vorlage, qsizetype grenze = 8 << 20);
    ~StableLineSort();
    StableLineSort(const StableLineSort&) = delete;
    StableLineSort& operator=(const StableLineSort&) = delete;

    // First pass: every line, in file order. False (with fehler()) when a
    // temporary file could not be written.
    bool erste(const QString& line);
    // The same, taking the line's memory: `line` holds some other text
    // afterwards (a reader's buffer then needs no copy of every line).
    bool erste(QString&& line);
    // The same for a line of a Windows-1252 file given as its bytes: only
    // a line out of order is decoded. A pass takes its lines all as text or
    // all as bytes.
    bool ersteWindows1252(QByteArrayView bytes);

    // Second pass: `weitere` (sorted, none equal to a line of the file) are
    // merged in. Call zweite() for every line in the same order as before,
    // then ende(). Each hands the lines now due to `ausgabe`; with `eigene`,
    // the line given to zweite() goes there instead when it is due at once
    // (it stays in its place: a writer may copy it as it stands). False when
    // an output stopped, a temporary file could not be read, or the lines
    // differ from those of the first pass (fehler() says which).
    void beginne(QStringList weitere, Ausgabe ausgabe, Ausgabe eigene = {});
    bool zweite(const QString& line);
    // The same, taking the line's memory as erste(QString&&) does.
    bool zweite(QString&& line);
    // The second pass over the bytes of a Windows-1252 file's lines, begun
    // with beginneWindows1252(): the lines due before `bytes` go to
    // `ausgabe`, and `eigene` tells whether the line itself is due at once.
    // Then the caller hands it on as its bytes, not decoded, without a call
    // through a function object for each of a million lines; else it comes
    // later from where the first pass put it.
    void beginneWindows1252(QStringList weitere, Ausgabe ausgabe);
    bool zweiteWindows1252(QByteArrayView bytes, bool& eigene);
    bool ende();
    // While `ausgabe` takes a line: whether it is one of `weitere`, not one
    // of the file.
    bool gibtWeitere() const;

    // The lines of the first pass, and those of them out of order.
    qsizetype zeilen() const;
    qsizetype ausserOrdnung() const;
    // The number of temporary files written.
    int laeufe() const;

    QString fehler() const;

private:
    struct Daten;
    std::unique_ptr<Daten> d_;
};

} // namespace corvina
