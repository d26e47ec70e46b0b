// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharedicon.h"

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QPointer>

namespace corvina {

namespace {

// Owned by the application, so that the icons go while the picture
// plugins that made them are still there.
class IconCache : public QObject {
public:
    using QObject::QObject;
    QHash<QString, QIcon> icons;
};

} // namespace

QIcon sharedIcon(const QString& path) {
    static QPointer<IconCache> cache;
    if (cache.isNull()) {
        cache = new IconCache(QCoreApplication::instance());
    }
    auto it = cache->icons.constFind(path);
    if (it == cache->icons.constEnd()) {
        it = cache->icons.insert(path, QIcon(path));
    }
    return *it;
}

} // namespace corvina
