// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace corvina::test {

// Builds a ZIP archive in memory whose entries carry exactly the given names,
// hostile ones included, as an attacker's archive would.
inline QByteArray buildZip(const QList<QPair<QString, QByteArray>>& entries) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        QuaZip zip(&buffer);
        zip.setUtf8Enabled(true);
        if (!zip.open(QuaZip::mdCreate)) {
            qFatal("cannot create zip");
        }
        for (const auto& [name, data] : entries) {
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(data) != data.size()) {
                qFatal("cannot write zip entry");
            }
            file.close();
        }
        zip.close();
    }
    return buffer.data();
}

// Makes every header of a built archive claim `size` unpacked bytes for its
// entries, as a forged archive would (the data stays as it was).
inline void claimUnpackedSize(QByteArray& zip, quint32 size) {
    const auto put = [&zip, size](qsizetype at) {
        for (int i = 0; i < 4; ++i) {
            zip[at + i] = char((size >> (8 * i)) & 0xff);
        }
    };
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4)) {
        put(at + 22);
    }
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        put(at + 24);
    }
}

} // namespace corvina::test
