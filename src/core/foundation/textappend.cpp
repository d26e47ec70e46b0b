// SPDX-License-Identifier: GPL-3.0-or-later
#include "textappend.h"

#include "regularfile.h"
#include "windows1252.h"

#include <QByteArray>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corvina {
namespace {

// How many of the last bytes the stamp's hash covers: an append, the usual
// change, always touches them.
constexpr qint64 kTailBytes = 4096;

quint64 fnv1a(QByteArrayView bytes) {
    quint64 hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

#ifdef Q_OS_UNIX

// Reads exactly `length` bytes at `offset`; false on a read error or a short file.
bool readAt(int fd, qint64 offset, char* target, qint64 length) {
    while (length > 0) {
        const ssize_t n = ::pread(fd, target, static_cast<size_t>(length), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        target += n;
        offset += n;
        length -= n;
    }
    return true;
}

bool writeAt(int fd, qint64 offset, const char* source, qint64 length) {
    while (length > 0) {
        const ssize_t n = ::pwrite(fd, source, static_cast<size_t>(length), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        source += n;
        offset += n;
        length -= n;
    }
    return true;
}

std::optional<FileStamp> stampOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    FileStamp stamp;
    stamp.identity = (static_cast<quint64>(info.st_dev) << 40) ^ static_cast<quint64>(info.st_ino);
    stamp.size = static_cast<qint64>(info.st_size);
    stamp.modifiedNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    const qint64 tail = std::min(stamp.size, kTailBytes);
    QByteArray bytes(static_cast<qsizetype>(tail), Qt::Uninitialized);
    if (!readAt(fd, stamp.size - tail, bytes.data(), tail)) {
        return std::nullopt;
    }
    stamp.tailHash = fnv1a(bytes);
    return stamp;
}

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

#endif

} // namespace

QString FileStamp::toText() const {
    return QString::number(identity) + u';' + QString::number(size) + u';' + QString::number(modifiedNs) +
           u';' + QString::number(tailHash);
}

std::optional<FileStamp> FileStamp::fromText(QStringView text) {
    const QList<QStringView> teile = text.split(u';');
    if (teile.size() != 4) {
        return std::nullopt;
    }
    bool ok[4] = {};
    FileStamp stamp;
    stamp.identity = teile[0].toULongLong(&ok[0]);
    stamp.size = teile[1].toLongLong(&ok[1]);
    stamp.modifiedNs = teile[2].toLongLong(&ok[2]);
    stamp.tailHash = teile[3].toULongLong(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || stamp.size < 0) {
        return std::nullopt;
    }
    return stamp;
}

#ifdef Q_OS_UNIX

std::optional<FileStamp> fileStamp(const QString& path) {
    Descriptor file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        return std::nullopt;
    }
    return stampOf(file.fd);
}

AppendResult appendTextLine(const QString& path, const QString& line) {
    AppendResult result;
    const auto fail = [&result](const QString& reason, bool reading = false) {
        result.status = reading ? AppendResult::Status::ReadFailed : AppendResult::Status::Failed;
        result.error = reason;
        return result;
    };
    // Non-blocking, so that a FIFO in the logbook's place does not hang the save.
    Descriptor file{::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        const int error = errno;
        // A file that cannot even be read must not be taken for an empty one.
        const Descriptor lesen{
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
        return fail(systemReason(lesen.fd < 0 ? errno : error), lesen.fd < 0);
    }
    const std::optional<FileStamp> before = stampOf(file.fd);
    if (!before) {
        struct stat info {};
        return fail(::fstat(file.fd, &info) == 0 && !S_ISREG(info.st_mode) ? notRegularReason()
                                                                           : systemReason(errno),
                    true);
    }
    result.before = *before;

    char head[3] = {};
    const qint64 headLength = std::min<qint64>(before->size, 3);
    if (!readAt(file.fd, 0, head, headLength)) {
        return fail(systemReason(errno), true);
    }
    qsizetype markLength = 0;
    result.encoding = TextFile::detectEncoding(QByteArrayView(head, headLength), &markLength);
    const bool utf16 =
        result.encoding == TextEncoding::Utf16LeBom || result.encoding == TextEncoding::Utf16BeBom;
    const qint64 unit = utf16 ? 2 : 1;
    if ((before->size - markLength) % unit != 0) {
        // Half a character at the end: only a full rewrite reads it right.
        result.status = AppendResult::Status::RewriteNeeded;
        return result;
    }
    if (result.encoding == TextEncoding::Windows1252 && !Windows1252::canEncode(line)) {
        result.status = AppendResult::Status::RewriteNeeded;
        return result;
    }

    // Where the new bytes go: after the last character that is no NUL.
    qint64 end = before->size;
    char last[2] = {};
    while (end - unit >= markLength) {
        if (!readAt(file.fd, end - unit, last, unit)) {
            return fail(systemReason(errno), true);
        }
        if (last[0] != 0 || (utf16 && last[1] != 0)) {
            break;
        }
        end -= unit;
    }
    result.onlyAppended = end == before->size;
    const char16_t lastChar =
        end - unit < markLength
            ? u'\n'
            : static_cast<char16_t>(
                  !utf16 ? static_cast<unsigned char>(last[0])
                  : result.encoding == TextEncoding::Utf16LeBom
                      ? static_cast<unsigned char>(last[0]) | (static_cast<unsigned char>(last[1]) << 8)
                      : static_cast<unsigned char>(last[1]) | (static_cast<unsigned char>(last[0]) << 8));
    QStringList lines;
    if (lastChar != u'\n' && lastChar != u'\r') {
        // The last line has no break: end it, so the new line does not join it.
        lines.append(QString());
    }
    lines.append(line);
    TextEncoding encoding = result.encoding;
    // encode() ends every line, so an empty first line is the missing break alone.
    QByteArray bytes = TextFile::encode(lines, encoding);
    bytes.remove(0, markLength);
    if (end < before->size && ::ftruncate(file.fd, static_cast<off_t>(end)) != 0) {
        return fail(systemReason(errno));
    }
    if (!writeAt(file.fd, end, bytes.constData(), bytes.size()) || ::fdatasync(file.fd) != 0) {
        const int error = errno;
        // No half line stays behind: the file gets back its old end.
        if (::ftruncate(file.fd, static_cast<off_t>(end)) == 0) {
            ::fdatasync(file.fd);
        }
        return fail(systemReason(error));
    }
    const std::optional<FileStamp> after = stampOf(file.fd);
    if (!after) {
        return fail(systemReason(errno));
    }
    result.after = *after;
    result.status = AppendResult::Status::Appended;
    return result;
}

#else

std::optional<FileStamp> fileStamp(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    FileStamp stamp;
    stamp.size = file.size();
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    file.seek(std::max<qint64>(0, stamp.size - kTailBytes));
    stamp.tailHash = fnv1a(file.readAll());
    return stamp;
}

// Without the system calls above, every save rewrites the whole file.
AppendResult appendTextLine(const QString&, const QString&) {
    AppendResult result;
    result.status = AppendResult::Status::RewriteNeeded;
    return result;
}

#endif

} // namespace corvina
