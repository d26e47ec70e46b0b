// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace corvina::SafePath {

// The bare file name that a download may write into its folder: the last part
// of `name` after any "/" or "\", without a drive or stream prefix ("C:",
// "x:y"), without control characters. Empty when nothing usable remains
// (".", "..", only dots and blanks), so a name from an address can never
// reach another folder.
QString bareFileName(const QString& name);

// The absolute path inside `targetDir` where an archive entry named
// `entryName` belongs, or nullopt when the name would leave the folder: an
// absolute name, a drive letter or any ":", a ".." part (also the forms that
// Windows reads as ".."), a control character. "\" counts as a separator, as it
// does when the archive is unpacked on Windows. A name that points at the
// folder itself ("./") gives nullopt as well.
std::optional<QString> entryTargetPath(const QString& targetDir, const QString& entryName);

// Whether writing `path` (a path below `targetDir`, from entryTargetPath)
// stays inside the folder once links are followed: a link already in the
// folder, as the file itself or as one of the folders on the way, may lead
// anywhere. False when it leads out, when a link leads nowhere (writing would
// create its target), or when the folder itself cannot be resolved.
bool resolvesInside(const QString& targetDir, const QString& path);

} // namespace corvina::SafePath
