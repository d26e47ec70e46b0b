// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifimport.h"
#include "awardauswertung.h"
#include "dxccprefixtabelle.h"
#include "importlogbuch.h"
#include "logbuch.h"
#include "logbuchstand.h"
#include "printadif.h"
#include "qsozeilenfelder.h"
#include "testsupport.h"
#include "textfile.h"
#include "textorder.h"
#include "tobaender.h"
#include "tomodi.h"
#include "windows1252.h"

#include <QBuffer>
#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

namespace {

// A record of a foreign ADIF file with the fields given.
QString satz(std::initializer_list<std::pair<const char*, const char*>> felder) {
    QString line;
    for (const auto& [name, wert] : felder) {
        const QString w = QString::fromUtf8(wert);
        line += u'<' + QString::fromLatin1(name) + u':' + QString::number(w.size()) + u'>' + w + u' ';
    }
    return line + u"<EOR>";
}

// Records that add lines (new entities, a STAYHOME call, a special station
// confirmed), one that equals a logbook line but for letter case, and one
// whose name Windows-1252 cannot hold.
QByteArray adif(bool fremdeSchrift) {
    QStringList s{u"<ADIF_VER:5>3.1.0 <EOH>"_qs,
                  satz({{"CALL", "F5ABC"}, {"QSO_DATE", "20200501"}, {"TIME_ON", "0900"}, {"MODE", "CW"}}),
                  satz({{"CALL", "ZS1AA"}, {"QSO_DATE", "20200502"}, {"TIME_ON", "0900"}}),
                  satz({{"CALL", "A41ZZ"}, {"QSO_DATE", "20200503"}, {"TIME_ON", "0900"}}),
                  satz({{"CALL", "OH2STAYHOME"}, {"QSO_DATE", "20200504"}, {"TIME_ON", "1000"}}),
                  satz({{"CALL", "dl1abc"},
                        {"QSO_DATE", "20200501"},
                        {"TIME_ON", "1000"},
                        {"FREQ", "7.010"},
                        {"MODE", "CW"},
                        {"DXCC", "230"},
                        {"QSL_RCVD", "Y"}}),
                  satz({{"CALL", "DL0STAYHOME"},
                        {"QSO_DATE", "20200501"},
                        {"TIME_ON", "1100"},
                        {"MODE", "CW"},
                        {"QSL_RCVD", "Y"}})};
    if (fremdeSchrift) {
        s.append(satz({{"CALL", "SP1ABC"}, {"QSO_DATE", "20200505"}, {"NAME", "Łukasz"}}));
    }
    return s.join(u"\r\n").toUtf8() + "\r\n";
}

// Logbook lines: some equal but for letter case, some twice, a few bytes
// of Windows-1252's 0x80 to 0x9F in the remarks.
QStringList grundZeilen() {
    return {u"DL1ABC;01.05.2020;10:00;CW;7.010;DL;;;;;;;;Y;"_qs,
            u"dl1abc;01.05.2020;10:00;cw;7.010;dl;;;;;;;;y;"_qs,
            u"K1AA;20.04.2020;12:00;SSB;14.200;K;59;Bob;;FN42;;€ and Ÿ;;;"_qs,
            u"G4XYZ;21.04.2020;08:00;FT8;7.074;G;-10;;;;;‚„…;;;"_qs,
            u"G4XYZ;21.04.2020;08:00;FT8;7.074;G;-10;;;;;‚„…;;;"_qs,
            u"OH1AA;01.05.2020;10:00;CW;7.010;OH;;;;;;;;Y;"_qs,
            u"VK2ABC;02.05.2020;11:00;SSB;14.250;VK;;;;;;;;;"_qs,
            u"JA1XYZ;03.05.2020;12:00;CW;21.010;JA;;;;;;;;;"_qs,
            // A DXCC text and a STAYHOME call the records bring again in
            // other letter case, outside the periods: only the first pass can
            // tell they are known.
            u"zs6xyz;05.05.2019;10:00;CW;7.010;zs;;;;;;;;;"_qs,
            u"oh2stayhome;06.05.2019;10:00;CW;7.010;OH;;;;;;;;;"_qs};
}

QByteArray alsWindows1252(const QStringList& zeilen, const QByteArray& ende = "\r\n") {
    QStringEncoder encoder("windows-1252");
    QByteArray out;
    for (const QString& z : zeilen) {
        out += QByteArray(encoder(z)) + ende;
    }
    return out;
}

QByteArray alsUtf16(const QStringList& zeilen, bool little) {
    QStringEncoder encoder(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                           QStringEncoder::Flag::WriteBom);
    return encoder(zeilen.join(u"\r\n") + u"\r\n");
}

// The kept state of the logbook before the import, as the program left it.
enum class Stand { Keiner, Aktuell, NurEinAward, Veraltet };

} // namespace

// The import writes the logbook in a streamed pass: the file must be byte for
// byte what sorting the whole list of lines and merging the added ones gave.
class TestImportLogbuch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(prefixe_.load(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat")),
                 DxccPrefixTabelle::LoadResult::Loaded);
    }

    void wieGanzeListe_data() {
        QTest::addColumn<QByteArray>("logbuch");
        QTest::addColumn<bool>("fremdeSchrift");

        QStringList sortiert = grundZeilen();
        sortTextStable(sortiert);
        QStringList teilweise = sortiert;
        teilweise.append(u"AA1AA;05.05.2020;10:00;CW;7.010;K;;;;;;;;;"_qs);
        teilweise.append(u"dl1abc;01.05.2020;10:00;CW;7.010;DL;;;;;;;;Y;"_qs);
        QStringList unsortiert = sortiert;
        std::reverse(unsortiert.begin(), unsortiert.end());

        QTest::newRow("sorted, Windows-1252") << alsWindows1252(sortiert) << false;
        QTest::newRow("sorted, an added name not in Windows-1252") << alsWindows1252(sortiert) << true;
        QTest::newRow("partly sorted") << alsWindows1252(teilweise) << false;
        QTest::newRow("unsorted") << alsWindows1252(unsortiert) << false;
        QTest::newRow("the bytes Windows-1252 leaves undefined")
            << QByteArray("ZZ1ZZ;01.05.2020;10:00;CW;7.010;;\x81\x8D\x8F\x90\x9D;;;;;;;;\r\n" +
                          alsWindows1252(unsortiert))
            << false;
        QTest::newRow("UTF-8 with a mark and bytes that are no UTF-8")
            << QByteArray("\xEF\xBB\xBF" + unsortiert.join(u"\r\n").toUtf8() +
                          "\r\nZZ1ZZ;01.05.2020;10:00;CW;7.010;;caf\xE9 \xFF\xFE;;;;;;;;\r\n")
            << true;
        QTest::newRow("UTF-16 LE") << alsUtf16(unsortiert, true) << true;
        QTest::newRow("UTF-16 BE") << alsUtf16(teilweise, false) << false;
        QTest::newRow("CR only, last line without its break")
            << alsWindows1252(teilweise, "\r").chopped(1) << false;
        QTest::newRow("LF only") << alsWindows1252(unsortiert, "\n") << false;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n" + alsWindows1252(teilweise) + "\r\n") << false;
        // Lines that stay in place are copied as their bytes: every kind of
        // break, and bytes a decoder would not take, in a sorted file.
        QTest::newRow("sorted, breaks of every kind")
            << QByteArray(alsWindows1252(sortiert.first(3), "\n") +
                          alsWindows1252(sortiert.sliced(3, 2), "\r") +
                          alsWindows1252(sortiert.sliced(5)).chopped(2))
            << false;
        QTest::newRow("sorted UTF-8 with a mark and bytes that are no UTF-8")
            << QByteArray("\xEF\xBB\xBF" + sortiert.join(u"\r\n").toUtf8() +
                          "\r\nZZ1ZZ;01.05.2020;10:00;CW;7.010;;caf\xE9 \xED\xA0\x80 \xF0\x9F;;;;;;;;\r\n")
            << true;
        QTest::newRow("sorted UTF-8 with a mark, an added name in Windows-1252 too")
            << QByteArray("\xEF\xBB\xBF" + sortiert.join(u"\n").toUtf8()) << false;
    }

    void wieGanzeListe() {
        QFETCH(QByteArray, logbuch);
        QFETCH(bool, fremdeSchrift);
        for (const Stand stand : {Stand::Keiner, Stand::Aktuell, Stand::NurEinAward, Stand::Veraltet}) {
            wieGanzeListeMit(logbuch, fremdeSchrift, stand);
            if (QTest::currentTestFailed()) {
                qWarning("kept state %d", static_cast<int>(stand));
                return;
            }
        }
    }

    void ohneLogbuchNurDieNeuen() {
        QTemporaryDir dir;
        test::writeAll(dir.filePath(u"import.adi"_qs), adif(true));
        const AdifImportErgebnis ergebnis = importiere(dir);
        QCOMPARE(ergebnis.status, AdifImportErgebnis::Status::Importiert);
        const auto gelesen = TextFile::read(dir.filePath(u"logbuch.csv"_qs));
        QVERIFY(gelesen);
        QCOMPARE(gelesen->encoding, TextEncoding::Utf8Bom);
        QCOMPARE(gelesen->lines.size(), ergebnis.hinzugefuegt);
        QVERIFY(!QFile::exists(dir.filePath(u"logbuch.csv.bak"_qs)));
    }

    // The logbook's lines go into the digest table a few at a time, some of
    // them while the table grows: a line asked for right after the last one
    // told, or long after, is known all the same.
    void digestsKennenJedeZeile_data() {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<bool>("groesseBekannt");
        QTest::addColumn<bool>("alsBytes");
        // 300 000 lines: a table that grows past the size put on large pages.
        for (const int anzahl : {1, 15, 16, 17, 5000, 300000}) {
            for (const bool groesseBekannt : {false, true}) {
                for (const bool alsBytes : {false, true}) {
                    QTest::addRow("%d lines%s%s", anzahl, groesseBekannt ? ", size known" : "",
                                  alsBytes ? ", as bytes" : "")
                        << anzahl << groesseBekannt << alsBytes;
                }
            }
        }
    }

    void digestsKennenJedeZeile() {
        QFETCH(int, anzahl);
        QFETCH(bool, groesseBekannt);
        QFETCH(bool, alsBytes);
        const auto zeile = [](int i) {
            return u"DL%1ABC;01.05.2020;10:00;CW;7.010;DL;Jörg;;;;;;;Y;"_qs.arg(i);
        };
        ImportLogbuch logbuch;
        logbuch.gruppenAus({});
        if (groesseBekannt) {
            logbuch.erwarteZeilen(anzahl);
        }
        for (int i = 0; i < anzahl; ++i) {
            if (alsBytes) {
                logbuch.zeileWindows1252(Windows1252::encode(zeile(i)));
            } else {
                logbuch.zeile(zeile(i));
            }
        }
        // The last line told, the first, and every other one between, in
        // other letter case; then lines the logbook does not have.
        QVERIFY(!logbuch.fuegeHinzu(zeile(anzahl - 1).toLower()));
        for (int i = 0; i < anzahl; i += 7) {
            QVERIFY2(!logbuch.fuegeHinzu(zeile(i).toUpper()), qPrintable(zeile(i)));
        }
        for (int i = anzahl; i < anzahl + 20; ++i) {
            QVERIFY(logbuch.fuegeHinzu(zeile(i)));
        }
        QCOMPARE(logbuch.hinzugefuegt(), 20);
    }

    // The first pass over a Windows-1252 logbook reads the call and the DXCC
    // text of each line from its bytes: they must be those the columns of
    // the decoded text give, however the line is cut.
    void spaltenAusBytes_data() {
        QTest::addColumn<QByteArray>("zeile");
        QTest::newRow("plain") << QByteArray("OH2STAYHOME;01.05.2020;10:00;CW;7.010;OH;;;;;;;;Y");
        QTest::newRow("blanks around") << QByteArray(" \toh2stayhome ;01.05.2020;10:00;CW;7.010;  oh \x01;x");
        QTest::newRow("quoted") << QByteArray("\"OH2STAYHOME\";01.05.2020;10:00;CW;7.010;\"O;H\";x");
        QTest::newRow("a quote far behind the columns")
            << QByteArray("DL0STAYHOME;01.05.2020;10:00;CW;7.010;DL;;;;;;;\"remark\";Y");
        QTest::newRow("DXCC ends the line") << QByteArray("DL0STAYHOME;01.05.2020;10:00;CW;7.010;DL ");
        QTest::newRow("five columns") << QByteArray("DL0STAYHOME;01.05.2020;10:00;CW;7.010");
        QTest::newRow("three columns") << QByteArray("DL0STAYHOME;01.05.2020;10:00");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only separators") << QByteArray(";;;;;;;;;;;;;;;;;;;;");
        QTest::newRow("bytes beyond ASCII")
            << QByteArray("\x80stayhome\x9F;01.05.2020;10:00;CW;7.010;\xC4\x8A\xFF;J\xF6rg");
        QTest::newRow("columns too long for the stack")
            << QByteArray(QByteArray(50, 'A') + "STAYHOME;d;t;m;f;" + QByteArray(40, '\xE4') + ";x");
        QTest::newRow("the sixth separator past sixteen bytes")
            << QByteArray("A;B;CCCCCCCCCCCCCCCCCCCC;D;E;STAYHOME\x80;F;G;H;I;J;K;L;M;N;O;P;Q;R;S");
    }

    void spaltenAusBytes() {
        QFETCH(QByteArray, zeile);
        const QString text = Windows1252::decode(zeile);
        const QsoZeilenFelder felder(text, SpalteDXCC);
        ImportLogbuch ausBytes;
        ImportLogbuch ausText;
        ausBytes.zeileWindows1252(zeile);
        ausText.zeile(text);
        // The line's own texts are known; any other is as new to one as to
        // the other.
        QVERIFY(!ausBytes.neuesDxcc(felder[SpalteDXCC].toString()));
        QVERIFY(!ausText.neuesDxcc(felder[SpalteDXCC].toString()));
        const QStringList proben{u"OH"_qs,
                                 u"oh"_qs,
                                 u"O;H"_qs,
                                 u"DL"_qs,
                                 u""_qs,
                                 u"\u00C4\u0160\u00FF"_qs,
                                 u"STAYHOME\u20AC"_qs,
                                 u"OH2STAYHOME"_qs,
                                 u"DL0STAYHOME"_qs,
                                 u"\u20ACSTAYHOME\u0178"_qs,
                                 QString(50, u'A') + u"STAYHOME"_qs,
                                 QString(40, u'\u00E4')};
        for (const QString& probe : proben) {
            QCOMPARE(ausBytes.neuesDxcc(probe), ausText.neuesDxcc(probe));
            QCOMPARE(ausBytes.neuerStayhomeCall(probe), ausText.neuerStayhomeCall(probe));
        }
    }

private:
    void wieGanzeListeMit(QByteArray logbuch, bool fremdeSchrift, Stand stand) {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(u"logbuch.csv"_qs);
        test::writeAll(pfad, logbuch);
        if (stand != Stand::Keiner) {
            AwardEingabe award;
            award.datenverzeichnis = dir.path() + u'/';
            award.alle = stand != Stand::NurEinAward;
            award.gewaehlt = AwardWahl::Staysafe;
            QVERIFY(AktualisiereStayhome(award, baender_, modi_).logbuch);
            QVERIFY(LogbuchStand::lese(award.datenverzeichnis));
        }
        if (stand == Stand::Veraltet) {
            // Another program added a line after the state was kept.
            logbuch += "AB1CD;10.05.2020;10:00;CW;7.010;ZS;;;;;;;;;\r\n";
            test::writeAll(pfad, logbuch);
        }
        const QByteArray eingabe = adif(fremdeSchrift);
        test::writeAll(dir.filePath(u"import.adi"_qs), eingabe);

        // The whole list, sorted and merged, as the reference.
        const TextLines alt = TextFile::decode(logbuch);
        AdifImportAuswahl auswahl(alt.lines, prefixe_, modi_);
        QBuffer puffer;
        puffer.setData(eingabe);
        QVERIFY(puffer.open(QIODevice::ReadOnly));
        AdifImportErgebnis lesen;
        LeseAdif(puffer, auswahl, lesen);
        QCOMPARE(lesen.status, AdifImportErgebnis::Status::Importiert);
        TextEncoding encoding = alt.encoding;
        const QStringList lines = auswahl.logbuch();
        const QByteArray erwartet = TextFile::encode(lines, encoding);

        const AdifImportErgebnis ergebnis = importiere(dir);
        QCOMPARE(ergebnis.status, AdifImportErgebnis::Status::Importiert);
        QCOMPARE(ergebnis.hinzugefuegt, auswahl.hinzugefuegt());
        QCOMPARE(ergebnis.nichtUebernommen, auswahl.nichtUebernommen());
        QCOMPARE(ergebnis.logbuchZeilen, lines.size());
        QCOMPARE(test::readAll(pfad), erwartet);
        QCOMPARE(test::readAll(pfad + u".bak"_qs), logbuch);

        // The evaluations before and after are those of the whole lists.
        AwardEingabe award;
        award.datenverzeichnis = dir.path() + u'/';
        award.alle = true;
        award.dateienSchreiben = false;
        const AwardErgebnis vorher = AktualisiereStayhome(award, alt.lines, baender_, modi_);
        const AwardErgebnis nachher = AktualisiereStayhome(award, lines, baender_, modi_);
        QCOMPARE(ergebnis.vorher, *vorher.stayhome);
        QCOMPARE(ergebnis.staysafeVorher, vorher.staysafeErgebnis->size());
        QCOMPARE(ergebnis.nachher, *nachher.stayhome);
        QCOMPARE(ergebnis.staysafeNachher, nachher.staysafeErgebnis->size());
        QCOMPARE(ergebnis.auswertung.zusammenfassung->memostayhome, nachher.zusammenfassung->memostayhome);
        QCOMPARE(ergebnis.auswertung.staysafeErgebnis, nachher.staysafeErgebnis);
        // The kept state describes the file written, and holds what a whole
        // evaluation of it keeps.
        QCOMPARE(ergebnis.auswertung.logbuch, fileStamp(pfad));
        QCOMPARE(ergebnis.auswertung.anzahlZeilen, lines.size());
        const std::optional<LogbuchStand> gehalten = LogbuchStand::lese(award.datenverzeichnis);
        QVERIFY(gehalten);
        QVERIFY(QFile::remove(dir.filePath(LogbuchStand::kDateiname.toString())));
        award.dateienSchreiben = true;
        QVERIFY(AktualisiereStayhome(award, baender_, modi_).logbuch);
        const std::optional<LogbuchStand> ganz = LogbuchStand::lese(award.datenverzeichnis);
        QVERIFY(ganz);
        QCOMPARE(gehalten->logbuch, ganz->logbuch);
        QCOMPARE(gehalten->anzahlZeilen, ganz->anzahlZeilen);
        QCOMPARE(gehalten->award, ganz->award);
        // No temporary file is left.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
            QVERIFY2(!name.endsWith(u".tmp"), qPrintable(name));
        }
    }

    // Imports "import.adi" of the folder into its logbook.
    AdifImportErgebnis importiere(const QTemporaryDir& dir) {
        AdifImportEingabe e;
        e.award.datenverzeichnis = dir.path() + u'/';
        e.datei = dir.filePath(u"import.adi"_qs);
        AwardStand stand;
        return ImportiereAdif(e, stand, prefixe_, baender_, modi_);
    }

    DxccPrefixTabelle prefixe_;
    ToBaender baender_;
    ToModi modi_;
};

QTEST_GUILESS_MAIN(TestImportLogbuch)
#include "test_importlogbuch.moc"
