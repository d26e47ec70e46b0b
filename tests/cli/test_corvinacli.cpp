// SPDX-License-Identifier: GPL-3.0-or-later
#include "programrun.h"
#include "testsupport.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

// The command-line program, started as a user starts it.
class TestCorvinaCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function, so each test gets fresh temporary data and
    // desktop folders whose data folder holds only a copy of the shipped p.dat. wrongUsage relies
    // on that single file being the whole content.
    void init();

    void helpAndVersion();
    void wrongUsage_data();
    void wrongUsage();
    void missingDataDirectory();
    void importEvaluateListExport();
    void staysafeAwardFile();
    void nothingToExport();
    void rejectedImportLeavesLogbookUntouched();
    void failedExport();
    void progressAgreesWithResultFiles();
    void addStoresLikeTheEntryScreen();
    void addKeepsTheLogbookAndItsEncoding();
    void addRefused_data();
    void addRefused();
    void importShowsProgressOnATerminal();
    void listFiltersAndSorts_data();
    void listFiltersAndSorts();
    void listTextCountsWhatTheFilterShows();
    void listTextShowsEveryCharacter();
    void namesThatAreNoUtf8_data();
    void namesThatAreNoUtf8();
    void userDefinedAward();

private:
    using Lauf = test::ProgramRun;
    // The arguments come by value, so the prepend inside never reaches the caller's list. Passing
    // false lets a test supply its own --data-dir, or none, without a second one in front.
    Lauf starte(QStringList argumente, bool mitDatenverzeichnis = true) const;
    // Builds a path inside the current data folder; the file need not exist, so tests also use it
    // for names they expect to be absent.
    QString daten(const QString& name) const { return QDir(daten_->path()).filePath(name); }

    // Replaced in init for every test. Assigning a new QTemporaryDir destroys the previous one,
    // which removes its folder and everything in it.
    std::unique_ptr<QTemporaryDir> daten_;
    // Only reached through --to on export and as a place for input files outside the data folder,
    // so the data folder stays limited to what the program writes.
    std::unique_ptr<QTemporaryDir> desktop_;
};

void TestCorvinaCli::init() {
    // Both folders are created before the check below, so a failure in either one stops the test
    // before anything is copied.
    daten_ = std::make_unique<QTemporaryDir>();
    desktop_ = std::make_unique<QTemporaryDir>();
    QVERIFY(daten_->isValid() && desktop_->isValid());
    // QFile::copy refuses to overwrite, which is fine here because the data folder was created
    // empty one line above.
    QVERIFY(QFile::copy(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat"), daten(u"p.dat"_qs)));
}

TestCorvinaCli::Lauf TestCorvinaCli::starte(QStringList argumente, bool mitDatenverzeichnis) const {
    if (mitDatenverzeichnis) {
        // The path goes in first and the option in front of it, so {"list"} becomes {"--data-dir",
        // path, "list"}, with the option ahead of the command.
        argumente.prepend(daten_->path());
        argumente.prepend(u"--data-dir"_qs);
    }
    // The executable path comes from the build, so the test runs the binary that was just built,
    // not one found on PATH.
    return test::runProgram(QStringLiteral(CORVINA_CLI), argumente);
}

void TestCorvinaCli::helpAndVersion() {
    // No --data-dir here, so help has to work before any data folder is checked.
    const Lauf hilfe = starte({u"--help"_qs}, false);
    QCOMPARE(hilfe.code, 0);
    // Each synopsis fragment, including the export choice of --award-file or --adif, has to appear
    // somewhere in the help text; the order is not checked.
    for (const char* befehl :
         {"import DATEI", "evaluate", "export (--award-file|--adif)", "list", "progress", "--data-dir"}) {
        QVERIFY2(hilfe.out.contains(QString::fromLatin1(befehl)), befehl);
    }
    // The headings are German too, not only the program's own lines.
    for (const char* deutsch : {"Aufruf: ", "Optionen:", "Argumente:"}) {
        QVERIFY2(hilfe.out.contains(QString::fromLatin1(deutsch)), deutsch);
    }
    const Lauf version = starte({u"--version"_qs}, false);
    QCOMPARE(version.code, 0);
    // Compared exactly, trailing newline included, so any extra output on stdout fails the test.
    QCOMPARE(version.out, u"corvina-cli " CORVINA_VERSION_STRING "\n"_qs);

    // The windows program answers both in a terminal, without a display.
    const test::ProgramRun fensterHilfe = test::runProgram(QStringLiteral(CORVINA_GUI), {u"--help"_qs});
    QCOMPARE(fensterHilfe.code, 0);
    // Mixed with the German headings are a mention of the award and a pointer to the command-line
    // program's own help.
    for (const char* text : {"Aufruf: ", "Optionen:", "Stay @ Home", "--version", "corvina-cli --help"}) {
        QVERIFY2(fensterHilfe.out.contains(QString::fromUtf8(text)), text);
    }
    // The short form -v is tried on the GUI program, while the CLI is tried with --version; the
    // two version lines differ in their program name.
    const test::ProgramRun fensterVersion = test::runProgram(QStringLiteral(CORVINA_GUI), {u"-v"_qs});
    QCOMPARE(fensterVersion.code, 0);
    QCOMPARE(fensterVersion.out, u"Corvina " CORVINA_VERSION_STRING "\n"_qs);
}

// Each row gives the arguments and a fragment that must appear in stderr. The data folder option
// is added by starte, so every row also has a valid data folder.
void TestCorvinaCli::wrongUsage_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("no command") << QStringList{} << u"Kein Befehl"_qs;
    QTest::newRow("unknown command") << QStringList{u"importieren"_qs}
                                     << u"Unbekannter Befehl: importieren"_qs;
    QTest::newRow("import without file") << QStringList{u"import"_qs} << u"die ADIF-Datei fehlt"_qs;
    // A second file name is refused, and the message has to name that extra argument.
    QTest::newRow("two files") << QStringList{u"import"_qs, u"a.adi"_qs, u"b.adi"_qs} << u"b.adi"_qs;
    QTest::newRow("export without kind") << QStringList{u"export"_qs} << u"--award-file oder --adif"_qs;
    QTest::newRow("export with both kinds")
        << QStringList{u"export"_qs, u"--adif"_qs, u"--award-file"_qs} << u"--award-file oder --adif"_qs;
    // Options are tied to commands: an export option given to list is a usage error, not something
    // silently ignored.
    QTest::newRow("export option elsewhere")
        << QStringList{u"list"_qs, u"--adif"_qs} << u"gilt nur für export"_qs;
    QTest::newRow("unknown award") << QStringList{u"evaluate"_qs, u"--award"_qs, u"dx"_qs} << u"dx"_qs;
    QTest::newRow("unknown option") << QStringList{u"list"_qs, u"--verbose"_qs} << u"verbose"_qs;
    QTest::newRow("unknown format") << QStringList{u"progress"_qs, u"--format"_qs, u"xml"_qs} << u"xml"_qs;
    QTest::newRow("QSO field elsewhere")
        << QStringList{u"evaluate"_qs, u"--call"_qs, u"DL1ABC"_qs} << u"gilt nur für add"_qs;
    QTest::newRow("format elsewhere")
        << QStringList{u"evaluate"_qs, u"--format"_qs, u"csv"_qs} << u"gilt nur für progress und list"_qs;
    QTest::newRow("list option elsewhere")
        << QStringList{u"progress"_qs, u"--search"_qs, u"DL"_qs} << u"gilt nur für list"_qs;
    QTest::newRow("unknown band") << QStringList{u"list"_qs, u"--band"_qs, u"abc"_qs} << u"Band: abc"_qs;
    QTest::newRow("unknown mode class")
        << QStringList{u"list"_qs, u"--mode-class"_qs, u"c"_qs} << u"Mode-Klasse: c"_qs;
    // Sorting is allowed only on some columns; Loc is a real column that is not one of them.
    QTest::newRow("column not kept") << QStringList{u"list"_qs, u"--sort"_qs, u"Loc"_qs}
                                     << u"nicht sortiert werden: Loc"_qs;
}

void TestCorvinaCli::wrongUsage() {
    QFETCH(QStringList, argumente);
    QFETCH(QString, meldung);
    const Lauf lauf = starte(argumente);
    // Usage errors have their own exit code 2, which keeps them apart from runtime failures (exit
    // 1) tested elsewhere.
    QCOMPARE(lauf.code, 2);
    QVERIFY2(lauf.err.contains(meldung), qPrintable(lauf.err));
    // Nothing may go to stdout, so a script reading the output never sees partial results.
    QVERIFY(lauf.out.isEmpty());
    // Nothing was touched.
    QCOMPARE(QDir(daten_->path()).entryList(QDir::Files), QStringList{u"p.dat"_qs});
}

void TestCorvinaCli::missingDataDirectory() {
    // The folder is given by hand, with false so starte adds no second --data-dir; the name lies
    // inside the existing temporary folder but was never created.
    const Lauf lauf = starte({u"--data-dir"_qs, daten(u"fehlt"_qs), u"list"_qs}, false);
    QCOMPARE(lauf.code, 1);
    QVERIFY2(lauf.err.contains(u"existiert nicht"), qPrintable(lauf.err));
}

// The steps build on each other: import creates the logbook, the second import meets an existing
// one, and list, evaluate and export all read what the imports left.
void TestCorvinaCli::importEvaluateListExport() {
    const QString adif =
        test::testDataPath(u"adif/urbancamo-adif-processor__2020-05-13-Queen-Adelaides-Hill.adi"_qs);
    // The imported file has 14 records according to the summary: 9 are taken into the logbook and
    // 5 are reported as not taken, with the reason.
    const Lauf import = starte({u"import"_qs, adif});
    QCOMPARE(import.code, 0);
    QCOMPARE(import.out, u"Import beendet\n"
                         u"Das Logbuch enthält 9 Einträge.\n"
                         u"Award-Zusammenfassung Stay@Home: 9/100 DXCC, 0/5 Calls\n"
                         u"  9 neue DXCC, 0 neue Calls\n"
                         u"Award-Zusammenfassung Stay@Safe: 0 QSOs, davon 0 neu\n"
                         u"Nicht übernommen: 5 Datensätze\n"
                         u"  5 nichts Neues für Stay@Home und keine Sonderstation\n"
                         u"Die Liste steht in importbericht.txt im Datenordner.\n"_qs);
    // No terminal: no progress display.
    QCOMPARE(import.err, QString());
    QVERIFY(QFile::exists(daten(u"importbericht.txt"_qs)));
    QVERIFY(QFile::exists(daten(u"logbuch.csv"_qs)));
    QVERIFY(QFile::exists(daten(u"stayhomeaward.txt"_qs)));

    // Importing the same file again must find nothing new. A backup of the logbook exists only
    // after this second import, which had an existing logbook to replace.
    const Lauf nochmal = starte({u"import"_qs, adif});
    QCOMPARE(nochmal.code, 0);
    QVERIFY(nochmal.out.contains(u"  0 neue DXCC, 0 neue Calls\n"));
    QVERIFY(QFile::exists(daten(u"logbuch.csv.bak"_qs)));

    const Lauf liste = starte({u"list"_qs});
    QCOMPARE(liste.code, 0);
    // Empty lines are dropped, so the count below covers only lines with text.
    const QStringList zeilen = liste.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(zeilen.first(), u"QSO-Liste  (9 QSO)"_qs);
    // Three lines come before the QSO rows (title, note and column header, as the sorted text case
    // in listFiltersAndSorts_data shows), plus one row for each of the 9 QSOs.
    QCOMPARE(zeilen.size(), 3 + 9);
    // The row is fixed-width: call, date, UTC, frequency, mode and DXCC are padded into columns,
    // so exact spacing is part of the format.
    QVERIFY(zeilen.contains(u"4X6HU          13.05.2020 20:45 14.305     SSB      4X"_qs));

    const Lauf auswertung = starte({u"evaluate"_qs});
    QCOMPARE(auswertung.code, 0);
    QVERIFY(auswertung.out.startsWith(u"Award-Zusammenfassung: 9/100 DXCC, 0/5 Calls\n"));
    QVERIFY(auswertung.out.contains(u"Stay At Home - Award der SRAL (08.04. - 08.07.2020)"));
    QVERIFY(auswertung.out.contains(u"Ländern (DXCC)"));

    // --to replaces the default desktop folder, so the test never writes to the real desktop.
    const Lauf adifExport = starte({u"export"_qs, u"--adif"_qs, u"--to"_qs, desktop_->path()});
    QCOMPARE(adifExport.code, 0);
    const QString exportDatei = QDir(desktop_->path()).filePath(u"CORVINA_EXPORT.ADI"_qs);
    // The message gives the full path in the platform's native separators, after the fixed ADIF
    // file name.
    QCOMPARE(adifExport.out,
             u"Export\nDie Datei CORVINA_EXPORT.ADI wurde auf dem Desktop abgelegt.\nDatei: "_qs +
                 QDir::toNativeSeparators(exportDatei) + u'\n');
    // One <EOR> per record, so the exported file must hold exactly the 9 logbook QSOs.
    QCOMPARE(test::readAll(exportDatei).count("<EOR>"), 9);

    const Lauf textdatei = starte({u"export"_qs, u"--award-file"_qs, u"--to"_qs, desktop_->path()});
    QCOMPARE(textdatei.code, 0);
    QVERIFY(textdatei.out.startsWith(u"Export\nDie Datei CORVINA.TXT wurde auf dem Desktop abgelegt"));
    // The award-file export is a byte-for-byte copy of the result file that evaluate writes in the
    // data folder.
    QCOMPARE(test::readAll(QDir(desktop_->path()).filePath(u"CORVINA.TXT"_qs)),
             test::readAll(daten(u"stayhomeaward.txt"_qs)));
}

void TestCorvinaCli::staysafeAwardFile() {
    // The logbook is written directly as one CRLF-terminated semicolon line, so this test does not
    // depend on import.
    test::writeAll(daten(u"logbuch.csv"_qs), "OH2STAYHOME;20.04.2020;12:34;CW;7.010;OH;;;;;;;DL1ABC;Y\r\n");
    const Lauf lauf =
        starte({u"export"_qs, u"--award-file"_qs, u"--award"_qs, u"safe"_qs, u"--to"_qs, desktop_->path()});
    QCOMPARE(lauf.code, 0);
    // The output also has to carry the notice about the extra form that the award needs.
    QVERIFY(
        lauf.out.contains(u"Zusätzlich muß noch ein Formular verschickt werden (siehe Ausschreibung).\n"));
    // Exact bytes: a header ending in <EOH>, the 11-character call, the date as yyyymmdd, the time
    // as hhmm, and the band 40m derived from 7.010 MHz, with CRLF line ends.
    QCOMPARE(test::readAll(QDir(desktop_->path()).filePath(u"CORVINA.ADI"_qs)),
             QByteArray("<EOH>\r\n<CALL:11>OH2STAYHOME  <QSO_DATE:8>20200420  <TIME_ON:4>1234  <MODE:2>CW  "
                        "<BAND:3>40m  <EOR>\r\n"));
}

void TestCorvinaCli::nothingToExport() {
    // No logbook exists in this test, only p.dat, so an ADIF export has nothing to write and exits
    // 1.
    const Lauf adif = starte({u"export"_qs, u"--adif"_qs, u"--to"_qs, desktop_->path()});
    QCOMPARE(adif.code, 1);
    QCOMPARE(adif.err, u"corvina-cli: Export\nKein QSO im angegebenen Zeitraum.\n"_qs);
    const Lauf safe =
        starte({u"export"_qs, u"--award-file"_qs, u"--award"_qs, u"safe"_qs, u"--to"_qs, desktop_->path()});
    QCOMPARE(safe.code, 1);
    // For Stay @ Safe the message says that no result file exists yet, so this export copies the
    // file that evaluate writes rather than building one.
    QCOMPARE(
        safe.err,
        u"corvina-cli: Datei nicht gefunden\nFür den aktuellen Award liegt noch keine Ergebnisdatei vor.\n"_qs);
    // Neither failed export may leave anything in the target folder.
    QVERIFY(QDir(desktop_->path()).isEmpty());
    const Lauf auswertung = starte({u"evaluate"_qs});
    QCOMPARE(auswertung.code, 1);
    QVERIFY(auswertung.err.contains(u"kein Logbuch"));
}

// Two kinds of failing input are tried, a non-ADIF binary file and a path that does not exist,
// each against the same existing logbook.
void TestCorvinaCli::rejectedImportLeavesLogbookUntouched() {
    const QByteArray original =
        "ZL1AA;01.05.2020;10:00;CW;7.010;ZL;;;;;;;;Y\r\nDL1AA;01.05.2020;10:00;CW;7.010;DL;;;;;;;;Y\r\n";
    test::writeAll(daten(u"logbuch.csv"_qs), original);
    // 4096 bytes of a repeating byte pattern, starting with a zero byte; it is not ADIF text.
    QByteArray binaer(4096, '\0');
    for (int i = 0; i < binaer.size(); ++i) {
        binaer[i] = static_cast<char>((i * 37) & 0xFF);
    }
    test::writeAll(daten(u"bild.adi"_qs), binaer);
    // Both runs use the same logbook, so a change made by the first run would also fail the checks
    // of the second.
    for (const QString& datei : {daten(u"bild.adi"_qs), daten(u"fehlt.adi"_qs)}) {
        const Lauf lauf = starte({u"import"_qs, datei});
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.err.contains(u"Import fehlgeschlagen\n"), qPrintable(lauf.err));
        QVERIFY(lauf.err.contains(u"Das Logbuch wurde nicht verändert."));
        // The logbook has to keep its exact bytes.
        QCOMPARE(test::readAll(daten(u"logbuch.csv"_qs)), original);
        // No backup is created either, so a failed import does not even start replacing the
        // logbook.
        QVERIFY(!QFile::exists(daten(u"logbuch.csv.bak"_qs)));
    }
}

void TestCorvinaCli::failedExport() {
    test::writeAll(daten(u"logbuch.csv"_qs), "OH2STAYHOME;20.04.2020;12:34;CW;7.010;OH;;;;;;;DL1ABC;Y\r\n");
    const Lauf fehlt =
        starte({u"export"_qs, u"--adif"_qs, u"--to"_qs, QDir(desktop_->path()).filePath(u"x"_qs)});
    QCOMPARE(fehlt.code, 1);
    QVERIFY2(fehlt.err.contains(u"existiert nicht"), qPrintable(fehlt.err));

    // A directory now takes the export file's name, so the write to that exact path fails even
    // though the target folder exists.
    QVERIFY(QDir(desktop_->path()).mkdir(u"CORVINA_EXPORT.ADI"_qs));
    const Lauf belegt = starte({u"export"_qs, u"--adif"_qs, u"--to"_qs, desktop_->path()});
    QCOMPARE(belegt.code, 1);
    QVERIFY2(belegt.err.contains(u"konnte nicht geschrieben werden"), qPrintable(belegt.err));
    // No temporary file is left behind.
    QCOMPARE(QDir(desktop_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{u"CORVINA_EXPORT.ADI"_qs});
}

void TestCorvinaCli::progressAgreesWithResultFiles() {
    // Entities, a text and an empty field that name none, STAYHOME stations,
    // and Stay @ Safe rows on two bands, one of them twice.
    test::writeAll(daten(u"logbuch.csv"_qs), "DL1ABC;06.05.2020;11:00;SSB;14,2;DL;;;;;;;;Y\r\n"
                                             "dl2xx;07.05.2020;11:00;SSB;14,2;dl;;;;;;;;Y\r\n"
                                             "K1A;01.05.2020;10:00;CW;7,0;;;;;;;;;Y\r\n"
                                             "X1;01.05.2020;10:00;CW;7,0;369;;;;;;;;Y\r\n"
                                             "OH2STAYHOME;20.04.2020;12:00;CW;7,010;OH;;;;;;;;Y\r\n"
                                             "OH2STAYHOME;21.04.2020;12:00;SSB;7,100;OH;;;;;;;;Y\r\n"
                                             "OH2STAYHOME/P;22.04.2020;12:00;CW;7,010;OH;;;;;;;;Y\r\n"
                                             "K2H;01.05.2020;10:00;FT8;14,074;K;;;;;;;;Y\r\n"
                                             "K2H;01.05.2020;10:00;FT8;14,074;K;;;;;;;;N\r\n");
    // progress only reports; the check right after it shows that it writes no result file, unlike
    // evaluate.
    const Lauf home = starte({u"progress"_qs, u"--award"_qs, u"home"_qs, u"--format"_qs, u"csv"_qs});
    QCOMPARE(home.code, 0);
    // Progress only looks: no result file is written.
    QVERIFY(!QFile::exists(daten(u"stayhomeaward.txt"_qs)));
    const QStringList homeZeilen = home.out.split(u'\n', Qt::SkipEmptyParts);
    // The CSV header fixes the order of the fields: kind, key, status, call, date.
    QCOMPARE(homeZeilen.first(), u"kind;key;status;call;date"_qs);
    QVERIFY(homeZeilen.contains(u"DXCC;DL;gearbeitet;DL1ABC;06.05.2020"_qs));
    // An entity not worked still gets a row, with the call and date fields left empty.
    QVERIFY(homeZeilen.contains(u"DXCC;3A;fehlt;;"_qs));
    QVERIFY(homeZeilen.contains(u"STAYHOME;OH2STAYHOME;gearbeitet;OH2STAYHOME;20.04.2020"_qs));
    QVERIFY(homeZeilen.contains(u"STAYHOME;OH3STAYHOME;fehlt;;"_qs));
    // Counts the rows of one kind whose third field (section 2) is the worked status; for
    // "DXCC;DL;gearbeitet;DL1ABC;06.05.2020", section 2 is that status.
    const auto gearbeitet = [&](const QString& art) {
        return std::count_if(homeZeilen.cbegin(), homeZeilen.cend(), [&](const QString& z) {
            return z.startsWith(art + u';') && z.section(u';', 2, 2) == u"gearbeitet";
        });
    };

    // evaluate writes stayhomeaward.txt; it is read as Latin-1 and split at CRLF, the line end of
    // that file.
    QCOMPARE(starte({u"evaluate"_qs, u"--award"_qs, u"home"_qs}).code, 0);
    const QStringList datei =
        QString::fromLatin1(test::readAll(daten(u"stayhomeaward.txt"_qs))).split(u"\r\n"_qs);
    // Rows of a section: the lines from its heading to the next empty line but one.
    const auto zeilenUnter = [&](const char* ueberschrift) {
        // If the heading is missing, indexOf returns -1, the start >= 0 test fails at once and the
        // count is 0. Otherwise counting starts two lines below the heading, so a heading at index
        // 10 counts from index 12 up to the first empty line.
        const qsizetype start = datei.indexOf(QString::fromUtf8(ueberschrift));
        qsizetype n = 0;
        for (qsizetype i = start + 2; start >= 0 && i < datei.size() && !datei.at(i).isEmpty(); ++i) {
            ++n;
        }
        return n;
    };
    QCOMPARE(zeilenUnter("Stayhome-DXCCs:"), 3); // DL, K, OH
    // The two rows whose DXCC field names no entity, one empty and one holding a text, are listed
    // in a section of their own.
    QCOMPARE(zeilenUnter("ohne gültiges DXCC:"), 2);
    // With 3 + 2 result-file rows, progress must mark exactly 5 DXCC rows as worked, so progress
    // and evaluate agree on which rows count.
    QCOMPARE(gearbeitet(u"DXCC"_qs), zeilenUnter("Stayhome-DXCCs:") + zeilenUnter("ohne gültiges DXCC:"));
    // The same agreement for the special stations: each worked STAYHOME row in progress matches
    // one row under the calls heading.
    QCOMPARE(gearbeitet(u"STAYHOME"_qs), zeilenUnter("Stayhome-Calls:"));
    // Missing entities are the DXCC rows ending in the missing status with empty call and date
    // fields.
    const auto fehlt = std::count_if(homeZeilen.cbegin(), homeZeilen.cend(), [](const QString& z) {
        return z.startsWith(u"DXCC;") && z.endsWith(u";fehlt;;");
    });
    QCOMPARE(fehlt, 340 - 3); // the entities of today less DL, K and OH

    // The Stay @ Safe progress has another shape: station, band, and the worked classes separated
    // by spaces.
    const Lauf safe = starte({u"progress"_qs, u"--award"_qs, u"safe"_qs, u"--format"_qs, u"csv"_qs});
    QCOMPARE(safe.code, 0);
    const QStringList safeZeilen = safe.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(safeZeilen.first(), u"station;band;classes"_qs);
    QVERIFY(safeZeilen.contains(u"OH2STAYHOME;40m;a b"_qs));
    QVERIFY(safeZeilen.contains(u"K2H;20m;#"_qs));
    // A station never worked still appears, with empty band and class fields.
    QVERIFY(safeZeilen.contains(u"3G2HOME;;"_qs));
    QSet<QString> stationen;
    qsizetype klassen = 0;
    // mid(1) skips the header. The set merges a station that appears on several bands, and every
    // class token on every row is added to klassen.
    for (const QString& z : safeZeilen.mid(1)) {
        stationen.insert(z.section(u';', 0, 0));
        klassen += z.section(u';', 2, 2).split(u' ', Qt::SkipEmptyParts).size();
    }
    // The number of distinct stations, which does not depend on what the logbook holds.
    QCOMPARE(stationen.size(), 153);
    QCOMPARE(starte({u"evaluate"_qs, u"--award"_qs, u"safe"_qs}).code, 0);
    // Each class counted in progress must match one <EOR> record in the ADIF result file that
    // evaluate writes.
    QCOMPARE(klassen, test::readAll(daten(u"staysafeaward.adi"_qs)).count("<EOR>"));
    // Worked example: "a b" on OH2STAYHOME's 40m row gives 2 and "#" on K2H's 20m row gives 1,
    // total 3, so no other row may carry a class.
    QCOMPARE(klassen, 3);

    // Without --format the text summary is printed, showing counts against the award's targets.
    const Lauf text = starte({u"progress"_qs, u"--award"_qs, u"home"_qs});
    QCOMPARE(text.code, 0);
    QVERIFY2(text.out.contains(u"DXCC 3/100\nSTAYHOME-Stationen 2/5\n"), qPrintable(text.out));
}

void TestCorvinaCli::addStoresLikeTheEntryScreen() {
    // The call as the entry field keeps it, the DXCC from the prefix table,
    // the report from the mode; the award's result file follows at once.
    const Lauf erstes = starte({u"add"_qs, u"--call"_qs, u"dl1 abc"_qs, u"--date"_qs, u"01.05.2020"_qs,
                                u"--utc"_qs, u"12:00"_qs, u"--freq"_qs, u"14,074"_qs, u"--mode"_qs, u"FT8"_qs,
                                u"--name"_qs, u"Jürgen"_qs, u"--remark"_qs, u"a;b"_qs});
    QCOMPARE(erstes.code, 0);
    // Each add prints a confirmation and the updated award summary, because the result file is
    // rewritten at once.
    QCOMPARE(erstes.out, u"QSO wurde erfolgreich gespeichert und dem Logbuch hinzugefügt.\n"
                         u"Award-Zusammenfassung: 1/100 DXCC, 0/5 Calls\n"_qs);
    const Lauf zweites =
        starte({u"add"_qs,   u"--call"_qs, u"OH2STAYHOME"_qs, u"--date"_qs, u"20.04.2020"_qs, u"--utc"_qs,
                u"08:15"_qs, u"--freq"_qs, u"7.010"_qs,       u"--mode"_qs, u"SSB"_qs,        u"--dxcc"_qs,
                u"OH0"_qs,   u"--rst"_qs,  u"57"_qs,          u"--qth"_qs,  u"Espoo"_qs,      u"--loc"_qs,
                u"KP20"_qs,  u"--dok"_qs,  u"X01"_qs});
    QCOMPARE(zweites.code, 0);
    QVERIFY(zweites.out.endsWith(u"Award-Zusammenfassung: 2/100 DXCC, 1/5 Calls\n"));
    // First line: the space in the call became a slash, the report -01 came from FT8, the name was
    // stored as one Windows-1252 byte, and the remark's semicolon became a comma so it cannot
    // split the field. Second line: the given OH0 and 7.010 are kept as entered.
    QCOMPARE(test::readAll(daten(u"logbuch.csv"_qs)),
             QByteArray("DL1/ABC;01.05.2020;12:00;FT8;14,074;DL;-01;J\xFCrgen;;;;a,b;;Y\r\n"
                        "OH2STAYHOME;20.04.2020;08:15;SSB;7.010;OH0;57;;Espoo;KP20;X01;;;Y\r\n"));
    // The STAYHOME call lands in the result file, so the add also refreshed that file.
    QVERIFY(test::readAll(daten(u"stayhomeaward.txt"_qs)).contains("OH2STAYHOME"));
    // list reads the same logbook and counts both QSOs.
    QVERIFY(starte({u"list"_qs}).out.startsWith(u"QSO-Liste  (2 QSO)\n"));
}

void TestCorvinaCli::addKeepsTheLogbookAndItsEncoding() {
    // A line the program did not write, without a final break, in
    // Windows-1252; then text that code page cannot hold.
    test::writeAll(daten(u"logbuch.csv"_qs), QByteArray("\"F\xF6\";01.05.2020;10:00;CW;7.0;F;;;;;;;;Y"));
    const QStringList qso{u"add"_qs,   u"--call"_qs, u"SP1A"_qs, u"--date"_qs, u"02.05.2020"_qs, u"--utc"_qs,
                          u"10:00"_qs, u"--freq"_qs, u"7.0"_qs,  u"--mode"_qs, u"CW"_qs};
    // Åke fits in Windows-1252, so it is stored as a single byte. The old line only gains its
    // missing CRLF, and CW gets the report 599.
    QCOMPARE(starte(qso + QStringList{u"--name"_qs, u"Åke"_qs}).code, 0);
    QCOMPARE(test::readAll(daten(u"logbuch.csv"_qs)),
             QByteArray("\"F\xF6\";01.05.2020;10:00;CW;7.0;F;;;;;;;;Y\r\n"
                        "SP1A;02.05.2020;10:00;CW;7.0;SP;599;\xC5ke;;;;;;Y\r\n"));
    // Łukasz does not fit in Windows-1252, so the whole file is rewritten as UTF-8 behind a
    // byte-order mark. The earlier single bytes become their two-byte UTF-8 forms, and the quotes
    // around the first call survive.
    QCOMPARE(starte(qso + QStringList{u"--name"_qs, u"Łukasz"_qs}).code, 0);
    QCOMPARE(test::readAll(daten(u"logbuch.csv"_qs)),
             QByteArray("\xEF\xBB\xBF\"F\xC3\xB6\";01.05.2020;10:00;CW;7.0;F;;;;;;;;Y\r\n"
                        "SP1A;02.05.2020;10:00;CW;7.0;SP;599;\xC3\x85ke;;;;;;Y\r\n"
                        "SP1A;02.05.2020;10:00;CW;7.0;SP;599;\xC5\x81ukasz;;;;;;Y\r\n"));
}

// ohne lists options to leave out of a complete, valid QSO and mit lists arguments to add at the
// end, so each row differs from an accepted add in one field.
void TestCorvinaCli::addRefused_data() {
    QTest::addColumn<QStringList>("ohne");
    QTest::addColumn<QStringList>("mit");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("no call") << QStringList{u"--call"_qs} << QStringList{}
                             << u"Kein Rufzeichen eingegeben."_qs;
    QTest::newRow("call of nothing but signs")
        << QStringList{u"--call"_qs} << QStringList{u"--call"_qs, u"?!"_qs}
        << u"Kein Rufzeichen eingegeben."_qs;
    QTest::newRow("no mode") << QStringList{u"--mode"_qs} << QStringList{} << u"Kein Mode eingegeben."_qs;
    QTest::newRow("no frequency") << QStringList{u"--freq"_qs} << QStringList{}
                                  << u"Keine Frequenz (MHz) eingegeben."_qs;
    QTest::newRow("frequency without separator")
        << QStringList{u"--freq"_qs} << QStringList{u"--freq"_qs, u"14074"_qs}
        << u"Die Frequenz (MHz) muß mit Komma oder Punkt eingegeben werden."_qs;
    QTest::newRow("no date") << QStringList{u"--date"_qs} << QStringList{} << u"Kein Datum eingegeben."_qs;
    QTest::newRow("no time") << QStringList{u"--utc"_qs} << QStringList{} << u"Keine Uhrzeit eingegeben."_qs;
    QTest::newRow("after the period")
        << QStringList{u"--date"_qs} << QStringList{u"--date"_qs, u"09.07.2020"_qs}
        << u"Datum außerhalb Award-Datumsbereich (08.04.2020-08.07.2020)."_qs;
}

void TestCorvinaCli::addRefused() {
    QFETCH(QStringList, ohne);
    QFETCH(QStringList, mit);
    QFETCH(QString, meldung);
    const QByteArray original = "DL1AA;01.05.2020;10:00;CW;7.010;DL;;;;;;;;Y\r\n";
    test::writeAll(daten(u"logbuch.csv"_qs), original);
    // Builds the full add command from felder, skipping each option named in ohne. For "frequency
    // without separator", --freq 7.010 is skipped and mit then adds --freq 14074.
    QStringList argumente{u"add"_qs};
    const QList<std::pair<QString, QString>> felder{{u"--call"_qs, u"DL2BB"_qs},
                                                    {u"--date"_qs, u"02.05.2020"_qs},
                                                    {u"--utc"_qs, u"10:00"_qs},
                                                    {u"--freq"_qs, u"7.010"_qs},
                                                    {u"--mode"_qs, u"CW"_qs}};
    for (const auto& [option, wert] : felder) {
        if (!ohne.contains(option)) {
            argumente << option << wert;
        }
    }
    const Lauf lauf = starte(argumente + mit);
    // A refused QSO is a runtime failure (1), not a usage error (2).
    QCOMPARE(lauf.code, 1);
    // stderr holds exactly the program name and the message, nothing more.
    QCOMPARE(lauf.err, u"corvina-cli: "_qs + meldung + u'\n');
    // A refused add must leave the logbook and the result file untouched; without any change the
    // result file is not created.
    QCOMPARE(test::readAll(daten(u"logbuch.csv"_qs)), original);
    QVERIFY(!QFile::exists(daten(u"stayhomeaward.txt"_qs)));
}

// The logbook the list options are tried on: two calls differing only in
// letter case, dates and frequencies whose text order is not their order,
// a remark with a quote (the field reader drops the one at its end), and a
// line in the quoted dialect with a semicolon inside a field.
const QByteArray kListenLogbuch =
    "DL1ABC;15.05.2020;12:00;SSB;14,200;DL;59;Hans;Berlin;;;erstes QSO;DL9XYZ;Y\r\n"
    "oh2xyz;02.06.2020;13:00;CW;7.010;OH;599;J\xfcrgen;Espoo;;;;DL9XYZ;Y\r\n"
    "G4ABC;01.04.2019;09:30;FT8;144.174;G;;;;;;sagt \"hallo\";DL9XYZ;Y\r\n"
    "\"OH2XYZ\";\"20.04.2020\";\"08:00\";\"RTTY\";\"14.080\";\"OH\";\"\";\"\";\"a;b\";\"\";\"\";\"\";\"\";"
    "\"E\"\r\n";

void TestCorvinaCli::listFiltersAndSorts_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QStringList>("erwartet");
    // CSV output starts with the names of all fourteen columns in file order, before any filtering
    // or sorting.
    const QString kopf = u"Call;Datum;UTC;Mode;Freq;DXCC;RSTr;Name;QTH;Loc;DOK;Bemerkung;MeinCall;QSL"_qs;
    const QString dl1abc = u"DL1ABC;15.05.2020;12:00;SSB;14,200;DL;59;Hans;Berlin;;;erstes QSO;DL9XYZ;Y"_qs;
    const QString oh2xyz = u"oh2xyz;02.06.2020;13:00;CW;7.010;OH;599;J\u00fcrgen;Espoo;;;;DL9XYZ;Y"_qs;
    // On output a field containing a quote is wrapped in quotes with the inner quote doubled; the
    // quote dropped by the reader, as the comment above kListenLogbuch says, is gone.
    const QString g4abc = u"G4ABC;01.04.2019;09:30;FT8;144.174;G;;;;;;\"sagt \"\"hallo\";DL9XYZ;Y"_qs;
    // The quoted line comes back unquoted, except the field with a semicolon, which must stay
    // quoted to remain one field.
    const QString oh2Zitat = u"OH2XYZ;20.04.2020;08:00;RTTY;14.080;OH;;;\"a;b\";;;;;E"_qs;
    // Appends --format csv to a list command, so the rows can be compared field by field.
    const auto csv = [](QStringList a) { return a << u"--format"_qs << u"csv"_qs; };

    QTest::newRow("every column, file order")
        << csv({u"list"_qs}) << QStringList{kopf, dl1abc, oh2xyz, g4abc, oh2Zitat};
    // The search ignores letter case even outside ASCII: upper-case JÜRG finds the name Jürgen.
    QTest::newRow("search, any case, in name")
        << csv({u"list"_qs, u"--search"_qs, u"J\u00dcRG"_qs}) << QStringList{kopf, oh2xyz};
    QTest::newRow("search in call and remark")
        << csv({u"list"_qs, u"--search"_qs, u"abc"_qs}) << QStringList{kopf, dl1abc, g4abc};
    // 20m matches 14,200 and 14.080 alike, so both decimal separators are read when bands are
    // derived.
    QTest::newRow("band") << csv({u"list"_qs, u"--band"_qs, u"20m"_qs})
                          << QStringList{kopf, dl1abc, oh2Zitat};
    QTest::newRow("mode class") << csv({u"list"_qs, u"--mode-class"_qs, u"#"_qs})
                                << QStringList{kopf, g4abc, oh2Zitat};
    QTest::newRow("sort by call keeps equal calls in file order")
        << csv({u"list"_qs, u"--sort"_qs, u"call"_qs}) << QStringList{kopf, dl1abc, g4abc, oh2xyz, oh2Zitat};
    // Dates sort as dates: 2019 first, then April, May and June 2020, not in the text order of the
    // day digits.
    QTest::newRow("sort by date") << csv({u"list"_qs, u"--sort"_qs, u"Datum"_qs})
                                  << QStringList{kopf, g4abc, oh2Zitat, dl1abc, oh2xyz};
    // Frequencies sort as numbers, 7.010 before 14.080, applied to the rows the search kept.
    QTest::newRow("sort by frequency, filtered")
        << csv({u"list"_qs, u"--sort"_qs, u"freq"_qs, u"--search"_qs, u"oh"_qs})
        << QStringList{kopf, oh2xyz, oh2Zitat};
    // The text form has title, note, column header and rows; sorted by frequency the order is
    // 7.010, 14.080, 14,200, 144.174 although the text "7" would sort after "1".
    QTest::newRow("text, sorted")
        << QStringList{u"list"_qs, u"--sort"_qs, u"Freq"_qs}
        << QStringList{
               u"QSO-Liste  (4 QSO)"_qs,
               u"Werden mit dem Programm mehrere Awards ausgewertet, dann enth\u00e4lt diese Liste alle "
               u"QSOs aller Awards."_qs,
               u"Call           Datum      UTC   Freq       Mode     DXCC"_qs,
               u"oh2xyz         02.06.2020 13:00 7.010      CW       OH"_qs,
               u"OH2XYZ         20.04.2020 08:00 14.080     RTTY     OH"_qs,
               u"DL1ABC         15.05.2020 12:00 14,200     SSB      DL"_qs,
               u"G4ABC          01.04.2019 09:30 144.174    FT8      G"_qs};
}

void TestCorvinaCli::listFiltersAndSorts() {
    QFETCH(QStringList, argumente);
    QFETCH(QStringList, erwartet);
    test::writeAll(daten(u"logbuch.csv"_qs), kListenLogbuch);
    const Lauf lauf = starte(argumente);
    QCOMPARE(lauf.code, 0);
    // Empty lines are skipped before the exact comparison, so blank separator lines in the output
    // do not matter here.
    QCOMPARE(lauf.out.split(u'\n', Qt::SkipEmptyParts), erwartet);
}

// Both passes use the same filter, once in file order and once sorted by UTC, so the counts must
// not depend on sorting.
void TestCorvinaCli::listTextCountsWhatTheFilterShows() {
    test::writeAll(daten(u"logbuch.csv"_qs), kListenLogbuch);
    for (const bool sortiert : {false, true}) {
        QStringList argumente{u"list"_qs, u"--search"_qs, u"xyz"_qs};
        if (sortiert) {
            argumente << u"--sort"_qs << u"utc"_qs;
        }
        const Lauf lauf = starte(argumente);
        QCOMPARE(lauf.code, 0);
        const QStringList zeilen = lauf.out.split(u'\n', Qt::SkipEmptyParts);
        // The title keeps the size of the whole logbook, 4, even when the filter shows fewer rows.
        QCOMPARE(zeilen.first(), u"QSO-Liste  (4 QSO)");
        // Title, note, column header, the 2 matching rows and the closing count line make 6
        // non-empty lines.
        QCOMPARE(zeilen.size(), 6);
        QCOMPARE(zeilen.last(), u"2 von 4 QSO");
        // In file order OH2XYZ is the second match (index 4); sorted by UTC its 08:00 comes before
        // 13:00 (index 3).
        QVERIFY(zeilen.at(sortiert ? 3 : 4).startsWith(u"OH2XYZ "));
    }
}

void TestCorvinaCli::listTextShowsEveryCharacter() {
    // Windows-1252 bytes outside ASCII in the columns, a column of exactly its
    // width, one too long and control characters (ESC, TAB, C1 as 0x81).
    test::writeAll(daten(u"logbuch.csv"_qs),
                   "SM\xC5\x42\x43;01.05.2020;12:00;CW;7,010;SM;599\r\n"
                   "DL1ABC\x1B[2J;01.05.2020;12:00;SS\tB;14,200;D\x81L\r\n"
                   "ABCDEFGHIJKLMNOP;01.05.2020;12:00:00;PSK31-LONG;1234567890;\xD6 \r\n"
                   ";;;;;\r\n");
    // Each row is cut to its column width: the 16-character call is cut to 14 characters, 12:00:00
    // shows as 12:00, PSK31-LONG is cut to 8 characters, and a 10-digit frequency fills its column
    // exactly. ESC, TAB and the C1 byte each show as ?.
    const QStringList erwartet{
        u"QSO-Liste  (4 QSO)"_qs,
        u"Werden mit dem Programm mehrere Awards ausgewertet, dann enth\u00e4lt diese Liste alle QSOs aller "
        u"Awards."_qs,
        u""_qs,
        u"Call           Datum      UTC   Freq       Mode     DXCC"_qs,
        u"SM\u00c5BC          01.05.2020 12:00 7,010      CW       SM"_qs,
        u"DL1ABC?[2J     01.05.2020 12:00 14,200     SS?B     D?L"_qs,
        u"ABCDEFGHIJKLMN 01.05.2020 12:00 1234567890 PSK31-LO \u00d6"_qs,
        u""_qs,
    };
    const Lauf lauf = starte({u"list"_qs});
    QCOMPARE(lauf.code, 0);
    // No empty parts are skipped here, so the blank lines in erwarteter belong to the format; only
    // the first lines up to erwarteter's length are compared.
    QCOMPARE(lauf.out.split(u'\n').mid(0, erwartet.size()), erwartet);
}

void TestCorvinaCli::importShowsProgressOnATerminal() {
    // "script" runs the program on a terminal of its own.
    const QString script = QStandardPaths::findExecutable(u"script"_qs);
    if (script.isEmpty()) {
        QSKIP("no script program to give corvina-cli a terminal");
    }
    const QString adif =
        test::testDataPath(u"adif/urbancamo-adif-processor__2020-05-13-Queen-Adelaides-Hill.adi"_qs);
    // Wraps each path in single quotes for the shell command that script runs.
    const auto zitiert = [](const QString& text) -> QString { return u'\'' + text + u'\''; };
    const QString befehl = zitiert(QStringLiteral(CORVINA_CLI)) + u" --data-dir "_qs +
                           zitiert(daten_->path()) + u" import "_qs + zitiert(adif);
    // -q suppresses script's own messages, -e passes on the child's exit code, -c gives the
    // command, and /dev/null throws away the typescript, so lauf.out holds what appeared on the
    // terminal.
    const Lauf lauf = test::runProgram(script, {u"-qec"_qs, befehl, u"/dev/null"_qs});
    QCOMPARE(lauf.code, 0);
    const QString& terminal = lauf.out;
    // The carriage return before the progress text shows that the line is redrawn in place; the
    // import has to reach 100 % and still print its closing line.
    QVERIFY2(terminal.contains(u"\rGelesen: "_qs) && terminal.contains(u" Datensätze (100 %)"_qs),
             qPrintable(terminal));
    QVERIFY2(terminal.contains(u"Import beendet"_qs), qPrintable(terminal));
}

void TestCorvinaCli::namesThatAreNoUtf8_data() {
    // Names made of raw bytes, as a system with a Latin-1 locale writes them.
    // `ordner` and `datei` are created (when not empty), `datenOrdner` is
    // the data directory given (empty: the usual one).
    QTest::addColumn<QByteArray>("ordner");
    // importiert is the path handed to import, relative to the temporary root; code is the
    // expected exit status, and meldung must appear in stdout on success and in stderr otherwise.
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QByteArray>("importiert");
    QTest::addColumn<QByteArray>("datenOrdner");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("file") << QByteArray() << QByteArray("imp\xE4rt.adi") << QByteArray("imp\xE4rt.adi")
                          << QByteArray() << 0 << u"Import beendet"_qs;
    QTest::newRow("folder") << QByteArray("M\xFCller") << QByteArray("M\xFCller/log.adi")
                            << QByteArray("M\xFCller/log.adi") << QByteArray() << 0 << u"Import beendet"_qs;
    QTest::newRow("missing file") << QByteArray() << QByteArray() << QByteArray("fehlt\xE4.adi")
                                  << QByteArray() << 1 << u"fehlt\\xE4.adi wurde nicht gefunden"_qs;
    QTest::newRow("data directory") << QByteArray("Daten\xE4") << QByteArray() << QByteArray("x.adi")
                                    << QByteArray("Daten\xE4") << 1
                                    << u"Daten\\xE4/ kann nicht benutzt werden: sein Name enthält Bytes, "
                                       u"die kein UTF-8 sind."_qs;
    QTest::newRow("missing data directory") << QByteArray() << QByteArray() << QByteArray("x.adi")
                                            << QByteArray("Weg\xE4") << 1 << u"Weg\\xE4/ existiert nicht."_qs;
}

void TestCorvinaCli::namesThatAreNoUtf8() {
    QFETCH(QByteArray, ordner);
    QFETCH(QByteArray, datei);
    QFETCH(QByteArray, importiert);
    QFETCH(QByteArray, datenOrdner);
    QFETCH(int, code);
    QFETCH(QString, meldung);
    // Raw bytes of the temporary root plus a slash; every name below is joined to it as bytes,
    // bypassing Qt's file name encoding.
    const QByteArray wurzel = daten_->path().toUtf8() + '/';
    // Qt cannot name them, so the temporary folder could not remove them.
    const auto aufraeumen = qScopeGuard([&] {
        ::unlink(QByteArray(wurzel + datei).constData());
        ::rmdir(QByteArray(wurzel + ordner).constData());
    });
    if (!ordner.isEmpty()) {
        // mkdir through the system call keeps the folder name as raw bytes.
        QCOMPARE(::mkdir(QByteArray(wurzel + ordner).constData(), 0755), 0);
    }
    if (!datei.isEmpty()) {
        const QByteArray adif = test::readAll(
            test::testDataPath(u"adif/urbancamo-adif-processor__2020-05-13-Queen-Adelaides-Hill.adi"_qs));
        // O_EXCL makes the open fail if the name already exists, so each row starts from a file it
        // created itself.
        const int fd = ::open(QByteArray(wurzel + datei).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        // The full content of the test ADIF file must be written in one call.
        QCOMPARE(::write(fd, adif.constData(), static_cast<size_t>(adif.size())), ssize_t(adif.size()));
        ::close(fd);
    }
    // QProcess would pass the names through Qt's conversion; the shell's
    // printf makes the bytes from octal escapes.
    const auto alsPrintf = [](const QByteArray& bytes) -> QString {
        QString text;
        for (const char b : bytes) {
            const auto u = static_cast<unsigned char>(b);
            // Letters and digits pass as they are; every other byte becomes a three-digit octal
            // escape, so '/' (0x2F, 47) becomes \057 and '.' (46) becomes \056.
            if (std::isalnum(u)) {
                text += QChar(char16_t(u));
            } else {
                text += u'\\';
                text += QString::number(u, 8).rightJustified(3, u'0');
            }
        }
        // The printf runs inside double-quoted command substitution, so the bytes it produces
        // reach the program as one argument.
        return u"\"$(printf '"_qs + text + u"')\""_qs;
    };
    const QByteArray datenPfad = wurzel + datenOrdner;
    // With sh -c the first argument after the script becomes $0, so exec "$0" starts the CLI path
    // passed on the next line.
    const QString skript = u"exec \"$0\" --data-dir "_qs + alsPrintf(datenPfad) + u" import "_qs +
                           alsPrintf(wurzel + importiert);
    const Lauf lauf = test::runProgram(u"/bin/sh"_qs, {u"-c"_qs, skript, QStringLiteral(CORVINA_CLI)});
    QCOMPARE(lauf.code, code);
    QVERIFY2((code == 0 ? lauf.out : lauf.err).contains(meldung), qPrintable(lauf.out + lauf.err));
    // The logbook exists exactly when the import succeeded; every failing row must leave no
    // logbook behind.
    QCOMPARE(QFile::exists(daten(u"logbuch.csv"_qs)), code == 0);
}

// Creates a QCoreApplication main without a GUI, which runs every private slot as a test.
QTEST_GUILESS_MAIN(TestCorvinaCli)
#include "test_corvinacli.moc"

// An award defined in the folder "awards": listed, chosen by its short name
// for every command, its own period in the entry check, and its QSOs taken
// by the import although they matter for no built-in award.
void TestCorvinaCli::userDefinedAward() {
    // A definition is a JSON file in this subfolder of the data folder; the name lt26 is the short
    // name the commands use.
    QVERIFY(QDir(daten_->path()).mkdir(u"awards"_qs));
    test::writeAll(daten(u"awards/lt26.json"_qs), R"({
  "name": "Leuchttürme 2026",
  "shortName": "lt26",
  "period": { "first": "2026-05-01", "last": "2026-05-31" },
  "stations": { "calls": ["DL0LT", "OZ0LT"] },
  "results": { "text": "lt26.txt" }
})");
    // shortName is a number on the file's second line, so this definition has to be rejected with
    // a message naming that line.
    test::writeAll(daten(u"awards/kaputt.json"_qs), "{ \"name\": \"x\",\n  \"shortName\": 5 }");

    const Lauf liste = starte({u"awards"_qs});
    // The list still goes to stdout, with built-in awards first and the valid user award after
    // them; the broken one is reported only on stderr.
    QCOMPARE(liste.code, 3); // one definition is broken
    QCOMPARE(liste.out, u"home       Stay @ Home                    08.04.2020-08.07.2020 (eingebaut)\n"
                        u"safe       Stay @ Safe                    19.04.2020-19.07.2020 (eingebaut)\n"
                        u"lt26       Leuchttürme 2026               01.05.2026-31.05.2026\n"_qs);
    QVERIFY2(
        liste.err.contains(u"Award-Definition awards/kaputt.json, Zeile 2: \"shortName\" muss ein Text sein"),
        qPrintable(liste.err));

    // The entry check uses the user award's period, so 30.04.2026, one day before it, is refused
    // with the dates of that period.
    const Lauf frueh = starte({u"add"_qs, u"--award"_qs, u"lt26"_qs, u"--call"_qs, u"DL0LT"_qs, u"--date"_qs,
                               u"30.04.2026"_qs, u"--utc"_qs, u"10:00"_qs, u"--freq"_qs, u"7,010"_qs,
                               u"--mode"_qs, u"CW"_qs});
    QCOMPARE(frueh.code, 1);
    QVERIFY2(frueh.err.contains(u"Datum außerhalb Award-Datumsbereich (01.05.2026-31.05.2026)."),
             qPrintable(frueh.err));
    // LT26 in upper case still selects the award named lt26.
    const Lauf add = starte({u"add"_qs, u"--award"_qs, u"LT26"_qs, u"--call"_qs, u"DL0LT"_qs, u"--date"_qs,
                             u"02.05.2026"_qs, u"--utc"_qs, u"10:00"_qs, u"--freq"_qs, u"7,010"_qs,
                             u"--mode"_qs, u"CW"_qs});
    QCOMPARE(add.code, 0);
    // The user award has only listed stations, so the summary reports a call count and no DXCC
    // part.
    QVERIFY2(add.out.endsWith(u"Award-Zusammenfassung: 1 Calls\n"), qPrintable(add.out));
    QVERIFY(QFile::exists(daten(u"lt26.txt"_qs)));
    // The add writes only the result file of the chosen award.
    QVERIFY(!QFile::exists(daten(u"stayhomeaward.txt"_qs)));

    // A QSO of 2026 matters only for the user's award; the import takes it once.
    const QString adi = QDir(desktop_->path()).filePath(u"lt.adi"_qs);
    // OZ0LT and DL0LT are in the definition's station list, DL9XX is not; all three dates lie in
    // the period.
    test::writeAll(
        adi, "<EOH>\n<CALL:5>OZ0LT <QSO_DATE:8>20260503 <TIME_ON:4>1200 <MODE:2>CW <FREQ:5>7.010 <EOR>\n"
             "<CALL:5>DL0LT <QSO_DATE:8>20260504 <TIME_ON:4>1200 <MODE:2>CW <FREQ:5>7.010 <EOR>\n"
             "<CALL:5>DL9XX <QSO_DATE:8>20260503 <TIME_ON:4>1200 <MODE:2>CW <FREQ:5>7.010 <EOR>\n");
    const Lauf import = starte({u"import"_qs, u"--award"_qs, u"lt26"_qs, adi});
    QCOMPARE(import.code, 0);
    // The add left 1 entry, and the import adds only OZ0LT: DL0LT was already worked and DL9XX
    // counts for no award, so the logbook holds 2.
    QVERIFY2(import.out.contains(u"Das Logbuch enthält 2 Einträge."), qPrintable(import.out));
    // The note names the user's award as the screen's does.
    QVERIFY2(import.out.contains(u"Award-Zusammenfassung Leuchttürme 2026: 2 Calls\n  1 neues Call\n"),
             qPrintable(import.out));
    // The 2 records not taken are the repeated DL0LT and DL9XX, and the reason names both awards
    // that were checked.
    QVERIFY2(
        import.out.contains(u"  2 nichts Neues für Stay@Home und Leuchttürme 2026, keine Sonderstation\n"),
        qPrintable(import.out));

    const Lauf fortschritt = starte({u"progress"_qs, u"--award"_qs, u"lt26"_qs, u"--format"_qs, u"csv"_qs});
    QCOMPARE(fortschritt.code, 0);
    // Each station is listed once with its first QSO, so DL0LT shows the added 02.05.2026 rather
    // than the imported 04.05.2026; the band comes from 7,010.
    QCOMPARE(fortschritt.out, u"kind;key;status;call;date;band;classes\n"
                              u"STATION;DL0LT;gearbeitet;DL0LT;02.05.2026;40m;\n"
                              u"STATION;OZ0LT;gearbeitet;OZ0LT;03.05.2026;40m;\n"_qs);

    const Lauf export_ =
        starte({u"export"_qs, u"--award-file"_qs, u"--award"_qs, u"lt26"_qs, u"--to"_qs, desktop_->path()});
    QCOMPARE(export_.code, 0);
    // The exported award file is a byte-for-byte copy of the result file named in the definition.
    QCOMPARE(test::readAll(QDir(desktop_->path()).filePath(u"CORVINA.TXT"_qs)),
             test::readAll(daten(u"lt26.txt"_qs)));
}
