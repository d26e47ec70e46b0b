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

} // namespace corvina::test
