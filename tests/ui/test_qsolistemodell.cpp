// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbuch.h"
#include "qsolistemodell.h"
#include "testsupport.h"
#include "textfile.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvina;

namespace {

// Lines with texts beyond ASCII; the UTF-8 logbook has one the Windows code
// page cannot write.
QStringList logbuchZeilen(TextEncoding kodierung) {
    QStringList lines{
        u"DL1ABC;15.05.2020;12:00;SSB;14,200;DL;59;Hans;Berlin;;;;DL9XYZ;Y"_qs,
        u"oh2xyz;02.06.2020;13:00;CW;7.010;OH;599;J\u00fcrgen;Espoo;;;;DL9XYZ;Y"_qs,
        u"G4ABC;01.04.2019;09:30;FT8;144.174;G;;;;;;Hans am Mast;DL9XYZ;Y"_qs,
        u"OH2XYZ;20.04.2020;08:00;RTTY;14.080;OH;;;;;;;DL9XYZ;Y"_qs,
        u"DL2QQ;03.05.2020;10:10;SSB;3,700;DL;59;Gr\u00e4fin;M\u00fcnchen;;;;DL9XYZ;Y"_qs,
        u"F5ZZZ;04.05.2020;11:11;CW;10,120;F;599;Zo\u00eb;Lyon;;;;DL9XYZ;Y"_qs,
        u"DL1ABC;05.05.2020;12:12;FT8;7,074;DL;;Hans;Berlin;;;;DL9XYZ;Y"_qs,
        u"SP9AAA;06.05.2020;13:13;SSB;14,250;SP;59;Jan;Krak\u00f3w;;;;DL9XYZ;Y"_qs,
    };
    if (kodierung != TextEncoding::Windows1252) {
        lines.append(
            u"SP5BBB;07.05.2020;14:14;CW;7,020;SP;599;\u0141ukasz;\u0141\u00f3d\u017a;;;;DL9XYZ;Y"_qs);
    }
    return lines;
}

QsoRecord neuesQso() {
    QsoRecord r;
    r.call = u"DL7NEU"_qs;
    r.datum = u"09.05.2020"_qs;
    r.utc = u"09:09"_qs;
    r.mode = u"SSB"_qs;
    r.freq = u"21,300"_qs;
    r.dxcc = u"DL"_qs;
    r.name = u"B\u00e4rbel"_qs;
    r.qth = u"L\u00fcbeck"_qs;
    r.meinCall = u"DL9XYZ"_qs;
    return r;
}

enum class Ansicht { Alle, Gefiltert, Sortiert, GefiltertUndSortiert };
enum class Aenderung { Speichern, Aendern, Loeschen, AendernAusDemFilter };

void ordne(QsoListeModel& m, Ansicht ansicht) {
    if (ansicht == Ansicht::Gefiltert || ansicht == Ansicht::GefiltertUndSortiert) {
        QsoFilter f;
        f.suchtext = u"dl"_qs;
        m.setFilter(f);
    }
    if (ansicht == Ansicht::Sortiert || ansicht == Ansicht::GefiltertUndSortiert) {
        m.sortiereNach(1, true);
    }
}

void warte(QsoListeModel& m) {
    QTRY_VERIFY_WITH_TIMEOUT(!m.arbeitet(), 10000);
}

// The model's rows and what it shows equal those of a fill from the file.
void vergleicheMitFrischem(const QsoListeModel& m, const QString& pfad, Ansicht ansicht) {
    QsoListeModel frisch;
    ordne(frisch, ansicht);
    QCOMPARE(frisch.fuelle(pfad), QsoListe::Status::Gelesen);
    const QsoListe& a = m.zeilen();
    const QsoListe& b = frisch.zeilen();
    QCOMPARE(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        for (int spalte : {SpalteCall, SpalteDatum, SpalteUTC, SpalteMode, SpalteFreq, SpalteDXCC, SpalteName,
                           SpalteQTH, SpalteBemerkung}) {
            QCOMPARE(a.text(i, spalte), b.text(i, spalte));
        }
        QCOMPARE(a.tag(i), b.tag(i));
        QCOMPARE(a.band(i), b.band(i));
    }
    QCOMPARE(m.rowCount(), frisch.rowCount());
    for (int reihe = 0; reihe < m.rowCount(); ++reihe) {
        QCOMPARE(m.logbuchZeile(reihe), frisch.logbuchZeile(reihe));
        for (int rolle = QsoListeModel::Text1; rolle <= QsoListeModel::Text6; ++rolle) {
            QCOMPARE(m.index(reihe).data(rolle), frisch.index(reihe).data(rolle));
        }
    }
}

} // namespace

// The QSO list's rows stay in memory and follow the window's own writes row
// by row; a large logbook is read and ordered on a worker thread.
class TestQsoListeModell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void writesOfTheWindowReachTheRowsWithoutARead_data();
    void writesOfTheWindowReachTheRowsWithoutARead();
    void aFileChangedBehindTheRowsIsReadAgain();
    void aWriteDuringABackgroundReadIsReadAgain();
    void orderingsOnTheWorkerNeverShowAnOlderOne();
    void aDeleteBeforeTheSortArrivesDropsTheSortOfOldRows();
    void anUnfilteredListStaysWhenNoFilterIsSetAgain();
    void closingWhileTheWorkerRunsWaitsForIt();

private:
    QString pfad() const { return dir_->filePath(u"logbuch.csv"_qs); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestQsoListeModell::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(TextFile::write(pfad(), logbuchZeilen(TextEncoding::Windows1252), TextEncoding::Windows1252));
}

void TestQsoListeModell::writesOfTheWindowReachTheRowsWithoutARead_data() {
    QTest::addColumn<TextEncoding>("kodierung");
    QTest::addColumn<Aenderung>("aenderung");
    QTest::addColumn<Ansicht>("ansicht");
    QTest::addColumn<bool>("hintergrund");
    const std::pair<TextEncoding, const char*> kodierungen[] = {{TextEncoding::Windows1252, "cp1252"},
                                                                {TextEncoding::Utf8Bom, "utf8"}};
    const std::pair<Aenderung, const char*> aenderungen[] = {{Aenderung::Speichern, "save"},
                                                             {Aenderung::Aendern, "change"},
                                                             {Aenderung::AendernAusDemFilter, "change out"},
                                                             {Aenderung::Loeschen, "delete"}};
    const std::pair<Ansicht, const char*> ansichten[] = {{Ansicht::Alle, "all"},
                                                         {Ansicht::Gefiltert, "filtered"},
                                                         {Ansicht::Sortiert, "sorted"},
                                                         {Ansicht::GefiltertUndSortiert, "filtered sorted"}};
    for (const auto& [kodierung, k] : kodierungen) {
        for (const auto& [aenderung, a] : aenderungen) {
            for (const auto& [ansicht, s] : ansichten) {
                for (const bool hintergrund : {false, true}) {
                    QTest::addRow("%s %s %s %s", k, a, s, hintergrund ? "worker" : "now")
                        << kodierung << aenderung << ansicht << hintergrund;
                }
            }
        }
    }
}

void TestQsoListeModell::writesOfTheWindowReachTheRowsWithoutARead() {
    QFETCH(TextEncoding, kodierung);
    QFETCH(Aenderung, aenderung);
    QFETCH(Ansicht, ansicht);
    QFETCH(bool, hintergrund);
    QVERIFY(TextFile::write(pfad(), logbuchZeilen(kodierung), kodierung));

    QsoListeModel m;
    if (hintergrund) {
        m.setHintergrundAb(0, 0);
    }
    ordne(m, ansicht);
    const QsoListeModel::Laden laden = m.lade(pfad());
    QCOMPARE(laden, hintergrund ? QsoListeModel::Laden::Liest : QsoListeModel::Laden::Gelesen);
    warte(m);
    QCOMPARE(m.lade(pfad()), QsoListeModel::Laden::Aktuell);

    Logbuch logbuch(dir_->path());
    // The QSO in the middle: "DL2QQ", shown by the filter, with rows before and after it.
    const std::optional<QsoSchluessel> mitte = QsoSchluessel::ausZeile(logbuchZeilen(kodierung).at(4));
    LogbuchErgebnis ergebnis;
    switch (aenderung) {
    case Aenderung::Speichern:
        ergebnis = logbuch.SpeichereQSO(neuesQso());
        QVERIFY(ergebnis.anhang);
        m.angehaengt(*ergebnis.anhang);
        break;
    case Aenderung::Aendern:
    case Aenderung::AendernAusDemFilter: {
        QsoRecord r = neuesQso();
        // A call without "dl" leaves the filtered list; one with it moves in the sorted one.
        r.call = aenderung == Aenderung::Aendern ? u"DL0AAA"_qs : u"9A1XYZ"_qs;
        r.name = u"\u0141ukasz"_qs;
        ergebnis = logbuch.SpeichereGeaendertesQSO(mitte, r, QsoSpaltenwahl::alle());
        QVERIFY(ergebnis.neuschrift);
        m.umgeschrieben(*ergebnis.neuschrift);
        break;
    }
    case Aenderung::Loeschen:
        ergebnis = logbuch.LoescheQSO(mitte);
        QVERIFY(ergebnis.neuschrift);
        m.umgeschrieben(*ergebnis.neuschrift);
        break;
    }
    QVERIFY(ergebnis.gespeichert());
    // The rows followed the write; the file is not read for it.
    QVERIFY(!m.liest());
    warte(m);
    QCOMPARE(m.lade(pfad()), QsoListeModel::Laden::Aktuell);
    vergleicheMitFrischem(m, pfad(), ansicht);
}

void TestQsoListeModell::aFileChangedBehindTheRowsIsReadAgain() {
    QsoListeModel m;
    m.setHintergrundAb(0, 0);
    m.lade(pfad());
    warte(m);
    // Another program appends a line: the next save of the window does not
    // follow on from the rows, and neither does opening the list.
    QByteArray bytes = test::readAll(pfad());
    bytes += "PA3XXX;08.05.2020;15:15;CW;7,030;PA;599;Piet;Delft;;;;DL9XYZ;Y\r\n";
    test::writeAll(pfad(), bytes);
    const LogbuchErgebnis ergebnis = Logbuch(dir_->path()).SpeichereQSO(neuesQso());
    QVERIFY(ergebnis.anhang);
    QSignalSpy gelesen(&m, &QsoListeModel::gelesen);
    m.angehaengt(*ergebnis.anhang);
    QVERIFY(m.liest());
    warte(m);
    QCOMPARE(gelesen.count(), 1);
    QCOMPARE(m.zeilen().size(), 10);
    vergleicheMitFrischem(m, pfad(), Ansicht::Alle);

    test::writeAll(pfad(), bytes);
    QCOMPARE(m.lade(pfad()), QsoListeModel::Laden::Liest);
    warte(m);
    vergleicheMitFrischem(m, pfad(), Ansicht::Alle);

    // A delete whose rewrite read another file than the rows hold.
    const QsoListeModel::Laden aktuell = m.lade(pfad());
    QCOMPARE(aktuell, QsoListeModel::Laden::Aktuell);
    test::writeAll(pfad(), bytes + "OK1AAA;09.05.2020;16:16;SSB;14,300;OK;59;;;;;;DL9XYZ;Y\r\n");
    const LogbuchErgebnis geloescht =
        Logbuch(dir_->path())
            .LoescheQSO(QsoSchluessel::ausZeile(logbuchZeilen(TextEncoding::Windows1252).at(0)));
    QVERIFY(geloescht.neuschrift);
    m.umgeschrieben(*geloescht.neuschrift);
    QVERIFY(m.liest());
    warte(m);
    vergleicheMitFrischem(m, pfad(), Ansicht::Alle);
}

void TestQsoListeModell::aWriteDuringABackgroundReadIsReadAgain() {
    QsoListeModel m;
    m.setHintergrundAb(0, 0);
    QSignalSpy gelesen(&m, &QsoListeModel::gelesen);
    QCOMPARE(m.lade(pfad()), QsoListeModel::Laden::Liest);
    // The read may or may not see the new line: it is read once more.
    const LogbuchErgebnis ergebnis = Logbuch(dir_->path()).SpeichereQSO(neuesQso());
    QVERIFY(ergebnis.anhang);
    m.angehaengt(*ergebnis.anhang);
    QVERIFY(m.liest());
    warte(m);
    QCOMPARE(gelesen.count(), 2);
    QCOMPARE(m.lade(pfad()), QsoListeModel::Laden::Aktuell);
    vergleicheMitFrischem(m, pfad(), Ansicht::Alle);
}

void TestQsoListeModell::orderingsOnTheWorkerNeverShowAnOlderOne() {
    QsoListeModel m;
    m.setHintergrundAb(0, 0);
    m.lade(pfad());
    warte(m);
    // Keystrokes faster than the worker: every result shown is the newest
    // asked for so far or followed by a newer one, and the last one stays.
    QSignalSpy geordnet(&m, &QsoListeModel::geordnet);
    for (const QString& text : {u"o"_qs, u"oh"_qs, u"oh2"_qs}) {
        QsoFilter f;
        f.suchtext = text;
        m.setFilter(f);
        m.sortiereNach(2, false);
    }
    ordne(m, Ansicht::GefiltertUndSortiert);
    warte(m);
    // The first one, then the newest: the ones between were never started.
    QCOMPARE(geordnet.count(), 2);
    vergleicheMitFrischem(m, pfad(), Ansicht::GefiltertUndSortiert);
}

void TestQsoListeModell::aDeleteBeforeTheSortArrivesDropsTheSortOfOldRows() {
    QsoListeModel m;
    m.setHintergrundAb(0, 0);
    m.lade(pfad());
    warte(m);
    m.sortiereNach(1, true);
    QVERIFY(m.arbeitet());
    const LogbuchErgebnis geloescht =
        Logbuch(dir_->path())
            .LoescheQSO(QsoSchluessel::ausZeile(logbuchZeilen(TextEncoding::Windows1252).at(1)));
    QVERIFY(geloescht.neuschrift);
    m.umgeschrieben(*geloescht.neuschrift);
    QVERIFY(!m.liest());
    warte(m);
    vergleicheMitFrischem(m, pfad(), Ansicht::Sortiert);
}

// Every row shown and no filter set again (each opening of the list does
// so): the view is not reset. A search still in flight on the worker is
// overtaken by the filter that lets every row through.
void TestQsoListeModell::anUnfilteredListStaysWhenNoFilterIsSetAgain() {
    QsoListeModel m;
    m.setHintergrundAb(0, 0);
    m.lade(pfad());
    warte(m);
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    m.setFilter(QsoFilter{});
    QVERIFY(!m.arbeitet());
    QCOMPARE(reset.count(), 0);
    vergleicheMitFrischem(m, pfad(), Ansicht::Alle);

    QsoFilter suche;
    suche.suchtext = u"oh"_qs;
    m.setFilter(suche);
    QVERIFY(m.arbeitet());
    m.setFilter(QsoFilter{});
    warte(m);
    vergleicheMitFrischem(m, pfad(), Ansicht::Alle);
}

void TestQsoListeModell::closingWhileTheWorkerRunsWaitsForIt() {
    for (int i = 0; i < 20; ++i) {
        auto m = std::make_unique<QsoListeModel>();
        m->setHintergrundAb(0, 0);
        QCOMPARE(m->lade(pfad()), QsoListeModel::Laden::Liest);
        m.reset();
    }
}

QTEST_MAIN(TestQsoListeModell)
#include "test_qsolistemodell.moc"
