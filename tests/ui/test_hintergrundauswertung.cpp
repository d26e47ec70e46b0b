// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardwarteschlange.h"
#include "corvinastart.h"
#include "datadirectorylock.h"
#include "globalservices.h"
#include "logbuch.h"
#include "printfoundation.h"
#include "qsoansichtscreen.h"
#include "qsoeingabescreen.h"
#include "qsoentrycontroller.h"
#include "qsolistescreen.h"
#include "recordingdialogs.h"
#include "screenservices.h"
#include "services.h"
#include "tappcombobox.h"
#include "textfile.h"
#include "thaupt2win.h"
#include "thauptwin.h"
#include "tmenupanel.h"
#include "ttoptoolbar.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace corvina;

namespace {

constexpr int kZeilen = 20000;

// A logbook of `zeilen` lines as the entry screen writes them: stations of
// some twenty DXCC entities, one in twenty a STAYHOME call.
QStringList erzeugeLogbuch(int zeilen) {
    const QStringList dxccs{u"DL"_qs, u"OH"_qs, u"F"_qs,  u"G"_qs,  u"I"_qs,  u"SP"_qs, u"OK"_qs,
                            u"HA"_qs, u"ON"_qs, u"PA"_qs, u"EA"_qs, u"CT"_qs, u"SM"_qs, u"LA"_qs,
                            u"OZ"_qs, u"OE"_qs, u"YU"_qs, u"S5"_qs, u"9A"_qs, u"HB"_qs};
    const QStringList modes{u"CW"_qs, u"SSB"_qs, u"FT8"_qs};
    const QStringList freqs{u"7,010"_qs, u"14,200"_qs, u"21,074"_qs};
    QStringList lines;
    lines.reserve(zeilen);
    for (int i = 0; i < zeilen; ++i) {
        const QString& dxcc = dxccs.at(i % dxccs.size());
        const QString call = i % 20 == 7
                                 ? u"%1%2STAYHOME"_qs.arg(dxcc).arg(i % 10)
                                 : u"%1%2A%3"_qs.arg(dxcc).arg(i % 10).arg(i % 997, 3, 36, QChar(u'A'));
        lines.append(u"%1;%2.05.2020;%3:%4;%5;%6;%7;599;;;;;;;Y"_qs.arg(call.toUpper())
                         .arg(1 + i % 28, 2, 10, QChar(u'0'))
                         .arg(i % 24, 2, 10, QChar(u'0'))
                         .arg(i % 60, 2, 10, QChar(u'0'))
                         .arg(modes.at(i % 3), freqs.at(i % 3), dxcc));
    }
    return lines;
}

// Holds each award evaluation on the worker until the test lets it go,
// with the data directory's lock taken or not.
struct Halter {
    QSemaphore angekommen;
    QSemaphore weiter;
    QString sperrVerzeichnis; // empty: the lock is not taken while held

    AwardWarteschlange::Ausfuehrung ausfuehrung() {
        return [this](const AwardWarteschlange::Auftrag& auftrag) {
            std::optional<DataDirectoryLock> sperre;
            if (!sperrVerzeichnis.isEmpty()) {
                sperre.emplace(sperrVerzeichnis);
            }
            angekommen.release();
            weiter.acquire();
            return auftrag();
        };
    }
};

// Counts the turns of the event loop on the window's thread.
struct Herzschlag {
    QTimer takt;
    int schlaege = 0;

    Herzschlag() {
        takt.setInterval(5);
        QObject::connect(&takt, &QTimer::timeout, [this] { ++schlaege; });
        takt.start();
    }
};

} // namespace

// The award summary is brought up to date off the window's thread: after the
// start, a save, a change and a deletion the summary and the result files
// end as a full evaluation of the logbook makes them, and a save that meets
// the data directory's lock held waits without freezing the window. The
// window's other reads of the logbook (a QSO's view, the start of a change,
// the reasons) run off its thread too and show what the reads on the
// window's thread showed.
class TestHintergrundAuswertung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startShowsTheEvaluationOnceItArrives();
    void saveWhileTheLogbookIsBusy_data();
    void saveWhileTheLogbookIsBusy();
    void lockHeldTooLongKeepsTheInputs();
    void changeAndDeleteEndAsAFullEvaluation();
    void viewAndChangeReadTheirLineOffTheWindowThread();
    void viewAndChangeOfALogbookChangedBehindTheList();
    void reasonsAreWorkedOutOffTheWindowThread();
    void closingWhileTheReadsRun();
    void ownDataWaitsForTheLockWithoutFreezing();

private:
    // The QSO list on the full logbook, its reads forced onto the worker.
    void oeffneListeImHintergrund();
    void starte(bool halten = false);
    void fuelleQso(const QString& call);
    // The summary, the result file and the count are those of a full
    // evaluation of the logbook on disk, once the evaluations are done.
    void gleichVollerAuswertung();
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
    Halter halter_;
    std::unique_ptr<Thauptwin> win_;
};

void TestHintergrundAuswertung::init() {
    daten_ = std::make_unique<QTemporaryDir>();
    QVERIFY(daten_->isValid());
    QVERIFY(QFile::copy(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat"), datei(QStringLiteral("p.dat"))));
    QVERIFY(TextFile::write(datei(QStringLiteral("logbuch.csv")), erzeugeLogbuch(kZeilen),
                            TextEncoding::Windows1252));
    altesVerzeichnis_ = QDir::currentPath();
    QDir::setCurrent(daten_->path());
    services_ = std::make_unique<CorvinaServices>();
    services_->screen.setDisplaySizeOverride(QSize(1920, 1080));
    auto dialoge = std::make_unique<test::RecordingDialogs>();
    dialoge_ = dialoge.get();
    services_->messages.setDialogService(std::move(dialoge));
    services_->dates.setClock(
        [] { return QDateTime(QDate(2020, 5, 1), QTime(10, 15, 30), QTimeZone::utc()); });
    halter_.sperrVerzeichnis.clear();
}

void TestHintergrundAuswertung::cleanup() {
    halter_.weiter.release(100);
    win_.reset();
    services_.reset();
    halter_.weiter.acquire(halter_.weiter.available());
    halter_.angekommen.acquire(halter_.angekommen.available());
    QDir::setCurrent(altesVerzeichnis_);
    daten_.reset();
}

void TestHintergrundAuswertung::starte(bool halten) {
    win_ = erzeugeHauptfenster();
    if (halten) {
        win_->setContentFactory([this](Thauptwin& w) -> std::unique_ptr<ContentWindow> {
            auto content = std::make_unique<Thaupt2win>(w, screenServices(globals()), &werteAwardAus);
            content->awardWarteschlange().setAusfuehrung(halter_.ausfuehrung());
            return content;
        });
    }
    win_->setTerminate([] {});
    win_->resize(1024, 768);
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    QTRY_VERIFY(win_->content() != nullptr);
}

void TestHintergrundAuswertung::fuelleQso(const QString& call) {
    c().eingabe()->eCall->setText(call);
    feld(QStringLiteral("comboeditMode"))->setText(QStringLiteral("CW"));
    feld(QStringLiteral("comboeditFreq"))->setText(QStringLiteral("7,010"));
    feld(QStringLiteral("comboeditDatum"))->setText(QStringLiteral("01.05.2020"));
    feld(QStringLiteral("comboeditUTC"))->setText(QStringLiteral("09:00"));
}

QStringList TestHintergrundAuswertung::logbuch() const {
    const std::optional<TextLines> gelesen = TextFile::read(datei(QStringLiteral("logbuch.csv")));
    return gelesen ? gelesen->lines : QStringList();
}

void TestHintergrundAuswertung::gleichVollerAuswertung() {
    QTRY_VERIFY_WITH_TIMEOUT(!c().awardWarteschlange().beschaeftigt(), 20000);
    AwardEingabe eingabe = c().awardEingabe(false);
    eingabe.dateienSchreiben = false;
    const AwardErgebnis voll = AktualisiereStayhome(eingabe, *globals().baender, *globals().modi);
    QVERIFY(voll.zusammenfassung);
    QCOMPARE(c().eingabe()->lZFStayhome->text(), voll.zusammenfassung->lZFStayhome);
    QCOMPARE(c().eingabe()->memostayhome->toPlainText(), voll.zusammenfassung->memostayhome.join(u'\n'));
    // The columns of the summary line up only in the fixed-width family,
    // which the screen asks for once the first text arrives.
    QCOMPARE(c().eingabe()->memostayhome->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(TextFile::read(datei(QStringLiteral("stayhomeaward.txt")))->lines,
             voll.zusammenfassung->memostayhome);
    QCOMPARE(bar()->lQSOanz->text(), QsoAnzahlText(logbuch().size()));
}

void TestHintergrundAuswertung::startShowsTheEvaluationOnceItArrives() {
    starte(true);
    // The start's evaluation begins once the event loop has painted the entry screen.
    QVERIFY(QTest::qWaitFor([this] { return halter_.angekommen.tryAcquire(1); }, 10000));
    // The entry screen is up and working while the logbook is evaluated;
    // nothing on the window's thread has read the logbook meanwhile.
    QVERIFY(!c().eingabe()->isHidden());
    QCOMPARE(c().eingabe()->lZFStayhome->text(), QStringLiteral("Award-Zusammenfassung"));
    QCOMPARE(bar()->lQSOanz->text(), QStringLiteral("0 QSO"));
    QVERIFY(!QFile::exists(datei(QStringLiteral("stayhomeaward.txt"))));
    c().eingabe()->eCall->setText(QStringLiteral("DL1ABC"));
    QCOMPARE(c().eingabe()->eCall->text(), QStringLiteral("DL1ABC"));
    halter_.weiter.release();
    gleichVollerAuswertung();
    QCOMPARE(bar()->lQSOanz->text(), QStringLiteral("20000 QSO"));
}

void TestHintergrundAuswertung::saveWhileTheLogbookIsBusy_data() {
    QTest::addColumn<QString>("wer");
    QTest::newRow("the start's evaluation holds the lock") << u"evaluation holds the lock"_qs;
    QTest::newRow("the start's evaluation has not read yet") << u"evaluation before reading"_qs;
    QTest::newRow("another program holds the lock") << u"another program"_qs;
}

void TestHintergrundAuswertung::saveWhileTheLogbookIsBusy() {
    QFETCH(QString, wer);
    const bool anderesProgramm = wer == u"another program"_qs;
    QLockFile fremd(datei(DataDirectoryLock::kFileName.toString()));
    if (anderesProgramm) {
        starte();
        QTRY_VERIFY_WITH_TIMEOUT(!c().awardWarteschlange().beschaeftigt(), 20000);
        fremd.setStaleLockTime(std::chrono::milliseconds::zero());
        QVERIFY(fremd.tryLock());
    } else {
        if (wer == u"evaluation holds the lock"_qs) {
            halter_.sperrVerzeichnis = daten_->path();
        }
        starte(true);
        QVERIFY(QTest::qWaitFor([this] { return halter_.angekommen.tryAcquire(1); }, 10000));
    }
    // Let go while the save waits; the window's event loop must run for that.
    QTimer::singleShot(300, [&] {
        if (anderesProgramm) {
            fremd.unlock();
        } else {
            halter_.weiter.release(10);
        }
    });
    fuelleQso(QStringLiteral("OH9STAYHOME"));
    Herzschlag herz;
    QTest::keyClick(win_.get(), Qt::Key_F12);
    const int schlaegeBeimSpeichern = herz.schlaege;
    QCOMPARE(
        dialoge_->lastText(),
        QStringLiteral(
            "QSO gespeichert\r\n\r\nQSO wurde erfolgreich gespeichert und dem Logbuch hinzugef\u00fcgt."));
    QCOMPARE(logbuch().size(), kZeilen + 1);
    QCOMPARE(logbuch().last(), QStringLiteral("OH9STAYHOME;01.05.2020;09:00;CW;7,010;OH;;;;;;;;Y"));
    if (wer != u"evaluation before reading"_qs) {
        QVERIFY2(schlaegeBeimSpeichern > 0, "the window's thread froze while the save waited for the lock");
    }
    halter_.weiter.release(10);
    gleichVollerAuswertung();
    QCOMPARE(bar()->lQSOanz->text(), QStringLiteral("20001 QSO"));
}

void TestHintergrundAuswertung::lockHeldTooLongKeepsTheInputs() {
    starte();
    QTRY_VERIFY_WITH_TIMEOUT(!c().awardWarteschlange().beschaeftigt(), 20000);
    QLockFile fremd(datei(DataDirectoryLock::kFileName.toString()));
    fremd.setStaleLockTime(std::chrono::milliseconds::zero());
    QVERIFY(fremd.tryLock());
    fuelleQso(QStringLiteral("OH9STAYHOME"));
    Herzschlag herz;
    QTest::keyClick(win_.get(), Qt::Key_F12);
    QVERIFY(herz.schlaege > 0);
    QVERIFY2(dialoge_->lastText().startsWith(DataDirectoryLock::busyMessage()),
             qPrintable(dialoge_->lastText()));
    QVERIFY(dialoge_->lastText().endsWith(QStringLiteral("Ihre Eingaben bleiben erhalten.")));
    QCOMPARE(logbuch().size(), kZeilen);
    QCOMPARE(c().eingabe()->eCall->text(), QStringLiteral("OH9STAYHOME"));
}

void TestHintergrundAuswertung::changeAndDeleteEndAsAFullEvaluation() {
    starte();
    gleichVollerAuswertung();
    QListWidget* menu = win_->menuPanel()->menueListe();
    // A QSO changed into a new STAYHOME call.
    Q_EMIT menu->itemClicked(menu->item(2));
    QTRY_COMPARE(c().liste()->modell()->rowCount(), kZeilen);
    c().liste()->waehleZeile(3);
    bar()->ToolBtn2->click();
    QVERIFY(c().eingabe()->aendernqso);
    c().eingabe()->eCall->setText(QStringLiteral("SM5STAYHOME"));
    QTest::keyClick(win_.get(), Qt::Key_F12);
    QCOMPARE(logbuch().filter(u"SM5STAYHOME;"_qs).size(), 1);
    gleichVollerAuswertung();
    // The only QSO of that call deleted again.
    Q_EMIT menu->itemClicked(menu->item(2));
    QTRY_COMPARE(c().liste()->modell()->rowCount(), kZeilen);
    const qsizetype zeile = logbuch().indexOf(logbuch().filter(u"SM5STAYHOME;"_qs).value(0));
    c().liste()->waehleZeile(static_cast<int>(zeile));
    QCOMPARE(c().liste()->llogbuchcall->text(), QStringLiteral("SM5STAYHOME"));
    dialoge_->queuedAnswers = {mrYes};
    bar()->ToolBtn1->click();
    QCOMPARE(logbuch().size(), kZeilen - 1);
    QVERIFY(logbuch().filter(u"SM5STAYHOME;"_qs).isEmpty());
    gleichVollerAuswertung();
}

void TestHintergrundAuswertung::oeffneListeImHintergrund() {
    QListWidget* menu = win_->menuPanel()->menueListe();
    Q_EMIT menu->itemClicked(menu->item(2));
    // Every read of the list is one a large logbook makes.
    c().liste()->modell()->setHintergrundAb(0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(c().liste()->modell()->rowCount(), static_cast<int>(logbuch().size()), 20000);
}

void TestHintergrundAuswertung::viewAndChangeReadTheirLineOffTheWindowThread() {
    // A QSO with every field, and a later one with the same key columns: a
    // change opens the last of them, as the save then changes it.
    QStringList lines = erzeugeLogbuch(kZeilen);
    const QString voll =
        u"DL1VOLL;03.05.2020;11:22;SSB;14,200;DL;57;Hans;Berlin;JO62;D01;erste Zeile;DL9ME;Y"_qs;
    const QString zweit =
        u"DL1VOLL;03.05.2020;11:22;SSB;14,200;DL;59;Paul;Potsdam;JO62QI;D02;zweite;DL9ME;N"_qs;
    lines[5] = voll;
    lines[kZeilen - 3] = zweit;
    QVERIFY(TextFile::write(datei(QStringLiteral("logbuch.csv")), lines, TextEncoding::Windows1252));
    starte();
    oeffneListeImHintergrund();

    const QList<int> reihen{5, 6, kZeilen - 1};
    for (const int reihe : reihen) {
        c().liste()->waehleZeile(reihe);
        const std::optional<QsoRecord> aufDemFenster = c().liste()->ausgewaehlterRecord();
        QVERIFY(aufDemFenster);
        c().liste()->btnqsoansicht->click();
        // The view is open at once and says it reads; the fields follow.
        QVERIFY(c().ansicht()->isVisible());
        QVERIFY(c().ansicht()->lLesen->isVisible());
        QTRY_VERIFY(!c().ansicht()->lLesen->isVisible());
        for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
            QCOMPARE(c().ansicht()->wert(spalte)->text(), aufDemFenster->feld(spalte));
        }
        QString sbez;
        win_->VKBack(false, sbez);
    }

    c().liste()->waehleZeile(5);
    bar()->ToolBtn2->click();
    QVERIFY(c().eingabe()->aendernqso);
    const QsoRecord erwartet = QsoRecord::ausZeile(zweit);
    QCOMPARE(c().eingabe()->eName->text(), erwartet.name);
    QCOMPARE(c().eingabe()->eQTH->text(), erwartet.qth);
    QCOMPARE(feld(QStringLiteral("comboeditRSTr"))->getText(), erwartet.rstr);
    QCOMPARE(feld(QStringLiteral("comboeditLoc"))->getText(), erwartet.loc);
    QCOMPARE(feld(QStringLiteral("comboeditDok"))->getText(), erwartet.dok);
    QCOMPARE(c().eingabe()->MemoBemerkung->toPlainText(), erwartet.bemerkung);
}

void TestHintergrundAuswertung::viewAndChangeOfALogbookChangedBehindTheList() {
    starte();
    oeffneListeImHintergrund();
    // Another program puts a QSO in front: every line moves down by one.
    QStringList lines = logbuch();
    const QString gewaehlt = lines.at(10);
    lines.prepend(u"AA1NEU;01.05.2020;00:00;CW;7,010;K;;;;;;;;Y"_qs);
    lines[11] = QString(gewaehlt).replace(u";599;;"_qs, u";579;Anna;"_qs);
    QVERIFY(TextFile::write(datei(QStringLiteral("logbuch.csv")), lines, TextEncoding::Windows1252));
    const QsoRecord gespeichert = QsoRecord::ausZeile(lines.at(11));
    c().liste()->waehleZeile(10);
    // The line at the row's place is another QSO now: the view shows no
    // fields rather than the wrong ones.
    c().liste()->btnqsoansicht->click();
    QTRY_VERIFY(!c().ansicht()->lLesen->isVisible());
    QVERIFY(c().ansicht()->wert(1)->text().isEmpty());
    QString sbez;
    win_->VKBack(false, sbez);
    // The change finds the QSO by its key where it stands now.
    bar()->ToolBtn2->click();
    QVERIFY(c().eingabe()->aendernqso);
    QCOMPARE(c().eingabe()->eCall->text(), gespeichert.call);
    QCOMPARE(feld(QStringLiteral("comboeditRSTr"))->getText(), gespeichert.rstr);
    QCOMPARE(c().eingabe()->eName->text(), gespeichert.name);
    // Gone behind the change: the save refuses and writes nothing.
    lines.removeAt(11);
    QVERIFY(TextFile::write(datei(QStringLiteral("logbuch.csv")), lines, TextEncoding::Windows1252));
    QTest::keyClick(win_.get(), Qt::Key_F12);
    QVERIFY2(dialoge_->lastText().startsWith(u"QSO nicht gespeichert"_qs), qPrintable(dialoge_->lastText()));
    QCOMPARE(logbuch(), lines);
}

void TestHintergrundAuswertung::reasonsAreWorkedOutOffTheWindowThread() {
    starte();
    gleichVollerAuswertung();
    // A save leaves no reasons behind: the next look works them out.
    fuelleQso(QStringLiteral("OH9STAYHOME"));
    QTest::keyClick(win_.get(), Qt::Key_F12);
    QCOMPARE(logbuch().size(), kZeilen + 1);
    gleichVollerAuswertung();
    QVERIFY(c().awardstand().gruende().empty());
    oeffneListeImHintergrund();

    // The reasons of a full evaluation of the logbook as it is on disk.
    const auto vollerGrund = [this] {
        AwardEingabe eingabe = c().awardEingabe(false);
        eingabe.mitGruenden = true;
        eingabe.dateienSchreiben = false;
        const std::vector<QsoGruende> gruende =
            AktualisiereStayhome(eingabe, *globals().baender, *globals().modi).gruende;
        return gruende;
    };
    const auto zaehlende = [](const std::vector<QsoGruende>& gruende) {
        return static_cast<int>(std::count_if(gruende.cbegin(), gruende.cend(), [](const QsoGruende& g) {
            return g.stayhome == QsoGrund::Zaehlt;
        }));
    };
    std::vector<QsoGruende> voll = vollerGrund();
    QCOMPARE(static_cast<qsizetype>(voll.size()), logbuch().size());
    const int zaehlen = zaehlende(voll);
    QVERIFY(zaehlen > 0 && zaehlen < kZeilen);

    QComboBox* grund = c().liste()->cbGrund;
    const int zaehlt = grund->findText(u"Stay @ Home: z\u00e4hlt"_qs);
    QVERIFY(zaehlt > 0);
    grund->setCurrentIndex(zaehlt);
    Q_EMIT grund->activated(zaehlt);
    QVERIFY(c().liste()->lLesen->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(c().liste()->modell()->rowCount(), zaehlen, 20000);
    QVERIFY(!c().liste()->lLesen->isVisible());

    // A QSO of a new entity saved meanwhile: the filter follows with the
    // reasons of the logbook that holds it, not those from before.
    c().StartQSOEingabe();
    fuelleQso(QStringLiteral("JA1NEU"));
    QTest::keyClick(win_.get(), Qt::Key_F12);
    QCOMPARE(logbuch().size(), kZeilen + 2);
    gleichVollerAuswertung();
    voll = vollerGrund();
    QCOMPARE(zaehlende(voll), zaehlen + 1);
    QTRY_COMPARE_WITH_TIMEOUT(c().liste()->modell()->rowCount(), zaehlen + 1, 20000);

    // The view of a row of another reason says so, once the reasons are there.
    oeffneListeImHintergrund();
    const auto anders = std::find_if(voll.cbegin(), voll.cend(),
                                     [](const QsoGruende& g) { return g.stayhome != QsoGrund::Zaehlt; });
    c().liste()->waehleZeile(static_cast<int>(anders - voll.cbegin()));
    c().liste()->btnqsoansicht->click();
    QTRY_COMPARE(c().ansicht()->lGruende->text(), u"Stay @ Home: "_qs + QsoGrundText(anders->stayhome) +
                                                      u"\nStay @ Safe: "_qs + QsoGrundText(anders->staysafe));
}

void TestHintergrundAuswertung::closingWhileTheReadsRun() {
    starte();
    oeffneListeImHintergrund();
    c().liste()->waehleZeile(kZeilen - 1);
    c().liste()->btnqsoansicht->click();
    QComboBox* grund = c().liste()->cbGrund;
    grund->setCurrentIndex(1);
    Q_EMIT grund->activated(1);
    QVERIFY(c().ansicht()->lLesen->isVisible());
    // The window goes while its workers read: it waits for them, and their
    // results reach nothing that is gone.
    win_.reset();
    QVERIFY(logbuch().size() == kZeilen);
}

void TestHintergrundAuswertung::ownDataWaitsForTheLockWithoutFreezing() {
    starte();
    QTRY_VERIFY_WITH_TIMEOUT(!c().awardWarteschlange().beschaeftigt(), 20000);
    QLockFile fremd(datei(DataDirectoryLock::kFileName.toString()));
    fremd.setStaleLockTime(std::chrono::milliseconds::zero());
    QVERIFY(fremd.tryLock());
    QTimer::singleShot(300, [&] { fremd.unlock(); });
    feld(QStringLiteral("comboeditMeinCall"))->setText(QStringLiteral("DL9NEU"));
    Herzschlag herz;
    c().SpeichereEigDaten();
    QVERIFY2(herz.schlaege > 0, "the window's thread froze while own data waited for the lock");
    QVERIFY(TextFile::read(datei(QStringLiteral("eigdaten.txt")))->lines.join(u'\n').contains(u"DL9NEU"_qs));
    QVERIFY(TextFile::read(datei(QStringLiteral("meincall.txt")))->lines.contains(u"DL9NEU"_qs));
    QCOMPARE(dialoge_->lastText(), QString());
}

QTEST_MAIN(TestHintergrundAuswertung)
#include "test_hintergrundauswertung.moc"
