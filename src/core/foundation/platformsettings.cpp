// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformsettings.h"

#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace corvina::PlatformSettings {
namespace {

#ifdef Q_OS_WIN
// Prefixes the hive chosen by scope, so "Software\A\B" in UserScope opens
// "HKEY_CURRENT_USER\Software\A\B".
QString registryPath(QSettings::Scope scope, const QString& keyPath) {
    return (scope == QSettings::UserScope ? QStringLiteral("HKEY_CURRENT_USER\\")
                                          : QStringLiteral("HKEY_LOCAL_MACHINE\\")) +
           keyPath;
}
#else
// "Software\<organisation>\<application>\<group...>": the settings of that
// organisation and application in `scope`, and the group joined with "/".
// Null when the path names no application.
std::unique_ptr<QSettings> openMapped(QSettings::Scope scope, const QString& keyPath,
                                      QStringList& groupParts) {
    // Empty parts are skipped, so doubled or trailing backslashes add no empty group;
    // "Software\A\B\1" gives organisation A, application B and group "1", and a leading "Software"
    // is dropped in any letter case.
    QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.constFirst().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0) {
        parts.removeFirst();
    }
    if (parts.size() < 2) {
        return nullptr;
    }
    const QString organisation = parts.takeFirst();
    const QString application = parts.takeFirst();
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, scope, organisation, application);
    // Without fallbacks a read sees only this scope and application, so readText's order of user,
    // then system, is the only one that applies.
    settings->setFallbacksEnabled(false);
    groupParts = parts;
    return settings;
}
#endif

// Reads from one scope. Returns whether the key exists there; `text` gets the
// value (empty when the key exists but the value does not).
bool readScope(QSettings::Scope scope, const QString& keyPath, const QString& valueName, QString& text) {
#ifdef Q_OS_WIN
    QSettings settings(registryPath(scope, keyPath), QSettings::NativeFormat);
    // QSettings opens any registry path, so a key with neither values nor subkeys counts as
    // missing.
    if (settings.childKeys().isEmpty() && settings.childGroups().isEmpty()) {
        return false;
    }
    text = settings.value(valueName).toString();
    return true;
#else
    QStringList parts;
    const std::unique_ptr<QSettings> settings = openMapped(scope, keyPath, parts);
    if (!settings) {
        return false;
    }
    const QString group = parts.join(QLatin1Char('/'));
    if (!group.isEmpty()) {
        // Only the first group part is tested, so a path whose later parts are missing counts as
        // found, with empty text.
        if (!settings->childGroups().contains(parts.constFirst())) {
            return false;
        }
        settings->beginGroup(group);
    }
    text = settings->value(valueName).toString();
    return true;
#endif
}

bool writeScope(QSettings::Scope scope, const QString& keyPath, const QString& valueName,
                const QVariant& value) {
#ifdef Q_OS_WIN
    QSettings settings(registryPath(scope, keyPath), QSettings::NativeFormat);
    settings.setValue(valueName, value);
    // The sync comes first so that a failed write shows up in status().
    settings.sync();
    return settings.status() == QSettings::NoError;
#else
    QStringList parts;
    const std::unique_ptr<QSettings> settings = openMapped(scope, keyPath, parts);
    if (!settings || !settings->isWritable()) {
        return false;
    }
    const QString group = parts.join(QLatin1Char('/'));
    // The group becomes a key prefix, so group "1" and value "Port" are stored as "1/Port".
    settings->setValue(group.isEmpty() ? valueName : group + QLatin1Char('/') + valueName, value);
    settings->sync();
    return settings->status() == QSettings::NoError;
#endif
}

} // namespace

bool readText(const QString& keyPath, const QString& valueName, QString& result) {
    QString text;
    // An empty user value falls through to the system scope. Example: a user key with an empty
    // value and no system key leave `result` empty and return false.
    if (readScope(QSettings::UserScope, keyPath, valueName, text)) {
        result = text;
        if (!text.isEmpty()) {
            return true;
        }
    }
    if (readScope(QSettings::SystemScope, keyPath, valueName, text)) {
        result = text;
        return !text.isEmpty();
    }
    return false;
}

bool writeValue(const QString& keyPath, const QString& valueName, const QVariant& value) {
    // The system scope is tried only when the per-user write fails.
    return writeScope(QSettings::UserScope, keyPath, valueName, value) ||
           writeScope(QSettings::SystemScope, keyPath, valueName, value);
}

QString desktopFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace corvina::PlatformSettings
