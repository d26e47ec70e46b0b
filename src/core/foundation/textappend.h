// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textfile.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace corvina {

// A file as it is at one moment, cheap to take however large the file: its
// identity on the disk, size, time of last change and a hash of its last
// bytes. Two equal stamps mean the file was not changed in between, as far as
// anyone but a forger can tell.
struct FileStamp {
    quint64 identity = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    quint64 tailHash = 0;

    // One line of text, and back (nullopt for anything else).
    QString toText() const;
    static std::optional<FileStamp> fromText(QStringView text);

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the regular file at `path`; nullopt when there is none or it
// cannot be read.
std::optional<FileStamp> fileStamp(const QString& path);

// What became of appending a line to a list file.
struct AppendResult {
    enum class Status {
        Appended,
        // The line cannot be appended in place (the file's encoding has no
        // bytes for some character, or the platform offers no safe append):
        // the caller rewrites the whole file instead. Nothing was written.
        RewriteNeeded,
        // The file cannot be read (reason in `error`); nothing was written.
        ReadFailed,
        // Writing failed (reason in `error`); the file is as it was.
        Failed,
    };

    Status status = Status::Failed;
    QString error;
    TextEncoding encoding = TextEncoding::Windows1252;
    // The file before and after the append.
    FileStamp before;
    FileStamp after;
    // False when the append also mended the end of the file (bytes a cut of
    // power left there were removed): `before` then no longer describes the
    // lines that precede the new one.
    bool onlyAppended = true;
};

// Appends `line` and CR LF to the existing list file at `path` in the file's
// own encoding, with one write that is brought to the disk before the call
// returns. A last line without its break is ended first, so it stays the line
// it was; NUL bytes after the last break (what a cut of power during an
// earlier append leaves) are cut off. A write that fails half-way is undone.
AppendResult appendTextLine(const QString& path, const QString& line);

} // namespace corvina
