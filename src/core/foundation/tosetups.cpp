// SPDX-License-Identifier: GPL-3.0-or-later
#include "tosetups.h"

#include "platformsettings.h"
#include "tfilebasess.h"

#include <QCoreApplication>
#include <QDir>

namespace corvina {
namespace {

// A folder that names its own place: a root, a drive or a network path, in the
// Windows form as well (the setting may come from a Windows installation).
bool namesItsOwnPlace(const QString& folder) {
    if (folder.isEmpty() || TFileBaseSS::isPathSeparator(folder.front())) {
        return true;
    }
    if (folder.size() >= 2 && folder[1] == u':' && folder[0].isLetter()) {
        return true;
    }
    return QDir::isAbsolutePath(folder);
}

} // namespace

ToSetups::ToSetups() : ToSetups(QDir::currentPath()) {}

ToSetups::ToSetups(const QString& workingDirectory) {
    dirs.DirDaten = dataDirectoryFor(workingDirectory);
    if (QCoreApplication::instance() != nullptr) {
        // Only the installation the program itself belongs to: a table of
        // another installation may be of another version.
        dirs.DirInstalliert =
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/corvina"));
    }
}

QString ToSetups::dataDirectoryFor(const QString& workingDirectory) {
    const QString working = TFileBaseSS::AddBackSlash(workingDirectory);
    QString setting;
    if (!PlatformSettings::readText(QString::fromUtf16(SettingsKey), QString::fromUtf16(DataDirValue),
                                    setting)) {
        return working;
    }
    // A relative folder is taken from the working directory of the start, so
    // the data directory stays where it was when the process changes folder.
    if (!namesItsOwnPlace(setting) && !working.isEmpty()) {
        setting = working + setting;
    }
    return TFileBaseSS::AddBackSlash(setting);
}

QString ToSetups::DatenDatei(const QString& name) const {
    return TFileBaseSS::resolveInFolder(dirs.DirDaten, name);
}

} // namespace corvina
