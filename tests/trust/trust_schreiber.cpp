// SPDX-License-Identifier: GPL-3.0-or-later
// Helper program of the trust tests: works on a data directory through the
// core the way the program does, and tells on stdout what it has saved, so a
// test can kill it at any moment and check what survived.
//
//   trust_schreiber dauerlauf DATENORDNER ARBEITSORDNER
//       appends QSOs and runs an ADIF import every few QSOs, without end;
//       prints "GESPEICHERT <call>" for every QSO once the store reports it saved.
//   trust_schreiber speichere DATENORDNER [GRENZE]
//       appends one QSO, with files limited to GRENZE bytes when given (the
//       disk is full); prints "STATUS <n>" and "MELDUNG <text>", then lifts the
//       limit, appends again and prints "DANACH <n>".
//   trust_schreiber reihe DATENORDNER ANZAHL KENNUNG
//       appends ANZAHL QSOs one by one, as a user typing fast; prints
//       "GESPEICHERT <call>" for each the store reports saved and
//       "NICHT <call> <text>" for each it reports not saved.

#include "adifimport.h"
#include "dxccprefixtabelle.h"
#include "logbuch.h"
#include "tobaender.h"
#include "tomodi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace corvina;

namespace {

void zeile(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    // One write per line, unbuffered: what was printed before a kill is whole.
    [[maybe_unused]] const ssize_t n =
        ::write(STDOUT_FILENO, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QsoRecord qso(const QString& call) {
    QsoRecord r;
    r.call = call;
    r.datum = QStringLiteral("01.05.2020");
    r.utc = QStringLiteral("12:00");
    r.mode = QStringLiteral("SSB");
    r.freq = QStringLiteral("14.200");
    r.dxcc = QStringLiteral("DL");
    r.rstr = QStringLiteral("59");
    r.name = QStringLiteral("Jörg");
    r.bemerkung = QStringLiteral("Test");
    r.meinCall = QStringLiteral("DK0XX");
    return r;
}

int dauerlauf(const QString& daten, const QString& arbeit) {
    DxccPrefixTabelle prefixe;
    const ToBaender baender;
    const ToModi modi;
    Logbuch logbuch(daten);
    const QString adif = QDir(arbeit).filePath(QStringLiteral("import.adi"));
    const QString kennung = QString::number(::getpid());
    for (qint64 i = 0;; ++i) {
        if (i % 5 == 4) {
            // Every new STAYHOME station is taken by the import, so each run adds one line.
            const QString call = u"X"_qs + kennung + u'N' + QString::number(i) + u"STAYHOME"_qs;
            QFile datei(adif);
            if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                return 3;
            }
            datei.write(
                (u"<ADIF_VER:5>3.1.0<EOH>\r\n<CALL:"_qs + QString::number(call.size()) + u'>' + call +
                 u"<QSO_DATE:8>20200501<TIME_ON:4>1300<FREQ:5>7.100<MODE:3>SSB<DXCC:3>230<EOR>\r\n"_qs)
                    .toLatin1());
            datei.close();
            AdifImportEingabe eingabe;
            eingabe.award.datenverzeichnis = daten;
            eingabe.datei = adif;
            AwardStand stand;
            const AdifImportErgebnis ergebnis = ImportiereAdif(eingabe, stand, prefixe, baender, modi);
            if (ergebnis.status != AdifImportErgebnis::Status::Importiert || ergebnis.hinzugefuegt != 1) {
                zeile(u"FEHLER "_qs + ergebnis.hinweis.text);
                return 3;
            }
            zeile(u"GESPEICHERT "_qs + call);
        } else {
            const QString call = u"S"_qs + kennung + u'N' + QString::number(i);
            const LogbuchErgebnis ergebnis = logbuch.SpeichereQSO(qso(call));
            if (!ergebnis.gespeichert()) {
                zeile(u"FEHLER "_qs + logbuch.meldung(ergebnis));
                return 3;
            }
            zeile(u"GESPEICHERT "_qs + call);
        }
    }
}

bool setzeGrenze(rlim_t grenze) {
    rlimit r{};
    if (::getrlimit(RLIMIT_FSIZE, &r) != 0) {
        return false;
    }
    r.rlim_cur = grenze;
    return ::setrlimit(RLIMIT_FSIZE, &r) == 0;
}

int speichere(const QString& daten, const QString& grenze) {
    Logbuch logbuch(daten);
    rlimit vorher{};
    ::getrlimit(RLIMIT_FSIZE, &vorher);
    if (!grenze.isEmpty()) {
        // A full disk: writes beyond the limit fail with an error instead of a signal.
        std::signal(SIGXFSZ, SIG_IGN);
        if (!setzeGrenze(grenze.toULongLong())) {
            return 3;
        }
    }
    const LogbuchErgebnis ergebnis = logbuch.SpeichereQSO(qso(u"DL9FULL"_qs));
    zeile(u"STATUS "_qs + QString::number(static_cast<int>(ergebnis.status)));
    zeile(u"MELDUNG "_qs + logbuch.meldung(ergebnis).replace(u"\r\n"_qs, u" | "_qs));
    if (!grenze.isEmpty()) {
        setzeGrenze(vorher.rlim_cur);
        const LogbuchErgebnis danach = logbuch.SpeichereQSO(qso(u"DL9GOON"_qs));
        zeile(u"DANACH "_qs + QString::number(static_cast<int>(danach.status)));
    }
    return 0;
}

int reihe(const QString& daten, int anzahl, const QString& kennung) {
    Logbuch logbuch(daten);
    for (int i = 0; i < anzahl; ++i) {
        const QString call = u"R"_qs + kennung + u'N' + QString::number(i);
        const LogbuchErgebnis ergebnis = logbuch.SpeichereQSO(qso(call));
        if (ergebnis.gespeichert()) {
            zeile(u"GESPEICHERT "_qs + call);
        } else {
            zeile(u"NICHT "_qs + call + u' ' + logbuch.meldung(ergebnis).replace(u"\r\n"_qs, u" | "_qs));
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 4 && args.at(1) == u"dauerlauf") {
        return dauerlauf(args.at(2), args.at(3));
    }
    if (args.size() >= 3 && args.at(1) == u"speichere") {
        return speichere(args.at(2), args.value(3));
    }
    if (args.size() >= 5 && args.at(1) == u"reihe") {
        return reihe(args.at(2), args.at(3).toInt(), args.at(4));
    }
    std::fputs(
        "usage: trust_schreiber dauerlauf DATEN ARBEIT | speichere DATEN [GRENZE] | reihe DATEN ANZAHL "
        "KENNUNG\n",
        stderr);
    return 2;
}
