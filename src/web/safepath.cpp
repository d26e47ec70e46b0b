// SPDX-License-Identifier: GPL-3.0-or-later
#include "safepath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace corvina::SafePath {
namespace {

bool hasControlCharacter(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return true;
        }
    }
    return false;
}

// Windows drops trailing dots and blanks from a name, so ". ." or "..." would
// end up as the parent or the folder itself there.
bool isDotsOnly(QStringView part) {
    qsizetype end = part.size();
    while (end > 0 && (part.at(end - 1) == QLatin1Char('.') || part.at(end - 1) == QLatin1Char(' '))) {
        --end;
    }
    return end == 0;
}

} // namespace

QString bareFileName(const QString& name) {
    QString bare = name;
    const qsizetype separator =
        std::max({bare.lastIndexOf(QLatin1Char('/')), bare.lastIndexOf(QLatin1Char('\\')),
                  bare.lastIndexOf(QLatin1Char(':'))});
    if (separator >= 0) {
        bare = bare.mid(separator + 1);
    }
    QString cleaned;
    cleaned.reserve(bare.size());
    for (const QChar c : std::as_const(bare)) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f) {
            cleaned.append(c);
        }
    }
    cleaned = cleaned.trimmed();
    if (isDotsOnly(cleaned)) {
        return {};
    }
    return cleaned;
}

std::optional<QString> entryTargetPath(const QString& targetDir, const QString& entryName) {
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char(':')) ||
        hasControlCharacter(name)) {
        return std::nullopt;
    }
    QStringList parts;
    const auto pieces = QStringView(name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QStringView part : pieces) {
        if (part == QLatin1String(".")) {
            continue;
        }
        if (isDotsOnly(part)) {
            return std::nullopt;
        }
        parts.append(part.toString());
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    const QString root = QDir::cleanPath(QDir(targetDir).absolutePath());
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + parts.join(QLatin1Char('/')));
    // The checks above already keep the name inside; this guards the join.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!path.startsWith(prefix)) {
        return std::nullopt;
    }
    return path;
}

bool resolvesInside(const QString& targetDir, const QString& path) {
    const QString root = QFileInfo(targetDir).canonicalFilePath();
    if (root.isEmpty()) {
        return false;
    }
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    // From the file up to the first part that exists: that part, links
    // followed, must lie in the folder; what does not exist yet is created
    // below it. A link to nothing would be created wherever it points.
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (;;) {
        const QFileInfo info(current);
        if (info.exists()) {
            const QString resolved = info.canonicalFilePath();
            return resolved == root || resolved.startsWith(prefix);
        }
        if (info.isSymLink()) {
            return false;
        }
        const QString parent = info.absolutePath();
        if (parent == current) {
            return false;
        }
        current = parent;
    }
}

} // namespace corvina::SafePath
