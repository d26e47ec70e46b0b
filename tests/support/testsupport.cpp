// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include <QFile>
#include <QTest>

namespace corvina::test {

QString testDataDir() {
    // The folder is fixed at build time by CORVINA_TEST_DATA_DIR.
    return QStringLiteral(CORVINA_TEST_DATA_DIR);
}

QString testDataPath(const QString& relative) {
    return testDataDir() + QLatin1Char('/') + relative;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty array plus a warning, so by value it looks like an empty
    // file.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot read %s", qPrintable(path));
        return {};
    }
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // WriteOnly truncates an existing file, and a short write counts as failure. qFatal ends the
    // whole test program, not just the current test.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

} // namespace corvina::test
