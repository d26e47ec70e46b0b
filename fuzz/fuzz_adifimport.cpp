// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the ADIF import from memory: the input is the ADIF file, read by
// the import's own streaming reader into its QSO selection over a small
// logbook, with no file written per input. Every run must end with a status;
// a successful one keeps every old line, adds whole lines only (14 fields and
// the closing separator, no line break inside) and counts them right; a part
// of the input fed at once never holds more text than the reader allows.

#include "adifimport.h"
#include "dxccprefixtabelle.h"
#include "textfile.h"
#include "tomodi.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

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
    DxccPrefixTabelle prefixe;
    ToModi modi;
    QStringList logbuch = TextFile::decode(kLogbuch).lines;

    Umgebung() { prefixe.load(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat")); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Umgebung umgebung;
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer eingabe(&bytes);
    require(eingabe.open(QIODevice::ReadOnly));

    AdifImportAuswahl auswahl(umgebung.logbuch, umgebung.prefixe, umgebung.modi);
    AdifImportErgebnis ergebnis;
    LeseAdif(eingabe, auswahl, ergebnis);

    using S = AdifImportErgebnis::Status;
    require(ergebnis.status == S::Importiert || ergebnis.status == S::KeineAdifDatei ||
            ergebnis.status == S::Binaerdaten || ergebnis.status == S::SatzZuLang);
    require(ergebnis.gelesen >= 0 && ergebnis.gelesen <= static_cast<qint64>(size) / 5);
    if (ergebnis.status == S::KeineAdifDatei) {
        require(ergebnis.gelesen == 0);
    }
    // A zero byte stops the import wherever it stands (UTF-16 decodes its own).
    if (ergebnis.status == S::Importiert && TextFile::detectEncoding(bytes) != TextEncoding::Utf16LeBom &&
        TextFile::detectEncoding(bytes) != TextEncoding::Utf16BeBom) {
        require(!bytes.contains('\0'));
    }

    const QStringList neu = auswahl.logbuch();
    require(neu.size() == umgebung.logbuch.size() + auswahl.hinzugefuegt());
    qsizetype gefundenAlt = 0;
    for (const QString& line : neu) {
        if (umgebung.logbuch.contains(line)) {
            ++gefundenAlt;
            continue;
        }
        require(line.count(u';') == 14 && line.endsWith(u';'));
        require(!line.contains(u'\r') && !line.contains(u'\n'));
    }
    require(gefundenAlt == umgebung.logbuch.size());
    return 0;
}
