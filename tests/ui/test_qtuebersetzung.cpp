// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtuebersetzung.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>

using namespace corvina;

// The toolkit's own dialogs speak German, as the program does.
class TestQtUebersetzung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dateidialogSprichtDeutsch();
};

// Checks two source strings in the QFileDialog context: first that they come back untranslated,
// then that they come back in German once the toolkit translations are loaded.
void TestQtUebersetzung::dateidialogSprichtDeutsch() {
    // Before loading, translate returns the source text unchanged. This baseline shows that the
    // German results below come from the load and not from an earlier one.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    QVERIFY(ladeQtUebersetzung(*QCoreApplication::instance()));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
    // The translation keeps the & shortcut marker, only in a different place.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
}

// QTEST_MAIN creates the application object that QCoreApplication::instance() returns inside the
// test.
QTEST_MAIN(TestQtUebersetzung)
#include "test_qtuebersetzung.moc"
