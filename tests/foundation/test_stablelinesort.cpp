// SPDX-License-Identifier: GPL-3.0-or-later
#include "stablelinesort.h"
#include "textorder.h"
#include "windows1252.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

namespace {

// What sorting the whole list and merging the further lines gives: the
// result the streamed sort must equal.
QStringList erwartet(QStringList zeilen, const QStringList& weitere) {
    sortTextStable(zeilen);
    QStringList alle;
    std::merge(zeilen.cbegin(), zeilen.cend(), weitere.cbegin(), weitere.cend(), std::back_inserter(alle),
               [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
    return alle;
}

struct Lauf {
    QStringList ergebnis;
    // The lines the output took while the sort named them further ones.
    QStringList weitere;
    int laeufe = 0;
    bool gut = true;
};

// `alsBytes`: both passes take the lines as Windows-1252 bytes.
Lauf sortiere(const QString& vorlage, const QStringList& zeilen, const QStringList& weitere, qsizetype grenze,
              bool alsBytes = false) {
    Lauf lauf;
    StableLineSort sort(vorlage, grenze);
    // Every other line as a reader hands it over: in one buffer whose memory
    // the sort takes, filled again in whatever memory it then holds.
    QString puffer;
    const auto gefuellt = [&puffer](const QString& line) -> QString&& {
        puffer.resize(line.size());
        std::copy_n(line.constData(), line.size(), puffer.data());
        return std::move(puffer);
    };
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (alsBytes) {
            lauf.gut = lauf.gut && sort.ersteWindows1252(Windows1252::encode(zeilen[i]));
            continue;
        }
        lauf.gut = lauf.gut && (i % 2 == 0 ? sort.erste(zeilen[i]) : sort.erste(gefuellt(zeilen[i])));
    }
    lauf.laeufe = sort.laeufe();
    const auto ausgabe = [&](const QString& line) {
        lauf.ergebnis.append(line);
        if (sort.gibtWeitere()) {
            lauf.weitere.append(line);
        }
        return true;
    };
    if (alsBytes) {
        // The second pass over the bytes too: a line due at once is the
        // caller's to hand on, between the lines the sort gave before it.
        sort.beginneWindows1252(weitere, ausgabe);
        for (const QString& line : zeilen) {
            bool eigene = true;
            lauf.gut = lauf.gut && sort.zweiteWindows1252(Windows1252::encode(line), eigene);
            if (eigene) {
                lauf.ergebnis.append(line);
            }
        }
    } else {
        sort.beginne(weitere, ausgabe);
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            lauf.gut = lauf.gut && (i % 2 == 0 ? sort.zweite(zeilen[i]) : sort.zweite(gefuellt(zeilen[i])));
        }
    }
    lauf.gut = lauf.gut && sort.ende();
    return lauf;
}

// Lines that differ in letter case only, so that stability shows.
QStringList zufallsZeilen(int anzahl, quint32 seed) {
    QRandomGenerator zufall(seed);
    const QStringList calls{u"dl1abc"_qs, u"DL1ABC"_qs, u"Dl1Abc"_qs, u"ÄÖÜ"_qs, u"äöü"_qs, u"G4XYZ"_qs,
                            u"g4xyz"_qs,  u"K1AA"_qs,   u""_qs,       u"ß"_qs,   u"SS"_qs};
    QStringList zeilen;
    for (int i = 0; i < anzahl; ++i) {
        zeilen.append(calls.at(zufall.bounded(int(calls.size()))) + u';' +
                      QString::number(zufall.bounded(5)) + u';' + QString::number(i));
    }
    // The line number makes every line unique; without it, equal lines meet.
    for (int i = 0; i < anzahl; i += 3) {
        zeilen[i] = zeilen[i].section(u';', 0, 1);
    }
    return zeilen;
}

// Lines whose first sixteen characters often tie and differ after them, or
// differ only in letter case, hold a character beyond ASCII or one that
// sorts between the capital and the small letters, or end before or at the
// sixteenth character.
QStringList zufallsLangeZeilen(int anzahl, quint32 seed) {
    QRandomGenerator zufall(seed);
    const QStringList anfaenge{u"DL1ABC;01.05.20"_qs,
                               u"dl1abc;01.05.20"_qs,
                               u"DL1ABC;01.05.2"_qs,
                               u"\u00DF1ABC;01.05.20"_qs,
                               u"K1ABC;01.05.20"_qs,
                               u"k1abc;01.05.20"_qs,
                               u"D\u00C4L;01.05.20"_qs,
                               u"d\u00E4l;01.05.20"_qs,
                               u"DL_ABC;01.05.20"_qs,
                               u"DL[ABC;01.05.20"_qs,
                               u"DLZ"_qs,
                               u"dl\u0000a"_qs};
    const QStringList enden{u""_qs, u"2"_qs, u"20"_qs, u"20;12:00"_qs, u"20;12:0"_qs, u"21;X"_qs};
    QStringList zeilen;
    for (int i = 0; i < anzahl; ++i) {
        zeilen.append(anfaenge.at(zufall.bounded(int(anfaenge.size()))) +
                      enden.at(zufall.bounded(int(enden.size()))));
    }
    return zeilen;
}

} // namespace

class TestStableLineSort : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gleichWieGanzSortiert_data() {
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QStringList>("weitere");
        QTest::addColumn<qsizetype>("grenze");

        const QStringList weitere{u"A0NEU;1"_qs, u"dl1abc;3;neu"_qs, u"ZZ9ZZ"_qs};
        QStringList sortiert = zufallsZeilen(500, 1);
        sortTextStable(sortiert);
        QStringList fastSortiert = sortiert;
        fastSortiert.append(u"AAA;appended"_qs);
        fastSortiert.append(u"dl1abc;0;appended"_qs);
        fastSortiert.insert(100, u"zzz;moved"_qs);
        QStringList rueckwaerts = sortiert;
        std::reverse(rueckwaerts.begin(), rueckwaerts.end());

        QTest::newRow("empty") << QStringList() << weitere << qsizetype(1000);
        QTest::newRow("nothing to merge") << sortiert << QStringList() << qsizetype(1000);
        QTest::newRow("sorted") << sortiert << weitere << qsizetype(1000);
        QTest::newRow("partly sorted") << fastSortiert << weitere << qsizetype(1 << 20);
        QTest::newRow("reversed, in memory") << rueckwaerts << weitere << qsizetype(1 << 20);
        QTest::newRow("reversed, in runs") << rueckwaerts << weitere << qsizetype(200);
        QTest::newRow("random, in memory") << zufallsZeilen(2000, 7) << weitere << qsizetype(1 << 20);
        QTest::newRow("random, in runs") << zufallsZeilen(2000, 7) << weitere << qsizetype(300);
        QTest::newRow("long lines, in memory")
            << zufallsLangeZeilen(1500, 3) << weitere << qsizetype(1 << 20);
        QTest::newRow("long lines, in runs") << zufallsLangeZeilen(1500, 3) << weitere << qsizetype(2000);
        // Runs larger than what is read of them at a time, and a line larger
        // than that on its own: lines stand across the reads.
        QStringList grosseLaeufe = zufallsLangeZeilen(6000, 5);
        for (qsizetype i = 0; i < grosseLaeufe.size(); ++i) {
            grosseLaeufe[i] += QString(int(i % 300), u'x');
        }
        grosseLaeufe[4000] += QString(300000, u'y');
        QTest::newRow("large runs") << grosseLaeufe << weitere << qsizetype(1 << 19);
        QTest::newRow("equal ignoring case")
            << QStringList{u"b"_qs, u"B"_qs, u"a"_qs, u"b"_qs, u"A"_qs, u"B"_qs} << QStringList{u"c"_qs}
            << qsizetype(20);
    }

    void gleichWieGanzSortiert() {
        QFETCH(QStringList, zeilen);
        QFETCH(QStringList, weitere);
        QFETCH(qsizetype, grenze);
        // Both passes over text, and over the bytes of a Windows-1252 file.
        for (const bool alsBytes : {false, true}) {
            QTemporaryDir dir;
            const Lauf lauf = sortiere(dir.filePath(u"logbuch.csv"_qs), zeilen, weitere, grenze, alsBytes);
            QVERIFY(lauf.gut);
            QCOMPARE(lauf.ergebnis, erwartet(zeilen, weitere));
            // A line of the file that went through a run or the memory is none of them.
            QCOMPARE(lauf.weitere, weitere);
            if (grenze < 1000 && zeilen.size() > 100) {
                QVERIFY(lauf.laeufe > 1);
            }
            // The runs are gone with the sort.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        }
    }

    void andereZeilenImZweitenLauf() {
        QTemporaryDir dir;
        StableLineSort sort(dir.filePath(u"logbuch.csv"_qs));
        for (const QString& line : {u"a"_qs, u"c"_qs, u"b"_qs}) {
            QVERIFY(sort.erste(line));
        }
        QStringList aus;
        sort.beginne({}, [&](const QString& line) {
            aus.append(line);
            return true;
        });
        // The file lost its out-of-order line meanwhile: not written as if whole.
        QVERIFY(sort.zweite(u"a"_qs));
        QVERIFY(sort.zweite(u"c"_qs));
        QVERIFY(!sort.ende());
        QVERIFY(!sort.fehler().isEmpty());
    }

    void ausgabeHaeltAn() {
        QTemporaryDir dir;
        StableLineSort sort(dir.filePath(u"logbuch.csv"_qs));
        QVERIFY(sort.erste(u"a"_qs));
        sort.beginne({u"0"_qs}, [](const QString&) { return false; });
        QVERIFY(!sort.zweite(u"a"_qs));
    }
};

QTEST_GUILESS_MAIN(TestStableLineSort)
#include "test_stablelinesort.moc"
