// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace corvina;

// Several programs changing one data directory at the same moment: imports
// by corvina-cli and a QSO store typing fast. Each may be told to wait and try
// again, but no QSO that any of them reports saved may be missing afterwards.
class TestGleichzeitig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void concurrentImports();
    void storeDuringImports();

private:
    // An ADIF file of `anzahl` new STAYHOME stations, each taken by the import.
    QString adifDatei(const QString& kennung, int anzahl, QStringList& calls) const;
    // The calls of the logbook's lines.
    QSet<QString> callsImLogbuch() const;
    // Starts corvina-cli's import of `datei` into the data directory and returns at once; the
    // caller must wait for it before reading its output or exit code.
    std::unique_ptr<QProcess> starteImport(const QString& datei) const;

    // The data directory every started program writes to; init recreates it, so each test function
    // begins without a logbook.
    std::unique_ptr<QTemporaryDir> daten_;
    // Holds the ADIF files written by adifDatei, apart from the data directory.
    std::unique_ptr<QTemporaryDir> arbeit_;
};

void TestGleichzeitig::init() {
    daten_ = std::make_unique<QTemporaryDir>();
    arbeit_ = std::make_unique<QTemporaryDir>();
    QVERIFY(daten_->isValid() && arbeit_->isValid());
    // The programs need p.dat in the data directory before any of them starts.
    QVERIFY(QFile::copy(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat"),
                        QDir(daten_->path()).filePath(u"p.dat"_qs)));
}

QSet<QString> TestGleichzeitig::callsImLogbuch() const {
    QSet<QString> calls;
    const QByteArray bytes = test::readAll(QDir(daten_->path()).filePath(u"logbuch.csv"_qs));
    for (const QByteArray& line : bytes.split('\n')) {
        // Takes the text before the first ';'; a line without one, such as the empty piece after
        // the last newline, is kept whole and matches no call.
        calls.insert(QString::fromLatin1(line.left(line.indexOf(';'))));
    }
    return calls;
}

QString TestGleichzeitig::adifDatei(const QString& kennung, int anzahl, QStringList& calls) const {
    QByteArray text("<ADIF_VER:5>3.1.0<EOH>\r\n");
    for (int i = 0; i < anzahl; ++i) {
        // Round 2, process 1, i = 7 gives "DLR2P1Q7STAYHOME": unique across the whole test, so
        // each call stands for exactly one QSO.
        const QString call = u"DL"_qs + kennung + u'Q' + QString::number(i) + u"STAYHOME"_qs;
        calls.append(call);
        // The length field counts the call's characters, which are ASCII; for "DLR2P1Q7STAYHOME"
        // it is 16.
        text += "<CALL:" + QByteArray::number(call.size()) + '>' + call.toLatin1() +
                "<QSO_DATE:8>20200501<TIME_ON:4>1300<FREQ:5>7.100<MODE:3>SSB<DXCC:3>230<EOR>\r\n";
    }
    const QString pfad = QDir(arbeit_->path()).filePath(kennung + u".adi"_qs);
    test::writeAll(pfad, text);
    return pfad;
}

std::unique_ptr<QProcess> TestGleichzeitig::starteImport(const QString& datei) const {
    auto prozess = std::make_unique<QProcess>();
    prozess->start(QStringLiteral(CORVINA_CLI), {u"--data-dir"_qs, daten_->path(), u"import"_qs, datei});
    return prozess;
}

void TestGleichzeitig::concurrentImports() {
    // 12 rounds of 3 imports of 20 QSOs each: 36 runs, up to 720 QSOs.
    constexpr int kRunden = 12;
    constexpr int kProzesse = 3;
    QStringList erwartet;
    int erfolgreich = 0;
    for (int runde = 0; runde < kRunden; ++runde) {
        std::vector<std::unique_ptr<QProcess>> prozesse;
        std::vector<QStringList> calls(kProzesse);
        for (int p = 0; p < kProzesse; ++p) {
            const QString kennung = u"R"_qs + QString::number(runde) + u'P' + QString::number(p);
            // All three are started before any is waited for, so they write to the data directory
            // at the same time.
            prozesse.push_back(starteImport(adifDatei(kennung, 20, calls[static_cast<std::size_t>(p)])));
        }
        for (int p = 0; p < kProzesse; ++p) {
            QProcess& prozess = *prozesse[static_cast<std::size_t>(p)];
            // A run not finished within 60 s fails the test.
            QVERIFY(prozess.waitForFinished(60000));
            const QString aus = QString::fromUtf8(prozess.readAllStandardOutput());
            const QString fehler = QString::fromUtf8(prozess.readAllStandardError());
            if (prozess.exitCode() == 0) {
                // Told "done": every QSO of the file is in the logbook.
                QVERIFY2(aus.contains(u"Import beendet"_qs), qPrintable(aus));
                erwartet += calls[static_cast<std::size_t>(p)];
                ++erfolgreich;
            } else {
                // Told "not done": it says why, and it was the other writer.
                QCOMPARE(prozess.exitCode(), 1);
                QVERIFY2(fehler.contains(u"von einem anderen Programm geändert"_qs), qPrintable(fehler));
            }
        }
        // `erwartet` grows over all rounds, so QSOs saved in earlier rounds must survive every
        // later write too.
        const QSet<QString> jetzt = callsImLogbuch();
        for (const QString& call : std::as_const(erwartet)) {
            QVERIFY2(jetzt.contains(call), qPrintable(u"lost: "_qs + call));
        }
    }
    // The wait is long enough for imports of this size: nobody had to give up.
    QCOMPARE(erfolgreich, kRunden * kProzesse);
}

void TestGleichzeitig::storeDuringImports() {
    QProcess store;
    // The helper appends 150 QSOs and prints one report line per QSO.
    store.start(QStringLiteral(CORVINA_TRUST_SCHREIBER), {u"reihe"_qs, daten_->path(), u"150"_qs, u"S"_qs});
    QStringList erwartet;
    // Imports run one after another while the store types, at most 40 of them; the loop stops once
    // the store has ended.
    for (int runde = 0; store.state() != QProcess::NotRunning && runde < 40; ++runde) {
        QStringList calls;
        auto import = starteImport(adifDatei(u"I"_qs + QString::number(runde), 10, calls));
        QVERIFY(import->waitForFinished(60000));
        // An import that did not finish cleanly adds nothing to the expected calls.
        if (import->exitCode() == 0) {
            erwartet += calls;
        }
    }
    QVERIFY(store.waitForFinished(120000));
    const QStringList berichte =
        QString::fromUtf8(store.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Exactly one report per QSO: a missing line would leave a QSO unaccounted for.
    QCOMPARE(berichte.size(), 150);
    for (const QString& bericht : berichte) {
        if (bericht.startsWith(u"GESPEICHERT "_qs)) {
            // mid(12) skips "GESPEICHERT " (11 letters and a space), leaving the call.
            erwartet.append(bericht.mid(12));
        } else {
            // Every QSO not saved must have been refused because another program changed the
            // logbook.
            QVERIFY2(bericht.contains(u"von einem anderen Programm geändert"_qs), qPrintable(bericht));
        }
    }
    const QSet<QString> danach = callsImLogbuch();
    for (const QString& call : std::as_const(erwartet)) {
        QVERIFY2(danach.contains(call), qPrintable(u"lost: "_qs + call));
    }
}

QTEST_GUILESS_MAIN(TestGleichzeitig)
#include "test_gleichzeitig.moc"
