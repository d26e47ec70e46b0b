// SPDX-License-Identifier: GPL-3.0-or-later
#include "webreadcache.h"

#include "tfilebasess.h"

#include <QFile>
#include <QFileInfo>

namespace corvina {
namespace {

// Moves a file, replacing what is at `to`; across file systems by a copy.
// The old file at `to` stays whole when neither works.
bool moveReplacing(const QString& from, const QString& to) {
    if (TFileBaseSS::moveReplacing(from, to)) {
        return true;
    }
    if (!TFileBaseSS::CopyFile(from, to)) {
        return false;
    }
    QFile::remove(from);
    return true;
}

// Reuses `lastFile` of the same address: it is `fileName` already, or is
// moved there.
bool reuse(const QString& address, const QString& lastUrl, QString& lastFile, const QString& fileName) {
    if (address != lastUrl || lastFile.isEmpty() || !QFileInfo::exists(lastFile)) {
        return false;
    }
    if (fileName.compare(lastFile, Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (!moveReplacing(lastFile, fileName)) {
        return false;
    }
    lastFile = fileName;
    return true;
}

} // namespace

bool WebReadCache::ReadFile(const QString& fileURL, const QString& FileName, bool nutzeCache,
                            const QString& caches, bool Neulesenerzwingen) {
    const QString address = fileURL.toLower();
    // A cached copy is only reported as read when it really reached FileName.
    const QString cached = nutzeCache ? CacheVorReadFile() : caches;
    if (!cached.isEmpty() && TFileBaseSS::CopyFile(cached, FileName)) {
        lastUrl_ = address;
        lastFile_ = FileName;
        return true;
    }
    if (!Neulesenerzwingen && reuse(address, lastUrl_, lastFile_, FileName)) {
        return true;
    }
    if (address.contains(QLatin1String("qrz"))) {
        const bool reused = !Neulesenerzwingen && reuse(address, lastQrzUrl_, lastQrzFile_, FileName);
        lastQrzUrl_ = address;
        lastQrzFile_ = FileName;
        if (reused) {
            return true;
        }
    }
    lastUrl_.clear();
    lastFile_.clear();
    return false;
}

} // namespace corvina
