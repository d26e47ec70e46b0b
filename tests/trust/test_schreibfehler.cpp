// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbuch.h"

#include "printlogbook.h"
#include "programrun.h"
#include "testsupport.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace corvina;

// Writes that fail: a full disk, a read-only data directory, a logbook that
// vanished or became a folder. The old file stays whole, the user gets a
// German message, and the next write works again.
class TestSchreibfehler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void storeOnFullDisk();
    void storeInReadOnlyDirectory();
    void storeWhenLogbookIsAFolder();
    void storeWhenLogbookVanished_data();
    void storeWhenLogbookVanished();

    void cliImportOnFullDisk();
    void cliImportInReadOnlyDirectory();
    void cliImportOfVanishedFile();

private:
    using Lauf = test::ProgramRun;
    // Starts `programm`; `grenze` limits the size of every file it writes
    // (a full disk), `alsGast` runs it as an unprivileged user when the test
    // runs as root, so that permissions hold.
    static Lauf starte(const QString& programm, const QStringList& argumente, rlim_t grenze = 0,
                       bool alsGast = false);
    QString daten(const QString& name = {}) const { return QDir(daten_->path()).filePath(name); }
    // Makes the data directory read-only for the program.
    void schreibschutz();

    std::unique_ptr<QTemporaryDir> daten_;
    QByteArray logbuch_;
};

namespace {

QByteArray beispielLogbuch() {
    QByteArray bytes;
    for (int i = 0; i < 40; ++i) {
        bytes += "DL" + QByteArray::number(i) + "ABC;02.05.2020;10:" + QByteArray::number(10 + i) +
                 ";SSB;14.200;DL;59;Hans;Berlin;JO62;D01;gr\xfc\xdf"
                 "e;DK0XX;Y;\r\n";
    }
    return bytes;
}

// What is left in a folder besides the given files (a temporary file of a failed write).
QStringList fremdeDateien(const QString& ordner, const QStringList& erwartet) {
    QStringList rest = QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : erwartet) {
        rest.removeAll(name);
    }
    return rest;
}

} // namespace

void TestSchreibfehler::init() {
    daten_ = std::make_unique<QTemporaryDir>();
    QVERIFY(daten_->isValid());
    logbuch_ = beispielLogbuch();
    test::writeAll(daten(u"logbuch.csv"_qs), logbuch_);
    QVERIFY(QFile::copy(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat"), daten(u"p.dat"_qs)));
}

TestSchreibfehler::Lauf TestSchreibfehler::starte(const QString& programm, const QStringList& argumente,
                                                  rlim_t grenze, bool alsGast) {
    const bool gast = alsGast && ::geteuid() == 0;
    return test::runProgram(programm, argumente, 60000, [grenze, gast] {
        if (grenze > 0) {
            // Writes past the limit fail with an error, as on a full disk, instead of a signal.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit r{};
            ::getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = grenze;
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
        if (gast && !test::becomeUnprivileged()) {
            ::_exit(99);
        }
    });
}

void TestSchreibfehler::schreibschutz() {
    // Root passes by every permission; the programs then run as an
    // unprivileged user, who must still be able to read the files.
    QVERIFY(QFile::setPermissions(daten(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther));
    for (const QString& name : QDir(daten()).entryList(QDir::Files)) {
        QVERIFY(QFile::setPermissions(daten(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
}

void TestSchreibfehler::storeOnFullDisk() {
    // Room for the old logbook, not for it with one more line.
    const Lauf lauf = starte(QStringLiteral(CORVINA_TRUST_SCHREIBER),
                             {u"speichere"_qs, daten() + u'/', QString::number(logbuch_.size())});
    QCOMPARE(lauf.code, 0);
    QVERIFY2(lauf.out.contains(u"STATUS 4\n"), qPrintable(lauf.out));
    QVERIFY2(lauf.out.contains(u"konnte nicht geschrieben werden"), qPrintable(lauf.out));
    QVERIFY2(lauf.out.contains(u"Die bisherige Datei ist unverändert."), qPrintable(lauf.out));
    // Room again: the next QSO is saved after the old ones.
    QVERIFY2(lauf.out.contains(u"DANACH 0\n"), qPrintable(lauf.out));
    const QByteArray nachher = test::readAll(daten(u"logbuch.csv"_qs));
    QVERIFY(nachher.startsWith(logbuch_));
    QVERIFY(!nachher.contains("DL9FULL"));
    QVERIFY(nachher.mid(logbuch_.size()).startsWith("DL9GOON;"));
    QCOMPARE(fremdeDateien(daten(), {u"logbuch.csv"_qs, u"p.dat"_qs}), QStringList());
}

void TestSchreibfehler::storeInReadOnlyDirectory() {
    schreibschutz();
    const Lauf lauf =
        starte(QStringLiteral(CORVINA_TRUST_SCHREIBER), {u"speichere"_qs, daten() + u'/'}, 0, true);
    if (lauf.code == -1) {
        QSKIP("the unprivileged user cannot start the built programs: the build folder lies below a folder "
              "only root may enter");
    }
    QCOMPARE(lauf.code, 0);
    QVERIFY2(lauf.out.contains(u"STATUS 4\n"), qPrintable(lauf.out));
    QVERIFY2(lauf.out.contains(u"MELDUNG Das Logbuch "), qPrintable(lauf.out));
    QVERIFY2(lauf.out.contains(u"Die bisherige Datei ist unverändert."), qPrintable(lauf.out));
    QCOMPARE(test::readAll(daten(u"logbuch.csv"_qs)), logbuch_);
    QCOMPARE(fremdeDateien(daten(), {u"logbuch.csv"_qs, u"p.dat"_qs}), QStringList());
}

void TestSchreibfehler::storeWhenLogbookIsAFolder() {
    // Something took the logbook's name: nothing may be written over it.
    QVERIFY(QFile::remove(daten(u"logbuch.csv"_qs)));
    QVERIFY(QDir(daten()).mkdir(u"logbuch.csv"_qs));
    Logbuch logbuch(daten() + u'/');
    QsoRecord qso;
    qso.call = u"DL1XYZ"_qs;
    const LogbuchErgebnis ergebnis = logbuch.SpeichereQSO(qso);
    QVERIFY(!ergebnis.gespeichert());
    const QString meldung = logbuch.meldung(ergebnis);
    QVERIFY2(meldung.startsWith(u"Das Logbuch "), qPrintable(meldung));
    QVERIFY2(meldung.endsWith(u"Es wurde nichts gespeichert.") ||
                 meldung.endsWith(u"Die bisherige Datei ist unverändert."),
             qPrintable(meldung));
    QVERIFY(QFileInfo(daten(u"logbuch.csv"_qs)).isDir());
}

void TestSchreibfehler::storeWhenLogbookVanished_data() {
    QTest::addColumn<bool>("loeschen");
    QTest::newRow("change") << false;
    QTest::newRow("delete") << true;
}

void TestSchreibfehler::storeWhenLogbookVanished() {
    QFETCH(bool, loeschen);
    // The list was read, then the file went away (another program, a sync
    // tool): the change must not create a logbook of one line.
    Logbuch logbuch(daten() + u'/');
    const LogbuchZeilen gelesen = logbuch.leseZeilen();
    QCOMPARE(gelesen.lines.size(), 40);
    const std::optional<QsoSchluessel> auswahl = QsoSchluessel::ausZeile(gelesen.lines.at(3));
    QVERIFY(QFile::remove(daten(u"logbuch.csv"_qs)));

    QsoRecord eingabe;
    eingabe.call = u"DL3ABC"_qs;
    eingabe.name = u"Neu"_qs;
    const LogbuchErgebnis ergebnis =
        loeschen ? logbuch.LoescheQSO(auswahl)
                 : logbuch.SpeichereGeaendertesQSO(auswahl, eingabe, QsoSpaltenwahl{});
    QCOMPARE(ergebnis.status, LogbuchErgebnis::Status::KeinLogbuch);
    QCOMPARE(logbuch.meldung(ergebnis), u"Das Logbuch "_qs +
                                            QDir::toNativeSeparators(daten(u"logbuch.csv"_qs)) +
                                            u" gibt es nicht.\r\nEs wurde nichts gespeichert."_qs);
    QVERIFY(!QFile::exists(daten(u"logbuch.csv"_qs)));
    // The program goes on: the next QSO entered starts a new logbook.
    QsoRecord neu;
    neu.call = u"DL4NEW"_qs;
    QVERIFY(logbuch.SpeichereQSO(neu).gespeichert());
}

void TestSchreibfehler::cliImportOnFullDisk() {
    const QString adif =
        test::testDataPath(u"adif/urbancamo-adif-processor__2020-05-13-Queen-Adelaides-Hill.adi"_qs);
    // Room for the backup of the old logbook, not for the logbook with the new QSOs.
    const Lauf lauf = starte(QStringLiteral(CORVINA_CLI), {u"--data-dir"_qs, daten(), u"import"_qs, adif},
                             static_cast<rlim_t>(logbuch_.size()));
    QCOMPARE(lauf.code, 1);
    QVERIFY2(lauf.err.contains(u"konnte nicht geschrieben werden"), qPrintable(lauf.err));
    QVERIFY2(lauf.err.contains(u"Die bisherige Datei ist unverändert."), qPrintable(lauf.err));
    QCOMPARE(test::readAll(daten(u"logbuch.csv"_qs)), logbuch_);

    // With room again the same import goes through.
    const Lauf danach = starte(QStringLiteral(CORVINA_CLI), {u"--data-dir"_qs, daten(), u"import"_qs, adif});
    QCOMPARE(danach.code, 0);
    QVERIFY(test::readAll(daten(u"logbuch.csv"_qs)).size() > logbuch_.size());
}

void TestSchreibfehler::cliImportInReadOnlyDirectory() {
    QTemporaryDir ablage;
    QVERIFY(ablage.isValid());
    QVERIFY(QFile::setPermissions(ablage.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                     QFileDevice::ExeOther));
    const QString adif = QDir(ablage.path()).filePath(u"log.adi"_qs);
    QVERIFY(QFile::copy(
        test::testDataPath(u"adif/urbancamo-adif-processor__2020-05-13-Queen-Adelaides-Hill.adi"_qs), adif));
    QVERIFY(QFile::setPermissions(adif, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    schreibschutz();
    const Lauf lauf =
        starte(QStringLiteral(CORVINA_CLI), {u"--data-dir"_qs, daten(), u"import"_qs, adif}, 0, true);
    if (lauf.code == -1) {
        QSKIP("the unprivileged user cannot start the built programs: the build folder lies below a folder "
              "only root may enter");
    }
    QCOMPARE(lauf.code, 1);
    QVERIFY2(lauf.err.contains(u"konnte nicht geschrieben werden"), qPrintable(lauf.err));
    QVERIFY2(lauf.err.contains(u"nicht verändert") || lauf.err.contains(u"unverändert"),
             qPrintable(lauf.err));
    QCOMPARE(test::readAll(daten(u"logbuch.csv"_qs)), logbuch_);
    QCOMPARE(fremdeDateien(daten(), {u"logbuch.csv"_qs, u"p.dat"_qs}), QStringList());
}

void TestSchreibfehler::cliImportOfVanishedFile() {
    const Lauf lauf =
        starte(QStringLiteral(CORVINA_CLI), {u"--data-dir"_qs, daten(), u"import"_qs, daten(u"weg.adi"_qs)});
    QCOMPARE(lauf.code, 1);
    QVERIFY2(lauf.err.contains(u"wurde nicht gefunden"), qPrintable(lauf.err));
    QVERIFY2(lauf.err.contains(u"Das Logbuch wurde nicht verändert."), qPrintable(lauf.err));
    QCOMPARE(test::readAll(daten(u"logbuch.csv"_qs)), logbuch_);
}

QTEST_GUILESS_MAIN(TestSchreibfehler)
#include "test_schreibfehler.moc"
