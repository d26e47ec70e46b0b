// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardauswertung.h"
#include "awarddefinitionleser.h"
#include "awardregeln.h"
#include "logbuch.h"
#include "logbuchstand.h"
#include "printawards.h"
#include "qsorecord.h"
#include "testsupport.h"
#include "textfile.h"
#include "tobaender.h"
#include "tomodi.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

// A save appends one line; the evaluation that follows goes on from the
// logbook's kept state and that line. Whatever the logbook, it must give what
// an evaluation of the whole logbook gives, result files included.
class TestAwardAnhang : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gleichDerGanzenAuswertung_data();
    void gleichDerGanzenAuswertung();
    void fremdeAenderungLiestAlles();
    void nachNeuschriftWiederAnhang_data();
    void nachNeuschriftWiederAnhang();
    void neuschriftFremdGeaendertLiestDatei();
    void geaenderteDefinitionLiestAlles();
    void ausStandGleichDerGanzenAuswertung_data();
    void ausStandGleichDerGanzenAuswertung();
    void ausStandNurFuerDiesesLogbuch();

private:
    const ToBaender baender_;
    const ToModi modi_;
};

namespace {

template <typename T> const T& eines(QRandomGenerator& zufall, const QList<T>& liste) {
    return liste.at(static_cast<qsizetype>(zufall.bounded(static_cast<quint32>(liste.size()))));
}

// A QSO from small pools, so that groups repeat, differ only in letter case
// and lines that sort alike compete for the first place of their group.
QsoRecord zufallsQso(QRandomGenerator& zufall) {
    static const QStringList sonder = [] {
        const QStringList alle = AwardRegeln::staysafeStationen();
        return QStringList{alle.at(0), alle.at(1), alle.at(0).toLower()};
    }();
    QStringList calls{u"OH2STAYHOME"_qs, u"oh2stayhome"_qs, u"DL0STAYHOME"_qs,
                      u"K1A"_qs,         u"F5XYZ"_qs,       u"k1a"_qs};
    calls += sonder;
    QsoRecord r;
    r.call = eines(zufall, calls);
    r.datum = eines(
        zufall, QStringList{u"20.04.2020"_qs, u"01.05.2020"_qs, u"01.01.2019"_qs, u"15.07.2020"_qs, u"x"_qs});
    r.utc = eines(zufall, QStringList{u"12:00"_qs, u"08:15"_qs, u"23:59"_qs});
    r.mode = eines(zufall, QStringList{u"CW"_qs, u"SSB"_qs, u"FT8"_qs, u"USB"_qs, u"RTTY"_qs, u"cw"_qs});
    r.freq = eines(zufall, QStringList{u"7,010"_qs, u"14.074"_qs, u"3.5"_qs, u"144.3"_qs, u"0"_qs});
    r.dxcc = eines(
        zufall, QStringList{u"DL"_qs, u"dl"_qs, u"F"_qs, u"OH"_qs, u"K"_qs, u"XX"_qs, QString(), u"Dl"_qs});
    r.bemerkung = eines(zufall, QStringList{QString(), u"a"_qs, u"B"_qs, u"tnx"_qs});
    r.meinCall = u"DL1ABC"_qs;
    return r;
}

// The logbook line of a QSO with a confirmation flag of its own (as other
// programs and the import leave it).
QString zufallsZeile(QRandomGenerator& zufall) {
    QString line = BaueQSOZeile(zufallsQso(zufall));
    line.chop(1);
    return line + eines(zufall, QStringList{u"Y"_qs, u"N"_qs, u"E"_qs, QString()});
}

QStringList zufallsZeilen(QRandomGenerator& zufall, int anzahl) {
    QStringList lines;
    for (int i = 0; i < anzahl; ++i) {
        lines.append(zufallsZeile(zufall));
    }
    return lines;
}

QByteArray dateiInhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Two awards users define, over the same pools of calls: stations per band
// and mode class by a list and a word, in the counted modes; and entities
// with listed stations once each, confirmed only, with both result files.
const QByteArray kEigeneAwards[] = {
    R"({ "name": "Bandjagd", "shortName": "bj20", "period": { "first": "2020-04-01", "last": "2020-07-31" },
         "stations": { "calls": ["K1A", "F5XYZ", "OH2STAYHOME"], "containing": "STAY", "goal": 8,
                       "perBandAndMode": true },
         "modes": { "classes": ["CW", "SSB"], "names": ["FT8"] },
         "results": { "text": "bandjagd.txt", "adif": "bandjagd.adi" } })",
    R"({ "name": "Länderjagd", "shortName": "lj20", "period": { "first": "2019-01-01", "last": "2020-05-31" },
         "dxcc": { "goal": 10 }, "stations": { "calls": ["K1A", "k1a"], "goal": 2 }, "confirmed": true,
         "results": { "text": "laenderjagd.txt", "adif": "laenderjagd.adi" } })",
};

AwardDefinition eigenesAward(int nummer) {
    QString meldung;
    const std::optional<AwardDefinition> d =
        LeseAwardDefinition(kEigeneAwards[nummer - 1], u"test.json"_qs, meldung);
    if (!d) {
        qFatal("%s", qPrintable(meldung));
    }
    return *d;
}

void vergleiche(const AwardErgebnis& teil, const AwardErgebnis& ganz) {
    QCOMPARE(teil.status, ganz.status);
    QCOMPARE(teil.zusammenfassung->lZFStayhome, ganz.zusammenfassung->lZFStayhome);
    QCOMPARE(teil.zusammenfassung->memostayhome, ganz.zusammenfassung->memostayhome);
    QCOMPARE(teil.stayhome, ganz.stayhome);
    QCOMPARE(teil.staysafeErgebnis, ganz.staysafeErgebnis);
    QCOMPARE(teil.stayhomeFortschritt.has_value(), ganz.stayhomeFortschritt.has_value());
    if (teil.stayhomeFortschritt) {
        QCOMPARE(teil.stayhomeFortschritt->dxcc, ganz.stayhomeFortschritt->dxcc);
        QCOMPARE(teil.stayhomeFortschritt->ohneGueltigesDxcc, ganz.stayhomeFortschritt->ohneGueltigesDxcc);
        QCOMPARE(teil.stayhomeFortschritt->stationen, ganz.stayhomeFortschritt->stationen);
    }
    QCOMPARE(teil.staysafeFortschritt.has_value(), ganz.staysafeFortschritt.has_value());
    if (teil.staysafeFortschritt) {
        QCOMPARE(FortschrittCsv(*teil.staysafeFortschritt), FortschrittCsv(*ganz.staysafeFortschritt));
    }
    QCOMPARE(teil.eigeneZahlen, ganz.eigeneZahlen);
    QCOMPARE(teil.eigenerFortschritt.has_value(), ganz.eigenerFortschritt.has_value());
    if (teil.eigenerFortschritt) {
        QCOMPARE(FortschrittCsv(*teil.eigenerFortschritt), FortschrittCsv(*ganz.eigenerFortschritt));
        QCOMPARE(teil.eigenerFortschritt->dxcc, ganz.eigenerFortschritt->dxcc);
        QCOMPARE(teil.eigenerFortschritt->stationen, ganz.eigenerFortschritt->stationen);
    }
}

} // namespace

void TestAwardAnhang::gleichDerGanzenAuswertung_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<bool>("staysafe");
    QTest::addColumn<bool>("mitGruenden");
    // 0 for the built-in awards, else the user-defined award of kEigeneAwards.
    QTest::addColumn<int>("eigen");
    // An empty logbook, small ones where each line matters, larger ones where
    // most lines decide nothing; each for both awards.
    const QList<std::pair<quint32, int>> faelle{{1, 0}, {2, 1}, {3, 7}, {4, 30}, {5, 120}, {6, 400}};
    for (const auto& [seed, zeilen] : faelle) {
        for (const bool safe : {false, true}) {
            QTest::addRow("seed %u, %d lines, %s", seed, zeilen, safe ? "safe" : "home")
                << seed << zeilen << safe << false << 0;
        }
        for (const int eigen : {1, 2}) {
            QTest::addRow("seed %u, %d lines, user award %d", seed, zeilen, eigen)
                << seed << zeilen << false << false << eigen;
        }
    }
    // As the window evaluates: both awards and the reason of every line.
    for (const auto& [seed, zeilen] : {std::pair<quint32, int>{7, 3}, {8, 60}, {9, 300}}) {
        QTest::addRow("seed %u, %d lines, with reasons", seed, zeilen)
            << seed << zeilen << false << true << 0;
        for (const int eigen : {1, 2}) {
            QTest::addRow("seed %u, %d lines, user award %d with reasons", seed, zeilen, eigen)
                << seed << zeilen << false << true << eigen;
        }
    }
}

void TestAwardAnhang::gleichDerGanzenAuswertung() {
    QFETCH(quint32, seed);
    QFETCH(int, zeilen);
    QFETCH(bool, staysafe);
    QFETCH(bool, mitGruenden);
    QFETCH(int, eigen);
    QRandomGenerator zufall(seed);
    QTemporaryDir teilDir;
    QTemporaryDir ganzDir;
    QVERIFY(teilDir.isValid() && ganzDir.isValid());
    const QString logbuchPfad = teilDir.filePath(u"logbuch.csv"_qs);
    QVERIFY(TextFile::write(logbuchPfad, zufallsZeilen(zufall, zeilen), TextEncoding::Windows1252));

    AwardEingabe eingabe;
    eingabe.datenverzeichnis = teilDir.path() + u'/';
    eingabe.gewaehlt = staysafe ? AwardWahl::Staysafe : AwardWahl::Stayhome;
    eingabe.meinCall = u"DL1ABC"_qs;
    eingabe.mitGruenden = mitGruenden;
    if (eigen > 0) {
        eingabe.waehle(eigenesAward(eigen));
    }
    AwardEingabe ganzEingabe = eingabe;
    ganzEingabe.datenverzeichnis = ganzDir.path() + u'/';
    // The first evaluation reads the whole logbook and keeps its state.
    AwardStand stand;
    const AwardErgebnis erstes = AktualisiereStayhome(eingabe, baender_, modi_);
    QVERIFY(!erstes.nurAnhang);
    stand.uebernimm(erstes);

    QStringList dateien = staysafe ? QStringList{u"staysafeaward.txt"_qs, u"staysafeaward.adi"_qs}
                                   : QStringList{u"stayhomeaward.txt"_qs};
    if (eingabe.eigenerAward) {
        dateien = {eingabe.eigenerAward->textDatei, eingabe.eigenerAward->adifDatei};
    }
    for (int schritt = 0; schritt < 12; ++schritt) {
        const LogbuchErgebnis gespeichert = Logbuch(teilDir.path()).SpeichereQSO(zufallsQso(zufall));
        QVERIFY(gespeichert.gespeichert());
        QVERIFY(gespeichert.anhang);
        QCOMPARE(gespeichert.anzahlZeilen, qsizetype(zeilen + schritt + 1));
        const AwardErgebnis teil = ErgaenzeStayhome(eingabe, *gespeichert.anhang, baender_, modi_, &stand);
        QVERIFY2(teil.nurAnhang, "the save read the whole logbook");
        stand.uebernimm(teil);

        QFile::remove(ganzDir.filePath(u"logbuch.csv"_qs));
        QVERIFY(QFile::copy(logbuchPfad, ganzDir.filePath(u"logbuch.csv"_qs)));
        const AwardErgebnis ganz = AktualisiereStayhome(ganzEingabe, baender_, modi_);
        vergleiche(teil, ganz);
        QVERIFY2(teil.gruende == ganz.gruende, "the reasons differ");
        if (QTest::currentTestFailed()) {
            qInfo("after append %d of seed %u", schritt, seed);
            return;
        }
        for (const QString& datei : dateien) {
            QCOMPARE(dateiInhalt(teilDir.filePath(datei)), dateiInhalt(ganzDir.filePath(datei)));
        }
    }
}

void TestAwardAnhang::fremdeAenderungLiestAlles() {
    // The kept state stands for the logbook it was made from: when anything
    // else changed the logbook, the save's evaluation reads it whole.
    QTemporaryDir dir;
    const QString logbuchPfad = dir.filePath(u"logbuch.csv"_qs);
    test::writeAll(logbuchPfad, "K1A;20.04.2020;12:00;CW;7,0;K;599;;;;;;;Y\r\n");
    AwardEingabe eingabe;
    eingabe.datenverzeichnis = dir.path() + u'/';
    AktualisiereStayhome(eingabe, baender_, modi_);
    // Another editor adds an entity between the evaluation and the save.
    QFile datei(logbuchPfad);
    QVERIFY(datei.open(QIODevice::Append));
    datei.write("F5XYZ;20.04.2020;12:00;CW;7,0;F;599;;;;;;;Y\r\n");
    datei.close();
    QsoRecord r;
    r.call = u"OH2STAYHOME"_qs;
    r.dxcc = u"OH"_qs;
    const LogbuchErgebnis gespeichert = Logbuch(dir.path()).SpeichereQSO(r);
    QVERIFY(gespeichert.anhang);
    QCOMPARE(gespeichert.anzahlZeilen, qsizetype(3));
    const AwardErgebnis ergebnis = ErgaenzeStayhome(eingabe, *gespeichert.anhang, baender_, modi_);
    QVERIFY(!ergebnis.nurAnhang);
    QCOMPARE(ergebnis.zusammenfassung->lZFStayhome, u"Award-Zusammenfassung: 3/100 DXCC, 1/5 Calls"_qs);

    // A kept state that is damaged is no state at all.
    const std::optional<LogbuchStand> stand = LogbuchStand::lese(dir.path());
    QVERIFY(stand);
    QCOMPARE(stand->anzahlZeilen, qsizetype(3));
    QStringList kaputt = TextFile::read(dir.filePath(u"logbuchstand.txt"_qs))->lines;
    kaputt.last() = u"99;"_qs + kaputt.last().section(u';', 1);
    QVERIFY(TextFile::write(dir.filePath(u"logbuchstand.txt"_qs), kaputt, TextEncoding::Windows1252));
    const LogbuchErgebnis nochmal = Logbuch(dir.path()).SpeichereQSO(r);
    QVERIFY(nochmal.anhang);
    const AwardErgebnis danach = ErgaenzeStayhome(eingabe, *nochmal.anhang, baender_, modi_);
    QVERIFY(!danach.nurAnhang);
    QCOMPARE(danach.zusammenfassung->lZFStayhome, u"Award-Zusammenfassung: 3/100 DXCC, 1/5 Calls"_qs);
}

void TestAwardAnhang::nachNeuschriftWiederAnhang_data() {
    QTest::addColumn<bool>("loeschen");
    QTest::addColumn<bool>("staysafe");
    QTest::addColumn<quint32>("seed");
    for (const bool loeschen : {false, true}) {
        for (const bool safe : {false, true}) {
            for (const quint32 seed : {11U, 12U, 13U}) {
                QTest::addRow("%s, %s, seed %u", loeschen ? "delete" : "change", safe ? "safe" : "home", seed)
                    << loeschen << safe << seed;
            }
        }
    }
}

void TestAwardAnhang::nachNeuschriftWiederAnhang() {
    // A change or deletion rewrites the logbook; its evaluation takes the
    // lines written and keeps the logbook's state, so the next save is an
    // append that needs no read of the logbook, with the result of a whole one.
    QFETCH(bool, loeschen);
    QFETCH(bool, staysafe);
    QFETCH(quint32, seed);
    QRandomGenerator zufall(seed);
    QTemporaryDir teilDir;
    QTemporaryDir ganzDir;
    QVERIFY(teilDir.isValid() && ganzDir.isValid());
    const QString logbuchPfad = teilDir.filePath(u"logbuch.csv"_qs);
    QStringList lines = zufallsZeilen(zufall, 80);
    QVERIFY(TextFile::write(logbuchPfad, lines, TextEncoding::Windows1252));
    AwardEingabe eingabe;
    eingabe.datenverzeichnis = teilDir.path() + u'/';
    eingabe.gewaehlt = staysafe ? AwardWahl::Staysafe : AwardWahl::Stayhome;
    eingabe.meinCall = u"DL1ABC"_qs;
    AwardEingabe ganzEingabe = eingabe;
    ganzEingabe.datenverzeichnis = ganzDir.path() + u'/';
    AktualisiereStayhome(eingabe, baender_, modi_);

    Logbuch logbuch(teilDir.path());
    for (int schritt = 0; schritt < 4; ++schritt) {
        const std::optional<QsoSchluessel> gewaehlt =
            QsoSchluessel::ausZeile(lines.at(zufall.bounded(static_cast<int>(lines.size()))));
        // A change may move the QSO to another group of either award.
        const LogbuchErgebnis neu =
            loeschen ? logbuch.LoescheQSO(gewaehlt)
                     : logbuch.SpeichereGeaendertesQSO(gewaehlt, zufallsQso(zufall), QsoSpaltenwahl::alle());
        QVERIFY(neu.gespeichert());
        QVERIFY(neu.neuschrift);
        lines = neu.neuschrift->lines;
        QCOMPARE(lines, TextFile::read(logbuchPfad)->lines);
        AktualisiereStayhome(eingabe, *neu.neuschrift, baender_, modi_);
        const std::optional<LogbuchStand> stand = LogbuchStand::lese(teilDir.path());
        QVERIFY(stand);
        QCOMPARE(stand->logbuch, *fileStamp(logbuchPfad));
        QCOMPARE(stand->anzahlZeilen, lines.size());

        const LogbuchErgebnis gespeichert = logbuch.SpeichereQSO(zufallsQso(zufall));
        QVERIFY(gespeichert.anhang);
        QCOMPARE(gespeichert.anzahlZeilen, lines.size() + 1);
        const AwardErgebnis teil = ErgaenzeStayhome(eingabe, *gespeichert.anhang, baender_, modi_);
        QVERIFY2(teil.nurAnhang, "the save after the rewrite read the whole logbook");
        lines = TextFile::read(logbuchPfad)->lines;

        QFile::remove(ganzDir.filePath(u"logbuch.csv"_qs));
        QVERIFY(QFile::copy(logbuchPfad, ganzDir.filePath(u"logbuch.csv"_qs)));
        vergleiche(teil, AktualisiereStayhome(ganzEingabe, baender_, modi_));
        for (const QString& datei : staysafe ? QStringList{u"staysafeaward.txt"_qs, u"staysafeaward.adi"_qs}
                                             : QStringList{u"stayhomeaward.txt"_qs}) {
            QCOMPARE(dateiInhalt(teilDir.filePath(datei)), dateiInhalt(ganzDir.filePath(datei)));
        }
    }
}

void TestAwardAnhang::neuschriftFremdGeaendertLiestDatei() {
    // Lines of a rewrite stand for the logbook only while nothing else
    // changed it: otherwise the evaluation reads the file as it is.
    QTemporaryDir dir;
    const QString logbuchPfad = dir.filePath(u"logbuch.csv"_qs);
    test::writeAll(logbuchPfad, "K1A;20.04.2020;12:00;CW;7,0;K;599;;;;;;;Y\r\n"
                                "F5XYZ;20.04.2020;12:00;CW;7,0;F;599;;;;;;;Y\r\n");
    AwardEingabe eingabe;
    eingabe.datenverzeichnis = dir.path() + u'/';
    const LogbuchErgebnis neu =
        Logbuch(dir.path())
            .LoescheQSO(QsoSchluessel::ausZeile(u"F5XYZ;20.04.2020;12:00;CW;7,0;F;599;;;;;;;Y"_qs));
    QVERIFY(neu.neuschrift);
    QFile datei(logbuchPfad);
    QVERIFY(datei.open(QIODevice::Append));
    datei.write("OH2STAYHOME;20.04.2020;12:00;CW;7,0;OH;599;;;;;;;Y\r\n");
    datei.close();
    const AwardErgebnis ergebnis = AktualisiereStayhome(eingabe, *neu.neuschrift, baender_, modi_);
    QCOMPARE(ergebnis.zusammenfassung->lZFStayhome, u"Award-Zusammenfassung: 2/100 DXCC, 1/5 Calls"_qs);
    const std::optional<LogbuchStand> stand = LogbuchStand::lese(dir.path());
    QVERIFY(stand);
    QCOMPARE(stand->anzahlZeilen, qsizetype(2));
    QCOMPARE(stand->logbuch, *fileStamp(logbuchPfad));
}

void TestAwardAnhang::geaenderteDefinitionLiestAlles() {
    // The kept state holds the lines of the award it was made for: an award
    // whose file was edited since, or another one, reads the whole logbook.
    QTemporaryDir dir;
    test::writeAll(dir.filePath(u"logbuch.csv"_qs), "K1A;20.04.2020;12:00;CW;7,0;K;599;;;;;;;Y\r\n");
    AwardEingabe eingabe;
    eingabe.datenverzeichnis = dir.path() + u'/';
    eingabe.waehle(eigenesAward(1));
    QVERIFY(!AktualisiereStayhome(eingabe, baender_, modi_).nurAnhang);
    QsoRecord r;
    r.call = u"F5XYZ"_qs;
    r.datum = u"21.04.2020"_qs;
    r.mode = u"CW"_qs;
    r.freq = u"7,010"_qs;
    const auto speichere = [&](const AwardEingabe& e) {
        const LogbuchErgebnis gespeichert = Logbuch(dir.path()).SpeichereQSO(r);
        return gespeichert.anhang ? ErgaenzeStayhome(e, *gespeichert.anhang, baender_, modi_)
                                  : AwardErgebnis{};
    };
    const AwardErgebnis gleich = speichere(eingabe);
    QVERIFY(gleich.nurAnhang);
    QCOMPARE(gleich.zusammenfassung->lZFStayhome, u"Award-Zusammenfassung: 2/8 QSOs"_qs);

    AwardEingabe geaendert = eingabe;
    geaendert.eigenerAward->stationen.removeAll(u"F5XYZ"_qs);
    const AwardErgebnis danach = speichere(geaendert);
    QVERIFY(!danach.nurAnhang);
    QCOMPARE(danach.zusammenfassung->lZFStayhome, u"Award-Zusammenfassung: 1/8 QSOs"_qs);
    AwardEingabe anderes = eingabe;
    anderes.waehle(eigenesAward(2));
    QVERIFY(!speichere(anderes).nurAnhang);
    // Each full read keeps the state for the award it read for.
    QVERIFY(speichere(anderes).nurAnhang);
}

void TestAwardAnhang::ausStandGleichDerGanzenAuswertung_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("zeilen");
    // 0: Stay @ Home, 1: Stay @ Safe, 2: both, 3 and 4: a user-defined award.
    QTest::addColumn<int>("art");
    for (const auto& [seed, zeilen] : {std::pair<quint32, int>{11, 0}, {12, 1}, {13, 40}, {14, 500}}) {
        for (int art = 0; art <= 4; ++art) {
            QTest::addRow("seed %u, %d lines, kind %d", seed, zeilen, art) << seed << zeilen << art;
        }
    }
}

void TestAwardAnhang::ausStandGleichDerGanzenAuswertung() {
    // The evaluation from the kept state alone gives what reading the whole
    // logbook gives, result files included.
    QFETCH(quint32, seed);
    QFETCH(int, zeilen);
    QFETCH(int, art);
    QRandomGenerator zufall(seed);
    QTemporaryDir dir;
    QVERIFY(TextFile::write(dir.filePath(u"logbuch.csv"_qs), zufallsZeilen(zufall, zeilen),
                            TextEncoding::Windows1252));
    AwardEingabe eingabe;
    eingabe.datenverzeichnis = dir.path() + u'/';
    eingabe.meinCall = u"DL1ABC"_qs;
    eingabe.gewaehlt = art == 1 ? AwardWahl::Staysafe : AwardWahl::Stayhome;
    eingabe.alle = art == 2;
    if (art >= 3) {
        eingabe.waehle(eigenesAward(art - 2));
    }
    const AwardErgebnis ganz = AktualisiereStayhome(eingabe, baender_, modi_);
    QMap<QString, QByteArray> dateien;
    for (const AwardDatei& d : ganz.dateien) {
        dateien.insert(d.pfad, dateiInhalt(d.pfad));
        QVERIFY(QFile::remove(d.pfad));
    }
    const std::optional<AwardErgebnis> ausStand = AktualisiereStayhomeAusStand(eingabe, baender_, modi_);
    QVERIFY(ausStand);
    vergleiche(*ausStand, ganz);
    QCOMPARE(ausStand->logbuch, ganz.logbuch);
    QCOMPARE(ausStand->anzahlZeilen, ganz.anzahlZeilen);
    QCOMPARE(ausStand->dateien.size(), ganz.dateien.size());
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        QCOMPARE(dateiInhalt(it.key()), it.value());
    }
}

void TestAwardAnhang::ausStandNurFuerDiesesLogbuch() {
    // Without a state that serves what is asked for the logbook as it is,
    // there is no result, and no result file is written.
    QTemporaryDir dir;
    const QString logbuchPfad = dir.filePath(u"logbuch.csv"_qs);
    const QString ergebnisDatei = dir.filePath(u"stayhomeaward.txt"_qs);
    test::writeAll(logbuchPfad, "K1A;20.04.2020;12:00;CW;7,0;K;599;;;;;;;Y\r\n");
    AwardEingabe eingabe;
    eingabe.datenverzeichnis = dir.path() + u'/';
    QVERIFY(!AktualisiereStayhomeAusStand(eingabe, baender_, modi_));
    QVERIFY(!QFile::exists(ergebnisDatei));

    AktualisiereStayhome(eingabe, baender_, modi_);
    QVERIFY(QFile::remove(ergebnisDatei));
    AwardEingabe beide = eingabe;
    beide.alle = true;
    AwardEingabe mitGruenden = eingabe;
    mitGruenden.mitGruenden = true;
    for (const AwardEingabe& e : {beide, mitGruenden}) {
        QVERIFY(!AktualisiereStayhomeAusStand(e, baender_, modi_));
        QVERIFY(!QFile::exists(ergebnisDatei));
    }
    QVERIFY(AktualisiereStayhomeAusStand(eingabe, baender_, modi_));
    QVERIFY(QFile::remove(ergebnisDatei));

    // Another editor adds a line: the state is no longer this logbook's.
    QFile datei(logbuchPfad);
    QVERIFY(datei.open(QIODevice::Append));
    datei.write("F5XYZ;20.04.2020;12:00;CW;7,0;F;599;;;;;;;Y\r\n");
    datei.close();
    QVERIFY(!AktualisiereStayhomeAusStand(eingabe, baender_, modi_));
    QVERIFY(!QFile::exists(ergebnisDatei));
}

QTEST_GUILESS_MAIN(TestAwardAnhang)
#include "test_awardanhang.moc"
