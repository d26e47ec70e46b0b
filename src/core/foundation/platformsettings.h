#pragma once

#include <QString>

namespace corvina::PlatformSettings {

// Reads the text value `valueName` under the key path `keyPath` (written the
// Windows way, "Software\Velmora\Corvina\1") from the per-user settings, then
// from the system-wide ones. On Windows both are the registry (current user,
// then local machine). Elsewhere "Software\<organisation>\<application>\<group...>"
// maps to QSettings of that organisation and application, the group path
// joined with "/". True exactly when a non-empty text was found; `result` is
// left as it was when no key could be opened.
bool readText(const QString& keyPath, const QString& valueName, QString& result);

// The desktop folder of the user, where exports are placed.
QString desktopFolder();

} // namespace corvina::PlatformSettings
