// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbuch.h"
#include "qsofilterleiste.h"
#include "qsolistenklassierung.h"
#include "qsolistescreen.h"
#include "recordingdialogs.h"
#include "testsupport.h"
#include "textfile.h"
#include "tomessages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvina;

namespace {

const QStringList kLogbuch{
    u"DL1ABC;15.05.2020;12:00;SSB;14,200;DL;59;Hans;Berlin;;;;DL9XYZ;Y"_qs,
    u"oh2xyz;02.06.2020;13:00;CW;7.010;OH;599;J\u00fcrgen;Espoo;;;;DL9XYZ;Y"_qs,
    u"G4ABC;01.04.2019;09:30;FT8;144.174;G;;;;;;Hans am Mast;DL9XYZ;Y"_qs,
    u"OH2XYZ;20.04.2020;08:00;RTTY;14.080;OH;;;;;;;DL9XYZ;Y"_qs,
};

} // namespace

// Finding a QSO in the list: search, filters, sorting by the header, and
// that change and delete still reach the QSO that is selected.
class TestQsoListeFinden : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void filtersShowTheirCount();
    void headerSortsThenFileOrderAgain();
    void headerSortsByKeyboard();
    void deleteInAFilteredSortedListRemovesTheSelectedQso();
    void deleteLeavesEveryRowOnItsLine_data();
    void deleteLeavesEveryRowOnItsLine();
    void aSecondDeleteHandsOnlyItsOwnLinesToTheEvaluation();
    void ctrlFGoesToTheSearch();
    void aBigLogbookIsReadAndOrderedOnTheWorker();
    void aLongListIsWholeTheMomentItsRowsAreThere();

private:
    QStringList calls() const;
    QString datei() const { return dir_->filePath(QStringLiteral("logbuch.csv")); }

    std::unique_ptr<QTemporaryDir> dir_;
    test::RecordingDialogs* dialoge_ = nullptr;
    std::unique_ptr<ToMessages> messages_;
    std::unique_ptr<QsoListeScreen> liste_;
};

void TestQsoListeFinden::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(TextFile::write(datei(), kLogbuch, TextEncoding::Windows1252));
    auto dialoge = std::make_unique<test::RecordingDialogs>();
    dialoge_ = dialoge.get();
    messages_ = std::make_unique<ToMessages>(std::move(dialoge));
    liste_ = std::make_unique<QsoListeScreen>(*messages_);
    liste_->setDatenverzeichnis(dir_->path());
    liste_->setKlassierung(AwardKlassierung(ToBaender(), ToModi()));
    liste_->resize(480, 800);
    liste_->show();
    QVERIFY(QTest::qWaitForWindowExposed(liste_.get()));
    liste_->FuelleQSOListe();
}

void TestQsoListeFinden::cleanup() {
    liste_.reset();
    messages_.reset();
}

QStringList TestQsoListeFinden::calls() const {
    QStringList c;
    for (int i = 0; i < liste_->modell()->rowCount(); ++i) {
        c.append(liste_->modell()->index(i).data(QsoListeModel::Text1).toString());
    }
    return c;
}

void TestQsoListeFinden::filtersShowTheirCount() {
    QsoFilterLeiste* f = liste_->suchLeiste;
    QCOMPARE(f->lAnzahl->text(), u"4 von 4 QSO");
    QTest::keyClicks(f->eSuche, u"hans"_qs);
    QCOMPARE(calls(), (QStringList{u"DL1ABC"_qs, u"G4ABC"_qs}));
    QCOMPARE(f->lAnzahl->text(), u"2 von 4 QSO");
    // The first row shown is selected and its call is in the heading.
    QCOMPARE(liste_->llogbuchcall->text(), u"DL1ABC");
    f->eSuche->clear();

    f->cbBand->setCurrentIndex(f->cbBand->findText(u"20m"_qs));
    QCOMPARE(calls(), (QStringList{u"DL1ABC"_qs, u"OH2XYZ"_qs}));
    f->cbModusKlasse->setCurrentIndex(f->cbModusKlasse->findData(QChar(u'#')));
    QCOMPARE(calls(), QStringList{u"OH2XYZ"_qs});
    f->cbBand->setCurrentIndex(0);
    QCOMPARE(calls(), (QStringList{u"G4ABC"_qs, u"OH2XYZ"_qs}));
    f->cbZeitraum->setCurrentIndex(1); // Stay @ Home: 08.04. to 08.07.2020
    QCOMPARE(calls(), QStringList{u"OH2XYZ"_qs});
    f->cbModusKlasse->setCurrentIndex(0);
    QCOMPARE(calls(), (QStringList{u"DL1ABC"_qs, u"oh2xyz"_qs, u"OH2XYZ"_qs}));
    QTest::keyClicks(f->eSuche, u"zzz"_qs);
    QCOMPARE(calls(), QStringList{});
    QCOMPARE(f->lAnzahl->text(), u"0 von 4 QSO");
    QCOMPARE(liste_->llogbuchcall->text(), QString());
    QVERIFY(!liste_->ausgewaehlt());
}

void TestQsoListeFinden::headerSortsThenFileOrderAgain() {
    auto* kopfDatum = liste_->ListViewLogbuchHeader->findChild<QLabel*>(QStringLiteral("Text2"));
    QTest::mouseClick(kopfDatum, Qt::LeftButton);
    QCOMPARE(calls(), (QStringList{u"G4ABC"_qs, u"OH2XYZ"_qs, u"DL1ABC"_qs, u"oh2xyz"_qs}));
    QVERIFY(kopfDatum->text().startsWith(u"Datum "));
    QTest::mouseClick(kopfDatum, Qt::LeftButton);
    QCOMPARE(calls(), (QStringList{u"oh2xyz"_qs, u"DL1ABC"_qs, u"OH2XYZ"_qs, u"G4ABC"_qs}));
    QTest::mouseClick(kopfDatum, Qt::LeftButton);
    QCOMPARE(calls(), (QStringList{u"DL1ABC"_qs, u"oh2xyz"_qs, u"G4ABC"_qs, u"OH2XYZ"_qs}));
    QCOMPARE(kopfDatum->text(), u"Datum");
    // Frequencies by their value, whatever the decimal sign.
    QTest::mouseClick(liste_->ListViewLogbuchHeader->findChild<QLabel*>(QStringLiteral("Text5")),
                      Qt::LeftButton);
    QCOMPARE(calls(), (QStringList{u"oh2xyz"_qs, u"OH2XYZ"_qs, u"DL1ABC"_qs, u"G4ABC"_qs}));
    // A refill keeps the order chosen.
    liste_->FuelleQSOListe();
    QCOMPARE(calls(), (QStringList{u"oh2xyz"_qs, u"OH2XYZ"_qs, u"DL1ABC"_qs, u"G4ABC"_qs}));
}

// Tab reaches the column names after the filters; Space and Return sort
// there as a click does, and the keys go nowhere else.
void TestQsoListeFinden::headerSortsByKeyboard() {
    QVERIFY(QTest::qWaitForWindowActive(liste_.get()));
    QsoFilterLeiste* f = liste_->suchLeiste;
    f->eSuche->setFocus();
    auto* kopfCall = liste_->ListViewLogbuchHeader->findChild<QLabel*>(QStringLiteral("Text1"));
    QWidget* fokus = QApplication::focusWidget();
    for (int i = 0; i < 10 && fokus != kopfCall; ++i) {
        QTest::keyClick(fokus, Qt::Key_Tab);
        fokus = QApplication::focusWidget();
    }
    QCOMPARE(fokus, static_cast<QWidget*>(kopfCall));
    QTest::keyClick(kopfCall, Qt::Key_Space);
    QCOMPARE(calls(), (QStringList{u"DL1ABC"_qs, u"G4ABC"_qs, u"oh2xyz"_qs, u"OH2XYZ"_qs}));
    QVERIFY(kopfCall->text().startsWith(u"Call "));
    QTest::keyClick(kopfCall, Qt::Key_Return);
    QCOMPARE(calls().mid(2), (QStringList{u"G4ABC"_qs, u"DL1ABC"_qs}));
    QTest::keyClick(kopfCall, Qt::Key_Enter);
    QCOMPARE(calls(), (QStringList{u"DL1ABC"_qs, u"oh2xyz"_qs, u"G4ABC"_qs, u"OH2XYZ"_qs}));
    // The next Tab goes to the next column's name, the one after the last name to the rows.
    QTest::keyClick(kopfCall, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"Text2"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(calls().first(), u"G4ABC"_qs);
}

// Row numbers of the view are not line numbers of the file once the list is
// filtered or sorted: the delete must take the QSO the user sees selected.
void TestQsoListeFinden::deleteInAFilteredSortedListRemovesTheSelectedQso() {
    QTest::keyClicks(liste_->suchLeiste->eSuche, u"xyz"_qs);
    QTest::mouseClick(liste_->ListViewLogbuchHeader->findChild<QLabel*>(QStringLiteral("Text3")),
                      Qt::LeftButton);
    QCOMPARE(calls(), (QStringList{u"OH2XYZ"_qs, u"oh2xyz"_qs}));
    liste_->waehleZeile(1);
    QCOMPARE(liste_->llogbuchcall->text(), u"oh2xyz");
    liste_->LoescheQSO(mrYes);
    QStringList erwartet = kLogbuch;
    erwartet.removeAt(1);
    const LogbuchZeilen gelesen = Logbuch(dir_->path()).leseZeilen();
    QCOMPARE(gelesen.lines, erwartet);
    QCOMPARE(calls(), QStringList{u"OH2XYZ"_qs});
    QCOMPARE(liste_->suchLeiste->lAnzahl->text(), u"1 von 3 QSO");
}

// After a delete every row still shows its own line of the file (the rows
// after the deleted one take the next lower line), the row that moved into
// the deleted one's place is selected (the first after the last row), and
// heading and count follow.
void TestQsoListeFinden::deleteLeavesEveryRowOnItsLine_data() {
    QTest::addColumn<QString>("suche");
    QTest::addColumn<int>("reihe");
    QTest::addColumn<QStringList>("danach");
    QTest::addColumn<QString>("gewaehlt");
    QTest::addColumn<QString>("anzahl");
    QTest::newRow("first") << QString() << 0 << QStringList{u"oh2xyz"_qs, u"G4ABC"_qs, u"OH2XYZ"_qs}
                           << u"oh2xyz"_qs << u"3 von 3 QSO"_qs;
    QTest::newRow("middle") << QString() << 1 << QStringList{u"DL1ABC"_qs, u"G4ABC"_qs, u"OH2XYZ"_qs}
                            << u"G4ABC"_qs << u"3 von 3 QSO"_qs;
    QTest::newRow("last") << QString() << 3 << QStringList{u"DL1ABC"_qs, u"oh2xyz"_qs, u"G4ABC"_qs}
                          << u"DL1ABC"_qs << u"3 von 3 QSO"_qs;
    QTest::newRow("only one shown") << u"g4"_qs << 0 << QStringList{} << QString() << u"0 von 3 QSO"_qs;
    QTest::newRow("filtered, a later line shown")
        << u"xyz"_qs << 0 << QStringList{u"OH2XYZ"_qs} << u"OH2XYZ"_qs << u"1 von 3 QSO"_qs;
}

void TestQsoListeFinden::deleteLeavesEveryRowOnItsLine() {
    QFETCH(QString, suche);
    QFETCH(int, reihe);
    QFETCH(QStringList, danach);
    QFETCH(QString, gewaehlt);
    QFETCH(QString, anzahl);
    QTest::keyClicks(liste_->suchLeiste->eSuche, suche);
    liste_->waehleZeile(reihe);
    liste_->LoescheQSO(mrYes);

    QCOMPARE(calls(), danach);
    const QStringList lines = Logbuch(dir_->path()).leseZeilen().lines;
    QCOMPARE(lines.size(), kLogbuch.size() - 1);
    for (int i = 0; i < liste_->modell()->rowCount(); ++i) {
        const qsizetype zeile = liste_->modell()->logbuchZeile(i);
        QVERIFY(zeile >= 0 && zeile < lines.size());
        QVERIFY2(lines.at(zeile).startsWith(danach.at(i) + u';'), qPrintable(lines.at(zeile)));
    }
    QCOMPARE(liste_->llogbuchcall->text(), gewaehlt);
    QCOMPARE(liste_->ausgewaehlt().has_value(), !gewaehlt.isEmpty());
    QCOMPARE(liste_->suchLeiste->lAnzahl->text(), anzahl);
    QCOMPARE(liste_->lLogbuchUeberschrift->text(), LogbuchUeberschrift(3));
    // The view paints what the model holds now, and holds no row more.
    QCOMPARE(liste_->ListViewLogbuch->model()->rowCount(), danach.size());
    for (int i = 0; i < danach.size(); ++i) {
        QCOMPARE(liste_->ListViewLogbuch->model()->index(i, 0).data(QsoListeModel::Text1).toString(),
                 danach.at(i));
    }
}

// The evaluation after a delete takes the lines that delete wrote; an
// earlier delete's lines nobody took are not handed on after a later one.
void TestQsoListeFinden::aSecondDeleteHandsOnlyItsOwnLinesToTheEvaluation() {
    liste_->waehleZeile(0);
    liste_->LoescheQSO(mrYes);
    liste_->waehleZeile(0);
    liste_->LoescheQSO(mrYes);
    const std::optional<LogbuchNeuschrift> neuschrift = liste_->nimmNeuschrift();
    QVERIFY(neuschrift);
    QCOMPARE(neuschrift->lines, Logbuch(dir_->path()).leseZeilen().lines);
    QCOMPARE(neuschrift->lines.size(), 2);
    QVERIFY(!liste_->nimmNeuschrift());
    QCOMPARE(calls(), (QStringList{u"G4ABC"_qs, u"OH2XYZ"_qs}));
}

void TestQsoListeFinden::ctrlFGoesToTheSearch() {
    liste_->activateWindow();
    liste_->ListViewLogbuch->setFocus();
    QTRY_VERIFY(liste_->ListViewLogbuch->hasFocus());
    QTest::keyClick(liste_->ListViewLogbuch, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(liste_->suchLeiste->eSuche->hasFocus());
}

// A logbook above the model's limits: the list opens at once with a note,
// the rows, search and sort arrive from the worker thread, and a delete or a
// second opening reads nothing.
void TestQsoListeFinden::aBigLogbookIsReadAndOrderedOnTheWorker() {
    QsoListeModel* m = liste_->modell();
    m->setHintergrundAb(0, 0);
    m->vergiss();
    liste_->FuelleQSOListe();
    QVERIFY(liste_->lLesen->isVisible());
    QCOMPARE(liste_->lLesen->text(), u"Logbuch wird gelesen \u2026"_qs);
    QCOMPARE(m->rowCount(), 0);
    QTRY_VERIFY(!m->arbeitet());
    QVERIFY(!liste_->lLesen->isVisible());
    QCOMPARE(calls(), (QStringList{u"DL1ABC"_qs, u"oh2xyz"_qs, u"G4ABC"_qs, u"OH2XYZ"_qs}));
    QCOMPARE(liste_->lLogbuchUeberschrift->text(), LogbuchUeberschrift(4));
    QCOMPARE(liste_->llogbuchcall->text(), u"DL1ABC");

    QTest::keyClicks(liste_->suchLeiste->eSuche, u"hans"_qs);
    QTRY_VERIFY(!m->arbeitet());
    QCOMPARE(calls(), (QStringList{u"DL1ABC"_qs, u"G4ABC"_qs}));
    QCOMPARE(liste_->suchLeiste->lAnzahl->text(), u"2 von 4 QSO");
    QTest::mouseClick(liste_->ListViewLogbuchHeader->findChild<QLabel*>(QStringLiteral("Text2")),
                      Qt::LeftButton);
    QTRY_VERIFY(!m->arbeitet());
    QCOMPARE(calls(), (QStringList{u"G4ABC"_qs, u"DL1ABC"_qs}));
    QCOMPARE(liste_->llogbuchcall->text(), u"G4ABC");

    liste_->LoescheQSO(mrYes);
    QVERIFY(!m->liest());
    QTRY_VERIFY(!m->arbeitet());
    QCOMPARE(calls(), QStringList{u"DL1ABC"_qs});
    QCOMPARE(liste_->lLogbuchUeberschrift->text(), LogbuchUeberschrift(3));
    QCOMPARE(liste_->llogbuchcall->text(), u"DL1ABC");
    liste_->FuelleQSOListe();
    QVERIFY(!m->arbeitet());
    QVERIFY(!liste_->lLesen->isVisible());
}

// A long list is whole the moment its rows are there: the scroll bar covers
// every row, and a selected row far down is in sight in the same turn of the
// event loop, also when the rows came from the worker. The keys move through it.
void TestQsoListeFinden::aLongListIsWholeTheMomentItsRowsAreThere() {
    constexpr int kZeilen = 60000;
    QStringList zeilen;
    zeilen.reserve(kZeilen + 1);
    for (int i = 0; i < kZeilen; ++i) {
        zeilen.append(u"DL%1ABC;15.05.2020;12:00;SSB;14,200;DL;59;;;;;;DL9XYZ;Y"_qs.arg(i));
    }
    QVERIFY(TextFile::write(datei(), zeilen, TextEncoding::Windows1252));
    QsoListeModel* m = liste_->modell();
    m->setHintergrundAb(qint64(1) << 40, kZeilen + 1);
    QsoListeAnsicht* ansicht = liste_->ListViewLogbuch;
    const int hoehe = ansicht->rowHeight(0);
    QVERIFY(hoehe > 0);
    const auto ganzeListe = [&] {
        QScrollBar* leiste = ansicht->verticalScrollBar();
        return leiste->maximum() + ansicht->viewport()->height() == m->rowCount() * hoehe;
    };
    const auto imBlick = [&](int reihe) {
        const QRect r = ansicht->visualRect(m->index(reihe));
        return r.isValid() && r.top() >= 0 && r.bottom() <= ansicht->viewport()->height();
    };

    liste_->FuelleQSOListe();
    QCOMPARE(m->rowCount(), kZeilen);
    QVERIFY(ganzeListe());
    liste_->waehleZeile(kZeilen - 1);
    QCOMPARE(liste_->llogbuchcall->text(), u"DL%1ABC"_qs.arg(kZeilen - 1));
    QVERIFY(imBlick(kZeilen - 1));

    // Another program adds a line: read on the worker, and the row selected
    // before stays selected and in sight once the rows are there.
    zeilen.append(u"DL9NEU;16.05.2020;12:00;SSB;14,200;DL;59;;;;;;DL9XYZ;Y"_qs);
    QVERIFY(TextFile::write(datei(), zeilen, TextEncoding::Windows1252));
    m->setHintergrundAb(1, 1);
    bool ganzBeimLesen = false;
    bool imBlickBeimLesen = false;
    connect(m, &QsoListeModel::gelesen, this, [&] {
        ganzBeimLesen = m->rowCount() == kZeilen + 1 && ganzeListe();
        imBlickBeimLesen = liste_->ausgewaehlteZeile() == kZeilen - 1 && imBlick(kZeilen - 1);
    });
    liste_->FuelleQSOListe();
    QTRY_VERIFY(!m->arbeitet());
    QVERIFY(ganzBeimLesen);
    QVERIFY(imBlickBeimLesen);

    ansicht->setFocus();
    QTest::keyClick(ansicht, Qt::Key_Home);
    QCOMPARE(liste_->ausgewaehlteZeile(), 0);
    QVERIFY(imBlick(0));
    QTest::keyClick(ansicht, Qt::Key_PageDown);
    const int seite = liste_->ausgewaehlteZeile();
    QVERIFY2(seite > 1 && seite < 100, qPrintable(QString::number(seite)));
    QVERIFY(imBlick(seite));
    QTest::keyClick(ansicht, Qt::Key_End);
    QCOMPARE(liste_->ausgewaehlteZeile(), kZeilen);
    QVERIFY(imBlick(kZeilen));
    QCOMPARE(liste_->llogbuchcall->text(), u"DL9NEU");
}

QTEST_MAIN(TestQsoListeFinden)
#include "test_qsolistefinden.moc"
