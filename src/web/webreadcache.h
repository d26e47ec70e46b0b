// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace corvina {

// The reuse of files read before for the same address. It fetches nothing:
// a file is "read" when a cached copy is handed in or when the last read of
// the same address left its file behind.
class WebReadCache {
public:
    // True when `FileName` now holds what was read from `fileURL` before:
    // the cached copy `caches` (not with `nutzeCache`, whose cache is always
    // empty) is copied there, or the last file of the same address (the
    // address compared in lower case) is there already or is moved there.
    // Addresses holding "qrz" have a memory of their own. `Neulesenerzwingen`
    // reuses nothing. A false result forgets the last read.
    bool ReadFile(const QString& fileURL, const QString& FileName, bool nutzeCache, const QString& caches,
                  bool Neulesenerzwingen);

    // Fetches nothing; always 0.
    static int UrlDownloadFile() { return 0; }
    static void CacheIntern() {}
    static void CacheNachReadFile() {}
    // There is never a cached copy.
    static QString CacheVorReadFile() { return {}; }
    void resetLastURL() { lastUrl_.clear(); }

    // Address (lower case) and local file of the last successful read, and
    // the same for addresses holding "qrz".
    const QString& lastUrl() const { return lastUrl_; }
    const QString& lastFile() const { return lastFile_; }
    const QString& lastQrzUrl() const { return lastQrzUrl_; }
    const QString& lastQrzFile() const { return lastQrzFile_; }

private:
    QString lastUrl_;
    QString lastFile_;
    QString lastQrzUrl_;
    QString lastQrzFile_;
};

} // namespace corvina
