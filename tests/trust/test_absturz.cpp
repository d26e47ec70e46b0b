// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

using namespace corvina;

// The program killed at any moment while it saves QSOs and imports: the
// logbook is whole afterwards and holds every QSO that was reported saved.
class TestAbsturz : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedAtRandomMoments();
};

namespace {

// How often the helper is killed; CORVINA_CRASH_KILLS changes it.
constexpr int kStandardAnzahl = 200;

int anzahlKills() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("CORVINA_CRASH_KILLS", &ok);
    return ok && n > 0 ? n : kStandardAnzahl;
}

} // namespace

void TestAbsturz::killedAtRandomMoments() {
    QTemporaryDir daten;
    QTemporaryDir arbeit;
    QVERIFY(daten.isValid() && arbeit.isValid());
    const QString logbuchPfad = daten.filePath(u"logbuch.csv"_qs);
    // A fixed seed by default, so a failure can be repeated.
    const quint32 seed = qEnvironmentVariableIsSet("CORVINA_CRASH_SEED")
                             ? static_cast<quint32>(qEnvironmentVariableIntValue("CORVINA_CRASH_SEED"))
                             : 20200408u;
    QRandomGenerator zufall(seed);

    QSet<QString> gemeldet;
    int getroffen = 0;
    const int runden = anzahlKills();
    for (int runde = 0; runde < runden; ++runde) {
        QProcess prozess;
        prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        prozess.start(QStringLiteral(CORVINA_TRUST_SCHREIBER),
                      {u"dauerlauf"_qs, daten.path() + u'/', arbeit.path()});
        QVERIFY2(prozess.waitForStarted(), qPrintable(prozess.errorString()));
        // Most kills come while it saves, after its first report; some hit
        // the start-up and the very first write, whatever the build's speed.
        QByteArray ausgabeBytes;
        if (zufall.bounded(8u) == 0) {
            QThread::usleep(zufall.bounded(60000u));
        } else {
            QVERIFY2(prozess.waitForReadyRead(30000), "the helper reported nothing");
            ausgabeBytes = prozess.readAllStandardOutput();
            QThread::usleep(zufall.bounded(50000u));
        }
        ::kill(static_cast<pid_t>(prozess.processId()), SIGKILL);
        QVERIFY(prozess.waitForFinished(30000));
        QCOMPARE(prozess.exitStatus(), QProcess::CrashExit);
        ausgabeBytes += prozess.readAllStandardOutput();

        // Only whole lines were reported: a line cut by the kill was never written.
        const QList<QByteArray> ausgabe = ausgabeBytes.split('\n');
        for (qsizetype i = 0; i + 1 < ausgabe.size(); ++i) {
            const QString meldung = QString::fromUtf8(ausgabe.at(i));
            QVERIFY2(meldung.startsWith(u"GESPEICHERT "), qPrintable(meldung));
            gemeldet.insert(meldung.mid(12));
        }
        if (!QFile::exists(logbuchPfad)) {
            QVERIFY2(gemeldet.isEmpty(), "saved QSOs reported, but there is no logbook");
            continue;
        }
        ++getroffen;
        QFile datei(logbuchPfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray bytes = datei.readAll();
        QVERIFY2(bytes.isEmpty() || bytes.endsWith("\r\n"), "the last line is torn");
        const TextLines gelesen = TextFile::decode(bytes);
        QSet<QString> imLogbuch;
        for (const QString& line : gelesen.lines) {
            const qsizetype felder = line.count(u';') + 1;
            QVERIFY2(felder == 14 || felder == 15, qPrintable(u"torn line: "_qs + line));
            imLogbuch.insert(line.section(u';', 0, 0));
        }
        for (const QString& call : std::as_const(gemeldet)) {
            QVERIFY2(imLogbuch.contains(call), qPrintable(u"reported saved, but missing: "_qs + call +
                                                          u" (round "_qs + QString::number(runde) + u')'));
        }
    }
    qInfo("%d kills, %lld QSOs reported saved, logbook checked %d times", runden,
          static_cast<long long>(gemeldet.size()), getroffen);
    QVERIFY2(gemeldet.size() > runden, "the kills came too early to test anything");
}

QTEST_GUILESS_MAIN(TestAbsturz)
#include "test_absturz.moc"
