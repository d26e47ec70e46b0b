// SPDX-License-Identifier: GPL-3.0-or-later
#include "regularfile.h"

#include "utf8bytes.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corvina {

// Opens files for reading only when they are regular, turns paths into the bytes the file system
// takes and back, and words failures in German. On Unix, names go through Utf8Bytes so that bytes
// which are no UTF-8 survive, and openRegularFile and pathExists call the system with those bytes.
// Elsewhere Qt's own name conversion and QFile do the work. Failures are reported through
// systemReason or notRegularReason.
QString systemReason(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("kein Platz auf dem Datenträger");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("der zugeteilte Platz auf dem Datenträger ist aufgebraucht");
#endif
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung");
    case ENOENT:
        return QStringLiteral("nicht gefunden");
    case EROFS:
        return QStringLiteral("der Datenträger ist schreibgeschützt");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    case EISDIR:
        return QStringLiteral("das ist ein Ordner");
    case ENOTDIR:
        return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case EFBIG:
        return QStringLiteral("die Datei wäre zu groß");
    case ENAMETOOLONG:
        return QStringLiteral("der Name ist zu lang");
    case ELOOP:
        return QStringLiteral("zu viele symbolische Verknüpfungen");
    default:
        break;
    }
    // Any other error number falls back to the system's text, read in the local 8-bit encoding.
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

QByteArray fileSystemName(const QString& path) {
#ifdef Q_OS_UNIX
    QByteArray name;
    Utf8Bytes::encodeAppend(path, name);
    return name;
#else
    return QFile::encodeName(path);
#endif
}

QString fromFileSystemName(QByteArrayView name) {
#ifdef Q_OS_UNIX
    return Utf8Bytes::decode(name);
#else
    return QFile::decodeName(name.toByteArray());
#endif
}

bool hasNonUtf8Bytes(const QString& name) {
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) {
        // An empty name gives false.
        return c.unicode() >= Utf8Bytes::kErsterByte && c.unicode() <= Utf8Bytes::kLetzterByte;
    });
}

bool pathExists(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat info {};
    // stat follows symbolic links, so a dangling link gives false.
    return ::stat(fileSystemName(path).constData(), &info) == 0;
#else
    return QFileInfo::exists(path);
#endif
}

QString notRegularReason() {
    return QStringLiteral("das ist keine gewöhnliche Datei (sondern ein Ordner, ein Gerät, eine Pipe oder "
                          "eine Verknüpfung darauf)");
}

bool openRegularFile(QFile& file, const QString& path, QString* error) {
    // Sets the reason only when the caller asked for one, and returns false so each failing branch
    // can return it directly.
    const auto fail = [error](const QString& reason) {
        if (error) {
            *error = reason;
        }
        return false;
    };
#ifdef Q_OS_UNIX
    const QByteArray name = fileSystemName(path);
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return fail(systemReason(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // errno is saved first because close may change it.
        const int err = errno;
        ::close(fd);
        return fail(systemReason(err));
    }
    // The kind is checked on the open descriptor rather than on the path, so the file judged is
    // the one actually opened.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(notRegularReason());
    }
    // Clears O_NONBLOCK so later reads wait for data as usual; if the flags cannot be read, the
    // descriptor stays non-blocking.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    file.setFileName(path);
    // With AutoCloseHandle, the file closes the descriptor when it is closed.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(file.errorString());
    }
    return true;
#endif
}

} // namespace corvina
