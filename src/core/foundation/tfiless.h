// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textfile.h"
#include "tssobject.h"

#include <QDateTime>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace corvina {

// The kind of a file object.
enum class enumFileTyp {
    eFileText,   // a text file read or written line by line
    eFileFile,   // a file of fixed-size records, or raw bytes
    eFileListe,  // the whole file held in memory as a list of lines
    eFileStream, // a byte stream
};

// One file of one kind. Nothing is opened on construction; every operation
// that needs the file opens it when necessary.
//
// Text files and lists follow the one text-file convention (byte-order mark or
// Windows-1252, CR LF, atomic rewrite). A text file opened for writing or
// appending collects its lines and writes the whole file atomically when it is
// closed, so an interrupted program never leaves half a file. A record file or
// stream created anew is written to a temporary file that replaces the old one
// on close.
class TFileSS : public Tssobject {
public:
    TFileSS(const QString& fname, enumFileTyp filetyp, bool neuerstellen = false, bool readonly = true,
            int recordsize = 1);
    ~TFileSS() override;
    TFileSS(const TFileSS&) = delete;
    TFileSS& operator=(const TFileSS&) = delete;

    bool open();
    // Text files only: opens for appending lines; created when missing.
    bool open_append();
    // Closes. A list is written back to the file only with `save`; lines
    // written to a text file and bytes written to a new record file or stream
    // are always kept.
    bool close(bool save = false);
    // Closes and moves the file to `newName`, replacing a file of that name.
    bool closeAs(const QString& newName);
    bool reset();

    // Reads up to `w` bytes of a record file or stream; true when bytes were read.
    bool GetBuf(char* buf, qint64 w);
    bool GetBuf(char* buf, qint64 w, qint64& nread);
    // Writes `w` bytes to a writable record file or stream; true when all were written.
    bool SetBuf(const char* buf, qint64 w);

    // Text file: the next line; with `mitutf8`, a line of a file without a
    // byte-order mark whose bytes form UTF-8 is read as UTF-8. List: line
    // `lineindex` (-1: the next line), advancing the list index.
    bool GetLn(QString& s, int lineindex = -1, bool mitutf8 = false);
    QString GetLn(int lineindex = -1, bool mitutf8 = false);
    // Text file: writes `s` and a line break (`nobreak`: the next line goes on
    // after `s`). List: appends (-1) or replaces line `lineindex`.
    bool SetLn(const QString& s, int lineindex = -1, bool nobreak = false);

    qint64 size() const;
    bool Delete();
    bool renameTo(const QString& fname_neu);
    // Record file: record `pos`; stream: byte `pos`.
    bool seek(qint64 pos);
    // All read: true when not open.
    bool Ende() const;
    bool Exists() const;

    // Time of last change as packed date and time (the FAT form: seconds in
    // steps of two, years from 1980), local time.
    quint32 getFileDate() const;
    bool setFileDate(quint32 d);
    QDateTime getFileDateDT() const;
    bool setFileDateDT(const QDateTime& d);

    QString GetFileName() const { return fname; }
    bool isOpen() const { return isopen; }
    // The lines of a list.
    QStringList& lines() { return ts; }

private:
    enum class TextMode { Read, Create, Append };
    bool openText(TextMode mode);
    bool openBytes();
    bool fetchLine();
    bool writeTextLines(const QString& target);

    QString fname;
    enumFileTyp filetyp;
    bool readonly;
    bool neuerstellen;
    bool isopen = false;
    int recordsize;
    int listeindex = 0;

    QStringList ts;
    TextEncoding encoding = TextEncoding::Windows1252;

    // Raw bytes of a record file or stream.
    std::unique_ptr<QFileDevice> device;

    // Text file being read: one line read ahead, so the end is known.
    std::unique_ptr<TextLineReader> reader;
    std::optional<QString> nextLine;
    // Text file being written: the lines so far and the unfinished one.
    bool writingText = false;
    QString openLine;
};

} // namespace corvina
