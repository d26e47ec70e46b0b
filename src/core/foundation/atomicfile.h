// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace corvina {

// How a file is replaced so that a crash, a power cut or a full disk never
// leaves less than the old file: the new bytes go to a temporary file beside
// the target, are brought to the disk, take the old file's mode and owner,
// and only then replace it by a rename; the folder is brought to the disk
// after the rename, so the new name survives a power cut too.
//
// Only regular files are replaced. A symbolic link to a regular file is
// written through (the link stays a link); a link to anything else, a FIFO, a
// device or a folder is refused with the reason, and nothing is written.
namespace AtomicFile {

struct Options {
    // Replace a symbolic link at the path by the new file instead of writing
    // to its target: for copies the program makes of its own files (a backup
    // that is a link must not overwrite whatever it points to).
    bool replaceLink = false;
    // Brings a file's data (`folder` false) or a folder's entries (`folder`
    // true) to the disk; 0 or the errno of the failure. Tests put a failing
    // one here; empty means the system's.
    std::function<int(int fd, bool folder)> sync;
};

// Replaces `path` with `bytes`. False, with the reason in German in `error`,
// when anything failed: the old file is then as it was and no temporary file
// is left.
bool write(const QString& path, QByteArrayView bytes, QString* error = nullptr, const Options& options = {});

// Takes the next bytes of a file being written; false when they could not be
// written (the write then fails with the system's reason).
using Sink = std::function<bool(QByteArrayView bytes)>;
// Produces the new content through the sink it is given; returns false to
// give the write up, with its reason in `error`.
using Producer = std::function<bool(const Sink& sink, QString* error)>;

// The same for content made while it is written, so that a file of any size
// needs no copy in memory: the old file stays whole when the producer gives
// up, too.
bool write(const QString& path, const Producer& produce, QString* error = nullptr,
           const Options& options = {});

// Replaces `path` with a copy of the regular file `source`, as write() does.
// Where the system copies between files itself, the bytes do not pass
// through the program's memory: a backup of a large file then costs one
// copy in the system, or none on a file system that shares blocks.
bool copy(const QString& source, const QString& path, QString* error = nullptr, const Options& options = {});

// Removes the temporary files that a write killed before its rename left in
// `folder` (only names this module makes). Returns how many were removed.
int removeStaleTemporaryFiles(const QString& folder);

// Whether `name` is one of the temporary files this module makes.
bool isTemporaryName(QStringView name);

} // namespace AtomicFile

} // namespace corvina
