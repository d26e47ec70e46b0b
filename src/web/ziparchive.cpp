// SPDX-License-Identifier: GPL-3.0-or-later
#include "ziparchive.h"

#include "safepath.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

namespace corvina::ZipArchive {
namespace {

// Gives up a write and keeps its reason: cancelling replaces the device's
// error text by its own.
QString cancelled(QSaveFile& out, const QString& path) {
    // The error text is read before cancelWriting, so the reason returned is the write failure and
    // not the cancel.
    const QString reason = QStringLiteral("%1: %2").arg(path, out.errorString());
    out.cancelWriting();
    return reason;
}

// Copies one entry (the current file of `zip`) to `path`, at most
// `declaredSize` bytes (what the archive claims for it); an error text, or
// empty on success.
QString unpackEntry(QuaZip& zip, const QString& entryName, const QString& path, quint64 declaredSize) {
    // Creates every missing parent folder, so an entry named "a/b/c.txt" gets targetDir/a/b before
    // its file is opened.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return QStringLiteral("Ordner für \"%1\" nicht anlegbar").arg(entryName);
    }
    // Reads whichever entry the caller's goToFirstFile/goToNextFile made current; the entry is not
    // chosen here.
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly)) {
        return QStringLiteral("Eintrag \"%1\" nicht lesbar (%2)").arg(entryName).arg(entry.getZipError());
    }
    // QSaveFile writes to a temporary file and only replaces `path` on commit, so every early
    // return leaves an existing file of that name untouched.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        return QStringLiteral("%1: %2").arg(path, out.errorString());
    }
    // Uninitialised is enough because only the first `got` bytes of each read are ever written.
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    quint64 total = 0;
    for (;;) {
        const qint64 got = entry.read(buffer.data(), buffer.size());
        // A negative count is a decompression failure; the temporary file is discarded, not
        // committed.
        if (got < 0) {
            out.cancelWriting();
            return QStringLiteral("Eintrag \"%1\" nicht lesbar (%2)").arg(entryName).arg(entry.getZipError());
        }
        // Zero bytes means the entry is exhausted.
        if (got == 0) {
            break;
        }
        total += static_cast<quint64>(got);
        // The size check comes before the write, so nothing beyond the claim reaches the disk:
        // with a claim of 1000 bytes, a first read of 65536 gives total 65536 > 1000 and the chunk
        // is dropped.
        if (total > declaredSize) {
            out.cancelWriting();
            return QStringLiteral("Eintrag \"%1\" ist größer als im Archiv angegeben (%2 Bytes)")
                .arg(entryName)
                .arg(declaredSize);
        }
        // A short write, such as a full disk, is reported with the device's own reason.
        if (out.write(buffer.constData(), got) != got) {
            return cancelled(out, path);
        }
    }
    // Closing the entry after reading it whole compares its checksum.
    entry.close();
    // A checksum mismatch shows up here as an error code other than UNZ_OK; cancelling keeps the
    // corrupt bytes away from `path`.
    if (entry.getZipError() != UNZ_OK) {
        out.cancelWriting();
        return QStringLiteral("Eintrag \"%1\" beschädigt (%2)").arg(entryName).arg(entry.getZipError());
    }
    // Only now does the finished file replace `path`; a failed commit still leaves the old file.
    if (!out.commit()) {
        return QStringLiteral("%1: %2").arg(path, out.errorString());
    }
    return {};
}

// Bytes as mebibytes with one decimal, e.g. 536870912 gives "512.0".
QString megabytes(qint64 bytes) {
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1);
}

// Why the archive is refused whole by what its directory claims, or empty.
QString beyondLimits(const QList<QuaZipFileInfo64>& entries, const UnpackLimits& limits) {
    // The entry count is checked first, before any sizes are summed.
    if (entries.size() > limits.maxEntries) {
        return QStringLiteral("%1 Einträge, höchstens %2 erlaubt").arg(entries.size()).arg(limits.maxEntries);
    }
    // A running sum lets the check stop at the first entry that crosses the limit; the message
    // then reports the total reached so far, e.g. 300 MB + 300 MB gives "600.0 MB".
    quint64 total = 0;
    for (const QuaZipFileInfo64& info : entries) {
        total += info.uncompressedSize;
        if (total > static_cast<quint64>(limits.maxTotalBytes)) {
            return QStringLiteral("entpackt mehr als %1 MB, höchstens %2 MB erlaubt")
                .arg(megabytes(static_cast<qint64>(total)), megabytes(limits.maxTotalBytes));
        }
        // A packed size of zero counts as one byte, so the ratio never divides by zero.
        const quint64 packed = std::max<quint64>(info.compressedSize, 1);
        // Integer ratio, applied only above the floor: 2097152 bytes packed into 5120 gives 409 >
        // 200 and is refused, while a 512 KiB entry passes whatever its ratio.
        if (info.uncompressedSize > static_cast<quint64>(limits.ratioFloorBytes) &&
            info.uncompressedSize / packed > static_cast<quint64>(limits.maxRatio)) {
            return QStringLiteral("Eintrag \"%1\" wüchse auf das %2-Fache, höchstens das %3-Fache erlaubt")
                .arg(info.name)
                .arg(info.uncompressedSize / packed)
                .arg(limits.maxRatio);
        }
    }
    return {};
}

// Entry names may use either separator, so both mark a folder and both are treated alike.
bool isSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

} // namespace

// The order is: target check, open, a limit check on the directory's claims, then one pass over
// the entries. An entry's failure does not stop the pass; it only adds to the error list.
UnpackResult unpack(const QString& archivePath, const QString& targetDir, const UnpackLimits& limits) {
    UnpackResult result;
    // The target folder must already exist; unpack never creates it.
    if (!QFileInfo(targetDir).isDir()) {
        result.error = QStringLiteral("Zielordner \"%1\" fehlt").arg(targetDir);
        return result;
    }
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdUnzip)) {
        result.error = QStringLiteral("\"%1\" ist kein lesbares ZIP-Archiv (%2)")
                           .arg(archivePath)
                           .arg(zip.getZipError());
        return result;
    }
    // The limits are judged on the central directory alone, so a refused archive writes nothing at
    // all.
    if (const QString refusal = beyondLimits(zip.getFileInfoList64(), limits); !refusal.isEmpty()) {
        result.error = QStringLiteral("Archiv \"%1\" nicht entpackt: %2").arg(archivePath, refusal);
        return result;
    }
    QStringList errors;
    // The loop also ends when goToNextFile fails; that case is caught by the error check after the
    // loop.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        // Without the entry's information, the remaining entries are not attempted.
        if (!zip.getCurrentFileInfo(&info)) {
            errors.append(
                QStringLiteral("Archiv \"%1\" beschädigt (%2)").arg(archivePath).arg(zip.getZipError()));
            break;
        }
        const QString name = info.name;
        // Only a trailing separator makes a folder, e.g. "sub/" or "sub\\"; an empty name never
        // counts as one.
        const bool isFolder = !name.isEmpty() && isSeparator(name.back());
        QString normalised = name;
        normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // A folder entry such as "./" normalises to "." and is skipped silently rather than listed
        // as refused.
        if (isFolder && QDir::cleanPath(normalised) == QLatin1String(".")) {
            continue; // the target folder itself
        }
        // A name for which entryTargetPath gives no path, or whose path does not resolve inside
        // targetDir, is recorded in refused; the pass then continues with the next entry.
        const std::optional<QString> path = SafePath::entryTargetPath(targetDir, name);
        if (!path || !SafePath::resolvesInside(targetDir, *path)) {
            result.refused.append(name);
            continue;
        }
        // Folder entries are created even when empty; a failure is recorded, and no file is
        // unpacked for it.
        if (isFolder) {
            if (!QDir().mkpath(*path)) {
                errors.append(QStringLiteral("Ordner \"%1\" nicht anlegbar").arg(*path));
            }
            continue;
        }
        // The directory's claimed size becomes the cap that unpackEntry enforces while copying.
        const QString error = unpackEntry(zip, name, *path, info.uncompressedSize);
        if (error.isEmpty()) {
            result.written.append(*path);
        } else {
            errors.append(error);
        }
    }
    // Catches a failed goToNextFile that ended the loop early.
    if (zip.getZipError() != UNZ_OK) {
        errors.append(
            QStringLiteral("Archiv \"%1\" beschädigt (%2)").arg(archivePath).arg(zip.getZipError()));
    }
    zip.close();
    // Refused names lead the message, comma-joined, and they alone are enough to make `ok` false.
    if (!result.refused.isEmpty()) {
        errors.prepend(QStringLiteral("Einträge außerhalb des Zielordners nicht entpackt: ") +
                       result.refused.join(QStringLiteral(", ")));
    }
    // Example: one refused "../x" plus one failed write gives "Einträge außerhalb des Zielordners
    // nicht entpackt: ../x; <path>: <reason>" with ok false; `ok` is true only when the list
    // stayed empty.
    result.error = errors.join(QStringLiteral("; "));
    result.ok = errors.isEmpty();
    return result;
}

} // namespace corvina::ZipArchive
