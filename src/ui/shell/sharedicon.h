// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace corvina {

// The icon of the picture `path` (e.g. ":/icons/edit_48.svg"), read once
// while the application lives: a picture is parsed when its icon is made,
// so the controls that show the same one share it. Window thread only.
QIcon sharedIcon(const QString& path);

} // namespace corvina
