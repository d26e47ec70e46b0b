// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardwarten.h"
#include "corvinastart.h"
#include "exportscreen.h"
#include "qsoeingabescreen.h"
#include "recordingdialogs.h"
#include "services.h"
#include "testsupport.h"
#include "thaupt2win.h"
#include "thauptwin.h"
#include "tmenupanel.h"
#include "ttoptoolbar.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvina;

namespace {

// QSOs on both sides of each end of the Stay @ Home period, not in date order.
const QByteArray kLogbuch = "OH2STAYHOME;20.04.2020;12:34;SSB;7,150;OH;59;;;;;;DL1ABC;Y;\r\n"
                            "DL1AAA;07.04.2020;10:00;CW;14.020;DL;599;;;;;;DL1ABC;Y;\r\n"
                            "DL1BBB;08.04.2020;10:01;CW;14.021;DL;599;;;;;;;Y;\r\n"
                            "DL1CCC;08.07.2020;23:59;FT8;14.074;DL;-10;;;;;;DL1ABC;Y;\r\n"
                            "DL1DDD;09.07.2020;00:00;FT8;14.074;DL;-10;;;;;;DL1ABC;Y;\r\n";

} // namespace

// The export screen in the program as it starts: the two options, the
// caption that follows the award, the toolbar action and F12, the files in
// the desktop folder and the notes.
class TestExportScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void optionsExcludeEachOther();
    void captionFollowsAward();
    void generalExportWithF12();
    void generalExportWithoutQsoWritesNothing();
    void awardFileStayhomeAsShown();
    void awardFileStaysafeWithoutResult();
    void awardFileStaysafeCopiesResult();
    void missingDesktopFallsBackToHome();

private:
    // Valid only after STARTE has waited for content() to be non-null; before that the cast
    // dereferences nothing.
    Thaupt2win& inhalt() const { return *static_cast<Thaupt2win*>(win_->content()); }
    ExportScreen* screen() const { return inhalt().exportScreen(); }
    QString desktopDatei(const QString& name) const { return QDir(desktop_->path()).filePath(name); }
    QString letzterText() const { return dialoge_->lastText(); }
    // Tests that skip this start over an empty logbook, which is what the no-QSO and no-result
    // cases rely on.
    void schreibeLogbuch() {
        test::writeAll(QDir(daten_->path()).filePath(QStringLiteral("logbuch.csv")), kLogbuch);
    }
    // Switching the award starts a new evaluation, so the helper waits for it before the caption
    // or result file is checked.
    void waehleStaysafe() {
        QTest::mouseClick(win_->menuPanel()->rstayhome_s, Qt::LeftButton);
        QVERIFY(test::ausgewertet(inhalt()));
    }
    void oeffneUndExportiere() {
        inhalt().StartExport();
        QTest::keyClick(win_.get(), Qt::Key_F12);
    }

    std::unique_ptr<QTemporaryDir> daten_;
    std::unique_ptr<QTemporaryDir> desktop_;
    QString altesVerzeichnis_;
    std::unique_ptr<CorvinaServices> services_;
    std::unique_ptr<Thauptwin> win_;
    // Non-owning; letzterText reads the last message shown through it.
    test::RecordingDialogs* dialoge_ = nullptr;
};

void TestExportScreen::init() {
    daten_ = std::make_unique<QTemporaryDir>();
    desktop_ = std::make_unique<QTemporaryDir>();
    QVERIFY(daten_->isValid() && desktop_->isValid());
    altesVerzeichnis_ = QDir::currentPath();
    QDir::setCurrent(daten_->path());
    services_ = std::make_unique<CorvinaServices>();
    auto dialoge = std::make_unique<test::RecordingDialogs>();
    dialoge_ = dialoge.get();
    // The recording dialogs move into services_, so dialoge_ only borrows them and stays valid
    // until cleanup resets services_.
    services_->messages.setDialogService(std::move(dialoge));
}

void TestExportScreen::cleanup() {
    // Torn down in reverse order of init; the old working directory is restored before the data
    // folder is deleted, so the process is not left inside a removed folder.
    win_.reset();
    services_.reset();
    QDir::setCurrent(altesVerzeichnis_);
    daten_.reset();
    desktop_.reset();
}

// Starts the program over the logbook written so far.
#define STARTE()                                                                                             \
    do {                                                                                                     \
        win_ = erzeugeHauptfenster();                                                                        \
        win_->resize(1024, 768);                                                                             \
        win_->show();                                                                                        \
        QVERIFY(QTest::qWaitForWindowExposed(win_.get()));                                                   \
        QTRY_VERIFY(win_->content() != nullptr);                                                             \
        const QString pfad = desktop_->path();                                                               \
        screen()->setDesktopQuelle([pfad] { return pfad; });                                                 \
        QVERIFY(test::ausgewertet(inhalt()));                                                                \
    } while (false)

// Both boxes may be unchecked together, but never both checked: checking one clears the other, and
// clicking the checked one again leaves neither.
void TestExportScreen::optionsExcludeEachOther() {
    STARTE();
    QCheckBox* text = screen()->cbExportTextdatei;
    QCheckBox* adif = screen()->cbExportADIFDatei;
    QVERIFY(!text->isChecked() && !adif->isChecked());
    inhalt().StartExport();
    QTest::mouseClick(text, Qt::LeftButton);
    QVERIFY(text->isChecked() && !adif->isChecked());
    QTest::mouseClick(adif, Qt::LeftButton);
    QVERIFY(!text->isChecked() && adif->isChecked());
    QTest::mouseClick(adif, Qt::LeftButton);
    QVERIFY(!text->isChecked() && !adif->isChecked());
    // The hidden switches follow the same rule.
    screen()->switchExportTextdatei->setChecked(true);
    screen()->switchExportADIFDatei->setChecked(true);
    QVERIFY(!screen()->switchExportTextdatei->isChecked());
}

void TestExportScreen::captionFollowsAward() {
    schreibeLogbuch();
    STARTE();
    QCOMPARE(screen()->lTextdateiExport->text(), QStringLiteral("Text-Datei versenden"));
    waehleStaysafe();
    QCOMPARE(screen()->lTextdateiExport->text(), QStringLiteral("ADI-Datei versenden"));
    QTest::mouseClick(win_->menuPanel()->rstayhome_h, Qt::LeftButton);
    QVERIFY(test::ausgewertet(inhalt()));
    QCOMPARE(screen()->lTextdateiExport->text(), QStringLiteral("Text-Datei versenden"));
}

// Of the five logbook lines, DL1AAA on 07.04. and DL1DDD at 00:00 on 09.07. fall outside, while
// DL1CCC at 23:59 on 08.07. falls inside, so three records remain, and DL1BBB is kept despite its
// empty thirteenth field.
void TestExportScreen::generalExportWithF12() {
    schreibeLogbuch();
    STARTE();
    inhalt().StartExport();
    QCOMPARE(win_->toolbar()->ToolBtn2->text(), QStringLiteral("Exportdatei erstellen"));
    // Both boxes unchecked, as at every start: the general ADIF export.
    QTest::keyClick(win_.get(), Qt::Key_F12);
    QCOMPARE(letzterText(),
             QStringLiteral("Export\r\n\r\nDie Datei CORVINA_EXPORT.ADI wurde auf dem Desktop abgelegt."));
    const QByteArray datei = test::readAll(desktopDatei(QStringLiteral("CORVINA_EXPORT.ADI")));
    // The QSOs of 08.04. to 08.07.2020 in the order of the logbook, in the
    // record form of the export, after the header (whose time differs).
    QStringList erwartet =
        ExportAdifZeilen(QString::fromLatin1(kLogbuch).split(u"\r\n"_qs, Qt::SkipEmptyParts));
    // Everything up to and including the header end is cut off; without an <EOH> indexOf gives -1,
    // kopf becomes 0 and the size check below fails.
    const qsizetype kopf = erwartet.indexOf(u"<EOH>"_qs) + 1;
    erwartet = erwartet.mid(kopf);
    QCOMPARE(erwartet.size(), 3);
    QVERIFY(erwartet.at(0).startsWith(u"<CALL:11>OH2STAYHOME"_qs));
    QVERIFY(erwartet.at(1).startsWith(u"<CALL:6>DL1BBB"_qs));
    QVERIFY(erwartet.at(2).startsWith(u"<CALL:6>DL1CCC"_qs));
    // Records joined with CRLF plus a trailing CRLF, as Latin-1 bytes; only the tail after <EOH>
    // is compared because the header holds a creation time.
    const QByteArray records = (erwartet.join(u"\r\n"_qs) + u"\r\n"_qs).toLatin1();
    QVERIFY(datei.endsWith(QByteArray("<EOH>\r\n").append(records)));
    // The toolbar button does the same.
    QFile::remove(desktopDatei(QStringLiteral("CORVINA_EXPORT.ADI")));
    win_->toolbar()->ToolBtn2->click();
    QVERIFY(QFile::exists(desktopDatei(QStringLiteral("CORVINA_EXPORT.ADI"))));
}

// No logbook is written here, so the export finds no QSO and the desktop folder must stay empty.
void TestExportScreen::generalExportWithoutQsoWritesNothing() {
    STARTE();
    oeffneUndExportiere();
    QCOMPARE(letzterText(), QStringLiteral("Export\r\n\r\nKein QSO im angegebenen Zeitraum."));
    QVERIFY(QDir(desktop_->path()).isEmpty());
}

// The memo's LF line breaks come out as CRLF and the ä as the single Latin-1 byte E4, so the file
// holds the memo text, not a fresh evaluation.
void TestExportScreen::awardFileStayhomeAsShown() {
    schreibeLogbuch();
    STARTE();
    // What the user typed into the summary since the evaluation goes out as shown.
    inhalt().eingabe()->memostayhome->setPlainText(QStringLiteral("Zeile 1\nvon Hand ge\u00e4ndert"));
    inhalt().StartExport();
    QTest::mouseClick(screen()->cbExportTextdatei, Qt::LeftButton);
    QTest::keyClick(win_.get(), Qt::Key_F12);
    QCOMPARE(test::readAll(desktopDatei(QStringLiteral("CORVINA.TXT"))),
             QByteArray("Zeile 1\r\nvon Hand ge\xe4ndert\r\n"));
    QVERIFY2(
        letzterText().startsWith(QStringLiteral("Export\r\n\r\nDie Datei CORVINA.TXT wurde auf dem Desktop "
                                                "abgelegt und kann jetzt mit einem E-Mail-Programm an ")),
        qPrintable(letzterText()));
}

// Without a logbook no result file exists for Stay Safe, so the award option reports that instead
// of writing to the desktop.
void TestExportScreen::awardFileStaysafeWithoutResult() {
    STARTE();
    waehleStaysafe();
    inhalt().StartExport();
    QTest::mouseClick(screen()->cbExportTextdatei, Qt::LeftButton);
    QTest::keyClick(win_.get(), Qt::Key_F12);
    QCOMPARE(
        letzterText(),
        QStringLiteral(
            "Datei nicht gefunden\r\n\r\nF\u00fcr den aktuellen Award liegt noch keine Ergebnisdatei vor."));
    QVERIFY(QDir(desktop_->path()).isEmpty());
}

// The Stay Safe award file is the evaluation's result file copied byte for byte under the name
// CORVINA.ADI.
void TestExportScreen::awardFileStaysafeCopiesResult() {
    schreibeLogbuch();
    STARTE();
    waehleStaysafe();
    const QString ergebnis = QDir(daten_->path()).filePath(QStringLiteral("staysafeaward.adi"));
    QVERIFY(QFile::exists(ergebnis));
    inhalt().StartExport();
    QTest::mouseClick(screen()->cbExportTextdatei, Qt::LeftButton);
    QTest::keyClick(win_.get(), Qt::Key_F12);
    QCOMPARE(test::readAll(desktopDatei(QStringLiteral("CORVINA.ADI"))), test::readAll(ergebnis));
    QVERIFY(letzterText().endsWith(QStringLiteral(
        "\r\nZus\u00e4tzlich mu\u00df noch ein Formular verschickt werden (siehe Ausschreibung).")));
}

void TestExportScreen::missingDesktopFallsBackToHome() {
    schreibeLogbuch();
    STARTE();
    // HOME points at a temporary folder so the fallback target can be checked and removed
    // afterwards.
    QTemporaryDir home;
    const QByteArray altesHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // A subfolder of the temporary desktop that was never created stands for a desktop that does
    // not exist.
    const QString fehlt = QDir(desktop_->path()).filePath(QStringLiteral("Schreibtisch"));
    screen()->setDesktopQuelle([fehlt] { return fehlt; });
    // The target is read before the export and must report that no desktop was used.
    const ExportScreen::Zielordner ziel = screen()->zielordner();
    oeffneUndExportiere();
    // HOME is restored before any check, so a failing QVERIFY below cannot leave the process with
    // the temporary home.
    qputenv("HOME", altesHome);
    QVERIFY(!ziel.desktop);
    QVERIFY(!QFileInfo::exists(fehlt)); // no folder is made up
    QVERIFY(QFile::exists(QDir(home.path()).filePath(QStringLiteral("CORVINA_EXPORT.ADI"))));
    QCOMPARE(letzterText(), QStringLiteral("Export\r\n\r\nDie Datei CORVINA_EXPORT.ADI wurde im Ordner ") +
                                QDir::toNativeSeparators(home.path()) +
                                QStringLiteral(" abgelegt (ein Desktop-Ordner wurde nicht gefunden)."));
}

// Builds the test runner with a QApplication, as the window and widget tests need.
QTEST_MAIN(TestExportScreen)
#include "test_exportscreen.moc"
