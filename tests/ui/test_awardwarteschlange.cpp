// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardwarteschlange.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <memory>

using namespace corvina;

namespace {

// A result told apart by its label.
AwardErgebnis ergebnis(const QString& name) {
    AwardErgebnis e;
    e.status = AwardErgebnis::Status::Ausgewertet;
    e.zusammenfassung = AwardZusammenfassung{name, {}, {}};
    return e;
}

// Holds each evaluation on the worker until the test lets it go.
struct Halter {
    QSemaphore angekommen;
    QSemaphore weiter;

    AwardWarteschlange::Ausfuehrung ausfuehrung() {
        return [this](const AwardWarteschlange::Auftrag& auftrag) {
            angekommen.release();
            weiter.acquire();
            return auftrag();
        };
    }
};

} // namespace

// The order of the window's award evaluations: one at a time off the
// window's thread, the newest request in place of one that waits, and never
// a stale result over a newer one.
class TestAwardWarteschlange : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void runsOffTheWindowThread();
    void newestRequestReplacesTheWaitingOne();
    void resultOvertakenByAnImportIsDropped();
    void closingWaitsForTheRunningEvaluation();
    void waitsForThePictureItWasToldOf();

private:
    // Asks for an evaluation that notes its name when it runs.
    void beantrage(const QString& name);

    std::unique_ptr<AwardWarteschlange> schlange_;
    QStringList gezeigt_;
    QStringList gelaufen_;
    Halter halter_;
};

void TestAwardWarteschlange::init() {
    gezeigt_.clear();
    gelaufen_.clear();
    schlange_ = std::make_unique<AwardWarteschlange>(
        [this](const AwardErgebnis& e) { gezeigt_.append(e.zusammenfassung->lZFStayhome); });
    schlange_->setAusfuehrung(halter_.ausfuehrung());
}

void TestAwardWarteschlange::cleanup() {
    // Nothing may stay held: the queue waits for its worker when it goes.
    halter_.weiter.release(100);
    schlange_.reset();
    halter_.weiter.acquire(halter_.weiter.available());
    halter_.angekommen.acquire(halter_.angekommen.available());
}

void TestAwardWarteschlange::beantrage(const QString& name) {
    schlange_->beantrage([this, name] {
        // Read by the test only after the thread has ended.
        gelaufen_.append(name);
        return ergebnis(name);
    });
}

void TestAwardWarteschlange::runsOffTheWindowThread() {
    QThread* fenster = QThread::currentThread();
    QThread* lief = nullptr;
    schlange_->beantrage([&lief] {
        lief = QThread::currentThread();
        return ergebnis(u"eins"_qs);
    });
    QVERIFY(schlange_->beschaeftigt());
    // Held on the worker, and the window's thread is free meanwhile.
    QVERIFY(halter_.angekommen.tryAcquire(1, 5000));
    QVERIFY(gezeigt_.isEmpty());
    halter_.weiter.release();
    QTRY_VERIFY(!schlange_->beschaeftigt());
    QCOMPARE(gezeigt_, QStringList{u"eins"_qs});
    QVERIFY(lief != nullptr && lief != fenster);
}

void TestAwardWarteschlange::newestRequestReplacesTheWaitingOne() {
    beantrage(u"eins"_qs);
    QVERIFY(halter_.angekommen.tryAcquire(1, 5000));
    // Asked for while the first runs: the third takes the second's place.
    beantrage(u"zwei"_qs);
    beantrage(u"drei"_qs);
    halter_.weiter.release(2);
    QTRY_VERIFY(!schlange_->beschaeftigt());
    QCOMPARE(gelaufen_, (QStringList{u"eins"_qs, u"drei"_qs}));
    // The first was no longer the newest when it ended: only the third is shown.
    QCOMPARE(gezeigt_, QStringList{u"drei"_qs});
}

void TestAwardWarteschlange::resultOvertakenByAnImportIsDropped() {
    beantrage(u"alt"_qs);
    QVERIFY(halter_.angekommen.tryAcquire(1, 5000));
    schlange_->uebernimm(ergebnis(u"import"_qs));
    halter_.weiter.release();
    QTRY_VERIFY(!schlange_->beschaeftigt());
    QCOMPARE(gelaufen_, QStringList{u"alt"_qs});
    QCOMPARE(gezeigt_, QStringList{u"import"_qs});
    // A request after the import reads the logbook anew and is shown.
    beantrage(u"neu"_qs);
    halter_.weiter.release();
    QTRY_VERIFY(!schlange_->beschaeftigt());
    QCOMPARE(gezeigt_, (QStringList{u"import"_qs, u"neu"_qs}));
}

void TestAwardWarteschlange::closingWaitsForTheRunningEvaluation() {
    bool zuEnde = false;
    schlange_->beantrage([&zuEnde] {
        QThread::msleep(50);
        zuEnde = true;
        return ergebnis(u"eins"_qs);
    });
    QVERIFY(halter_.angekommen.tryAcquire(1, 5000));
    halter_.weiter.release();
    schlange_.reset();
    QVERIFY(zuEnde);
    QVERIFY(gezeigt_.isEmpty());
}

// The start's evaluation waits until the entry screen has been painted; it
// counts as busy meanwhile, so that nobody takes the old summary for its result.
void TestAwardWarteschlange::waitsForThePictureItWasToldOf() {
    QWidget fenster;
    fenster.resize(200, 100);
    auto* bild = new QWidget(&fenster);
    bild->setGeometry(10, 10, 50, 20);
    schlange_->startetNachDemBild(bild);
    beantrage(u"eins"_qs);
    QVERIFY(schlange_->beschaeftigt());
    QCoreApplication::processEvents();
    QVERIFY(!halter_.angekommen.tryAcquire(1, 100));
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    // Painted: the request that waited runs once, and what comes later at once.
    QVERIFY(QTest::qWaitFor([this] { return halter_.angekommen.tryAcquire(1); }, 5000));
    halter_.weiter.release();
    QTRY_VERIFY(!schlange_->beschaeftigt());
    QCOMPARE(gezeigt_, QStringList{u"eins"_qs});
    beantrage(u"zwei"_qs);
    QVERIFY(halter_.angekommen.tryAcquire(1, 5000));
    halter_.weiter.release();
    QTRY_VERIFY(!schlange_->beschaeftigt());
    QCOMPARE(gelaufen_, (QStringList{u"eins"_qs, u"zwei"_qs}));
}

QTEST_MAIN(TestAwardWarteschlange)
#include "test_awardwarteschlange.moc"
