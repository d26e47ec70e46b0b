#include "platformsettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace corvina::PlatformSettings {
namespace {

// Reads from one scope. Returns whether the key exists there; `text` gets the
// value (empty when the key exists but the value does not).
bool readScope(QSettings::Scope scope, const QString& keyPath, const QString& valueName, QString& text) {
#ifdef Q_OS_WIN
    const QString root = scope == QSettings::UserScope ? QStringLiteral("HKEY_CURRENT_USER\\")
                                                       : QStringLiteral("HKEY_LOCAL_MACHINE\\");
    QSettings settings(root + keyPath, QSettings::NativeFormat);
    if (settings.childKeys().isEmpty() && settings.childGroups().isEmpty()) {
        return false;
    }
    text = settings.value(valueName).toString();
    return true;
#else
    QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.constFirst().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0) {
        parts.removeFirst();
    }
    if (parts.size() < 2) {
        return false;
    }
    const QString organisation = parts.takeFirst();
    const QString application = parts.takeFirst();
    QSettings settings(QSettings::NativeFormat, scope, organisation, application);
    settings.setFallbacksEnabled(false);
    const QString group = parts.join(QLatin1Char('/'));
    if (!group.isEmpty()) {
        if (!settings.childGroups().contains(parts.constFirst())) {
            return false;
        }
        settings.beginGroup(group);
    }
    text = settings.value(valueName).toString();
    return true;
#endif
}

} // namespace

bool readText(const QString& keyPath, const QString& valueName, QString& result) {
    QString text;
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

QString desktopFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace corvina::PlatformSettings
