#include "ziparchive.h"

#include "safepath.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <quazip.h>
#include <quazipfile.h>

namespace corvina::ZipArchive {
namespace {

// Copies one entry (the current file of `zip`) to `path`; an error text, or
// empty on success.
QString unpackEntry(QuaZip& zip, const QString& entryName, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return QStringLiteral("Ordner für \"%1\" nicht anlegbar").arg(entryName);
    }
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly)) {
        return QStringLiteral("Eintrag \"%1\" nicht lesbar (%2)").arg(entryName).arg(entry.getZipError());
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        return QStringLiteral("%1: %2").arg(path, out.errorString());
    }
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = entry.read(buffer.data(), buffer.size());
        if (got < 0) {
            out.cancelWriting();
            return QStringLiteral("Eintrag \"%1\" nicht lesbar (%2)").arg(entryName).arg(entry.getZipError());
        }
        if (got == 0) {
            break;
        }
        if (out.write(buffer.constData(), got) != got) {
            out.cancelWriting();
            return QStringLiteral("%1: %2").arg(path, out.errorString());
        }
    }
    // Closing the entry after reading it whole compares its checksum.
    entry.close();
    if (entry.getZipError() != UNZ_OK) {
        out.cancelWriting();
        return QStringLiteral("Eintrag \"%1\" beschädigt (%2)").arg(entryName).arg(entry.getZipError());
    }
    if (!out.commit()) {
        return QStringLiteral("%1: %2").arg(path, out.errorString());
    }
    return {};
}

bool isSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

} // namespace

UnpackResult unpack(const QString& archivePath, const QString& targetDir) {
    UnpackResult result;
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
    QStringList errors;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        const bool isFolder = !name.isEmpty() && isSeparator(name.back());
        QString normalised = name;
        normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (isFolder && QDir::cleanPath(normalised) == QLatin1String(".")) {
            continue; // the target folder itself
        }
        const std::optional<QString> path = SafePath::entryTargetPath(targetDir, name);
        if (!path) {
            result.refused.append(name);
            continue;
        }
        if (isFolder) {
            if (!QDir().mkpath(*path)) {
                errors.append(QStringLiteral("Ordner \"%1\" nicht anlegbar").arg(*path));
            }
            continue;
        }
        const QString error = unpackEntry(zip, name, *path);
        if (error.isEmpty()) {
            result.written.append(*path);
        } else {
            errors.append(error);
        }
    }
    if (zip.getZipError() != UNZ_OK) {
        errors.append(
            QStringLiteral("Archiv \"%1\" beschädigt (%2)").arg(archivePath).arg(zip.getZipError()));
    }
    zip.close();
    if (!result.refused.isEmpty()) {
        errors.prepend(QStringLiteral("Einträge außerhalb des Zielordners nicht entpackt: ") +
                       result.refused.join(QStringLiteral(", ")));
    }
    result.error = errors.join(QStringLiteral("; "));
    result.ok = errors.isEmpty();
    return result;
}

} // namespace corvina::ZipArchive
