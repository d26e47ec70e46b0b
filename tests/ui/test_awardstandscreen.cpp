// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardstandscreen.h"
#include "awardwarten.h"
#include "corvinastart.h"
#include "qsoansichtscreen.h"
#include "qsoeingabescreen.h"
#include "qsolistescreen.h"
#include "recordingdialogs.h"
#include "services.h"
#include "tappcombobox.h"
#include "testsupport.h"
#include "thaupt2win.h"
#include "thauptwin.h"
#include "tmenupanel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvina;

namespace {

// Two entities (DL twice), a QSO without DXCC, a special station that counts
// for both awards and one of its QSOs that is not confirmed.
const QByteArray kLogbuch = "DL1ABC;06.05.2020;11:00;SSB;14,2;DL;;;;;;;;Y\r\n"
                            "DL2XX;07.05.2020;11:00;CW;7,01;DL;;;;;;;;Y\r\n"
                            "K1A;01.05.2020;10:00;CW;7,0;;;;;;;;;Y\r\n"
                            "OH2STAYHOME;20.04.2020;12:00;CW;7,010;OH;;;;;;;;Y\r\n"
                            "OH2STAYHOME;22.04.2020;12:00;SSB;14,2;OH;;;;;;;;N\r\n";

} // namespace

// The award progress in the running program: reached from the menu and from
// the summary, its entries open the filtered list, the QSO view says why a
// QSO counts, and the list filters by that reason.
class TestAwardStandScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void stayhomeFromSummaryTap();
    void entryOpensFilteredListAndBack();
    void staysafeGridAndChoice();
    void viewTellsReasonAndListFiltersByIt();
    void reasonsAfterSave();
    void userAwardListAndReasons();
    void userAwardPerBandGrid();
    void touchSizes_data();
    void touchSizes();

private:
    void starte(QSize size);
    Thaupt2win& inhalt() const { return *static_cast<Thaupt2win*>(win_->content()); }
    AwardStandScreen* screen() const { return inhalt().awardStandScreen(); }
    QsoListeScreen* liste() const { return inhalt().liste(); }
    void klickeMenue(int row);
    void waehleStaysafe();
    // Writes the definitions into awards/ before the window starts, and
    // chooses the award named `name` once it runs.
    void starteMitEigenen(const QList<QPair<QString, QByteArray>>& definitionen, const QString& name);
    // The row of the Stay @ Home list that shows `text` at its start.
    int homeZeile(const QString& text) const;

    std::unique_ptr<QTemporaryDir> daten_;
    QString altesVerzeichnis_;
    std::unique_ptr<CorvinaServices> services_;
    std::unique_ptr<Thauptwin> win_;
};

void TestAwardStandScreen::init() {
    daten_ = std::make_unique<QTemporaryDir>();
    QVERIFY(daten_->isValid());
    QVERIFY(QFile::copy(qEnvironmentVariable("CORVINA_SOURCE_DIR") + QStringLiteral("/data/p.dat"),
                        QDir(daten_->path()).filePath(QStringLiteral("p.dat"))));
    test::writeAll(QDir(daten_->path()).filePath(QStringLiteral("logbuch.csv")), kLogbuch);
    altesVerzeichnis_ = QDir::currentPath();
    QDir::setCurrent(daten_->path());
    services_ = std::make_unique<CorvinaServices>();
    services_->messages.setDialogService(std::make_unique<test::RecordingDialogs>());
}

void TestAwardStandScreen::cleanup() {
    win_.reset();
    services_.reset();
    QDir::setCurrent(altesVerzeichnis_);
    daten_.reset();
}

void TestAwardStandScreen::starte(QSize size) {
    win_ = erzeugeHauptfenster();
    win_->resize(size);
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    QTRY_VERIFY(win_->content() != nullptr);
    QVERIFY(test::ausgewertet(inhalt()));
}

void TestAwardStandScreen::klickeMenue(int row) {
    QListWidget* menu = win_->menuPanel()->menueListe();
    Q_EMIT menu->itemClicked(menu->item(row));
}

void TestAwardStandScreen::waehleStaysafe() {
    win_->menuPanel()->rstayhome_s->setChecked(true);
    QCOMPARE(win_->aktuellerAward(), TAward::StaySafe);
    QVERIFY(test::ausgewertet(inhalt()));
}

void TestAwardStandScreen::starteMitEigenen(const QList<QPair<QString, QByteArray>>& definitionen,
                                            const QString& name) {
    QVERIFY(QDir(daten_->path()).mkdir(u"awards"_qs));
    for (const auto& [datei, json] : definitionen) {
        test::writeAll(QDir(daten_->path()).filePath(u"awards/"_qs + datei), json);
    }
    starte(QSize(1280, 800));
    QRadioButton* gewaehlt = nullptr;
    for (QRadioButton* knopf : std::as_const(win_->menuPanel()->eigeneAwards)) {
        if (knopf->text() == name) {
            gewaehlt = knopf;
        }
    }
    QVERIFY(gewaehlt != nullptr);
    QTest::mouseClick(gewaehlt, Qt::LeftButton);
    QVERIFY(inhalt().eigenerAward().has_value());
    QVERIFY(test::ausgewertet(inhalt()));
}

int TestAwardStandScreen::homeZeile(const QString& text) const {
    QListWidget* lv = screen()->lvStayhome;
    for (int i = 0; i < lv->count(); ++i) {
        if (lv->item(i)->text().startsWith(text)) {
            return i;
        }
    }
    return -1;
}

void TestAwardStandScreen::stayhomeFromSummaryTap() {
    starte(QSize(1280, 800));
    QLabel* summary = inhalt().eingabe()->lZFStayhome;
    QVERIFY(summary->isVisible());
    QTest::mouseClick(summary, Qt::LeftButton);
    QVERIFY(screen()->isVisible());
    QVERIFY(inhalt().eingabe()->isHidden());
    QCOMPARE(win_->selectedMenuRow(), int(TMenuPanel::RowAwardStand));
    QCOMPARE(screen()->pbDxcc->text(), u"DXCC 2/100"_qs);
    QCOMPARE(screen()->pbStationen->text(), u"STAYHOME-Stationen 1/5"_qs);
    // The QSO that counts for DL is the one whose line sorts first.
    const int dl = homeZeile(u"DL "_qs);
    QVERIFY(dl >= 0);
    QVERIFY(screen()->lvStayhome->item(dl)->text().contains(u"DL1ABC"_qs));
    QVERIFY(screen()->lvStayhome->item(dl)->text().contains(u"06.05.2020"_qs));
    QVERIFY(screen()->lvStayhome->item(dl)->text().contains(u"20m"_qs));
    // The empty DXCC text is no entity; missing entities are listed, DL is not among them.
    QVERIFY(homeZeile(u"ohne g\u00fcltiges DXCC (1)"_qs) >= 0);
    const int fehlt = homeZeile(u"Fehlende DXCC ("_qs);
    QVERIFY(fehlt > dl);
    for (int i = fehlt + 1; i < screen()->lvStayhome->count(); ++i) {
        if (screen()->lvStayhome->item(i)->text().startsWith(u"Gearbeitete STAYHOME"_qs)) {
            break;
        }
        QVERIFY(screen()->lvStayhome->item(i)->text() != u"DL"_qs);
    }
    QVERIFY(homeZeile(u"Fehlende STAYHOME-Stationen"_qs) >= 0);

    QString sbez;
    QVERIFY(win_->VKBack(true, sbez));
    win_->VKBack(false, sbez);
    QVERIFY(!inhalt().eingabe()->isHidden());

    // The summary text below opens it too, unless the user selects text in it.
    QPlainTextEdit* text = inhalt().eingabe()->memostayhome;
    text->selectAll();
    QTest::mouseRelease(text->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(screen()->isHidden());
    text->moveCursor(QTextCursor::Start);
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(screen()->isVisible());
}

void TestAwardStandScreen::entryOpensFilteredListAndBack() {
    starte(QSize(1280, 800));
    klickeMenue(TMenuPanel::RowAwardStand);
    QVERIFY(screen()->isVisible());
    QListWidget* lv = screen()->lvStayhome;
    const int dl = homeZeile(u"DL "_qs);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->item(dl)).center());
    QTRY_VERIFY(liste()->isVisible());
    QCOMPARE(liste()->modell()->rowCount(), 2);
    QCOMPARE(liste()->lFilter->text(), u"DXCC DL"_qs);
    // The view and the change take the QSO of the row shown, not of the file's row.
    liste()->waehleZeile(1);
    QCOMPARE(liste()->ausgewaehlt()->texte[0], u"DL2XX"_qs);

    // Back leads to the progress, and the menu's list shows every QSO again.
    QString sbez;
    win_->VKBack(false, sbez);
    QTRY_VERIFY(screen()->isVisible());
    const int ohne = homeZeile(u"(leer)"_qs);
    QVERIFY(ohne >= 0);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->item(ohne)).center());
    QTRY_VERIFY(liste()->isVisible());
    QCOMPARE(liste()->modell()->rowCount(), 1);
    QCOMPARE(liste()->ausgewaehlt()->texte[0], u"K1A"_qs);
    klickeMenue(TMenuPanel::RowQSOListe);
    QCOMPARE(liste()->modell()->rowCount(), 5);
    QVERIFY(liste()->btnFilterAufheben->isHidden());
}

void TestAwardStandScreen::staysafeGridAndChoice() {
    starte(QSize(1280, 800));
    waehleStaysafe();
    klickeMenue(TMenuPanel::RowAwardStand);
    QTableWidget* tab = screen()->tabStaysafe;
    QVERIFY(tab->isVisible());
    QVERIFY(!screen()->pbDxcc->isVisible());
    // 153 stations and the totals row.
    QCOMPARE(tab->rowCount(), 154);
    QCOMPARE(screen()->lErgebnisZeilen->text(), u"Ergebnis-Zeilen: 1 \u2013 Stationen gearbeitet: 1/153"_qs);
    const int oh = static_cast<int>(
        std::find_if(screen()->gitter().zeilen.cbegin(), screen()->gitter().zeilen.cend(),
                     [](const StaysafeGitter::Zeile& z) { return z.station == u"OH2STAYHOME"_qs; }) -
        screen()->gitter().zeilen.cbegin());
    const int b40 = static_cast<int>(screen()->gitter().baender.indexOf(u'c'));
    QCOMPARE(tab->item(oh, b40)->text(), u"a"_qs);
    QCOMPARE(tab->item(oh, tab->columnCount() - 1)->text(), u"1"_qs);
    QCOMPARE(tab->item(153, b40)->text(), u"1"_qs);

    QTest::mouseClick(screen()->btnNurGearbeitete, Qt::LeftButton);
    QCOMPARE(tab->rowCount(), 2);
    QCOMPARE(tab->verticalHeaderItem(0)->text(), u"OH2STAYHOME"_qs);
    QTest::mouseClick(screen()->btnNurFehlende, Qt::LeftButton);
    QCOMPARE(tab->rowCount(), 153);
    QTest::mouseClick(screen()->btnNurGearbeitete, Qt::LeftButton);

    // The cell opens the station's QSOs on that band; the unconfirmed one on 20 m stays out.
    Q_EMIT tab->cellClicked(0, b40);
    QTRY_VERIFY(liste()->isVisible());
    QCOMPARE(liste()->modell()->rowCount(), 1);
    QCOMPARE(liste()->lFilter->text(), u"Call OH2STAYHOME 40m"_qs);
    QString sbez;
    win_->VKBack(false, sbez);
    QTRY_VERIFY(screen()->isVisible());
    QCOMPARE(screen()->gitterAuswahl(), GitterAuswahl::NurGearbeitete);
    Q_EMIT tab->verticalHeader()->sectionClicked(0);
    QTRY_VERIFY(liste()->isVisible());
    QCOMPARE(liste()->modell()->rowCount(), 2);
}

void TestAwardStandScreen::viewTellsReasonAndListFiltersByIt() {
    starte(QSize(1280, 800));
    klickeMenue(TMenuPanel::RowQSOListe);
    QTRY_COMPARE(liste()->modell()->rowCount(), 5);
    // The unconfirmed QSO with the special station.
    liste()->waehleZeile(4);
    QCOMPARE(liste()->ausgewaehlt()->texte[1], u"22.04.2020"_qs);
    liste()->btnqsoansicht->click();
    QVERIFY(inhalt().ansicht()->isVisible());
    QTRY_COMPARE(
        inhalt().ansicht()->lGruende->text(),
        u"Stay @ Home: ein anderes QSO z\u00e4hlt bereits daf\u00fcr\nStay @ Safe: nicht best\u00e4tigt"_qs);
    QString sbez;
    win_->VKBack(false, sbez);

    QComboBox* grund = liste()->cbGrund;
    const int keinDxcc = grund->findText(u"Stay @ Home: kein g\u00fcltiges DXCC"_qs);
    QVERIFY(keinDxcc > 0);
    grund->setCurrentIndex(keinDxcc);
    Q_EMIT grund->activated(keinDxcc);
    QTRY_COMPARE(liste()->modell()->rowCount(), 1);
    QCOMPARE(liste()->ausgewaehlt()->texte[0], u"K1A"_qs);
    // The view of a filtered row is that of its QSO.
    liste()->btnqsoansicht->click();
    QTRY_VERIFY(inhalt().ansicht()->lGruende->text().startsWith(u"Stay @ Home: kein g\u00fcltiges DXCC"_qs));
    win_->VKBack(false, sbez);

    const int zaehlt = grund->findText(u"Stay @ Safe: z\u00e4hlt"_qs);
    grund->setCurrentIndex(zaehlt);
    Q_EMIT grund->activated(zaehlt);
    QTRY_COMPARE(liste()->modell()->rowCount(), 1);
    QCOMPARE(liste()->ausgewaehlt()->texte[0], u"OH2STAYHOME"_qs);
    QTest::mouseClick(liste()->btnFilterAufheben, Qt::LeftButton);
    QCOMPARE(liste()->modell()->rowCount(), 5);
    QCOMPARE(grund->currentIndex(), 0);
}

void TestAwardStandScreen::reasonsAfterSave() {
    starte(QSize(1280, 800));
    Thaupt2win& c = inhalt();
    auto feld = [&c](const char* name) {
        return c.contentArea()->findChild<TAppComboBox*>(QString::fromLatin1(name));
    };
    c.eingabe()->eCall->setText(u"OH2STAYHOME"_qs);
    feld("comboeditMode")->setText(u"CW"_qs);
    feld("comboeditFreq")->setText(u"3,510"_qs);
    feld("comboeditDatum")->setText(u"25.04.2020"_qs);
    feld("comboeditUTC")->setText(u"09:00"_qs);
    QTest::keyClick(win_.get(), Qt::Key_F12);
    QTRY_VERIFY(test::readAll(u"logbuch.csv"_qs).contains("25.04.2020"));
    // The evaluation after the save needs no reasons; the first look asks for
    // them. A result shown after that look would replace what it found.
    QVERIFY(test::ausgewertet(c));
    QVERIFY(c.awardstand().gruende().empty());

    klickeMenue(TMenuPanel::RowQSOListe);
    QTRY_COMPARE(liste()->modell()->rowCount(), 6);
    QComboBox* grund = liste()->cbGrund;
    const int zaehlt = grund->findText(u"Stay @ Safe: z\u00e4hlt"_qs);
    grund->setCurrentIndex(zaehlt);
    Q_EMIT grund->activated(zaehlt);
    // The reasons are worked out off the window's thread: until they are
    // there the list says it reads and shows no row it cannot vouch for.
    QVERIFY(liste()->lLesen->isVisible());
    QCOMPARE(liste()->modell()->rowCount(), 0);
    // The new QSO on 80 m is a result row of its own.
    QTRY_COMPARE(liste()->modell()->rowCount(), 2);
    QVERIFY(!liste()->lLesen->isVisible());
    QCOMPARE(c.awardstand().gruende().size(), std::size_t(6));
    QCOMPARE(c.awardstand().staysafeFortschritt()->ergebnisZeilen, 2);
}

// A user's award counting entities and listed stations, confirmed only:
// its progress is the list with bars, and the QSO view and the entries
// follow it.
void TestAwardStandScreen::userAwardListAndReasons() {
    starteMitEigenen({{u"frueh.json"_qs, R"({ "name": "Frühlingsdiplom", "shortName": "fr20",
        "period": { "first": "2020-04-01", "last": "2020-05-31" }, "dxcc": { "goal": 5 },
        "stations": { "calls": ["K1A", "OH2STAYHOME", "W1AW"], "goal": 2 }, "confirmed": true })"},
                      {u"zweit.json"_qs, R"({ "name": "Zweitdiplom", "shortName": "zw20",
        "period": { "first": "2020-04-01", "last": "2020-05-31" }, "stations": { "calls": ["DL2XX"] } })"}},
                     u"Frühlingsdiplom"_qs);
    klickeMenue(TMenuPanel::RowAwardStand);
    QVERIFY(screen()->isVisible());
    QCOMPARE(screen()->eigenerAward(), u"fr20"_qs);
    QVERIFY(screen()->lvStayhome->isVisible());
    QVERIFY(screen()->lKeinStand->isHidden());
    QCOMPARE(screen()->pbDxcc->text(), u"DXCC 2/5"_qs);
    QCOMPARE(screen()->pbStationen->text(), u"Stationen 2/2"_qs);
    // DL counts by the QSO whose line sorts first; K1A has no entity but is a station.
    const int dl = homeZeile(u"DL "_qs);
    QVERIFY(dl > homeZeile(u"Gearbeitete DXCC (2)"_qs));
    QVERIFY(screen()->lvStayhome->item(dl)->text().contains(u"DL1ABC"_qs));
    QVERIFY(homeZeile(u"Fehlende DXCC ("_qs) > dl);
    QVERIFY(homeZeile(u"Gearbeitete Stationen (2)"_qs) > dl);
    QVERIFY(homeZeile(u"K1A "_qs) > homeZeile(u"Gearbeitete Stationen (2)"_qs));
    const int fehlt = homeZeile(u"Fehlende Stationen (1)"_qs);
    QVERIFY(fehlt > 0);
    QCOMPARE(screen()->lvStayhome->item(fehlt + 1)->text(), u"W1AW"_qs);
    // No STAYHOME heading of the built-in award is left over.
    QCOMPARE(homeZeile(u"Gearbeitete STAYHOME"_qs), -1);

    QString bild = qEnvironmentVariable("CORVINA_SCREENSHOT_DIR");
    if (!bild.isEmpty()) {
        QVERIFY(screen()->grab().save(QDir(bild).filePath(u"awardstand_eigen_liste.png"_qs)));
    }

    // The station's entry opens its QSOs; the view says why each counts or not.
    QListWidget* lv = screen()->lvStayhome;
    const int oh = homeZeile(u"OH2STAYHOME "_qs);
    // The row may lie below the list's edge: the user scrolls to it first.
    lv->scrollToItem(lv->item(oh));
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->item(oh)).center());
    QTRY_VERIFY(liste()->isVisible());
    QCOMPARE(liste()->modell()->rowCount(), 2);
    QCOMPARE(liste()->lFilter->text(), u"Call OH2STAYHOME"_qs);
    liste()->waehleZeile(1);
    QCOMPARE(liste()->ausgewaehlt()->texte[1], u"22.04.2020"_qs);
    liste()->btnqsoansicht->click();
    QVERIFY(inhalt().ansicht()->isVisible());
    QTRY_VERIFY(inhalt().ansicht()->lGruende->text().endsWith(u"\nFrühlingsdiplom: nicht bestätigt"_qs));
    QString sbez;
    win_->VKBack(false, sbez);
    liste()->waehleZeile(0);
    liste()->btnqsoansicht->click();
    QTRY_VERIFY(inhalt().ansicht()->lGruende->text().endsWith(u"\nFrühlingsdiplom: zählt"_qs));

    // The second line of DL counts for nothing new; the other user award's
    // reasons are its own once it is chosen.
    win_->VKBack(false, sbez);
    klickeMenue(TMenuPanel::RowQSOListe);
    QTRY_COMPARE(liste()->modell()->rowCount(), 5);
    liste()->waehleZeile(1);
    QCOMPARE(liste()->ausgewaehlt()->texte[0], u"DL2XX"_qs);
    liste()->btnqsoansicht->click();
    QTRY_VERIFY(inhalt().ansicht()->lGruende->text().endsWith(
        u"\nFrühlingsdiplom: ein anderes QSO zählt bereits dafür"_qs));
    win_->VKBack(false, sbez);
    for (QRadioButton* knopf : std::as_const(win_->menuPanel()->eigeneAwards)) {
        if (knopf->text() == u"Zweitdiplom"_qs) {
            QTest::mouseClick(knopf, Qt::LeftButton);
        }
    }
    klickeMenue(TMenuPanel::RowQSOListe);
    QTRY_COMPARE(liste()->modell()->rowCount(), 5);
    liste()->waehleZeile(1);
    liste()->btnqsoansicht->click();
    QTRY_VERIFY(inhalt().ansicht()->lGruende->text().endsWith(u"\nZweitdiplom: zählt"_qs));
    win_->VKBack(false, sbez);
    liste()->waehleZeile(0);
    liste()->btnqsoansicht->click();
    QTRY_VERIFY(inhalt().ansicht()->lGruende->text().endsWith(u"\nZweitdiplom: keine Sonderstation"_qs));
    win_->VKBack(false, sbez);

    // Back on a built-in award, its own page shows again with both bars.
    QTest::mouseClick(win_->menuPanel()->rstayhome_h, Qt::LeftButton);
    klickeMenue(TMenuPanel::RowAwardStand);
    QCOMPARE(screen()->eigenerAward(), QString());
    QVERIFY(screen()->pbStationen->isVisible());
    QCOMPARE(screen()->pbDxcc->text(), u"DXCC 2/100"_qs);
}

// A user's award of stations per band and mode class alone is shown as the grid.
void TestAwardStandScreen::userAwardPerBandGrid() {
    starteMitEigenen({{u"gitter.json"_qs, R"({ "name": "Gitterdiplom", "shortName": "gi20",
        "period": { "first": "2020-04-01", "last": "2020-05-31" },
        "stations": { "calls": ["OH2STAYHOME", "DL1ABC", "W1AW"], "perBandAndMode": true } })"}},
                     u"Gitterdiplom"_qs);
    klickeMenue(TMenuPanel::RowAwardStand);
    QTableWidget* tab = screen()->tabStaysafe;
    QVERIFY(tab->isVisible());
    QVERIFY(!screen()->pbDxcc->isVisible());
    // OH2STAYHOME on 40 m in CW and on 20 m in SSB (no confirmation needed), DL1ABC on 20 m.
    QCOMPARE(screen()->lErgebnisZeilen->text(), u"Ergebnis-Zeilen: 3 \u2013 Stationen gearbeitet: 2/3"_qs);
    QCOMPARE(tab->rowCount(), 4);
    QCOMPARE(tab->verticalHeaderItem(0)->text(), u"DL1ABC"_qs);
    QCOMPARE(tab->verticalHeaderItem(2)->text(), u"W1AW"_qs);
    QString bild = qEnvironmentVariable("CORVINA_SCREENSHOT_DIR");
    if (!bild.isEmpty()) {
        QVERIFY(screen()->grab().save(QDir(bild).filePath(u"awardstand_eigen_gitter.png"_qs)));
    }
    int b20 = -1;
    for (int s = 0; s < tab->columnCount(); ++s) {
        if (tab->horizontalHeaderItem(s)->text() == u"20m"_qs) {
            b20 = s;
        }
    }
    QVERIFY(b20 >= 0);
    QCOMPARE(tab->item(1, b20)->text(), u"b"_qs);
    Q_EMIT tab->cellClicked(1, b20);
    QTRY_VERIFY(liste()->isVisible());
    QCOMPARE(liste()->modell()->rowCount(), 1);
    QCOMPARE(liste()->lFilter->text(), u"Call OH2STAYHOME 20m"_qs);
}

void TestAwardStandScreen::touchSizes_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("staysafe");
    for (const QSize s : {QSize(1280, 800), QSize(800, 480), QSize(480, 800)}) {
        const QByteArray name = QByteArray::number(s.width()) + 'x' + QByteArray::number(s.height());
        QTest::newRow(QByteArray(name + " home").constData()) << s << false;
        QTest::newRow(QByteArray(name + " safe").constData()) << s << true;
    }
}

void TestAwardStandScreen::touchSizes() {
    QFETCH(QSize, size);
    QFETCH(bool, staysafe);
    starte(size);
    if (staysafe) {
        waehleStaysafe();
    }
    klickeMenue(TMenuPanel::RowAwardStand);
    QVERIFY(screen()->isVisible());
    const QRect bereich = inhalt().contentArea()->rect();
    QCOMPARE(screen()->geometry(), bereich);
    if (staysafe) {
        for (QPushButton* knopf :
             {screen()->btnAlle, screen()->btnNurGearbeitete, screen()->btnNurFehlende}) {
            QVERIFY(knopf->height() >= 40);
            // Every button lies wholly on the screen.
            QVERIFY(screen()->rect().contains(QRect(knopf->mapTo(screen(), QPoint(0, 0)), knopf->size())));
        }
        QVERIFY(screen()->tabStaysafe->rowHeight(0) >= 40);
        QVERIFY(screen()->tabStaysafe->height() >= 120);
    } else {
        QListWidget* lv = screen()->lvStayhome;
        QVERIFY(lv->visualItemRect(lv->item(1)).height() >= 40);
        QVERIFY(lv->height() >= 120);
        QVERIFY(screen()->pbDxcc->width() <= bereich.width());
    }
}

QTEST_MAIN(TestAwardStandScreen)
#include "test_awardstandscreen.moc"
