// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

namespace corvina::PlatformSettings {

// Reads the text value `valueName` under the key path `keyPath` (written the
// Windows way, "Software\Velmora\Corvina\1") from the per-user settings, then
// from the system-wide ones. On Windows both are the registry (current user,
// then local machine). Elsewhere "Software\<organisation>\<application>\<group...>"
// maps to QSettings of that organisation and application, the group path
// joined with "/". True exactly when a non-empty text was found; `result` is
// left as it was when no key could be opened.
bool readText(const QString& keyPath, const QString& valueName, QString& result);

// Writes the value `valueName` under `keyPath` (same mapping as readText),
// per user, creating the key when needed; when that store cannot be written,
// system-wide. A QVariant int is stored as a 32-bit integer value. False when
// neither could be written.
bool writeValue(const QString& keyPath, const QString& valueName, const QVariant& value);

// The desktop folder of the user, where exports are placed.
QString desktopFolder();

} // namespace corvina::PlatformSettings
