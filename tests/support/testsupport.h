// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace corvina::test {

// Folder of the byte-exact fixtures in tests/data.
QString testDataDir();
// A fixture file below tests/data, e.g. "adif/x.adi".
QString testDataPath(const QString& relative);

QByteArray readAll(const QString& path);
// Writes raw bytes (test set-up only; no atomicity needed). Fails the test on error.
void writeAll(const QString& path, const QByteArray& bytes);

} // namespace corvina::test
