// Fuzzes the whole ADIF import with any file: the input becomes the chosen
// ADIF file of a run over a small logbook in a private data directory. Every
// run must end with a status; a failed run leaves the logbook byte for byte
// as it was, a successful one keeps every old line, adds whole lines only
// (14 fields and the closing separator, no line break inside) and keeps the
// previous file as the backup.

#include "adifimport.h"
#include "dxccprefixtabelle.h"
#include "textfile.h"
#include "tobaender.h"
#include "tomodi.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace corvina;

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A logbook with a hand-entered QSO, an imported one and a line of another
// program, in Windows-1252.
const QByteArray kLogbuch =
    QByteArrayLiteral("DL1ABC;12.04.2020;10:15;SSB;14.250;DL;59;Hans;Berlin;JO62;D01;Test \xe4;DK0XX;Y;\r\n"
                      "OH2BH;20.04.2020;12:00;CW;7.010;OH;;;;;;;;N;\r\n"
                      "ALT;01.01.2019;00:00;FM;145.500\r\n");

struct Umgebung {
    // Plenty of runs write files: a memory file system when there is one.
    std::unique_ptr<QTemporaryDir> ordner =
        QDir(QStringLiteral("/dev/shm")).exists()
            ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/corvina-fuzz-XXXXXX"))
            : std::make_unique<QTemporaryDir>();
    DxccPrefixTabelle prefixe;
    ToBaender baender;
    ToModi modi;
    QString daten;
    QString adif;
    QString logbuch;

    Umgebung() {
        require(ordner->isValid());
        daten = ordner->filePath(QStringLiteral("daten")) + u'/';
        require(QDir().mkpath(daten));
        adif = ordner->filePath(QStringLiteral("eingabe.adi"));
        logbuch = daten + QStringLiteral("logbuch.csv");
        prefixe.load(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat"));
    }
};

void schreibe(const QString& pfad, QByteArrayView bytes) {
    QFile datei(pfad);
    require(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    require(datei.write(bytes.data(), bytes.size()) == bytes.size());
}

QByteArray lies(const QString& pfad) {
    QFile datei(pfad);
    require(datei.open(QIODevice::ReadOnly));
    return datei.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Umgebung* umgebung = [] {
        // The private folder goes when the fuzzer ends (libFuzzer ends by exit()).
        std::atexit([] { delete umgebung; });
        return new Umgebung;
    }();
    if (size > 256 * 1024) {
        return 0;
    }
    schreibe(umgebung->logbuch, kLogbuch);
    QFile::remove(umgebung->logbuch + QStringLiteral(".bak"));
    schreibe(umgebung->adif, QByteArrayView(data, static_cast<qsizetype>(size)));

    AdifImportEingabe eingabe;
    eingabe.award.datenverzeichnis = umgebung->daten;
    eingabe.award.gewaehlt = size % 2 ? AwardWahl::Staysafe : AwardWahl::Stayhome;
    eingabe.datei = umgebung->adif;
    AwardStand stand;
    const AdifImportErgebnis ergebnis =
        ImportiereAdif(eingabe, stand, umgebung->prefixe, umgebung->baender, umgebung->modi);

    const QByteArray nachher = lies(umgebung->logbuch);
    if (ergebnis.status != AdifImportErgebnis::Status::Importiert) {
        require(ergebnis.status == AdifImportErgebnis::Status::KeineAdifDatei ||
                ergebnis.status == AdifImportErgebnis::Status::DateiUnlesbar);
        require(!ergebnis.hinweis.text.isEmpty());
        require(nachher == kLogbuch);
        return 0;
    }
    require(lies(umgebung->logbuch + QStringLiteral(".bak")) == kLogbuch);
    const QStringList alt = TextFile::decode(kLogbuch).lines;
    const TextLines neu = TextFile::decode(nachher);
    require(neu.lines.size() == alt.size() + ergebnis.hinzugefuegt);
    require(ergebnis.logbuchZeilen == neu.lines.size());
    qsizetype gefundenAlt = 0;
    for (const QString& line : neu.lines) {
        if (alt.contains(line)) {
            ++gefundenAlt;
            continue;
        }
        require(line.count(u';') == 14 && line.endsWith(u';'));
    }
    require(gefundenAlt == alt.size());
    return 0;
}
