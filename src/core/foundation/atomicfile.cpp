// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomicfile.h"

#include "datadirectorylock.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corvina::AtomicFile {
namespace {

// "<name>.corvina-XXXXXX.tmp": no user names a file so, and a leftover is
// recognised as ours without doubt.
constexpr QStringView kMarker = u".corvina-";
constexpr QStringView kSuffix = u".tmp";
constexpr int kRandomLength = 6;
// How many bytes a streamed write gathers before it hands them to the
// system; a piece this large goes to it at once. A buffer's pages each cost
// a fault when first written: a quarter of a megabyte keeps them few.
constexpr qsizetype kBufferSize = 256 << 10;

bool fail(QString* error, const QString& reason) {
    if (error) {
        *error = reason;
    }
    return false;
}

#ifdef Q_OS_UNIX

int systemSync(int fd, bool folder) {
    if (folder) {
        return ::fsync(fd) == 0 ? 0 : errno;
    }
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

QByteArray randomPart() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray part;
    for (int i = 0; i < kRandomLength; ++i) {
        part += kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof(kLetters) - 1))];
    }
    return part;
}

bool writeAll(int fd, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += n;
    }
    return true;
}

// The temporary file under construction; removed unless committed.
class Temporary {
public:
    ~Temporary() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!name_.isEmpty()) {
            ::unlink(name_.constData());
        }
    }
    // Creates "<target>.corvina-XXXXXX.tmp"; false with errno set.
    bool create(const QByteArray& target, mode_t mode) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = target + kMarker.toLatin1() + randomPart() + kSuffix.toLatin1();
            fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0) {
                name_ = name;
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        return false;
    }
    int fd() const { return fd_; }
    const QByteArray& name() const { return name_; }
    // Closes the file; false (errno set) when the close reports a failure.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void committed() { name_.clear(); }

private:
    int fd_ = -1;
    QByteArray name_;
};

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// Writes the new content to the temporary file `fd`: false to give the write
// up, with the errno of a failed system call in `err`, or else the reason in
// `reason`.
using Fill = std::function<bool(int fd, int& err, QString* reason)>;

// Copies the rest of `from`, from `offset` on, to `to` through a buffer.
bool copyThroughBuffer(int from, off_t offset, int to, int& err) {
    QByteArray block(256 << 10, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::pread(from, block.data(), static_cast<size_t>(block.size()), offset);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            err = errno;
            return false;
        }
        if (n == 0) {
            return true;
        }
        if (!writeAll(to, QByteArrayView(block.constData(), n))) {
            err = errno;
            return false;
        }
        offset += n;
    }
}

// Copies all of `from` to `to`: within the system where it can, else
// through a buffer.
bool copyAll(int from, int to, int& err) {
    off_t offset = 0;
#if defined(Q_OS_LINUX)
    struct stat status {};
    if (::fstat(from, &status) != 0) {
        err = errno;
        return false;
    }
    // No more than the file has: asking for bytes past its end would reach
    // past a limit on the size of files exactly as large as it.
    while (offset < status.st_size) {
        const ssize_t n =
            ::copy_file_range(from, &offset, to, nullptr,
                              static_cast<std::size_t>(std::min<off_t>(status.st_size - offset, 1 << 30)), 0);
        if (n == 0) {
            return true;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // The system cannot copy between these two (an old kernel, a
            // file system of its own kind): the bytes go through the program.
            if (errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP ||
                errno == EBADF) {
                break;
            }
            err = errno;
            return false;
        }
    }
#endif
    return copyThroughBuffer(from, offset, to, err);
}

bool replace(const QString& path, const Fill& fill, QString* error, const Options& options);

#endif

} // namespace

bool isTemporaryName(QStringView name) {
    if (!name.endsWith(kSuffix)) {
        return false;
    }
    const QStringView rest = name.chopped(kSuffix.size());
    if (rest.size() <= kMarker.size() + kRandomLength || !rest.chopped(kRandomLength).endsWith(kMarker)) {
        return false;
    }
    const QStringView random = rest.last(kRandomLength);
    return std::all_of(random.begin(), random.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}

int removeStaleTemporaryFiles(const QString& folder) {
    // A writer at work now holds the lock; what is left without it is stale.
    const DataDirectoryLock lock(folder, std::chrono::milliseconds::zero());
    if (!lock.isLocked()) {
        return 0;
    }
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!entry.isSymLink() && entry.isFile() && isTemporaryName(entry.fileName()) &&
            QFile::remove(entry.filePath())) {
            ++removed;
        }
    }
    return removed;
}

bool write(const QString& path, QByteArrayView bytes, QString* error, const Options& options) {
    return write(
        path, [bytes](const Sink& sink, QString*) { return sink(bytes); }, error, options);
}

bool write(const QString& path, const Producer& produce, QString* error, const Options& options) {
#ifdef Q_OS_UNIX
    return replace(
        path,
        [&produce](int fd, int& writeError, QString* reason) {
            // Small pieces are gathered: a write per line would cost a system call each.
            QByteArray buffer;
            const auto flush = [&] {
                if (writeError == 0 && !buffer.isEmpty() && !writeAll(fd, buffer)) {
                    writeError = errno;
                }
                buffer.clear();
                return writeError == 0;
            };
            const Sink sink = [&](QByteArrayView piece) {
                if (writeError != 0) {
                    return false;
                }
                if (piece.size() >= kBufferSize) {
                    return flush() && (writeAll(fd, piece) || (writeError = errno, false));
                }
                buffer.append(piece);
                return buffer.size() < kBufferSize || flush();
            };
            buffer.reserve(kBufferSize);
            const bool produced = produce(sink, reason);
            // A failed write is the reason, whatever the producer said.
            return flush() && produced;
        },
        error, options);
#else
    Q_UNUSED(options);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(error, file.errorString());
    }
    QString produceError;
    const Sink sink = [&file](QByteArrayView piece) {
        return file.write(piece.data(), piece.size()) == piece.size();
    };
    if (!produce(sink, &produceError) || !file.flush()) {
        fail(error, produceError.isEmpty() ? file.errorString() : produceError);
        file.cancelWriting();
        return false;
    }
    return file.commit() || fail(error, file.errorString());
#endif
}

bool copy(const QString& source, const QString& path, QString* error, const Options& options) {
    QFile from;
    QString reason;
    if (!openRegularFile(from, source, &reason)) {
        return fail(error, reason);
    }
#ifdef Q_OS_UNIX
    return replace(
        path, [&from](int fd, int& err, QString*) { return copyAll(from.handle(), fd, err); }, error,
        options);
#else
    return write(
        path,
        [&from](const Sink& sink, QString* readError) {
            QByteArray block(kBufferSize, Qt::Uninitialized);
            for (;;) {
                const qint64 n = from.read(block.data(), block.size());
                if (n < 0) {
                    *readError = from.errorString();
                    return false;
                }
                if (n == 0) {
                    return true;
                }
                if (!sink(QByteArrayView(block.constData(), n))) {
                    return false;
                }
            }
        },
        error, options);
#endif
}

#ifdef Q_OS_UNIX
namespace {

bool replace(const QString& path, const Fill& fill, QString* error, const Options& options) {
    const auto sync = options.sync ? options.sync : std::function<int(int, bool)>(systemSync);
    const auto failErrno = [error](int err) { return fail(error, systemReason(err)); };

    QByteArray target = QFile::encodeName(path);
    struct stat old {};
    bool hasOld = false;
    if (::lstat(target.constData(), &old) == 0) {
        if (S_ISLNK(old.st_mode) && !options.replaceLink) {
            // Written through: the link keeps pointing at the (new) file.
            char* real = ::realpath(target.constData(), nullptr);
            if (real == nullptr) {
                return fail(error, QStringLiteral("die Verknüpfung zeigt auf nichts Vorhandenes (") +
                                       systemReason(errno) + u')');
            }
            target = real;
            std::free(real);
            if (::stat(target.constData(), &old) != 0) {
                return failErrno(errno);
            }
            hasOld = true;
        } else {
            hasOld = !S_ISLNK(old.st_mode);
        }
        if (hasOld && !S_ISREG(old.st_mode)) {
            return fail(error, notRegularReason());
        }
    } else if (errno != ENOENT) {
        return failErrno(errno);
    }

    Temporary temporary;
    // A new file gets the usual mode (the umask applies); a rewrite the old one.
    if (!temporary.create(target, hasOld ? S_IRUSR | S_IWUSR : 0666)) {
        return failErrno(errno);
    }
    int writeError = 0;
    QString produceError;
    if (!fill(temporary.fd(), writeError, &produceError)) {
        return writeError != 0 ? failErrno(writeError) : fail(error, produceError);
    }
    if (hasOld) {
        // The owner first: changing it clears set-id bits the mode then restores.
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
            ::fchown(temporary.fd(), old.st_uid, old.st_gid) != 0) {
            // Not permitted to give the file away: keep at least the group.
            [[maybe_unused]] const int ignored = ::fchown(temporary.fd(), static_cast<uid_t>(-1), old.st_gid);
        }
        if (::fchmod(temporary.fd(), old.st_mode & 07777) != 0) {
            return failErrno(errno);
        }
    }
    if (const int err = sync(temporary.fd(), false); err != 0) {
        return failErrno(err);
    }
    if (!temporary.close()) {
        return failErrno(errno);
    }
    if (::rename(temporary.name().constData(), target.constData()) != 0) {
        return failErrno(errno);
    }
    temporary.committed();
    const QByteArray folder = folderOf(target);
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        const int err = sync(folderFd, true);
        ::close(folderFd);
        // Some file systems cannot sync a folder; that is no failure of ours.
        if (err != 0 && err != EINVAL && err != ENOTSUP) {
            return fail(error,
                        QStringLiteral("die Datei wurde ersetzt, aber nicht sicher auf den Datenträger "
                                       "gebracht: ") +
                            systemReason(err));
        }
    }
    return true;
}

} // namespace
#endif

} // namespace corvina::AtomicFile
