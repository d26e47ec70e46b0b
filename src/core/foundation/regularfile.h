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

// The reason of a failed system call, in German where the program knows the
// case (no space, no permission, not found, ...), else the system's text.
QString systemReason(int errorNumber);

// The reason when a path names something that is no regular file.
QString notRegularReason();

} // namespace corvina
