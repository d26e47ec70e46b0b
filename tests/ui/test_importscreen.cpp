// SPDX-License-Identifier: GPL-3.0-or-later
#include "corvinastart.h"
#include "importscreen.h"
#include "printadif.h"
#include "printshell.h"
#include "qsoeingabescreen.h"
#include "recordingdialogs.h"
#include "services.h"
#include "testsupport.h"
#include "thaupt2win.h"
#include "thauptwin.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>

using namespace corvina;

namespace {

const QString kSa6mwa = QStringLiteral("adif/sa6mwa-logs__miscellaneous-sa6mwa.adif");

} // namespace

// The import screen in the program as it starts: the button, the file
// dialog, the run on its worker with the wait overlay, the note and the
// screens that show the new evaluation.
class TestImportScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void importsRealFileAndTellsTotals();
    void secondImportAddsNothing();
    void cancelledDialogWritesNothing();
    void unusableFileLeavesLogbook_data();
    void unusableFileLeavesLogbook();
    void overlayAndInputLockWhileRunning();
    void progressShownAndCancelLeavesLogbook();
    void resultFileNotWrittenIsTold();

private:
    QString logbuch() const { return QDir(daten_->path()).filePath(QStringLiteral("logbuch.csv")); }
    ImportScreen* screen() const { return inhalt().importScreen(); }
    Thaupt2win& inhalt() const { return *static_cast<Thaupt2win*>(win_->content()); }
    // Opens the import screen and answers its file dialog with `datei`.
    void oeffne(std::optional<QString> datei);
    // Clicks the button and waits for the end of the run.
    AdifImportErgebnis importiere();
    QString letzterText() const { return dialoge_->lastText(); }

    std::unique_ptr<QTemporaryDir> daten_;
    QString altesVerzeichnis_;
    std::unique_ptr<CorvinaServices> services_;
    std::unique_ptr<Thauptwin> win_;
    test::RecordingDialogs* dialoge_ = nullptr;
};

void TestImportScreen::init() {
    daten_ = std::make_unique<QTemporaryDir>();
    QVERIFY(daten_->isValid());
    // The prefix table that ships with the program.
    QVERIFY(QFile::copy(qEnvironmentVariable("CORVINA_SOURCE_DIR") + QStringLiteral("/data/p.dat"),
                        QDir(daten_->path()).filePath(QStringLiteral("p.dat"))));
    altesVerzeichnis_ = QDir::currentPath();
    QDir::setCurrent(daten_->path());
    services_ = std::make_unique<CorvinaServices>();
    auto dialoge = std::make_unique<test::RecordingDialogs>();
    dialoge_ = dialoge.get();
    services_->messages.setDialogService(std::move(dialoge));
    win_ = erzeugeHauptfenster();
    win_->resize(1024, 768);
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    QTRY_VERIFY(win_->content() != nullptr);
}

void TestImportScreen::cleanup() {
    win_.reset();
    services_.reset();
    QDir::setCurrent(altesVerzeichnis_);
    daten_.reset();
}

void TestImportScreen::oeffne(std::optional<QString> datei) {
    inhalt().StartImport();
    QVERIFY(screen()->isVisible());
    screen()->setDateiAuswahl([datei](QWidget*) { return datei; });
}

AdifImportErgebnis TestImportScreen::importiere() {
    QSignalSpy beendet(screen(), &ImportScreen::importBeendet);
    const qsizetype vorher = dialoge_->shown.size();
    QTest::mouseClick(screen()->btnImport, Qt::LeftButton);
    if (!beendet.wait(60000)) {
        return {};
    }
    // Exactly one note ends the run.
    if (dialoge_->shown.size() != vorher + 1) {
        return {};
    }
    return beendet.takeFirst().at(0).value<AdifImportErgebnis>();
}

void TestImportScreen::importsRealFileAndTellsTotals() {
    oeffne(test::testDataPath(kSa6mwa));
    const AdifImportErgebnis e = importiere();
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    QCOMPARE(dialoge_->shown.constLast().anfrage.kind, TMsgDlgType::Information);
    QCOMPARE(letzterText(), QStringLiteral("Import beendet\r\n\r\n"
                                           "Das Logbuch enth\u00e4lt 4 Eintr\u00e4ge.\r\n"
                                           "Award-Zusammenfassung Stay@Home: 4/100 DXCC, 0/5 Calls\r\n"
                                           "  4 neue DXCC, 0 neue Calls\r\n"
                                           "Award-Zusammenfassung Stay@Safe: 0 QSOs, davon 0 neu\r\n"
                                           "Nicht \u00fcbernommen: 314 Datens\u00e4tze\r\n"
                                           "  312 au\u00dferhalb beider Zeitr\u00e4ume\r\n"
                                           "  2 nichts Neues f\u00fcr Stay@Home und keine Sonderstation\r\n"
                                           "Die Liste steht in importbericht.txt im Datenordner."));
    QVERIFY(test::readAll(logbuch()).contains(
        "S50XX;27.06.2020;23:51;FT8;7.075915;S5;-18;;;JN65;;;SA6MWA;;\r\n"));
    // The entry screen shows the new evaluation, the content window keeps its counts.
    QCOMPARE(inhalt().awardstand().anzdxcc_h(), 4);
    QVERIFY(inhalt().eingabe()->lZFStayhome->text().contains(QStringLiteral("4/100")));
    QVERIFY(QFile::exists(QDir(daten_->path()).filePath(QStringLiteral("stayhomeaward.txt"))));
    // The wait overlay is gone and the program answers again.
    QVERIFY(!screen()->laeuft());
    QVERIFY(screen()->findChild<TAniIndikator*>() == nullptr);
}

void TestImportScreen::secondImportAddsNothing() {
    QCOMPARE(screen()->letzterOrdner(), QDir::homePath());
    oeffne(test::testDataPath(kSa6mwa));
    importiere();
    // The dialog opens next where this file was chosen.
    QCOMPARE(screen()->letzterOrdner(), QFileInfo(test::testDataPath(kSa6mwa)).absolutePath());
    const QByteArray nachErstem = test::readAll(logbuch());
    const AdifImportErgebnis e = importiere();
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    QCOMPARE(e.hinzugefuegt, 0);
    QVERIFY(letzterText().contains(QStringLiteral("4/100 DXCC, 0/5 Calls\r\n  0 neue DXCC, 0 neue Calls")));
    QCOMPARE(test::readAll(logbuch()), nachErstem);
}

void TestImportScreen::cancelledDialogWritesNothing() {
    const QDir daten(daten_->path());
    const auto stand = [&daten] {
        QStringList dateien;
        for (const QFileInfo& f : daten.entryInfoList(QDir::Files, QDir::Name)) {
            dateien << f.fileName() + u' ' + f.lastModified().toString(Qt::ISODateWithMs);
        }
        return dateien;
    };
    const QStringList vorher = stand();
    QVERIFY(!vorher.isEmpty());
    QTest::qWait(20);
    oeffne(std::nullopt);
    const AdifImportErgebnis e = importiere();
    QCOMPARE(stand(), vorher);
    QCOMPARE(e.status, AdifImportErgebnis::Status::Abgebrochen);
    QCOMPARE(screen()->letzterOrdner(), QDir::homePath());
    QCOMPARE(letzterText(), QStringLiteral("Import abgebrochen\r\n\r\n"
                                           "Es wurde keine Datei gew\u00e4hlt.\r\n"
                                           "Das Logbuch wurde nicht ver\u00e4ndert."));
    QVERIFY(!QFile::exists(logbuch()));
}

void TestImportScreen::unusableFileLeavesLogbook_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("grund");
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << u"keine ADIF-Datei"_qs;
    QTest::newRow("no record") << QByteArray("<CALL:5>DL1AB <QSO_DATE:8>20200420\r\n")
                               << u"keine ADIF-Datei"_qs;
    QTest::newRow("missing") << QByteArray() << u"nicht gefunden"_qs;
}

void TestImportScreen::unusableFileLeavesLogbook() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, grund);
    const QByteArray alt = "DL1ABC;20.04.2020;12:34;SSB;7,150;DL;59;;;;;;;Y;\r\n";
    test::writeAll(logbuch(), alt);
    const QString datei = QDir(daten_->path()).filePath(QStringLiteral("fremd.adi"));
    if (!inhalt.isEmpty()) {
        test::writeAll(datei, inhalt);
    }
    oeffne(datei);
    const AdifImportErgebnis e = importiere();
    QVERIFY(!e.erfolgreich());
    QCOMPARE(dialoge_->shown.constLast().anfrage.kind, TMsgDlgType::Warning);
    QVERIFY2(letzterText().startsWith(QStringLiteral("Import fehlgeschlagen")), qPrintable(letzterText()));
    QVERIFY2(letzterText().contains(grund), qPrintable(letzterText()));
    QVERIFY(letzterText().contains(QDir::toNativeSeparators(datei)));
    QCOMPARE(test::readAll(logbuch()), alt);
}

void TestImportScreen::resultFileNotWrittenIsTold() {
    // A folder where the award result file belongs: the QSOs go in, the file
    // cannot be written, and the note says both, as a warning.
    const QString ergebnisdatei = QDir(daten_->path()).filePath(QStringLiteral("stayhomeaward.txt"));
    QVERIFY(QDir().mkdir(ergebnisdatei));
    oeffne(test::testDataPath(kSa6mwa));
    const AdifImportErgebnis e = importiere();
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    QCOMPARE(dialoge_->shown.constLast().anfrage.kind, TMsgDlgType::Warning);
    const QString erwartet = QStringLiteral("Import beendet\r\n\r\nQSOs importiert; die Ergebnisdatei ") +
                             QDir::toNativeSeparators(ergebnisdatei) +
                             QStringLiteral(" konnte nicht geschrieben werden: ");
    QVERIFY2(letzterText().startsWith(erwartet), qPrintable(letzterText()));
    QVERIFY2(letzterText().contains(QStringLiteral("keine gew\u00f6hnliche Datei")),
             qPrintable(letzterText()));
    QVERIFY(letzterText().contains(QStringLiteral("\r\n\r\nDas Logbuch enth\u00e4lt 4 Eintr\u00e4ge.\r\n")));
    QVERIFY(test::readAll(logbuch()).contains("S50XX;27.06.2020;23:51;FT8;"));
}

void TestImportScreen::overlayAndInputLockWhileRunning() {
    // The largest real file keeps the worker busy for a moment; the run does
    // not end before the event loop delivers its end, whatever the timing.
    oeffne(test::testDataPath(QStringLiteral("adif/farmergreg-adif__qrz.adi")));
    QSignalSpy beendet(screen(), &ImportScreen::importBeendet);
    screen()->btnimportClick();
    QVERIFY(screen()->laeuft());

    auto* indikator = screen()->findChild<TAniIndikator*>();
    QVERIFY(indikator != nullptr);
    QVERIFY(indikator->isVisible());
    QVERIFY(indikator->running());
    // The overlay paints: the white screen is dimmed at its edge.
    const QImage bild = screen()->grab().toImage();
    const QColor ecke = bild.pixelColor(5, bild.height() - 5);
    QVERIFY2(ecke.lightness() < 200, qPrintable(ecke.name()));
    if (const QString ordner = qEnvironmentVariable("CORVINA_SCREENSHOT_DIR"); !ordner.isEmpty()) {
        win_->grab().save(QDir(ordner).filePath(QStringLiteral("io_import_laeuft.png")));
    }

    // Neither a second click, nor the back key, nor closing the window gets through.
    QTest::mouseClick(screen()->btnImport, Qt::LeftButton);
    QTest::keyClick(win_.get(), Qt::Key_Escape);
    QTest::keyRelease(win_.get(), Qt::Key_Back);
    QVERIFY(!win_->close());
    QVERIFY(win_->isVisible());
    QVERIFY(screen()->isVisible());

    QVERIFY(beendet.wait(60000));
    QCOMPARE(beendet.size(), 1);
    QCOMPARE(dialoge_->shown.size(), 1);
    QVERIFY(screen()->findChild<TAniIndikator*>() == nullptr);
    QVERIFY(QFile::exists(logbuch()));
}

void TestImportScreen::progressShownAndCancelLeavesLogbook() {
    // A logbook in no sorted order: any rewrite would sort it.
    const QByteArray alt = "OH2XYZ;13.04.2020;14:30;SSB;14,250;OH;;;;;;;;Y\r\n"
                           "DL1ABC;12.04.2020;09:12;CW;7,012;DL;;;;;;;;Y\r\n";
    test::writeAll(logbuch(), alt);
    // Enough records that the reading is still under way when the user stops it.
    QByteArray adif = "<EOH>\n";
    for (int i = 0; i < 150000; ++i) {
        const QByteArray call = "K" + QByteArray::number(100000 + i);
        adif += "<CALL:" + QByteArray::number(call.size()) + '>' + call +
                "<QSO_DATE:8>20200501<TIME_ON:4>1200<MODE:3>SSB<FREQ:6>14.200<QSL_RCVD:1>Y<EOR>\n";
    }
    const QString datei = QDir(daten_->path()).filePath(QStringLiteral("gross.adi"));
    test::writeAll(datei, adif);
    oeffne(datei);
    // Once records are read, the reading waits until the user has pressed
    // cancel: at full speed it may be done before the click. The flag is
    // shared, so a failed check cannot leave the reader a dangling one.
    const auto geklickt = std::make_shared<std::atomic<bool>>(false);
    screen()->setFortschrittHaken([geklickt](qint64 saetze) {
        QDeadlineTimer frist(30000);
        while (saetze > 0 && !*geklickt && !frist.hasExpired()) {
            QThread::msleep(5);
        }
    });
    QSignalSpy beendet(screen(), &ImportScreen::importBeendet);
    QTest::mouseClick(screen()->btnImport, Qt::LeftButton);
    QVERIFY(screen()->laeuft());
    QVERIFY(screen()->fortschrittPanel->isVisible());
    QVERIFY(screen()->btnImportAbbrechen->height() >= 40);

    // The records read and the part of the file show while the file is read.
    QTRY_VERIFY_WITH_TIMEOUT(
        screen()->pbImport->value() > 0 && !screen()->lImportGelesen->text().startsWith(u"0 "_qs), 30000);
    QVERIFY(screen()->lImportGelesen->text().endsWith(u" Datens\u00e4tze gelesen"_qs));
    QVERIFY(beendet.isEmpty());

    // The cancel button is the one control the input lock lets through.
    QTest::mouseClick(screen()->btnImportAbbrechen, Qt::LeftButton);
    *geklickt = true;
    QVERIFY(!screen()->btnImportAbbrechen->isEnabled());
    QVERIFY(beendet.wait(60000));
    const auto e = beendet.takeFirst().at(0).value<AdifImportErgebnis>();
    QCOMPARE(e.status, AdifImportErgebnis::Status::LesenAbgebrochen);
    QVERIFY(e.gelesen < 150000);
    QCOMPARE(test::readAll(logbuch()), alt);
    QVERIFY(!QFile::exists(LogbuchSicherungPfad(daten_->path())));
    QCOMPARE(dialoge_->shown.constLast().anfrage.kind, TMsgDlgType::Information);
    QVERIFY2(letzterText().contains(u"Der Import wurde abgebrochen."_qs), qPrintable(letzterText()));
    QVERIFY(!screen()->fortschrittPanel->isVisible());
    QVERIFY(!screen()->laeuft());

    // The next run starts afresh, with its button enabled again.
    oeffne(test::testDataPath(kSa6mwa));
    QCOMPARE(importiere().status, AdifImportErgebnis::Status::Importiert);
    QVERIFY(screen()->btnImportAbbrechen->isEnabled());
}

QTEST_MAIN(TestImportScreen)
#include "test_importscreen.moc"
