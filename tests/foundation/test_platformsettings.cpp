// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformsettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

// The per-user value wins; an empty or missing one falls back to the
// system-wide value; nothing found leaves the caller's text alone.
class TestPlatformSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void userThenSystem();

private:
    QTemporaryDir userDir_;
    QTemporaryDir systemDir_;
};

// Points both QSettings scopes at temporary folders, so the test neither reads nor changes real
// settings.
void TestPlatformSettings::initTestCase() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userDir_.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systemDir_.path());
}

void TestPlatformSettings::userThenSystem() {
    // The registry-style key is passed to readText; the values below are written under
    // organization Velmora, application Corvina and group 1, where the test expects that key to
    // lead.
    const QString key = QStringLiteral("Software\\Velmora\\Corvina\\1");
    const QString name = QStringLiteral("Datenverzeichnis");
    QString result = QStringLiteral("unchanged");
    // Nothing is stored yet, so readText reports false and leaves result as it was.
    QVERIFY(!PlatformSettings::readText(key, name, result));
    QCOMPARE(result, QStringLiteral("unchanged"));

    QSettings system(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Velmora"),
                     QStringLiteral("Corvina"));
    system.setValue(QStringLiteral("1/Datenverzeichnis"), QStringLiteral("/srv/funk"));
    system.sync();
    // Only the system-wide value exists, so it is returned.
    QVERIFY(PlatformSettings::readText(key, name, result));
    QCOMPARE(result, QStringLiteral("/srv/funk"));

    QSettings user(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                   QStringLiteral("Corvina"));
    // An empty per-user value does not hide the system-wide one.
    user.setValue(QStringLiteral("1/Datenverzeichnis"), QString());
    user.sync();
    QVERIFY(PlatformSettings::readText(key, name, result));
    QCOMPARE(result, QStringLiteral("/srv/funk"));

    // A non-empty per-user value wins over the system-wide value.
    user.setValue(QStringLiteral("1/Datenverzeichnis"), QStringLiteral("/home/op/log"));
    user.sync();
    QVERIFY(PlatformSettings::readText(key, name, result));
    QCOMPARE(result, QStringLiteral("/home/op/log"));
}

QTEST_GUILESS_MAIN(TestPlatformSettings)
#include "test_platformsettings.moc"
