// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardwarten.h"
#include "corvinastart.h"
#include "eigenedatenscreen.h"
#include "globalservices.h"
#include "logbuchstand.h"
#include "printfoundation.h"
#include "printshell.h"
#include "qsoansichtscreen.h"
#include "qsoeingabescreen.h"
#include "qsolistescreen.h"
#include "recordingdialogs.h"
#include "services.h"
#include "tappcombobox.h"
#include "testsupport.h"
#include "textappend.h"
#include "textfile.h"
#include "thaupt2win.h"
#include "thauptwin.h"
#include "tmenupanel.h"
#include "ttoptoolbar.h"
#include "vorhergearbeitetanzeige.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <memory>

using namespace corvina;

namespace {

const QString kCheckHeading = QStringLiteral("QSO-Eingabe");
const QString kDatumAusserhalb =
    QStringLiteral("Datum au\u00dferhalb Award-Datumsbereich (08.04.2020-08.07.2020).");

} // namespace

// A whole session on the QSO screens as a user works it: entering, checking
// and saving QSOs, the list with view, change and delete, the own data, and a
// restart on the same data directory.
class TestQsoSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void session();
    void checksInTheirOrder_data();
    void checksInTheirOrder();
    void locatorIsChecked();
    void callSignEdit();
    void modeLeaveSetsDefaultReport();
    void utcTimerFollowsTheClock();
    void deactivationSwitchesFieldsOff();
    void remarkTakesNoLineBreak();
    void failedLogbookWriteKeepsInputs();
    void laterPagesWaitForFirstUse_data();
    void laterPagesWaitForFirstUse();
    void clearingRememberedValues();
    void ownDataAndOperatorCall();
    void freshFolderTakesTheInstalledPrefixTable();
    void listKeepsSelectionAndHidesDxccWhenNarrow();
    void changeFollowsItsOwnKey();
    void viewShowsTheSelectedQso();
    void wholeQsoByKeyboard();
    void returnSelectsTheNextFieldsValue();
    void tabFollowsTheScreen();
    void nothingCut_data();
    void nothingCut();
    void pagesSideBySideWhenWide_data();
    void pagesSideBySideWhenWide();
    void deleteReevaluatesTheAward();
    void startShowsTheEntryBeforeReadingTheLogbook();
    void workedBeforeWhileTyping();
    void workedBeforeFollowsEveryChangeOfTheLogbook();
    void workedBeforeKeepsOffTheCallField_data();
    void workedBeforeKeepsOffTheCallField();

private:
    void starte(QSize groesse = QSize(1024, 768));
    void neustart();
    // The logbook's kept state is that of the logbook on disk, of `zeilen` lines.
    void standBeschreibtLogbuch(qsizetype zeilen);
    void tippe(const QString& feld, const QString& text);
    void verlasse(const QString& feld);
    void fuelleQso(const QString& call, const QString& datum = QStringLiteral("01.05.2020"));
    void speichere();
    void klickeMenue(int row);
    QString letzterDialog() const;
    QStringList logbuch() const;
    QString datei(const QString& name) const { return QDir(daten_->path()).filePath(name); }
    Thaupt2win& c() const { return *static_cast<Thaupt2win*>(win_->content()); }
    TAppComboBox* feld(const QString& name) const {
        return c().contentArea()->findChild<TAppComboBox*>(name);
    }
    TTopToolBar* bar() const { return win_->toolbar(); }

    std::unique_ptr<QTemporaryDir> daten_;
    QString altesVerzeichnis_;
    std::unique_ptr<CorvinaServices> services_;
    test::RecordingDialogs* dialoge_ = nullptr;
    QDateTime jetzt_;
    std::unique_ptr<Thauptwin> win_;
};

void TestQsoSession::init() {
    daten_ = std::make_unique<QTemporaryDir>();
    QVERIFY(daten_->isValid());
    QVERIFY(QFile::copy(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat"), datei(QStringLiteral("p.dat"))));
    altesVerzeichnis_ = QDir::currentPath();
    QDir::setCurrent(daten_->path());
    services_ = std::make_unique<CorvinaServices>();
    services_->screen.setDisplaySizeOverride(QSize(1920, 1080));
    auto dialoge = std::make_unique<test::RecordingDialogs>();
    dialoge_ = dialoge.get();
    services_->messages.setDialogService(std::move(dialoge));
    jetzt_ = QDateTime(QDate(2020, 5, 1), QTime(10, 15, 30), QTimeZone::utc());
    services_->dates.setClock([this] { return jetzt_; });
}

void TestQsoSession::cleanup() {
    win_.reset();
    services_.reset();
    QDir::setCurrent(altesVerzeichnis_);
    daten_.reset();
}

void TestQsoSession::starte(QSize groesse) {
    win_ = erzeugeHauptfenster();
    win_->setTerminate([] {});
    win_->resize(groesse);
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    QTRY_VERIFY(win_->content() != nullptr);
    QVERIFY(test::ausgewertet(c()));
}

void TestQsoSession::neustart() {
    // The program ends (the histories are written) and starts again.
    c().DoFormClose();
    win_.reset();
    starte();
}

void TestQsoSession::tippe(const QString& name, const QString& text) {
    QLineEdit* edit = feld(name)->Edit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void TestQsoSession::verlasse(const QString& name) {
    feld(name)->Edit()->clearFocus();
}

void TestQsoSession::fuelleQso(const QString& call, const QString& datum) {
    c().eingabe()->eCall->setText(call);
    feld(QStringLiteral("comboeditMode"))->setText(QStringLiteral("CW"));
    feld(QStringLiteral("comboeditFreq"))->setText(QStringLiteral("7,010"));
    feld(QStringLiteral("comboeditDatum"))->setText(datum);
    feld(QStringLiteral("comboeditUTC"))->setText(QStringLiteral("09:00"));
}

void TestQsoSession::speichere() {
    QTest::keyClick(win_.get(), Qt::Key_F12);
    QVERIFY(test::ausgewertet(c()));
}

void TestQsoSession::klickeMenue(int row) {
    QListWidget* menu = win_->menuPanel()->menueListe();
    Q_EMIT menu->itemClicked(menu->item(row));
}

QString TestQsoSession::letzterDialog() const {
    return dialoge_->lastText();
}

QStringList TestQsoSession::logbuch() const {
    const std::optional<TextLines> gelesen = TextFile::read(datei(QStringLiteral("logbuch.csv")));
    return gelesen ? gelesen->lines : QStringList();
}

// --- The whole session ------------------------------------------------------------

void TestQsoSession::session() {
    starte();
    QsoEingabeScreen* e = c().eingabe();
    QCOMPARE(bar()->lQSOanz->text(), QStringLiteral("0 QSO"));

    // A call with a blank, a mode, a frequency with a comma; the DXCC comes
    // from the prefix table.
    e->eCall->setFocus();
    QTest::keyClicks(e->eCall, QStringLiteral("dl1 abc"));
    QCOMPARE(e->eCall->text(), QStringLiteral("DL1/ABC"));
    QCOMPARE(feld(QStringLiteral("comboeditDXCC"))->getText(), QStringLiteral("DL"));
    QVERIFY(bar()->ToolBtn2->isEnabled());
    tippe(QStringLiteral("comboeditRSTr"), QStringLiteral("599"));
    tippe(QStringLiteral("comboeditMode"), QStringLiteral("ssb"));
    verlasse(QStringLiteral("comboeditMode"));
    QCOMPARE(feld(QStringLiteral("comboeditRSTr"))->getText(), QStringLiteral("59"));
    tippe(QStringLiteral("comboeditFreq"), QStringLiteral("14,200"));
    tippe(QStringLiteral("comboeditDatum"), QStringLiteral("01.05.2020"));
    tippe(QStringLiteral("comboeditUTC"), QStringLiteral("12:00"));
    e->baueSeiten(); // the later pages are built when first shown
    e->eName->setText(QStringLiteral("Hans"));
    e->MemoBemerkung->setPlainText(QStringLiteral("erstes QSO"));
    QCOMPARE(e->zusammenfassung(QStringLiteral("Freq.(MHz)")), QStringLiteral("14,200"));

    speichere();
    QCOMPARE(
        letzterDialog(),
        QStringLiteral(
            "QSO gespeichert\r\n\r\nQSO wurde erfolgreich gespeichert und dem Logbuch hinzugef\u00fcgt."));
    QCOMPARE(logbuch(), QStringList{u"DL1/ABC;01.05.2020;12:00;SSB;14,200;DL;59;Hans;;;;erstes QSO;;Y"_qs});
    QCOMPARE(bar()->lQSOanz->text(), QStringLiteral("1 QSO"));
    QCOMPARE(c().liste()->lLogbuchUeberschrift->text(), QStringLiteral("QSO-Liste  (1 QSO)"));
    // Ready for the next QSO; the summary goes on showing the saved one.
    QCOMPARE(e->lqsoansicht->text(), QStringLiteral("GESPEICHERTES QSO:"));
    QCOMPARE(e->zusammenfassung(QStringLiteral("Call")), QStringLiteral("DL1/ABC"));
    QVERIFY(e->eCall->text().isEmpty());
    QVERIFY(e->eName->text().isEmpty());
    QVERIFY(e->MemoBemerkung->toPlainText().isEmpty());
    QCOMPARE(feld(QStringLiteral("comboeditFreq"))->getText(), QStringLiteral("14,200"));
    QCOMPARE(feld(QStringLiteral("comboeditMode"))->getText(), QStringLiteral("SSB"));
    QCOMPARE(feld(QStringLiteral("comboeditRSTr"))->getText(), QStringLiteral("59"));
    QCOMPARE(feld(QStringLiteral("comboeditDatum"))->getText(), QStringLiteral("01.05.2020"));
    QVERIFY(!bar()->ToolBtn2->isEnabled());
    QVERIFY(e->memostayhome->toPlainText().contains(QStringLiteral("DL")));
    QVERIFY(QFile::exists(datei(QStringLiteral("stayhomeaward.txt"))));
    QCOMPARE(TextFile::read(datei(QStringLiteral("slast.txt")))->lines,
             (QStringList{u"14,200"_qs, u"SSB"_qs, u"DL"_qs, u"59"_qs, u"01.05.2020"_qs, u"12:00"_qs}));

    // A second QSO, typed straight after the first.
    e->eCall->setText(QStringLiteral("OH2XYZ"));
    QCOMPARE(e->lqsoansicht->text(), QStringLiteral("DETAILINFORMATIONEN"));
    QCOMPARE(feld(QStringLiteral("comboeditDXCC"))->getText(), QStringLiteral("OH"));
    speichere();
    QCOMPARE(logbuch().size(), 2);
    QCOMPARE(logbuch().at(1), QStringLiteral("OH2XYZ;01.05.2020;12:00;SSB;14,200;OH;59;;;;;;;Y"));

    // The list: two rows, the first selected.
    klickeMenue(2);
    QsoListeScreen* l = c().liste();
    QVERIFY(!l->isHidden());
    QCOMPARE(l->modell()->rowCount(), 2);
    QCOMPARE(l->lLogbuchUeberschrift->text(), QStringLiteral("QSO-Liste  (2 QSO)"));
    QCOMPARE(bar()->lQSOanz->text(), QStringLiteral("2 QSO"));
    QCOMPARE(l->ausgewaehlteZeile(), 0);
    QCOMPARE(l->llogbuchcall->text(), QStringLiteral("DL1/ABC"));
    QCOMPARE(bar()->ToolBtn1->text(), QStringLiteral("L\u00f6schen"));
    QCOMPARE(bar()->ToolBtn2->text(), QStringLiteral("\u00c4ndern"));

    // Change the first QSO's remark: the stored fields come into the entry
    // screen, the line keeps its place.
    bar()->ToolBtn2->click();
    QVERIFY(e->aendernqso);
    QCOMPARE(bar()->ToolBtn1->text(), QStringLiteral("Abbruch"));
    QCOMPARE(e->eCall->text(), QStringLiteral("DL1/ABC"));
    QCOMPARE(e->eName->text(), QStringLiteral("Hans"));
    QCOMPARE(e->MemoBemerkung->toPlainText(), QStringLiteral("erstes QSO"));
    e->MemoBemerkung->setPlainText(QStringLiteral("ge\u00e4ndert; mit \"Zitat\""));
    speichere();
    QCOMPARE(letzterDialog(),
             QStringLiteral(
                 "QSO gespeichert\r\n\r\nQSO wurde erfolgreich gespeichert und im Logbuch ge\u00e4ndert."));
    QCOMPARE(
        logbuch().at(0),
        QStringLiteral("DL1/ABC;01.05.2020;12:00;SSB;14,200;DL;59;Hans;;;;ge\u00e4ndert, mit 'Zitat';;Y"));
    QCOMPARE(logbuch().size(), 2);
    // The saved change ends change mode: the entry holds what it held before.
    QVERIFY(!e->aendernqso);
    QCOMPARE(bar()->ToolBtn1->text(), QStringLiteral("Eingabefelder leeren"));
    QVERIFY(e->eCall->text().isEmpty());

    // "Abbruch" of a change goes back to the list; the fields hold what they held before.
    klickeMenue(2);
    bar()->ToolBtn2->click();
    QVERIFY(e->aendernqso);
    QCOMPARE(e->eName->text(), QStringLiteral("Hans"));
    bar()->ToolBtn1->click();
    QVERIFY(!l->isHidden());
    QVERIFY(!e->aendernqso);
    QVERIFY(e->eCall->text().isEmpty());
    QVERIFY(e->eName->text().isEmpty());
    QVERIFY(e->MemoBemerkung->toPlainText().isEmpty());

    // Delete the second QSO after the question.
    l->waehleZeile(1);
    dialoge_->queuedAnswers = {mrNo};
    bar()->ToolBtn1->click();
    QCOMPARE(letzterDialog(),
             QStringLiteral("QSO l\u00f6schen?\r\n\r\nSoll das selektierte QSO aus der Liste "
                            "gel\u00f6scht werden?"));
    QCOMPARE(dialoge_->shown.constLast().anfrage.defaultButton, mrYes);
    QCOMPARE(logbuch().size(), 2); // "Nein" deletes nothing
    bar()->ToolBtn1->click();
    QCOMPARE(logbuch().size(), 1);
    QCOMPARE(l->modell()->rowCount(), 1);
    QCOMPARE(l->ausgewaehlteZeile(), 0);
    QCOMPARE(l->lLogbuchUeberschrift->text(), QStringLiteral("QSO-Liste  (1 QSO)"));

    // Back to the entry screen with the back key.
    QTest::keyRelease(win_.get(), Qt::Key_Back);
    QTRY_VERIFY(!e->isHidden());
    QCOMPARE(win_->selectedMenuRow(), 1);

    // After a restart the remembered inputs and the histories are back.
    neustart();
    QCOMPARE(feld(QStringLiteral("comboeditFreq"))->getText(), QStringLiteral("14,200"));
    QCOMPARE(feld(QStringLiteral("comboeditMode"))->getText(), QStringLiteral("SSB"));
    QCOMPARE(feld(QStringLiteral("comboeditRSTr"))->getText(), QStringLiteral("59"));
    QCOMPARE(feld(QStringLiteral("comboeditDatum"))->getText(), QStringLiteral("01.05.2020"));
    QCOMPARE(feld(QStringLiteral("comboeditUTC"))->getText(), QStringLiteral("12:00"));
    QCOMPARE(feld(QStringLiteral("comboeditMode"))->TSAuswahl().werte(), QStringList{u"SSB"_qs});
    QCOMPARE(feld(QStringLiteral("comboeditFreq"))->TSAuswahl().werte(), QStringList{u"14,200"_qs});
    QCOMPARE(feld(QStringLiteral("comboeditRSTr"))->TSAuswahl().werte(), QStringList{u"59"_qs});
    QCOMPARE(bar()->lQSOanz->text(), QStringLiteral("1 QSO"));
}

// --- Checks -------------------------------------------------------------------------------

void TestQsoSession::checksInTheirOrder_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QString>("utc");
    QTest::addColumn<bool>("deaktiviert");
    QTest::addColumn<QString>("text");
    QTest::newRow("no call, even with the button disabled")
        << QString() << QString() << QString() << QString() << QString() << false
        << u"Kein Rufzeichen eingegeben."_qs;
    QTest::newRow("no mode") << u"DL1ABC"_qs << QString() << u"7,0"_qs << u"01.05.2020"_qs << u"12:00"_qs
                             << false << u"Kein Mode eingegeben."_qs;
    QTest::newRow("no frequency") << u"DL1ABC"_qs << u"CW"_qs << QString() << u"01.05.2020"_qs << u"12:00"_qs
                                  << false << u"Keine Frequenz (MHz) eingegeben."_qs;
    QTest::newRow("kilohertz") << u"DL1ABC"_qs << u"CW"_qs << u"7010"_qs << u"01.05.2020"_qs << u"12:00"_qs
                               << false
                               << u"Die Frequenz (MHz) mu\u00df mit Komma oder Punkt eingegeben werden."_qs;
    QTest::newRow("switched off, the date is still checked")
        << u"DL1ABC"_qs << QString() << QString() << u"07.04.2020"_qs << u"12:00"_qs << true
        << kDatumAusserhalb;
    QTest::newRow("no date") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << QString() << u"12:00"_qs << false
                             << u"Kein Datum eingegeben."_qs;
    QTest::newRow("no time") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"01.05.2020"_qs << QString()
                             << false << u"Keine Uhrzeit eingegeben."_qs;
    QTest::newRow("before") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"07.04.2020"_qs << u"12:00"_qs
                            << false << kDatumAusserhalb;
    QTest::newRow("Stay @ Safe only") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"10.07.2020"_qs
                                      << u"12:00"_qs << false << kDatumAusserhalb;
    QTest::newRow("no calendar date")
        << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"31.04.2020"_qs << u"12:00"_qs << false
        << u"Das Datum gibt es nicht. Bitte als TT.MM.JJJJ eingeben, z. B. 01.05.2020."_qs;
    QTest::newRow("no time of day")
        << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"01.05.2020"_qs << u"99:99"_qs << false
        << u"Die Uhrzeit (UTC) ist ung\u00fcltig. Bitte als hh:mm von 00:00 bis 23:59 eingeben."_qs;
}

void TestQsoSession::checksInTheirOrder() {
    QFETCH(QString, call);
    QFETCH(QString, mode);
    QFETCH(QString, freq);
    QFETCH(QString, datum);
    QFETCH(QString, utc);
    QFETCH(bool, deaktiviert);
    QFETCH(QString, text);
    starte();
    QsoEingabeScreen* e = c().eingabe();
    e->eCall->setText(call);
    feld(QStringLiteral("comboeditMode"))->setText(mode);
    feld(QStringLiteral("comboeditFreq"))->setText(freq);
    feld(QStringLiteral("comboeditDatum"))->setText(datum);
    feld(QStringLiteral("comboeditUTC"))->setText(utc);
    e->cbDeaktivieren->setChecked(deaktiviert);
    e->ZeigeSeiteBemerkungen();
    speichere();
    QCOMPARE(letzterDialog(), kCheckHeading + QStringLiteral("\r\n\r\n") + text);
    QCOMPARE(e->aktuelleSeite(), QsoEingabeScreen::Seite::QSODaten);
    QVERIFY(!QFile::exists(datei(QStringLiteral("logbuch.csv"))));
    QCOMPARE(e->eCall->text(), call); // the inputs stay
    QCOMPARE(feld(QStringLiteral("comboeditDatum"))->getText(), datum);
}

// A mistyped locator is refused on its own page; a good one is saved as typed.
void TestQsoSession::locatorIsChecked() {
    starte();
    QsoEingabeScreen* e = c().eingabe();
    fuelleQso(QStringLiteral("DL1ABC"));
    feld(QStringLiteral("comboeditLoc"))->setText(QStringLiteral("JO6QM"));
    speichere();
    QCOMPARE(letzterDialog(),
             kCheckHeading + QStringLiteral("\r\n\r\nDer Locator ist ung\u00fcltig. Ein Locator "
                                            "hat 4, 6 oder 8 Zeichen, z. B. JO62, JO62QM oder "
                                            "JO62QM12."));
    QCOMPARE(e->aktuelleSeite(), QsoEingabeScreen::Seite::Gegenstation);
    QVERIFY(!QFile::exists(datei(QStringLiteral("logbuch.csv"))));
    feld(QStringLiteral("comboeditLoc"))->setText(QStringLiteral("jo62qm"));
    speichere();
    QCOMPARE(logbuch(), QStringList{u"DL1ABC;01.05.2020;09:00;CW;7,010;DL;;;;JO62QM;;;;Y"_qs});
}

void TestQsoSession::callSignEdit() {
    starte();
    QLineEdit* call = c().eingabe()->eCall;
    feld(QStringLiteral("comboeditDXCC"))->setText(QStringLiteral("OH"));
    call->setFocus();
    QTest::keyClicks(call, QStringLiteral("dl1abc"));
    QCOMPARE(call->text(), QStringLiteral("DL1ABC"));
    QCOMPARE(feld(QStringLiteral("comboeditDXCC"))->getText(), QStringLiteral("DL"));
    // A blank typed in the middle becomes a slash where it was typed.
    call->setCursorPosition(3);
    QTest::keyClick(call, Qt::Key_Space);
    QCOMPARE(call->text(), QStringLiteral("DL1/ABC"));
    QCOMPARE(call->cursorPosition(), 4);
    // Characters a call cannot hold are dropped; the caret stays after what was typed.
    call->setCursorPosition(2);
    QTest::keyClicks(call, QStringLiteral("%x"));
    QCOMPARE(call->text(), QStringLiteral("DLX1/ABC"));
    QCOMPARE(call->cursorPosition(), 3);
    // A prefix the table does not know leaves the DXCC field as it was.
    call->setText(QStringLiteral("Q9Q"));
    QCOMPARE(feld(QStringLiteral("comboeditDXCC"))->getText(), QStringLiteral("DL"));
    // Return moves on to the frequency, or to the DXCC while the frequency is off.
    call->setFocus();
    QTest::keyClick(call, Qt::Key_Return);
    QVERIFY(feld(QStringLiteral("comboeditFreq"))->Edit()->hasFocus());
    c().eingabe()->cbDeaktivieren->setChecked(true);
    call->setFocus();
    QTest::keyClick(call, Qt::Key_Return);
    QVERIFY(feld(QStringLiteral("comboeditDXCC"))->Edit()->hasFocus());
    call->clear();
    QVERIFY(!bar()->ToolBtn2->isEnabled());
}

void TestQsoSession::modeLeaveSetsDefaultReport() {
    starte();
    TAppComboBox* rstr = feld(QStringLiteral("comboeditRSTr"));
    rstr->setText(QStringLiteral("599"));
    tippe(QStringLiteral("comboeditMode"), QStringLiteral("FT8"));
    verlasse(QStringLiteral("comboeditMode"));
    QCOMPARE(rstr->getText(), QStringLiteral("-01"));
    // A report the user typed is no default and stays.
    rstr->setText(QStringLiteral("57"));
    tippe(QStringLiteral("comboeditMode"), QStringLiteral("CW"));
    verlasse(QStringLiteral("comboeditMode"));
    QCOMPARE(rstr->getText(), QStringLiteral("57"));
    // Return in the mode field moves on to the DXCC.
    tippe(QStringLiteral("comboeditMode"), QStringLiteral("SSB"));
    QTest::keyClick(feld(QStringLiteral("comboeditMode"))->Edit(), Qt::Key_Return);
    QVERIFY(feld(QStringLiteral("comboeditDXCC"))->Edit()->hasFocus());
}

void TestQsoSession::utcTimerFollowsTheClock() {
    starte();
    QsoEingabeScreen* e = c().eingabe();
    QVERIFY(!c().utctimer()->isActive());
    e->cbUTC->setChecked(true);
    QVERIFY(c().utctimer()->isActive());
    QCOMPARE(c().utctimer()->interval(), 1000);
    // The real timer writes within a second.
    QTRY_COMPARE_WITH_TIMEOUT(feld(QStringLiteral("comboeditUTC"))->getText(), QStringLiteral("10:15"), 3000);
    QCOMPARE(feld(QStringLiteral("comboeditDatum"))->getText(), QStringLiteral("01.05.2020"));
    QCOMPARE(e->zusammenfassung(QStringLiteral("UTC")), QStringLiteral("10:15"));
    QCOMPARE(c().gemerkt().slastutc, QStringLiteral("10:15"));

    // After a save the summary keeps showing the saved QSO while the timer runs.
    e->eCall->setText(QStringLiteral("DL1ABC"));
    feld(QStringLiteral("comboeditMode"))->setText(QStringLiteral("CW"));
    feld(QStringLiteral("comboeditFreq"))->setText(QStringLiteral("7,010"));
    speichere();
    QCOMPARE(e->lqsoansicht->text(), QStringLiteral("GESPEICHERTES QSO:"));
    jetzt_ = jetzt_.addSecs(60);
    c().utctimerTimer();
    QCOMPARE(feld(QStringLiteral("comboeditUTC"))->getText(), QStringLiteral("10:16"));
    QCOMPARE(e->lqsoansicht->text(), QStringLiteral("GESPEICHERTES QSO:"));
    QCOMPARE(e->zusammenfassung(QStringLiteral("UTC")), QStringLiteral("10:15"));
    QVERIFY(!c().sperreUTCUpdate());
    // Past midnight the date follows too.
    jetzt_ = QDateTime(QDate(2020, 5, 2), QTime(0, 0, 5), QTimeZone::utc());
    c().utctimerTimer();
    QCOMPARE(feld(QStringLiteral("comboeditDatum"))->getText(), QStringLiteral("02.05.2020"));
    e->cbUTC->setChecked(false);
    QVERIFY(!c().utctimer()->isActive());
}

void TestQsoSession::deactivationSwitchesFieldsOff() {
    starte();
    QsoEingabeScreen* e = c().eingabe();
    QCOMPARE(e->rahmenFarbe(QStringLiteral("LayoutMode")), QColor(Qt::white));
    e->cbDeaktivieren->setChecked(true);
    QVERIFY(!feld(QStringLiteral("comboeditMode"))->getEnabled());
    QVERIFY(!feld(QStringLiteral("comboeditFreq"))->getEnabled());
    // The second page is built after the switch: its fields come up switched off.
    QVERIFY(!e->seitenGebaut());
    e->baueSeiten();
    QVERIFY(!e->eName->isEnabled());
    QVERIFY(!e->eQTH->isEnabled());
    QCOMPARE(e->rahmenFarbe(QStringLiteral("LayoutFreq")), QColor(0xFFF1F7E4));
    // With the fields off the user cannot correct them, so neither is checked:
    // the QSO is saved with what the fields hold, even nothing.
    fuelleQso(QStringLiteral("DL1ABC"));
    feld(QStringLiteral("comboeditMode"))->setText(QString());
    feld(QStringLiteral("comboeditFreq"))->setText(QString());
    speichere();
    QCOMPARE(logbuch().size(), 1);
    QCOMPARE(logbuch().constFirst().section(u';', 3, 4), QStringLiteral(";")); // mode and frequency empty
    QVERIFY2(!letzterDialog().contains(QStringLiteral("Frequenz")), qPrintable(letzterDialog()));
    e->cbDeaktivieren->setChecked(false);
    QVERIFY(feld(QStringLiteral("comboeditMode"))->getEnabled());
    QVERIFY(e->eName->isEnabled());
    QCOMPARE(e->rahmenFarbe(QStringLiteral("LayoutFreq")), QColor(Qt::white));
}

void TestQsoSession::remarkTakesNoLineBreak() {
    starte();
    QsoEingabeScreen* e = c().eingabe();
    e->ZeigeSeiteBemerkungen();
    QVERIFY(e->lMemoHinweis->isVisibleTo(e));
    e->MemoBemerkung->setFocus();
    QVERIFY(!e->lMemoHinweis->isVisibleTo(e));
    QTest::keyClicks(e->MemoBemerkung, QStringLiteral("Hallo"));
    QTest::keyClick(e->MemoBemerkung, Qt::Key_Return);
    QTest::keyClicks(e->MemoBemerkung, QStringLiteral(" Welt"));
    QCOMPARE(e->MemoBemerkung->toPlainText(), QStringLiteral("Hallo Welt"));
    // Pasted text with a break still gives one line in the logbook.
    e->MemoBemerkung->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
    fuelleQso(QStringLiteral("DL1ABC"));
    speichere();
    QCOMPARE(logbuch(), QStringList{u"DL1ABC;01.05.2020;09:00;CW;7,010;DL;;;;;;Zeile 1 Zeile 2;;Y"_qs});
    QVERIFY(!e->lMemoHinweis->isHidden()); // the next QSO starts with the hint
}

void TestQsoSession::laterPagesWaitForFirstUse_data() {
    QTest::addColumn<bool>("zeigen");
    QTest::newRow("never shown") << false;
    QTest::newRow("shown before") << true;
}

void TestQsoSession::laterPagesWaitForFirstUse() {
    // The start builds the first page only. QSOs saved before the other pages
    // were ever shown store what the shown pages give: empty name, QTH and
    // remark, the report typed and then remembered for the next QSO.
    QFETCH(bool, zeigen);
    starte();
    QsoEingabeScreen* e = c().eingabe();
    QVERIFY(!e->seitenGebaut());
    QVERIFY(c().contentArea()->findChild<QLineEdit*>(QStringLiteral("eName")) == nullptr);
    if (zeigen) {
        e->naechsteSeiteWaehlen();
        QVERIFY(e->seitenGebaut());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->eName));
        QVERIFY(feld(QStringLiteral("comboeditRSTr"))->isVisible());
        e->ZeigeSeiteQSODaten();
    }
    fuelleQso(QStringLiteral("DL1ABC"));
    feld(QStringLiteral("comboeditRSTr"))->setText(QStringLiteral("57"));
    speichere();
    fuelleQso(QStringLiteral("OH2XYZ"));
    speichere();
    QCOMPARE(logbuch(), (QStringList{u"DL1ABC;01.05.2020;09:00;CW;7,010;DL;57;;;;;;;Y"_qs,
                                     u"OH2XYZ;01.05.2020;09:00;CW;7,010;OH;57;;;;;;;Y"_qs}));
    QCOMPARE(feld(QStringLiteral("comboeditRSTr"))->TSAuswahl().werte(), QStringList{u"57"_qs});
    // Saving never builds them; showing them does, with the remark's hint.
    QCOMPARE(e->seitenGebaut(), zeigen);
    e->ZeigeSeiteBemerkungen();
    QVERIFY(e->lMemoHinweis->isVisibleTo(e));
    QVERIFY(e->eName->text().isEmpty());
    QCOMPARE(feld(QStringLiteral("comboeditRSTr"))->getText(), QStringLiteral("57"));
}

void TestQsoSession::failedLogbookWriteKeepsInputs() {
    starte();
    // A folder in the logbook's place: the write must fail.
    QVERIFY(QDir(daten_->path()).mkdir(QStringLiteral("logbuch.csv")));
    fuelleQso(QStringLiteral("DL1ABC"));
    c().eingabe()->baueSeiten();
    c().eingabe()->eName->setText(QStringLiteral("Hans"));
    const int vorher = static_cast<int>(dialoge_->shown.size());
    speichere();
    QCOMPARE(dialoge_->shown.size(), vorher + 1);
    QCOMPARE(dialoge_->shown.constLast().anfrage.kind, TMsgDlgType::Error);
    QVERIFY2(letzterDialog().contains(QStringLiteral("logbuch.csv")), qPrintable(letzterDialog()));
    QVERIFY(letzterDialog().endsWith(QStringLiteral("Ihre Eingaben bleiben erhalten.")));
    // Nothing the user typed is lost; the summary is not that of a saved QSO.
    QCOMPARE(c().eingabe()->eCall->text(), QStringLiteral("DL1ABC"));
    QCOMPARE(c().eingabe()->eName->text(), QStringLiteral("Hans"));
    QCOMPARE(c().eingabe()->lqsoansicht->text(), QStringLiteral("DETAILINFORMATIONEN"));
    QCOMPARE(bar()->lQSOanz->text(), QStringLiteral("0 QSO"));
    // Once the way is free the same inputs are saved.
    QVERIFY(QDir(daten_->path()).rmdir(QStringLiteral("logbuch.csv")));
    speichere();
    QCOMPARE(logbuch().size(), 1);
}

void TestQsoSession::clearingRememberedValues() {
    starte();
    fuelleQso(QStringLiteral("DL1ABC"));
    c().gemerkt().slastMeinCall = QStringLiteral("DL9XYZ");
    speichere();
    dialoge_->queuedAnswers = {mrNo};
    c().LeereQSOEingabe();
    QCOMPARE(
        letzterDialog(),
        QStringLiteral("QSO-Felder leeren?\r\n\r\nVorgabewerte aus den QSO-Eingabefeldern l\u00f6schen?"));
    QCOMPARE(dialoge_->shown.constLast().anfrage.defaultButton, mrNo);
    QCOMPARE(c().gemerkt().slastFreq, QStringLiteral("7,010"));
    // The menu's "Eingabe leeren" asks the same question, from any screen.
    klickeMenue(TMenuPanel::RowQSOListe);
    dialoge_->queuedAnswers = {mrYes};
    klickeMenue(TMenuPanel::RowEingabeLeeren);
    QVERIFY(letzterDialog().startsWith(QStringLiteral("QSO-Felder leeren?")));
    QVERIFY(!c().eingabe()->isHidden());
    QVERIFY(c().gemerkt().slastFreq.isEmpty());
    QVERIFY(feld(QStringLiteral("comboeditFreq"))->getText().isEmpty());
    QVERIFY(feld(QStringLiteral("comboeditDatum"))->getText().isEmpty());
    QCOMPARE(c().gemerkt().slastMeinCall, QStringLiteral("DL9XYZ"));
    // The file keeps its values until the next saved QSO: a restart brings them back.
    neustart();
    QCOMPARE(feld(QStringLiteral("comboeditFreq"))->getText(), QStringLiteral("7,010"));
}

void TestQsoSession::ownDataAndOperatorCall() {
    starte();
    // Without an own call the summary reminds the user to set one.
    QCOMPARE(c().eingabe()->zusammenfassung(QStringLiteral("Operator-Call")),
             QStringLiteral("fehlt \u2013 bitte eintragen"));
    // ... in red; the call, once set, in the colour of its block.
    const auto* operatorWert = c().eingabe()->findChild<QLabel*>(QStringLiteral("lZFOperatorCall"));
    QVERIFY(operatorWert != nullptr);
    QCOMPARE(operatorWert->palette().color(QPalette::WindowText), QColor(0xB0, 0x00, 0x20));
    klickeMenue(TMenuPanel::RowEigeneAngaben);
    QVERIFY(!c().eigeneDaten()->isHidden());
    QVERIFY(!c().eigeneDaten()->lMeinCall->text().isEmpty());
    TAppComboBox* meinCall = feld(QStringLiteral("comboeditMeinCall"));
    meinCall->Edit()->setFocus();
    QTest::keyClicks(meinCall->Edit(), QStringLiteral("dl9xyz"));
    QTest::keyClick(meinCall->Edit(), Qt::Key_Return);
    QVERIFY(!meinCall->Edit()->hasFocus());
    QCOMPARE(TextFile::read(datei(QStringLiteral("eigdaten.txt")))->lines,
             (QStringList{u"DL9XYZ"_qs, QString()}));
    QCOMPARE(TextFile::read(datei(QStringLiteral("meincall.txt")))->lines, QStringList{u"DL9XYZ"_qs});
    // "fertig" returns to the entry screen with the call in the summary.
    QTest::keyRelease(win_.get(), Qt::Key_Back);
    QTRY_VERIFY(!c().eingabe()->isHidden());
    QCOMPARE(c().eingabe()->zusammenfassung(QStringLiteral("Operator-Call")), QStringLiteral("DL9XYZ"));
    QCOMPARE(operatorWert->palette().color(QPalette::WindowText),
             operatorWert->parentWidget()->palette().color(QPalette::WindowText));
    fuelleQso(QStringLiteral("OH2XYZ"));
    speichere();
    QCOMPARE(logbuch(), QStringList{u"OH2XYZ;01.05.2020;09:00;CW;7,010;OH;;;;;;;DL9XYZ;Y"_qs});
    QVERIFY(c().eingabe()->memostayhome->toPlainText().contains(QStringLiteral("DL9XYZ")));
    neustart();
    QCOMPARE(feld(QStringLiteral("comboeditMeinCall"))->getText(), QStringLiteral("DL9XYZ"));
}

void TestQsoSession::freshFolderTakesTheInstalledPrefixTable() {
    // Started in a folder without a prefix table, the program takes the one
    // installed with it, keeps a copy and says so once.
    QVERIFY(QFile::remove(datei(QStringLiteral("p.dat"))));
    services_->setups.setInstalledDir(QStringLiteral(CORVINA_SHIPPED_DATA_DIR));
    starte();
    // The table is read on a worker after the start; its note follows.
    QTRY_COMPARE(dialoge_->shown.size(), 1);
    QVERIFY2(letzterDialog().contains(QDir::toNativeSeparators(datei(QStringLiteral("p.dat")))),
             qPrintable(letzterDialog()));
    QCOMPARE(test::readAll(datei(QStringLiteral("p.dat"))),
             test::readAll(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat")));
    QTest::keyClicks(c().eingabe()->eCall, QStringLiteral("dl1abc"));
    QCOMPARE(feld(QStringLiteral("comboeditDXCC"))->getText(), QStringLiteral("DL"));
    neustart();
    // A call typed at once takes the table, waiting for the worker if need be.
    QTest::keyClicks(c().eingabe()->eCall, QStringLiteral("oh2abc"));
    QCOMPARE(feld(QStringLiteral("comboeditDXCC"))->getText(), QStringLiteral("OH"));
    QTest::qWait(50);
    QCOMPARE(dialoge_->shown.size(), 1);
}

void TestQsoSession::listKeepsSelectionAndHidesDxccWhenNarrow() {
    QStringList lines;
    for (int i = 0; i < 5; ++i) {
        lines.append(QStringLiteral("DL%1ABC;0%1.05.2020;12:00;CW;7,010;DL;599;;;;;;;Y").arg(i + 1));
    }
    QVERIFY(TextFile::write(datei(QStringLiteral("logbuch.csv")), lines, TextEncoding::Windows1252));
    starte(QSize(480, 800));
    klickeMenue(2);
    QsoListeScreen* l = c().liste();
    QCOMPARE(l->modell()->rowCount(), 5);
    QVERIFY(l->delegate()->dxccSichtbar());
    QCOMPARE(l->modell()->index(3).data(QsoListeModel::Text5).toString(), QStringLiteral("7,010"));
    QCOMPARE(l->modell()->index(3).data(QsoListeModel::Tag).toInt(), 3);
    // Deleting the last row selects the first.
    l->waehleZeile(4);
    bar()->ToolBtn1->click();
    QCOMPARE(l->ausgewaehlteZeile(), 0);
    // Deleting a middle row selects the row that moved into its place.
    l->waehleZeile(1);
    bar()->ToolBtn1->click();
    QCOMPARE(l->ausgewaehlteZeile(), 1);
    QCOMPARE(l->llogbuchcall->text(), QStringLiteral("DL3ABC"));
    QCOMPARE(logbuch(), (QStringList{lines.at(0), lines.at(2), lines.at(3)}));

    win_->resize(340, 800);
    QTRY_VERIFY(!l->delegate()->dxccSichtbar());
    QVERIFY(l->ListViewLogbuch->width() <= QsoListeScreen::kDxccAbBreite);
    QVERIFY(l->ListViewLogbuchHeader->findChild<QLabel*>(QStringLiteral("Text6"))->isHidden());
    // No logbook: the note, and the rows stay.
    QVERIFY(QFile::remove(datei(QStringLiteral("logbuch.csv"))));
    l->FuelleQSOListe();
    QCOMPARE(letzterDialog(), QStringLiteral("QSO-Liste\r\n\r\nKein Logbuch."));
    QCOMPARE(l->modell()->rowCount(), 3);
}

void TestQsoSession::standBeschreibtLogbuch(qsizetype zeilen) {
    QVERIFY(test::ausgewertet(c()));
    const std::optional<LogbuchStand> stand = LogbuchStand::lese(daten_->path());
    QVERIFY(stand);
    QCOMPARE(stand->anzahlZeilen, zeilen);
    QCOMPARE(stand->logbuch, fileStamp(datei(QStringLiteral("logbuch.csv"))));
}

void TestQsoSession::changeFollowsItsOwnKey() {
    QVERIFY(TextFile::write(datei(QStringLiteral("logbuch.csv")),
                            {u"DL1ABC;01.05.2020;12:00;CW;7,010;DL;599;Hans;;;;alt;DL9XYZ;Y"_qs,
                             u"OH2XYZ;02.05.2020;13:00;SSB;14,200;OH;59;;;;;;;Y"_qs},
                            TextEncoding::Windows1252));
    starte();
    klickeMenue(2);
    bar()->ToolBtn2->click();
    QsoEingabeScreen* e = c().eingabe();
    // The key columns change; the save still finds the line.
    e->eCall->setText(QStringLiteral("DL1ABD"));
    feld(QStringLiteral("comboeditUTC"))->setText(QStringLiteral("12:05"));
    speichere();
    QCOMPARE(logbuch(), (QStringList{u"DL1ABD;01.05.2020;12:05;CW;7,010;DL;599;Hans;;;;alt;DL9XYZ;Y"_qs,
                                     u"OH2XYZ;02.05.2020;13:00;SSB;14,200;OH;59;;;;;;;Y"_qs}));
    QCOMPARE(bar()->lQSOanz->text(), QStringLiteral("2 QSO"));
    // The logbook's state is current after the change: the next save needs
    // no read of the whole logbook.
    standBeschreibtLogbuch(2);
    // Once saved, the change is over: the next QSO typed is a new one and
    // leaves the changed line as it is.
    QVERIFY(!e->aendernqso);
    fuelleQso(QStringLiteral("K1ABC"), QStringLiteral("03.05.2020"));
    speichere();
    QCOMPARE(logbuch().size(), 3);
    QCOMPARE(logbuch().at(0), u"DL1ABD;01.05.2020;12:05;CW;7,010;DL;599;Hans;;;;alt;DL9XYZ;Y"_qs);
    QVERIFY(logbuch().at(2).startsWith(u"K1ABC;03.05.2020;09:00;CW;7,010;"_qs));
    // A QSO that has gone from the file since it was opened is reported, and
    // nothing is written.
    klickeMenue(2);
    bar()->ToolBtn2->click();
    QVERIFY(e->aendernqso);
    QVERIFY(TextFile::write(datei(QStringLiteral("logbuch.csv")),
                            {u"OH2XYZ;02.05.2020;13:00;SSB;14,200;OH;59;;;;;;;Y"_qs},
                            TextEncoding::Windows1252));
    speichere();
    QVERIFY(letzterDialog().startsWith(QStringLiteral("QSO nicht gespeichert")));
    QCOMPARE(logbuch().size(), 1);
}

void TestQsoSession::viewShowsTheSelectedQso() {
    QVERIFY(
        TextFile::write(datei(QStringLiteral("logbuch.csv")),
                        {u"DL1ABC;01.05.2020;12:00;CW;7,010;DL;599;;;;;;;Y"_qs,
                         u"OH2XYZ;02.05.2020;13:00;SSB;14,200;OH;59;Matti;Espoo;KP20LE;;am See;DL9XYZ;Y"_qs},
                        TextEncoding::Windows1252));
    starte();
    klickeMenue(2);
    QsoListeScreen* l = c().liste();
    l->waehleZeile(1);
    QTest::mouseClick(l->llogbuchcall, Qt::LeftButton);
    QVERIFY(!c().ansicht()->isHidden());
    // Every field of the QSO, those of the further pages too.
    const QsoRecord erwartet =
        QsoRecord::ausZeile(u"OH2XYZ;02.05.2020;13:00;SSB;14,200;OH;59;Matti;Espoo;KP20LE;;am See;DL9XYZ;Y");
    for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
        QCOMPARE(c().ansicht()->wert(spalte)->text(), erwartet.feld(spalte));
    }
    QsoEingabeScreen* e = c().eingabe();
    QCOMPARE(e->zusammenfassung(QStringLiteral("Call")), QStringLiteral("OH2XYZ"));
    QCOMPARE(e->zusammenfassung(QStringLiteral("Freq.(MHz)")), QStringLiteral("14,200"));
    QCOMPARE(e->zusammenfassung(QStringLiteral("Datum")), QStringLiteral("02.05.2020"));
    QVERIFY(bar()->ToolBtn1->isHidden() && bar()->ToolBtn2->isHidden());
    QTest::keyRelease(win_.get(), Qt::Key_Back);
    QTRY_VERIFY(c().ansicht()->isHidden());
    QVERIFY(!l->isHidden());
    QCOMPARE(l->ausgewaehlteZeile(), 1);
    QVERIFY(!bar()->ToolBtn1->isHidden());
    // The entry fields now hold that QSO's key values.
    QCOMPARE(e->eCall->text(), QStringLiteral("OH2XYZ"));
    QCOMPARE(feld(QStringLiteral("comboeditMode"))->getText(), QStringLiteral("SSB"));
    QCOMPARE(feld(QStringLiteral("comboeditUTC"))->getText(), QStringLiteral("13:00"));

    // A single click only selects; a double click opens the view too.
    const QRect erste = l->ListViewLogbuch->visualRect(l->modell()->index(0));
    QTest::mouseClick(l->ListViewLogbuch->viewport(), Qt::LeftButton, {}, erste.center());
    QCOMPARE(l->ausgewaehlteZeile(), 0);
    QCOMPARE(l->llogbuchcall->text(), QStringLiteral("DL1ABC"));
    QVERIFY(c().ansicht()->isHidden());
    QTest::mouseDClick(l->ListViewLogbuch->viewport(), Qt::LeftButton, {}, erste.center());
    QVERIFY(!c().ansicht()->isHidden());
    QCOMPARE(e->zusammenfassung(QStringLiteral("Call")), QStringLiteral("DL1ABC"));
}

// Return moves on as Tab does: a value kept from the last QSO is selected,
// so what is typed replaces it instead of being appended to it.
void TestQsoSession::returnSelectsTheNextFieldsValue() {
    starte();
    QVERIFY(QTest::qWaitForWindowActive(win_.get()));
    QsoEingabeScreen* e = c().eingabe();
    feld(u"comboeditFreq"_qs)->setText(u"14,205"_qs);
    feld(u"comboeditMode"_qs)->setText(u"SSB"_qs);
    e->eCall->setFocus();
    QTest::keyClicks(e->eCall, u"dl1abc"_qs);
    QTest::keyClick(e->eCall, Qt::Key_Return);
    QLineEdit* freq = feld(u"comboeditFreq"_qs)->Edit();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(freq));
    QCOMPARE(freq->selectedText(), u"14,205"_qs);
    QTest::keyClicks(freq, u"7,074"_qs);
    QCOMPARE(feld(u"comboeditFreq"_qs)->getText(), u"7,074"_qs);
    QTest::keyPress(freq, Qt::Key_Return);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    QLineEdit* mode = feld(u"comboeditMode"_qs)->Edit();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(mode));
    QTest::keyClicks(mode, u"ft8"_qs);
    QCOMPARE(feld(u"comboeditMode"_qs)->getText().toUpper(), u"FT8"_qs);
}

// A whole QSO typed and saved without the mouse, each key going where a
// keyboard sends it: to the widget that has the focus at that moment.
void TestQsoSession::wholeQsoByKeyboard() {
    starte();
    QVERIFY(QTest::qWaitForWindowActive(win_.get()));
    QsoEingabeScreen* e = c().eingabe();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->eCall));
    auto eingeben = [](const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        // The press may move the focus; the release then goes to the next field.
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    };
    // One Return is one field forward: call, frequency, mode, DXCC, date, UTC, and back to the call.
    const QList<std::pair<QString, QWidget*>> schritte{
        {u"dl1abc"_qs, feld(u"comboeditFreq"_qs)->Edit()},
        {u"14,205"_qs, feld(u"comboeditMode"_qs)->Edit()},
        {u"ssb"_qs, feld(u"comboeditDXCC"_qs)->Edit()},
        {QString(), feld(u"comboeditDatum"_qs)->Edit()},
        {u"01.05.2020"_qs, feld(u"comboeditUTC"_qs)->Edit()},
        {u"12:00"_qs, e->eCall},
    };
    for (const auto& [text, naechstes] : schritte) {
        eingeben(text);
        QCOMPARE(QApplication::focusWidget(), naechstes);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    QCOMPARE(logbuch(), QStringList{u"DL1ABC;01.05.2020;12:00;SSB;14,205;DL;;;;;;;;Y"_qs});
    // After the save the next call is typed straight away.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->eCall));

    // The second page by keyboard, where typing goes on at the name; then
    // name, QTH and the report, one field per Return.
    QCOMPARE(e->lSeitenAnzeige->text(), u"Seite 1 von 3"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(e->aktuelleSeite(), QsoEingabeScreen::Seite::Gegenstation);
    QCOMPARE(e->lSeitenAnzeige->text(), u"Seite 2 von 3"_qs);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->eName));
    eingeben(u"Hans"_qs);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->eQTH));
    eingeben(u"Berlin"_qs);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(feld(u"comboeditRSTr"_qs)->Edit()));
    // Round the pages both ways; the visible buttons do the same.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->MemoBemerkung));
    QTest::keyClicks(e->MemoBemerkung, u"sehr gut"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(e->aktuelleSeite(), QsoEingabeScreen::Seite::QSODaten);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(e->aktuelleSeite(), QsoEingabeScreen::Seite::Bemerkungen);
    QVERIFY(e->btnSeiteWeiter->isVisible() && e->btnSeiteZurueck->isVisible());
    e->btnSeiteWeiter->click();
    QCOMPARE(e->aktuelleSeite(), QsoEingabeScreen::Seite::QSODaten);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->eCall));
    // The second QSO with what the other pages hold, saved from the call field.
    QTest::keyClicks(e->eCall, u"oh2xyz"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    QCOMPARE(logbuch().at(1), u"OH2XYZ;01.05.2020;12:00;SSB;14,205;OH;;Hans;Berlin;;;sehr gut;;Y"_qs);
}

// Tab walks the visible fields in the order they stand and never lands on
// something the user cannot see.
void TestQsoSession::tabFollowsTheScreen() {
    starte();
    QVERIFY(QTest::qWaitForWindowActive(win_.get()));
    QsoEingabeScreen* e = c().eingabe();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->eCall));
    auto edit = [this](const char* name) -> QWidget* { return feld(QString::fromLatin1(name))->Edit(); };
    // Where Tab goes from each control in turn, and Backtab the way back.
    auto weg = [](Qt::Key taste, int schritte) {
        QList<QWidget*> besucht;
        for (int i = 0; i < schritte; ++i) {
            QTest::keyClick(QApplication::focusWidget(), taste);
            besucht.append(QApplication::focusWidget());
        }
        return besucht;
    };
    const QList<QWidget*> seite1{edit("comboeditFreq"),
                                 edit("comboeditMode"),
                                 edit("comboeditDXCC"),
                                 edit("comboeditDatum"),
                                 edit("comboeditUTC"),
                                 e->cbUTC,
                                 e->cbDeaktivieren,
                                 e->btnEditQSODaten,
                                 e->btnEditEigDaten,
                                 e->memostayhome,
                                 e->eCall};
    QCOMPARE(weg(Qt::Key_Tab, 11), seite1);
    QCOMPARE(weg(Qt::Key_Backtab, 2), (QList<QWidget*>{e->memostayhome, e->btnEditEigDaten}));

    // Switched-off fields are passed by.
    e->cbDeaktivieren->setChecked(true);
    e->eCall->setFocus();
    QCOMPARE(weg(Qt::Key_Tab, 2), (QList<QWidget*>{edit("comboeditDXCC"), edit("comboeditDatum")}));
    e->cbDeaktivieren->setChecked(false);

    // The second page in its own order; the hidden first page is left out.
    e->ZeigeSeiteGegenstation();
    e->eName->setFocus();
    QCOMPARE(weg(Qt::Key_Tab, 6),
             (QList<QWidget*>{e->eQTH, edit("comboeditRSTr"), edit("comboeditLoc"), edit("comboeditDok"),
                              e->btnEditQSODaten, e->btnEditEigDaten}));
    // A tab in the remark moves on instead of going into the text.
    e->ZeigeSeiteBemerkungen();
    e->MemoBemerkung->setFocus();
    QTest::keyClicks(e->MemoBemerkung, QStringLiteral("gut"));
    QTest::keyClick(e->MemoBemerkung, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->btnEditQSODaten));
    QCOMPARE(e->MemoBemerkung->toPlainText(), QStringLiteral("gut"));
}

void TestQsoSession::nothingCut_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::newRow("PC") << QSize(1280, 800);
    QTest::newRow("touch, landscape") << QSize(800, 480);
    QTest::newRow("touch, upright") << QSize(480, 800);
}

// Values, hints and captions show whole at every size the program runs at.
void TestQsoSession::nothingCut() {
    QFETCH(QSize, groesse);
    starte(groesse);
    QsoEingabeScreen* e = c().eingabe();
    auto passt = [](QLineEdit* edit, const QString& text) {
        const int frei =
            edit->contentsRect().width() - edit->textMargins().left() - edit->textMargins().right();
        // The line edit keeps a few pixels of its own at either side.
        return edit->fontMetrics().horizontalAdvance(text) + 6 <= frei;
    };
    const QList<std::pair<QString, QString>> werte{
        {u"comboeditFreq"_qs, u"14,074"_qs}, {u"comboeditMode"_qs, u"RTTY"_qs},
        {u"comboeditDXCC"_qs, u"OH0"_qs},    {u"comboeditUTC"_qs, u"23:59"_qs},
        {u"comboeditLoc"_qs, u"JO62QM"_qs},  {u"comboeditRSTr"_qs, u"599"_qs},
        {u"comboeditDok"_qs, u"X01"_qs},     {u"comboeditDatum"_qs, u"30.04.2020"_qs}};
    for (const auto& [name, wert] : werte) {
        TAppComboBox* f = feld(name);
        f->setText(wert);
        e->ZeigeSeiteQSODaten();
        if (name == u"comboeditLoc"_qs || name == u"comboeditRSTr"_qs || name == u"comboeditDok"_qs) {
            e->ZeigeSeiteGegenstation();
        }
        QVERIFY2(passt(f->Edit(), wert), qPrintable(name));
        // The hint is drawn in the empty field, not typed into it.
        f->setText(QString());
        QVERIFY(f->getText().isEmpty());
        QVERIFY2(passt(f->Edit(), f->hintText()), qPrintable(name));
    }
    QCOMPARE(e->findChild<QLabel*>(u"lCaptionDXCC"_qs)->text(), u"DXCC:"_qs);
    e->eCall->setText(u"DL1ABC"_qs);
    for (QPushButton* knopf : {bar()->ToolBtn1, bar()->ToolBtn2}) {
        const int noetig = knopf->fontMetrics().horizontalAdvance(knopf->text()) + 8;
        QVERIFY2(noetig <= knopf->width(), qPrintable(knopf->text()));
    }
}

void TestQsoSession::pagesSideBySideWhenWide_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<bool>("nebeneinander");
    QTest::newRow("PC") << QSize(1280, 800) << true;
    QTest::newRow("touch, landscape") << QSize(800, 480) << false;
    QTest::newRow("touch, upright") << QSize(480, 800) << false;
}

// A wide window shows all three pages at once and needs no page strip;
// narrower ones page through them. Either way the pages lie whole inside
// the screen, and Tab goes through the fields as they stand.
void TestQsoSession::pagesSideBySideWhenWide() {
    QFETCH(QSize, groesse);
    QFETCH(bool, nebeneinander);
    starte(groesse);
    QVERIFY(QTest::qWaitForWindowActive(win_.get()));
    QsoEingabeScreen* e = c().eingabe();
    const QList<QWidget*> seiten{e->liQSOQSODaten, e->liQSOGegenstation, e->liQSOBemerkung};
    QCOMPARE(e->layoutQSOEingabeTop->isVisible(), !nebeneinander);
    const int breite = e->ListboxQSOEingabe->viewport()->width();
    for (QWidget* seite : seiten) {
        QCOMPARE(seite->isVisible(), nebeneinander || seite == e->liQSOQSODaten);
        QVERIFY2(seite->geometry().left() >= 0 && seite->geometry().right() < breite,
                 qPrintable(seite->objectName()));
        if (!seite->isVisible()) {
            continue;
        }
        // Every field of the page lies inside it.
        for (QWidget* kind : seite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!kind->isHidden()) {
                QVERIFY2(seite->rect().contains(kind->geometry()), qPrintable(kind->objectName()));
            }
        }
    }
    if (!nebeneinander) {
        QCOMPARE(e->lSeitenAnzeige->text(), u"Seite 1 von 3"_qs);
        return;
    }
    QVERIFY(!e->liQSOQSODaten->geometry().intersects(e->liQSOGegenstation->geometry()));
    QVERIFY(!e->liQSOGegenstation->geometry().intersects(e->liQSOBemerkung->geometry()));
    // Tab from the call through the QSO data, then the other station and the remark.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->eCall));
    auto edit = [this](const char* name) -> QWidget* { return feld(QString::fromLatin1(name))->Edit(); };
    const QList<QWidget*> reihe{edit("comboeditFreq"),
                                edit("comboeditMode"),
                                edit("comboeditDXCC"),
                                edit("comboeditDatum"),
                                edit("comboeditUTC"),
                                e->cbUTC,
                                e->cbDeaktivieren,
                                e->eName,
                                e->eQTH,
                                edit("comboeditRSTr"),
                                edit("comboeditLoc"),
                                edit("comboeditDok"),
                                e->MemoBemerkung};
    for (QWidget* naechstes : reihe) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), naechstes);
    }
    // Ctrl+PgDn still jumps to the next page's first field.
    e->eCall->setFocus();
    QTest::keyClick(e->eCall, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->eName));
    QVERIFY(e->liQSOQSODaten->isVisible());
}

// A deleted QSO leaves the award evaluation at once, as a saved one enters it.
void TestQsoSession::deleteReevaluatesTheAward() {
    QVERIFY(TextFile::write(datei(QStringLiteral("logbuch.csv")),
                            {u"DL1ABC;15.04.2020;12:00;SSB;14,200;DL;59;;;;;;;Y"_qs,
                             u"OH2STAYHOME;16.04.2020;13:00;CW;7,010;OH;599;;;;;;;Y"_qs},
                            TextEncoding::Windows1252));
    starte();
    QCOMPARE(c().awardstand().anzdxcc_h(), 2);
    QVERIFY(c().eingabe()->memostayhome->toPlainText().contains(QStringLiteral("OH2STAYHOME")));
    klickeMenue(2);
    c().liste()->waehleZeile(1);
    dialoge_->queuedAnswers = {mrYes};
    bar()->ToolBtn1->click();
    QCOMPARE(logbuch(), QStringList{u"DL1ABC;15.04.2020;12:00;SSB;14,200;DL;59;;;;;;;Y"_qs});
    QVERIFY(test::ausgewertet(c()));
    QCOMPARE(c().awardstand().anzdxcc_h(), 1);
    QVERIFY(!c().eingabe()->memostayhome->toPlainText().contains(QStringLiteral("OH2STAYHOME")));
    standBeschreibtLogbuch(1);
    const std::optional<TextLines> awardDatei = TextFile::read(datei(QStringLiteral("stayhomeaward.txt")));
    QVERIFY(awardDatei);
    QVERIFY(!awardDatei->lines.join(QLatin1Char('\n')).contains(QStringLiteral("OH2STAYHOME")));
}

namespace {

// Notes at the first paint of the call field whether the award's result file
// was there already.
class ErstesBild : public QObject {
public:
    explicit ErstesBild(QString datei) : datei_(std::move(datei)) {}
    bool gemalt = false;
    bool dateiSchonDa = false;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!gemalt && event->type() == QEvent::Paint && watched->objectName() == QStringLiteral("eCall")) {
            gemalt = true;
            dateiSchonDa = QFile::exists(datei_);
        }
        return false;
    }

private:
    QString datei_;
};

} // namespace

// The entry screen is painted before the one pass over the logbook that
// evaluates the award and counts the QSOs.
void TestQsoSession::startShowsTheEntryBeforeReadingTheLogbook() {
    QVERIFY(TextFile::write(datei(QStringLiteral("logbuch.csv")),
                            {u"DL1ABC;15.04.2020;12:00;SSB;14,200;DL;59;;;;;;;Y"_qs,
                             u"OH2STAYHOME;16.04.2020;13:00;CW;7,010;OH;599;;;;;;;Y"_qs,
                             u"F5XYZ;16.04.2020;13:10;CW;7,010;F;599;;;;;;;Y"_qs},
                            TextEncoding::Windows1252));
    ErstesBild beobachter(datei(QStringLiteral("stayhomeaward.txt")));
    qApp->installEventFilter(&beobachter);
    starte();
    qApp->removeEventFilter(&beobachter);
    QVERIFY(beobachter.gemalt);
    QVERIFY2(!beobachter.dateiSchonDa, "the award was evaluated before the entry screen was shown");
    QVERIFY(QFile::exists(datei(QStringLiteral("stayhomeaward.txt"))));
    QCOMPARE(c().awardstand().anzdxcc_h(), 3);
    QCOMPARE(bar()->lQSOanz->text(), QStringLiteral("3 QSO"));
    QCOMPARE(LogbuchStand::lese(daten_->path())->anzahlZeilen, qsizetype(3));
}

// While the call is typed the QSOs logged with it show beside it, a
// duplicate is marked but can still be saved, and a saved QSO counts at once.
void TestQsoSession::workedBeforeWhileTyping() {
    QVERIFY(TextFile::write(datei(QStringLiteral("logbuch.csv")),
                            {u"DL1ABC;01.05.2020;12:00;CW;7,010;DL;599;;;;;;;Y"_qs,
                             u"OH2XYZ;02.05.2020;13:00;SSB;14,200;OH;59;;;;;;;Y"_qs},
                            TextEncoding::Windows1252));
    starte();
    auto* vorher = c().eingabe()->findChild<VorherGearbeitetAnzeige*>(QStringLiteral("lVorherGearbeitet"));
    QVERIFY(vorher != nullptr);
    // The logbook is indexed beside the window, not on a keystroke.
    QTRY_VERIFY(vorher->bereit());
    tippe(QStringLiteral("comboeditFreq"), QStringLiteral("14,250"));
    tippe(QStringLiteral("comboeditMode"), QStringLiteral("SSB"));
    c().eingabe()->eCall->setText(QStringLiteral("oh2xyz"));
    QVERIFY(vorher->isVisible());
    QVERIFY2(vorher->volltext().contains(QStringLiteral("Doppelt")), qPrintable(vorher->volltext()));
    QVERIFY2(vorher->volltext().contains(QStringLiteral("20m SSB 02.05.2020")),
             qPrintable(vorher->volltext()));
    c().eingabe()->eCall->setText(QStringLiteral("DL1ABC"));
    QVERIFY(!vorher->volltext().contains(QStringLiteral("Doppelt")));
    QVERIFY(vorher->volltext().contains(QStringLiteral("40m CW 01.05.2020")));
    c().eingabe()->eCall->setText(QStringLiteral("G4ABC"));
    QCOMPARE(vorher->volltext(), QStringLiteral("neu"));
    c().eingabe()->eCall->clear();
    QVERIFY(vorher->isHidden());
    // A duplicate is saved like any QSO, and then known.
    fuelleQso(QStringLiteral("OH2XYZ"));
    speichere();
    QCOMPARE(logbuch().size(), 3);
    c().eingabe()->eCall->setText(QStringLiteral("OH2XYZ"));
    QVERIFY2(vorher->volltext().contains(QStringLiteral("2\u00d7")), qPrintable(vorher->volltext()));
}

void TestQsoSession::workedBeforeKeepsOffTheCallField_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::newRow("1280x800") << QSize(1280, 800);
    QTest::newRow("800x480") << QSize(800, 480);
    QTest::newRow("480x800") << QSize(480, 800);
}

// A long worked-before text stays in its own place beside the call field,
// whatever the window's size; what does not fit is in its tooltip.
void TestQsoSession::workedBeforeKeepsOffTheCallField() {
    QFETCH(QSize, groesse);
    QStringList zeilen;
    for (int i = 0; i < 37; ++i) {
        zeilen.append(
            u"OH2XYZ;%1.05.2020;13:00;SSB;14,200;OH;59;;;;;;;Y"_qs.arg(i % 28 + 1, 2, 10, QChar(u'0')));
    }
    QVERIFY(TextFile::write(datei(QStringLiteral("logbuch.csv")), zeilen, TextEncoding::Windows1252));
    starte(groesse);
    auto* vorher = c().eingabe()->findChild<VorherGearbeitetAnzeige*>(QStringLiteral("lVorherGearbeitet"));
    QVERIFY(vorher != nullptr);
    QTRY_VERIFY(vorher->bereit());
    tippe(QStringLiteral("comboeditFreq"), QStringLiteral("14,250"));
    tippe(QStringLiteral("comboeditMode"), QStringLiteral("SSB"));
    QLineEdit* call = c().eingabe()->eCall;
    call->setText(QStringLiteral("OH2XYZ"));
    QVERIFY(vorher->isVisible());
    QVERIFY2(vorher->volltext().contains(QStringLiteral("37\u00d7")), qPrintable(vorher->volltext()));
    QCoreApplication::processEvents();
    if (!qEnvironmentVariableIsEmpty("CORVINA_SCREENSHOTS")) {
        win_->grab().save(qEnvironmentVariable("CORVINA_SCREENSHOTS") +
                          u"/vorher_%1x%2.png"_qs.arg(groesse.width()).arg(groesse.height()));
    }
    // Both inside the call's frame, side by side, the call field not squeezed.
    QWidget* rahmen = call->parentWidget();
    QVERIFY(rahmen->rect().contains(call->geometry()));
    QVERIFY2(rahmen->rect().contains(vorher->geometry()),
             qPrintable(
                 u"%1 in %2"_qs.arg(QDebug::toString(vorher->geometry()), QDebug::toString(rahmen->rect()))));
    QVERIFY(!call->geometry().intersects(vorher->geometry()));
    // Its text takes no more height than it has: lines beyond it would be
    // drawn over the field's frame.
    const int noetig =
        vorher->hasHeightForWidth() ? vorher->heightForWidth(vorher->width()) : vorher->sizeHint().height();
    QVERIFY2(noetig <= vorher->height(), qPrintable(u"%1 > %2"_qs.arg(noetig).arg(vorher->height())));
    QVERIFY(call->width() >= call->minimumSizeHint().width());
    QVERIFY(vorher->toolTip().contains(QStringLiteral("37\u00d7")));
}

// Saved, changed and deleted QSOs show in the worked-before line at once,
// once the index has been built by typing.
void TestQsoSession::workedBeforeFollowsEveryChangeOfTheLogbook() {
    QVERIFY(TextFile::write(datei(QStringLiteral("logbuch.csv")),
                            {u"DL1ABC;01.05.2020;12:00;CW;7,010;DL;599;;;;;;;Y"_qs},
                            TextEncoding::Windows1252));
    starte();
    auto* vorher = c().eingabe()->findChild<VorherGearbeitetAnzeige*>(QStringLiteral("lVorherGearbeitet"));
    QVERIFY(vorher != nullptr);
    auto zeile = [&](const QString& call) {
        // A rewrite of the logbook is read again beside the window.
        if (!QTest::qWaitFor([&] { return vorher->bereit(); })) {
            return u"(index not ready)"_qs;
        }
        c().eingabe()->eCall->setText(call);
        return vorher->volltext();
    };
    QVERIFY(zeile(u"DL1ABC"_qs).startsWith(u"1\u00d7"_qs));
    QCOMPARE(zeile(u"OH2XYZ"_qs), u"neu"_qs);

    fuelleQso(QStringLiteral("OH2XYZ"), QStringLiteral("02.05.2020"));
    speichere();
    QCOMPARE(logbuch().size(), 2);
    // Just saved with the band and mode still in the fields: known, and a duplicate now.
    QVERIFY(zeile(u"oh2xyz"_qs).endsWith(u"Doppelt</b> 1\u00d7: 40m CW 02.05.2020"_qs));

    // A change that renames the call moves the QSO to the new call.
    klickeMenue(2);
    c().liste()->waehleZeile(0);
    bar()->ToolBtn2->click();
    c().eingabe()->eCall->setText(QStringLiteral("DL2XYZ"));
    speichere();
    QCOMPARE(logbuch().at(0).left(7), u"DL2XYZ;"_qs);
    QCOMPARE(zeile(u"DL1ABC"_qs), u"neu"_qs);
    QVERIFY(zeile(u"DL2XYZ"_qs).contains(u"1\u00d7: 40m CW 01.05.2020"_qs));

    // A deleted QSO is no longer worked.
    klickeMenue(2);
    c().liste()->waehleZeile(1);
    dialoge_->queuedAnswers = {mrYes};
    bar()->ToolBtn1->click();
    QCOMPARE(logbuch().size(), 1);
    klickeMenue(1);
    QCOMPARE(zeile(u"OH2XYZ"_qs), u"neu"_qs);
}

QTEST_MAIN(TestQsoSession)
#include "test_qsosession.moc"
