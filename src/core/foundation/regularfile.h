// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>

namespace corvina {

// Every file the program reads must be a regular file (or a symbolic link to
// one). A FIFO would block the program for ever, a device such as /dev/zero
// would fill the memory, and a folder has no lines.

// Opens `path` for reading into `file` (not open yet); false with the reason
// in German when it is missing, no regular file or cannot be read. Never
// blocks on a FIFO.
bool openRegularFile(QFile& file, const QString& path, QString* error = nullptr);

// The bytes of `path` as the file system takes them. On Unix a name is any
// string of bytes; one that is no UTF-8 (a folder named on a Latin-1 system)
// is held in a QString as Utf8Bytes reads it and gets its very bytes back
// here, where Qt's own conversion would turn them into U+FFFD.
QByteArray fileSystemName(const QString& path);
// A name as the system gives it (a command-line argument, a folder entry).
QString fromFileSystemName(QByteArrayView name);
// Whether `name` holds bytes that are no UTF-8, which Qt's file classes
// cannot name (only openRegularFile and pathExists reach such a file).
bool hasNonUtf8Bytes(const QString& name);
// Whether something of that name exists (a dangling link does not count).
bool pathExists(const QString& path);

// The reason of a failed system call, in German where the program knows the
// case (no space, no permission, not found, ...), else the system's text.
QString systemReason(int errorNumber);

// The reason when a path names something that is no regular file.
QString notRegularReason();

} // namespace corvina
