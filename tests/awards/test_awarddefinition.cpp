// SPDX-License-Identifier: GPL-3.0-or-later
#include "awarddefinition.h"
#include "awarddefinitionleser.h"
#include "testsupport.h"
#include "todates.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

namespace {

// A complete definition; the broken cases below change one thing of it.
const QByteArray kGuteDefinition = R"({
  "name": "Leuchttürme 2026",
  "shortName": "lt26",
  "period": { "first": "2026-05-01", "last": "2026-05-31" },
  "dxcc": { "goal": 10 },
  "stations": { "calls": ["DL0LT", "OZ0LT"], "containing": "LH", "goal": 3, "perBandAndMode": true },
  "confirmed": true,
  "modes": { "classes": ["CW", "ssb"], "names": ["FT8"] },
  "results": { "text": "lt26.txt", "adif": "lt26.adi" }
})";

// Every occurrence of `was` in a copy of the good definition is replaced, not only the first. If
// `was` does not occur at all, the good definition comes back unchanged, so each pattern used
// below must appear in kGuteDefinition.
QByteArray ersetzt(const QByteArray& was, const QByteArray& durch) {
    QByteArray json = kGuteDefinition;
    json.replace(was, durch);
    return json;
}

} // namespace

// QTest runs each private slot as a test function; a slot ending in _data supplies the rows that
// its namesake fetches with QFETCH.
class TestAwardDefinition : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Reads the complete definition and checks that each JSON key lands in its field: shortName in
    // kurzname, period.first and period.last in von and bis, dxcc.goal in dxccZiel,
    // stations.containing in stationsWort, results.text and results.adif in textDatei and
    // adifDatei. The reader's message goes to QVERIFY2, so a refusal prints its reason.
    void readsEveryFieldOfAGoodDefinition() {
        QString meldung;
        const std::optional<AwardDefinition> d =
            LeseAwardDefinition(kGuteDefinition, u"lt26.json"_qs, meldung);
        QVERIFY2(d, qPrintable(meldung));
        QCOMPARE(d->name, u"Leuchttürme 2026"_qs);
        QCOMPARE(d->kurzname, u"lt26"_qs);
        QCOMPARE(d->von, ToDates::DMYtoDate(1, 5, 2026));
        QCOMPARE(d->bis, ToDates::DMYtoDate(31, 5, 2026));
        QVERIFY(d->dxcc);
        QCOMPARE(d->dxccZiel, 10);
        QCOMPARE(d->stationen, (QStringList{u"DL0LT"_qs, u"OZ0LT"_qs}));
        QCOMPARE(d->stationsWort, u"LH"_qs);
        QCOMPARE(d->stationenZiel, 3);
        QVERIFY(d->jeBandUndMode);
        QVERIFY(d->bestaetigt);
        // The classes ["CW", "ssb"] come out as the letters "ab", one letter per class.
        QCOMPARE(d->modeKlassen, u"ab"_qs); // class names ignore letter case
        QCOMPARE(d->modeNamen, QStringList{u"FT8"_qs});
        QCOMPARE(d->textDatei, u"lt26.txt"_qs);
        QCOMPARE(d->adifDatei, u"lt26.adi"_qs);
        // The good definition has no "rule" key, so the rule stays Keine.
        QCOMPARE(d->regel, AwardDefinition::Regel::Keine);
        // The period counts both ends: 31.05.2026, its last day, is inside, while 01.06.2026 and
        // an invalid date are not.
        QVERIFY(d->imZeitraum(ToDates::DMYtoDate(31, 5, 2026)));
        QVERIFY(!d->imZeitraum(ToDates::DMYtoDate(1, 6, 2026)));
        QVERIFY(!d->imZeitraum(ToDates::BadDate));
        // A user's award checks new QSOs against its own period.
        QCOMPARE(d->eingabeVon(), d->von);
    }

    // A UTF-8 byte order mark in front of the JSON does not count as text before the object.
    void aByteOrderMarkIsAccepted() {
        QString meldung;
        QVERIFY(LeseAwardDefinition("\xEF\xBB\xBF" + kGuteDefinition, u"x.json"_qs, meldung));
    }

    void brokenDefinitionsAreRefusedWithFileLineAndReason_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("meldung");
        const QString vorne = u"Award-Definition awards/x.json, Zeile "_qs;
        QTest::newRow("missing comma")
            << ersetzt("\"lt26\",", "\"lt26\"")
            << vorne +
                   u"4: ein Objekt ist nicht mit \"}\" abgeschlossen, oder zwischen zwei Einträgen fehlt \",\""_qs;
        QTest::newRow("open string") << QByteArray("{\n \"name\": \"abc\n}")
                                     << vorne + u"3: ein Text ist nicht mit \" abgeschlossen"_qs;
        QTest::newRow("not an object")
            << QByteArray("[1, 2]") << vorne + u"1: die Datei enthält kein JSON-Objekt"_qs;
        // A single byte that is not valid UTF-8 is refused before any JSON is parsed.
        QTest::newRow("no UTF-8") << QByteArray("{\"name\": \"M\xFCller\"}")
                                  << vorne + u"1: die Datei ist nicht in UTF-8 geschrieben"_qs;
        // The allowed list includes "rule", a key that the good definition does not use.
        QTest::newRow("unknown key")
            << ersetzt("\"confirmed\"", "\"confirmd\"")
            << vorne + u"7: unbekannter Schlüssel \"confirmd\" (erlaubt: name, shortName, "
                       u"period, dxcc, stations, confirmed, modes, results, rule)"_qs;
        // A wrong key inside an object is named with its path, "dxcc.ziel", and only that object's
        // allowed keys are listed.
        QTest::newRow("unknown nested key")
            << ersetzt("\"goal\": 10", "\"ziel\": 10")
            << vorne + u"5: unbekannter Schlüssel \"dxcc.ziel\" (erlaubt: goal)"_qs;
        QTest::newRow("missing name")
            << ersetzt("\"name\"", "\"title\"")
            << vorne + u"2: unbekannter Schlüssel \"title\" (erlaubt: name, shortName, "
                       u"period, dxcc, stations, confirmed, modes, results, rule)"_qs;
        QTest::newRow("missing period")
            << ersetzt(R"("period": { "first": "2026-05-01", "last": "2026-05-31" },)", "")
            << vorne + u"1: der Schlüssel \"period\" fehlt"_qs;
        QTest::newRow("short name with blank")
            << ersetzt("\"lt26\"", "\"lt 26\"")
            << vorne +
                   u"3: \"shortName\" darf nur Buchstaben a-z, Ziffern, \"-\" und \"_\" enthalten (höchstens 32)"_qs;
        // Dates must be written as year-month-day; a day-first date is quoted back as written.
        QTest::newRow("day first date")
            << ersetzt("\"2026-05-01\"", "\"01.05.2026\"")
            << vorne + u"4: \"period.first\" ist kein Datum der Form JJJJ-MM-TT: 01.05.2026"_qs;
        // The form alone is not enough: 30 February fails as a calendar day.
        QTest::newRow("no such day")
            << ersetzt("\"2026-05-31\"", "\"2026-02-30\"")
            << vorne + u"4: \"period.last\" ist kein Datum der Form JJJJ-MM-TT: 2026-02-30"_qs;
        QTest::newRow("period backwards") << ersetzt("\"2026-05-31\"", "\"2026-04-30\"")
                                          << vorne + u"4: \"period.last\" liegt vor \"period.first\""_qs;
        // A quoted number is refused just like one out of range; goals must be JSON integers from
        // 0 to 1000000.
        QTest::newRow("goal as text")
            << ersetzt("\"goal\": 10", "\"goal\": \"10\"")
            << vorne + u"5: \"dxcc.goal\" muss eine ganze Zahl von 0 bis 1000000 sein"_qs;
        QTest::newRow("negative goal")
            << ersetzt("\"goal\": 3", "\"goal\": -3")
            << vorne + u"6: \"stations.goal\" muss eine ganze Zahl von 0 bis 1000000 sein"_qs;
        // Call entries are counted from 1: replacing OZ0LT makes the second entry of
        // stations.calls a number.
        QTest::newRow("call not a text")
            << ersetzt("\"OZ0LT\"", "42")
            << vorne + u"6: Eintrag 2 von \"stations.calls\" ist kein Text oder leer"_qs;
        // What remains is stations with only a goal and perBandAndMode, which is refused because
        // the stations cannot be recognised.
        QTest::newRow("stations without calls")
            << ersetzt(R"("calls": ["DL0LT", "OZ0LT"], "containing": "LH", )", "")
            << vorne + u"6: \"stations\" braucht \"calls\" oder \"containing\""_qs;
        QTest::newRow("nothing counts")
            << ersetzt(R"("dxcc": { "goal": 10 },)", "")
                   .replace(
                       R"("stations": { "calls": ["DL0LT", "OZ0LT"], "containing": "LH", "goal": 3, "perBandAndMode": true },)",
                       "")
            << vorne + u"1: es fehlt, was zählt: \"dxcc\", \"stations\" oder beides"_qs;
        // confirmed accepts only a JSON boolean; a text such as "ja" is refused.
        QTest::newRow("confirmed as text") << ersetzt("\"confirmed\": true", "\"confirmed\": \"ja\"")
                                           << vorne + u"7: \"confirmed\" muss true oder false sein"_qs;
        // FT8 is valid under modes.names but not as a class; the message lists the known class
        // names in their order.
        QTest::newRow("unknown mode class") << ersetzt("\"ssb\"", "\"FT8\"")
                                            << vorne + u"8: unbekannte Mode-Klasse \"FT8\" (bekannt: CW, "
                                                       u"SSB, AM, FM, RTTY, AMTOR, PACTOR, FAX, ATV, "
                                                       u"SSTV, sonstige, PSK, PKT)"_qs;
        // Result files must be a bare name in the data folder; ".." fails here, and "C:" in the
        // next row fails on the ":".
        QTest::newRow("result in a folder")
            << ersetzt("\"lt26.txt\"", "\"../lt26.txt\"")
            << vorne + u"9: \"results.text\": nur ein Dateiname im Datenverzeichnis "
                       u"ist erlaubt, ohne Ordner, \"/\", \"\\\", \":\" und \"..\": "
                       u"../lt26.txt"_qs;
        QTest::newRow("absolute result")
            << ersetzt("\"lt26.adi\"", "\"C:lt26.adi\"")
            << vorne + u"9: \"results.adif\": nur ein Dateiname im Datenverzeichnis ist "
                       u"erlaubt, ohne Ordner, \"/\", \"\\\", \":\" und \"..\": "
                       u"C:lt26.adi"_qs;
        // The text result must end in .txt, which also keeps it from being set to logbuch.csv.
        QTest::newRow("result overwrites the logbook")
            << ersetzt("\"lt26.txt\"", "\"logbuch.csv\"")
            << vorne + u"9: \"results.text\": die Textdatei muss auf .txt enden: logbuch.csv"_qs;
        // An upper-case ".TXT" gets past the suffix check, so that check ignores letter case; the
        // name then fails as one of the program's own files.
        QTest::newRow("result is the program's own file")
            << ersetzt("\"lt26.txt\"", "\"Eigdaten.TXT\"")
            << vorne + u"9: \"results.text\": die Datei gehört dem Programm selbst: Eigdaten.TXT"_qs;
        QTest::newRow("unknown rule") << ersetzt("\"confirmed\"", "\"rule\": \"dok-2021\", \"confirmed\"")
                                      << vorne + u"7: unbekannte Regel \"dok-2021\" (bekannt: stayhome-2020, "
                                                 u"staysafe-2020)"_qs;
    }

    // The rows use the path "awards/x.json", and it appears as given at the start of each expected
    // message.
    void brokenDefinitionsAreRefusedWithFileLineAndReason() {
        QFETCH(QByteArray, json);
        QFETCH(QString, meldung);
        QString erhalten;
        QVERIFY(!LeseAwardDefinition(json, u"awards/x.json"_qs, erhalten));
        QCOMPARE(erhalten, meldung);
    }

    // Files are loaded in name order, so a.json claims lt26 and its result files first. c.json
    // repeats the short name in other letters, d.json changes only the short name and so repeats
    // a.json's result files, and e.json takes a built-in rule. Only f.json, with its own name and
    // files, is added. notiz.txt produces neither an award nor a message, so only .json files are
    // read. The built-in awards home and safe come first in the list, and the messages follow the
    // order of the files.
    void theCatalogLoadsGoodFilesAndReportsTheOthers() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(u"awards"_qs));
        const auto datei = [&](const QString& name, const QByteArray& inhalt) {
            test::writeAll(dir.filePath(u"awards/"_qs + name), inhalt);
        };
        datei(u"a.json"_qs, kGuteDefinition);
        datei(u"b.json"_qs, "{ \"name\": ");
        // The same short name (in other letters) and the same result file as a.json.
        datei(u"c.json"_qs, ersetzt("\"lt26\"", "\"LT26\""));
        datei(u"d.json"_qs, ersetzt("\"lt26\"", "\"lt27\""));
        datei(u"e.json"_qs, ersetzt("\"confirmed\"", "\"rule\": \"stayhome-2020\", \"confirmed\"")
                                .replace("\"lt26\"", "\"lt28\""));
        datei(
            u"f.json"_qs,
            ersetzt("\"lt26\"", "\"lt29\"").replace("lt26.txt", "lt29.txt").replace("lt26.adi", "lt29.adi"));
        datei(u"notiz.txt"_qs, "kein JSON");

        const AwardKatalog katalog = AwardKatalog::lade(dir.path());
        QStringList kurz;
        for (const AwardDefinition& d : katalog.awards) {
            kurz.append(d.kurzname);
        }
        QCOMPARE(kurz, (QStringList{u"home"_qs, u"safe"_qs, u"lt26"_qs, u"lt29"_qs}));
        QCOMPARE(
            katalog.meldungen,
            (QStringList{
                u"Award-Definition awards/b.json, Zeile 1: ein Objekt ist nicht mit \"}\" abgeschlossen, oder zwischen zwei Einträgen fehlt \",\""_qs,
                u"Award-Definition awards/c.json: der Kurzname \"LT26\" ist schon vergeben"_qs,
                u"Award-Definition awards/d.json: die Ergebnisdatei schreibt schon ein anderer Award"_qs,
                u"Award-Definition awards/e.json: die Regel \"stayhome-2020\" gehört zu einem eingebauten "
                u"Award und ist schon geladen"_qs,
            }));
        // finde ignores letter case: "LT29" finds lt29, at index 3 after the two built-in awards.
        QCOMPARE(katalog.finde(u"LT29"), &katalog.awards.at(3));
        QCOMPARE(katalog.finde(u"xyz"), nullptr);
    }

    void theDocumentedDefinitionsAreWhatTheProgramLoads() {
        const QString doku = QString::fromUtf8(test::readAll(QStringLiteral(CORVINA_DOCS_DIR "/awards.md")));
        QList<AwardDefinition> gelesen;
        // Each pass finds the next opening fence. Adding 8, the length of "```json\n", skips past
        // it, and the block runs up to the next "```". The following search starts inside the
        // block just read, but the closing fence is a bare "```", so it cannot match again.
        for (qsizetype start = doku.indexOf(u"```json\n"); start >= 0;
             start = doku.indexOf(u"```json\n", start)) {
            start += 8;
            const qsizetype ende = doku.indexOf(u"```", start);
            QString meldung;
            const std::optional<AwardDefinition> d =
                LeseAwardDefinition(doku.mid(start, ende - start).toUtf8(), u"awards.md"_qs, meldung);
            QVERIFY2(d, qPrintable(meldung));
            gelesen.append(*d);
        }
        // The documentation holds exactly three definitions: the two built-in awards, then a later
        // one.
        QCOMPARE(gelesen.size(), 3);
        // The reader sorts a call list; the built-in one keeps the award's order.
        QList<AwardDefinition> eingebaut = AwardDefinition::eingebaute();
        std::sort(eingebaut[1].stationen.begin(), eingebaut[1].stationen.end());
        std::sort(gelesen[1].stationen.begin(), gelesen[1].stationen.end());
        // QList comparison uses AwardDefinition's equality, field by field, for the first two
        // blocks.
        QCOMPARE(gelesen.mid(0, 2), eingebaut);
        const AwardDefinition& spaeter = gelesen.at(2);
        QCOMPARE(spaeter.stationen.size(), 10);
        QCOMPARE(spaeter.von, ToDates::DMYtoDate(1, 8, 2026));
        QCOMPARE(spaeter.regel, AwardDefinition::Regel::Keine);
    }

    // The temporary folder has no awards subfolder, so nothing is read and no message is given.
    void withoutTheFolderOnlyTheBuiltInAwardsLoad() {
        QTemporaryDir dir;
        const AwardKatalog katalog = AwardKatalog::lade(dir.path());
        QCOMPARE(katalog.awards, AwardDefinition::eingebaute());
        QVERIFY(katalog.meldungen.isEmpty());
        // Both built-in awards keep the entry check of the Stay @ Home period.
        for (const AwardDefinition& d : katalog.awards) {
            // zeitraumText joins the two entry-check dates as day.month.year with a dash between
            // them.
            QCOMPARE(AwardDefinition::zeitraumText(d.eingabeVon(), d.eingabeBis()),
                     u"08.04.2020-08.07.2020"_qs);
        }
    }
};

QTEST_GUILESS_MAIN(TestAwardDefinition)
#include "test_awarddefinition.moc"
