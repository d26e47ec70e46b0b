// SPDX-License-Identifier: GPL-3.0-or-later
#include "tostrings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

// Registry text through the settings store, pointed at temporary folders.
class TestToStringsRegistry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void readsUserThenSystem();
    void missingKeyKeepsCallersText();
    void deeperKeyPath();
    void writesTextOrInteger();

private:
    // Opens the store for one scope under the same organization and application names the tests
    // use, empties it, and syncs so the emptied state is written before the next QSettings on the
    // same store reads it.
    static void clear(QSettings::Scope scope);
    // Per-user store folder; it lives as long as the test object, so the path set in initTestCase
    // stays valid for every test.
    QTemporaryDir userDir_;
    QTemporaryDir systemDir_;
};

namespace {

// Backslash-separated key path; the tests store its value under the settings group "1", so the
// key's last part becomes the group and the value sits at "1/Desktop".
const QString kKey = QStringLiteral("Software\\Velmora\\Corvina\\1");
const QString kName = QStringLiteral("Desktop");

} // namespace

void TestToStringsRegistry::initTestCase() {
    // If either folder could not be made, the paths set below would point nowhere usable, so the
    // run stops here.
    QVERIFY(userDir_.isValid() && systemDir_.isValid());
    // Both scopes are redirected so reads and writes land in the temporary folders, not in a store
    // shared with other programs.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userDir_.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systemDir_.path());
}

void TestToStringsRegistry::clear(QSettings::Scope scope) {
    QSettings settings(QSettings::NativeFormat, scope, QStringLiteral("Velmora"), QStringLiteral("Corvina"));
    settings.clear();
    settings.sync();
}

void TestToStringsRegistry::init() {
    // Runs before each test, so a value left by one test cannot satisfy the next; both scopes are
    // emptied because reading falls back from the user scope to the system scope.
    clear(QSettings::UserScope);
    clear(QSettings::SystemScope);
}

void TestToStringsRegistry::readsUserThenSystem() {
    {
        // The writer lives in its own block so its destructor writes the value out before
        // LeseRegistryString opens the store itself.
        QSettings system(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Velmora"),
                         QStringLiteral("Corvina"));
        system.setValue(QStringLiteral("1/Desktop"), QStringLiteral("/srv/desk"));
    }
    QString result;
    QVERIFY(ToStrings::LeseRegistryString(kKey, kName, result));
    QCOMPARE(result, QStringLiteral("/srv/desk"));

    // An empty per-user value falls through to the system-wide one.
    {
        QSettings user(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                       QStringLiteral("Corvina"));
        user.setValue(QStringLiteral("1/Desktop"), QString());
    }
    QVERIFY(ToStrings::LeseRegistryString(kKey, kName, result));
    QCOMPARE(result, QStringLiteral("/srv/desk"));

    {
        QSettings user(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                       QStringLiteral("Corvina"));
        user.setValue(QStringLiteral("1/Desktop"), QStringLiteral("/home/op/Schreibtisch"));
    }
    QVERIFY(ToStrings::LeseRegistryString(kKey, kName, result));
    QCOMPARE(result, QStringLiteral("/home/op/Schreibtisch"));

    // A key with only an empty value: false, and the empty text is reported.
    {
        QSettings user(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                       QStringLiteral("Corvina"));
        user.setValue(QStringLiteral("1/Desktop"), QString());
    }
    clear(QSettings::SystemScope);
    // The sentinel shows that this failure overwrites result with the empty text, unlike a missing
    // key, which leaves it alone.
    result = QStringLiteral("vorher");
    QVERIFY(!ToStrings::LeseRegistryString(kKey, kName, result));
    QCOMPARE(result, QString());
}

void TestToStringsRegistry::missingKeyKeepsCallersText() {
    // The "vorher" sentinel makes it visible that a missing value leaves the caller's text
    // untouched.
    QString result = QStringLiteral("vorher");
    QVERIFY(!ToStrings::LeseRegistryString(kKey, kName, result));
    QCOMPARE(result, QStringLiteral("vorher"));
    // A path of only one part finds no value, and an empty path is also refused; result still
    // holds the sentinel afterwards.
    QVERIFY(!ToStrings::LeseRegistryString(QStringLiteral("Software"), kName, result));
    QVERIFY(!ToStrings::LeseRegistryString(QString(), kName, result));
    QCOMPARE(result, QStringLiteral("vorher"));
}

void TestToStringsRegistry::deeperKeyPath() {
    {
        QSettings user(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                       QStringLiteral("Corvina"));
        // The value sits two groups deep; the read below names them after the application part
        // with backslashes, so each further key part becomes a nested group.
        user.setValue(QStringLiteral("Shell Folders/Export/Ziel"), QStringLiteral("/tmp/x"));
    }
    QString result;
    QVERIFY(ToStrings::LeseRegistryString(QStringLiteral("Software\\Velmora\\Corvina\\Shell Folders\\Export"),
                                          QStringLiteral("Ziel"), result));
    QCOMPARE(result, QStringLiteral("/tmp/x"));
    // A sibling group that lacks the value reports false.
    QVERIFY(!ToStrings::LeseRegistryString(
        QStringLiteral("Software\\Velmora\\Corvina\\Shell Folders\\Andere"), QStringLiteral("Ziel"), result));
}

void TestToStringsRegistry::writesTextOrInteger() {
    // With 0 as the last argument the text is stored and can be read back as text.
    QVERIFY(ToStrings::SchreibeRegistryString(kKey, kName, QStringLiteral("/home/op/desk"), 0));
    QString result;
    QVERIFY(ToStrings::LeseRegistryString(kKey, kName, result));
    QCOMPARE(result, QStringLiteral("/home/op/desk"));

    // With 42 as the last argument the raw stored value is the integer 42, checked directly
    // through QSettings below.
    QVERIFY(
        ToStrings::SchreibeRegistryString(kKey, QStringLiteral("Zaehler"), QStringLiteral("ignored"), 42));
    QSettings user(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                   QStringLiteral("Corvina"));
    QCOMPARE(user.value(QStringLiteral("1/Zaehler")).toInt(), 42);

    // A path of only one part is refused for writing as it is for reading.
    QVERIFY(!ToStrings::SchreibeRegistryString(QStringLiteral("Software"), kName, QStringLiteral("x"), 0));
}

QTEST_GUILESS_MAIN(TestToStringsRegistry)
#include "test_tostrings_registry.moc"
