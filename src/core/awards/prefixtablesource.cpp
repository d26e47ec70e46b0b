// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefixtablesource.h"

#include "atomicfile.h"
#include "datadirectorylock.h"
#include "regularfile.h"
#include "tfilebasess.h"

#include <QDir>
#include <QFileInfo>

namespace corvina {

namespace {

const QString kName = QStringLiteral("p.dat");

// The resolved path of the table in `folder`, or empty when no file exists there, so callers test
// emptiness rather than existence again.
QString ownTable(const QString& folder) {
    const QString path = TFileBaseSS::resolveInFolder(folder, kName);
    return QFileInfo::exists(path) ? path : QString();
}

// Copies `from` into `dataDir` as `to` unless a table has appeared there
// meanwhile (then `to` names that one and `wrote` stays false); the reason in
// German on failure.
bool copyTable(const QString& from, const QString& dataDir, QString& to, bool& wrote, QString& error) {
    // The lock stays held until return, so the check for a table and the write happen under it;
    // without the lock nothing is copied.
    const DataDirectoryLock lock(dataDir);
    if (!lock.isLocked()) {
        error = lock.message();
        return false;
    }
    // A table found here is kept and `wrote` stays false, so the caller reports no copy.
    if (const QString existing = ownTable(dataDir); !existing.isEmpty()) {
        to = existing;
        return true;
    }
    QFile file;
    if (!openRegularFile(file, from, &error)) {
        return false;
    }
    // A read error fails the copy and leaves the data directory as it was.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    wrote = AtomicFile::write(to, bytes, &error);
    return wrote;
}

} // namespace

// Empty when the data directory already had its table or nothing was installed; otherwise it
// reports the copy or the failed copy.
QString PrefixTableSource::note() const {
    if (installed.isEmpty()) {
        return {};
    }
    if (copied) {
        return QStringLiteral(
                   "Im Datenverzeichnis fehlte die DXCC-Pr\u00e4fixtabelle \u201ep.dat\u201c. Die mit dem "
                   "Programm installierte Tabelle wurde dorthin kopiert:\n") +
               QDir::toNativeSeparators(installed) + QStringLiteral("\n\u2192 ") +
               QDir::toNativeSeparators(path);
    }
    if (!copyError.isEmpty()) {
        return QStringLiteral(
                   "Im Datenverzeichnis fehlt die DXCC-Pr\u00e4fixtabelle \u201ep.dat\u201c, und die mit "
                   "dem Programm installierte Tabelle lie\u00df sich nicht dorthin kopieren (") +
               copyError + QStringLiteral("). Gelesen wird die installierte Tabelle:\n") +
               QDir::toNativeSeparators(installed);
    }
    return {};
}

// Prefers the data directory's table, then a copy of the installed one, then the installed one
// read in place; `path` stays empty when neither folder has a table.
PrefixTableSource providePrefixTable(const QString& dataDir, const QString& installedDir) {
    PrefixTableSource source;
    source.path = ownTable(dataDir);
    if (!source.path.isEmpty() || installedDir.isEmpty()) {
        return source;
    }
    const QString installed = ownTable(installedDir);
    if (installed.isEmpty()) {
        return source;
    }
    // Only the name written when the copy succeeds: copyTable replaces it with a table found under
    // the lock.
    QString target = TFileBaseSS::AddBackSlash(dataDir) + kName;
    bool wrote = false;
    if (copyTable(installed, dataDir, target, wrote, source.copyError)) {
        source.path = target;
        if (wrote) {
            source.installed = installed;
            source.copied = true;
        }
        return source;
    }
    // Setting `installed` without `copied` makes note() report the failed copy.
    source.path = installed;
    source.installed = installed;
    return source;
}

} // namespace corvina
