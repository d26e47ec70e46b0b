// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifimport.h"
#include "dxccprefixtabelle.h"
#include "logbuch.h"
#include "tobaender.h"
#include "tomodi.h"

#include "printadif.h"
#include "programrun.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace corvina;

// Bad input a user may hand the program: what comes out is a clear message
// or a sensible result, and the logbook is never damaged.
class TestEingaben : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void importOfOddFiles_data();
    void importOfOddFiles();
    void hugeInputsKeepMemoryFlat_data();
    void hugeInputsKeepMemoryFlat();
    void fileGrowingWhileRead();
    void emptyLogbook();
    void prefixTableWithGarbage();
    void missingDataDirectory();

private:
    using Lauf = test::ProgramRun;
    Lauf cli(const QStringList& argumente) const;
    QString daten(const QString& name = {}) const { return QDir(daten_->path()).filePath(name); }
    AdifImportErgebnis importiere(const QString& adif) const;

    std::unique_ptr<QTemporaryDir> daten_;
};

namespace {

const QByteArray kLogbuch = QByteArrayLiteral("DL1ABC;02.05.2020;10:10;SSB;14.200;DL;59;Hans;Berlin;JO62;D01;"
                                              "gr\xfc\xdf"
                                              "e;DK0XX;Y;\r\n");

// A record of the Stay @ Home period that the import takes (a new DXCC).
QByteArray satz(const QByteArray& call, const QByteArray& dxcc) {
    return "<CALL:" + QByteArray::number(call.size()) + '>' + call +
           "<QSO_DATE:8>20200501<TIME_ON:4>1200<FREQ:5>7.100<MODE:2>CW<DXCC:" +
           QByteArray::number(dxcc.size()) + '>' + dxcc + "<EOR>";
}

QByteArray utf16le(const QString& text) {
    QByteArray bytes("\xff\xfe", 2);
    for (QChar c : text) {
        bytes += char(c.unicode() & 0xff);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

} // namespace

void TestEingaben::init() {
    daten_ = std::make_unique<QTemporaryDir>();
    QVERIFY(daten_->isValid());
    test::writeAll(daten(u"logbuch.csv"_qs), kLogbuch);
}

TestEingaben::Lauf TestEingaben::cli(const QStringList& argumente) const {
    return test::runProgram(QStringLiteral(CORVINA_CLI), argumente, 120000);
}

void TestEingaben::importOfOddFiles_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QStringList>("neueCalls");

    QByteArray binaer;
    for (int i = 0; i < 4096; ++i) {
        binaer += char((i * 37) % 256);
    }
    // A picture or program chosen by mistake, even with ADIF text inside.
    QTest::newRow("binary") << (binaer + satz("OH2AA", "224")) << 1
                            << u"ist keine ADIF-Datei: sie enthält Binärdaten (Nullbytes)."_qs
                            << QStringList();
    QTest::newRow("utf-16 with mark") << utf16le(u"Export \u00e4\u00f6\u00fc <ADIF_VER:5>3.1.0<EOH>\r\n"_qs +
                                                 QString::fromLatin1(satz("OH2AA", "224")) + u"\r\n"_qs)
                                      << 0 << u"Import beendet"_qs << QStringList{u"OH2AA"_qs};
    // The last record was cut off (a copy that did not finish): the whole
    // ones before it come in, the cut one does not.
    QTest::newRow("truncated record")
        << (satz("OH2AA", "224") + "\r\n" + satz("G4ABC", "223") + "\r\n" + satz("F5XYZ", "227").left(30))
        << 0 << u"Import beendet"_qs << QStringList{u"OH2AA"_qs, u"G4ABC"_qs};
    QTest::newRow("empty file") << QByteArray() << 1 << u"ist keine ADIF-Datei"_qs << QStringList();
    QTest::newRow("text without records") << QByteArray("Hallo,\r\ndas ist eine Notiz.\r\n") << 1
                                          << u"ist keine ADIF-Datei"_qs << QStringList();
}

void TestEingaben::importOfOddFiles() {
    QFETCH(QByteArray, inhalt);
    QFETCH(int, code);
    QFETCH(QString, meldung);
    QFETCH(QStringList, neueCalls);
    const QString adif = daten(u"eingabe.adi"_qs);
    test::writeAll(adif, inhalt);

    const Lauf lauf = cli({u"--data-dir"_qs, daten(), u"import"_qs, adif});
    QCOMPARE(lauf.code, code);
    QVERIFY2((code == 0 ? lauf.out : lauf.err).contains(meldung), qPrintable(lauf.out + lauf.err));
    const QByteArray nachher = test::readAll(daten(u"logbuch.csv"_qs));
    if (neueCalls.isEmpty()) {
        QCOMPARE(nachher, kLogbuch);
        return;
    }
    QVERIFY(nachher.contains(kLogbuch));
    QCOMPARE(nachher.count("\r\n"), kLogbuch.count("\r\n") + neueCalls.size());
    for (const QString& call : std::as_const(neueCalls)) {
        QVERIFY2(nachher.contains(QByteArray(call.toLatin1() + ';')), qPrintable(call));
    }
}

AdifImportErgebnis TestEingaben::importiere(const QString& adif) const {
    AdifImportEingabe eingabe;
    eingabe.award.datenverzeichnis = daten() + u'/';
    eingabe.datei = adif;
    AwardStand stand;
    const DxccPrefixTabelle prefixe;
    const ToBaender baender;
    const ToModi modi;
    return ImportiereAdif(eingabe, stand, prefixe, baender, modi);
}

namespace {

// How an input for the memory test is made: the ADIF text at the start and
// what follows it.
enum class Rest { Keiner, Nullen, TextOhneEnde };

// Appends `bloecke` times `block` to the file.
void haengeAn(const QString& pfad, const QByteArray& block, qint64 bloecke) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Append));
    for (qint64 i = 0; i < bloecke; ++i) {
        QCOMPARE(datei.write(block), block.size());
    }
}

QByteArray bloeckeVon(const QByteArray& satz, qsizetype groesse) {
    QByteArray block;
    while (block.size() < groesse) {
        block += satz;
    }
    return block;
}

} // namespace

void TestEingaben::hugeInputsKeepMemoryFlat_data() {
    QTest::addColumn<QByteArray>("anfang");
    QTest::addColumn<int>("rest");
    QTest::addColumn<qint64>("groesse");
    QTest::addColumn<int>("status");

    using S = AdifImportErgebnis::Status;
    // Some programs write the whole log on one line: 100 MB of records
    // without a line break, all but the last outside the award periods.
    const QByteArray alt = "<CALL:6>DL1OLD<QSO_DATE:8>20190101<TIME_ON:4>1200<MODE:3>SSB<FREQ:6>14.200<EOR>";
    QTest::newRow("100 MB of records on one line")
        << QByteArray() << int(Rest::Keiner) << qint64(100) * 1024 * 1024 << int(S::Importiert);
    // A copy cut short by a full disk, or a file of the wrong kind: a little
    // ADIF, then zeros up to 3 GiB (a sparse file, so the test is fast).
    QTest::newRow("85 KB of ADIF, then zeros up to 3 GiB")
        << bloeckeVon(alt + "\r\n", 85 * 1024) << int(Rest::Nullen) << qint64(3) * 1024 * 1024 * 1024
        << int(S::Binaerdaten);
    QTest::newRow("a zero byte after 64 KB of good lines")
        << (bloeckeVon(alt + "\r\n", 200 * 1024) + '\0' + satz("OH2AA", "224")) << int(Rest::Keiner)
        << qint64(0) << int(S::Binaerdaten);
    QTest::newRow("ADIF, then 64 MB of text without line break or record end")
        << bloeckeVon(alt + "\r\n", 85 * 1024) << int(Rest::TextOhneEnde) << qint64(64) * 1024 * 1024
        << int(S::SatzZuLang);
}

void TestEingaben::hugeInputsKeepMemoryFlat() {
    QFETCH(QByteArray, anfang);
    QFETCH(int, rest);
    QFETCH(qint64, groesse);
    QFETCH(int, status);
    const QString adif = daten(u"gross.adi"_qs);
    test::writeAll(adif, anfang);
    switch (Rest(rest)) {
    case Rest::Keiner:
        if (groesse > 0) {
            const QByteArray block =
                bloeckeVon("<CALL:6>DL1OLD<QSO_DATE:8>20190101<TIME_ON:4>1200<MODE:3>SSB<FREQ:6>14.200<EOR>",
                           1024 * 1024);
            haengeAn(adif, block, groesse / block.size());
            haengeAn(adif, satz("OH2AA", "224"), 1);
        }
        break;
    case Rest::Nullen: {
        QFile datei(adif);
        QVERIFY(datei.resize(groesse));
        break;
    }
    case Rest::TextOhneEnde:
        haengeAn(adif, QByteArray(1024 * 1024, 'A'), groesse / (1024 * 1024));
        break;
    }

    // The import runs in a child process of its own, so that its peak
    // memory is the child's and nothing of this test counts.
    const pid_t kind = fork();
    if (kind == 0) {
        _exit(int(importiere(adif).status));
    }
    int ende = 0;
    rusage nutzung{};
    QCOMPARE(wait4(kind, &ende, 0, &nutzung), kind);
    QFile::remove(adif);
    QVERIFY(WIFEXITED(ende));
    QCOMPARE(WEXITSTATUS(ende), status);
    const qint64 spitzeMB = nutzung.ru_maxrss / 1024;
    qInfo("peak memory of the import: %lld MB", spitzeMB);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer's shadow memory and quarantine would count too.
    QVERIFY2(spitzeMB < 100, qPrintable(QString::number(spitzeMB)));
#endif
    const QByteArray nachher = test::readAll(daten(u"logbuch.csv"_qs));
    if (status == int(AdifImportErgebnis::Status::Importiert)) {
        QVERIFY(nachher.contains("\r\nOH2AA;01.05.2020;12:00;CW;7.100;OH;"));
    } else {
        QCOMPARE(nachher, kLogbuch);
    }
}

void TestEingaben::fileGrowingWhileRead() {
    // Another program still writes to the file while it is imported. The
    // import reads the file as it was when it began and ends, instead of
    // chasing a writer that is faster than it.
    const QString adif = daten(u"waechst.adi"_qs);
    const QByteArray block = bloeckeVon(
        "<CALL:6>DL1OLD<QSO_DATE:8>20190101<TIME_ON:4>1200<MODE:3>SSB<FREQ:6>14.200<EOR>\r\n", 1024 * 1024);
    const QByteArray anfang = satz("OH2AA", "224") + "\r\n" + block;
    test::writeAll(adif, anfang);

    std::atomic<bool> fertig = false;
    AdifImportErgebnis ergebnis;
    std::thread import([&] {
        ergebnis = importiere(adif);
        fertig = true;
    });
    constexpr qint64 kHoechstens = qint64(2) * 1024 * 1024 * 1024;
    qint64 angehaengt = 0;
    {
        QFile datei(adif);
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Append));
        // The writer pauses between blocks so that a slow (sanitizer) build
        // still ends its import long before the limit; a reader that chased
        // the writer shows in the count of records it read.
        while (!fertig && angehaengt < kHoechstens) {
            QCOMPARE(datei.write(block), block.size());
            QVERIFY(datei.flush());
            angehaengt += block.size();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    import.join();
    QFile::remove(adif);
    // The writer may get a block in before the import opens the file, but a
    // reader that chased it would have read every record it wrote.
    const qint64 geschrieben = anfang.count("<EOR>") + angehaengt / block.size() * block.count("<EOR>");
    QVERIFY2(ergebnis.gelesen < geschrieben, "the import read on as long as the file grew");
    QCOMPARE(ergebnis.status, AdifImportErgebnis::Status::Importiert);
    QCOMPARE(ergebnis.hinzugefuegt, 1);
}

void TestEingaben::emptyLogbook() {
    test::writeAll(daten(u"logbuch.csv"_qs), {});
    const Lauf liste = cli({u"--data-dir"_qs, daten(), u"list"_qs});
    QCOMPARE(liste.code, 0);
    QVERIFY2(liste.out.startsWith(u"QSO-Liste  (0 QSO)\n"), qPrintable(liste.out));
    const Lauf auswertung = cli({u"--data-dir"_qs, daten(), u"evaluate"_qs});
    QCOMPARE(auswertung.code, 0);
    QVERIFY2(auswertung.out.contains(u"0/100"), qPrintable(auswertung.out));

    const QString adif = daten(u"eingabe.adi"_qs);
    test::writeAll(adif, satz("OH2AA", "224") + "\r\n");
    const Lauf import = cli({u"--data-dir"_qs, daten(), u"import"_qs, adif});
    QCOMPARE(import.code, 0);
    QCOMPARE(test::readAll(daten(u"logbuch.csv"_qs)),
             QByteArray("OH2AA;01.05.2020;12:00;CW;7.100;OH;;;;;;;;;\r\n"));
}

void TestEingaben::prefixTableWithGarbage() {
    // A damaged or hand-edited table: the good lines still give prefixes.
    QByteArray pdat = test::readAll(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat"));
    pdat.prepend(QByteArray("\x01\x02\xff\xfe garbage;;;\r\n\r\n<html>\r\nX\r\n") + QByteArray(5000, 'Z') +
                 "\r\n");
    pdat.append("\r\n\x00\x00\x00\r\n;;;;\r\n");
    test::writeAll(daten(u"p.dat"_qs), pdat);
    const QString adif = daten(u"eingabe.adi"_qs);
    // No DXCC number: the prefix comes from the table.
    test::writeAll(adif, "<CALL:5>OH2AA<QSO_DATE:8>20200501<TIME_ON:4>1200<FREQ:5>7.100<MODE:2>CW<EOR>\r\n");
    const Lauf lauf = cli({u"--data-dir"_qs, daten(), u"import"_qs, adif});
    QCOMPARE(lauf.code, 0);
    QVERIFY2(test::readAll(daten(u"logbuch.csv"_qs)).contains("OH2AA;01.05.2020;12:00;CW;7.100;OH;"),
             test::readAll(daten(u"logbuch.csv"_qs)).constData());
}

void TestEingaben::missingDataDirectory() {
    const QString fehlt = daten(u"gibt/es/nicht"_qs);
    const Lauf lauf = cli({u"--data-dir"_qs, fehlt, u"list"_qs});
    QCOMPARE(lauf.code, 1);
    QVERIFY2(lauf.err.contains(u"existiert nicht."), qPrintable(lauf.err));

    // The store does not make the folder up: the QSO is refused with a message.
    Logbuch logbuch(fehlt + u'/');
    QsoRecord qso;
    qso.call = u"DL1ABC"_qs;
    const LogbuchErgebnis ergebnis = logbuch.SpeichereQSO(qso);
    QCOMPARE(ergebnis.status, LogbuchErgebnis::Status::SchreibenFehlgeschlagen);
    QVERIFY2(logbuch.meldung(ergebnis).contains(u"konnte nicht geschrieben werden"),
             qPrintable(logbuch.meldung(ergebnis)));
    QVERIFY(!QFileInfo::exists(fehlt));
}

QTEST_GUILESS_MAIN(TestEingaben)
#include "test_eingaben.moc"
