// SPDX-License-Identifier: GPL-3.0-or-later
#include "tssobject.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace corvina;

namespace {

// Records each text and force flag, so the test can tell that a call through a base reference
// reached the override.
class RecordingService : public Tssobject {
public:
    void ssProt(const QString& s, bool erzwingen) override {
        texts.append(s);
        forced.append(erzwingen);
    }
    QStringList texts;
    QList<bool> forced;
};

// Records the text with "!" when forced, then calls the TProtSS version so its own handling still
// runs.
class RecordingProt : public TProtSS {
public:
    void ssProt(const QString& s, bool erzwingen) override {
        texts.append(s + (erzwingen ? u"!" : u""));
        TProtSS::ssProt(s, erzwingen);
    }
    QStringList texts;
};

// Lists every entry below the folder, hidden and system ones included, in all subfolders; an empty
// list means nothing was created.
QStringList everythingBelow(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        found.append(it.next());
    }
    return found;
}

} // namespace

class TestTssobject : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsCleared();
    void protocolLeavesNoTrace();
    void protocolReachesTheHook();
    void waitServesEvents();
    void waitEndsWhenQuitting();
};

void TestTssobject::startsCleared() {
    // The local subclass reads sstest, which is then checked to start false next to a zero
    // commerror.
    struct Probe : Tssobject {
        bool testFlag() const { return sstest; }
    } probe;
    QCOMPARE(probe.commerror, quint8(0));
    QVERIFY(!probe.testFlag());
}

void TestTssobject::protocolLeavesNoTrace() {
    // HOME and the working folder point at empty temporary folders, so any file the protocol calls
    // write there would show up in the checks below.
    QTemporaryDir home;
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    QVERIFY(QDir::setCurrent(work.path()));

    TProtSS prot;
    prot.ProtFile(u"Start"_qs, false);
    prot.ProtFile(u"webss Download fehlgeschlagen"_qs, true);
    prot.ProtFile(QString(10000, u'x'), true);
    prot.ssMeldunganAlle(1, 2, 3, u"an alle"_qs);

    QVERIFY(QDir::setCurrent(before));
    qputenv("HOME", oldHome);
    QCOMPARE(everythingBelow(work.path()), QStringList());
    QCOMPARE(everythingBelow(home.path()), QStringList());
}

void TestTssobject::protocolReachesTheHook() {
    RecordingProt prot;
    // ProtFile goes through the virtual ssProt hook and passes its force flag on.
    prot.ProtFile(u"eins"_qs, false);
    prot.ProtFile(u"zwei"_qs, true);
    QCOMPARE(prot.texts, (QStringList{u"eins"_qs, u"zwei!"_qs}));

    RecordingService service;
    // Calling through a base reference proves ssProt is dispatched to the override.
    Tssobject& base = service;
    base.ssProt(u"drei"_qs, true);
    QCOMPARE(service.texts, QStringList{u"drei"_qs});
    QCOMPARE(service.forced, QList<bool>{true});
}

void TestTssobject::waitServesEvents() {
    bool served = false;
    // A zero-delay timer fires only if the wait serves the event loop.
    QTimer::singleShot(0, this, [&served] { served = true; });
    Tssobject service;
    service.waitms(50);
    QVERIFY(served);
    // Zero and negative waits must return without hanging.
    service.waitms(0);
    service.waitms(-5);
}

// The application is asked to quit while a long wait is running: the wait
// ends at once instead of holding up the end of the program.
void TestTssobject::waitEndsWhenQuitting() {
    QElapsedTimer elapsed;
    bool waited = false;
    // Everything runs inside exec so a real event loop is active; the inner timer requests exit 20
    // ms into a 60 s wait.
    QTimer::singleShot(0, this, [&] {
        QTimer::singleShot(20, qApp, [] { QCoreApplication::exit(0); });
        elapsed.start();
        Tssobject().waitms(60000);
        waited = true;
    });
    QCoreApplication::exec();
    QVERIFY(waited);
    // waited shows waitms returned; the bound shows it did not run its full 60 seconds.
    QVERIFY(elapsed.elapsed() < 30000);
}

QTEST_GUILESS_MAIN(TestTssobject)
#include "test_tssobject.moc"
