// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the streaming record reader of the ADIF import against the plain
// field codec: every line is cut after each "<EOR>", and each field of a
// piece must get the value ToStrings::FindeWertADIF reads from the piece
// turned to upper case, a later non-empty value replacing an earlier one
// until the record ends. The number of records must be the number of
// "<EOR>" markers. The text handed over in blocks, each block of ASCII as
// its bytes as the import does, must give the same records as the text.

#include "adifrecordreader.h"
#include "textfile.h"
#include "tostrings.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

using corvina::AdifRecord;
using corvina::AdifRecordReader;
using corvina::ToStrings;

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool operator==(const AdifRecord& a, const AdifRecord& b) {
    return a.call == b.call && a.qsoDate == b.qsoDate && a.timeOn == b.timeOn && a.freq == b.freq &&
           a.mode == b.mode && a.submode == b.submode && a.qsl == b.qsl && a.dxcc == b.dxcc;
}

// One piece of a line (up to and with its "<EOR>", or the rest of the line)
// read field by field with the codec.
void referenzStueck(AdifRecord& satz, const QString& stueck) {
    const QString gross = ToStrings::AnsiUpperCase(stueck);
    const auto wert = [&](QStringView name) { return ToStrings::FindeWertADIF(name, gross, stueck); };
    const std::array<std::pair<QStringView, QString*>, 8> felder = {{
        {u"CALL", &satz.call},
        {u"QSO_DATE", &satz.qsoDate},
        {u"TIME_ON", &satz.timeOn},
        {u"FREQ", &satz.freq},
        {u"MODE", &satz.mode},
        {u"SUBMODE", &satz.submode},
        {u"QSL_RCVD", &satz.qsl},
        {u"DXCC", &satz.dxcc},
    }};
    for (const auto& [name, ziel] : felder) {
        const QString v = wert(name);
        if (!v.isEmpty()) {
            *ziel = ToStrings::AnsiUpperCase(v);
        }
    }
    const QString rqv = wert(u"QSL_RQV");
    if (rqv.contains(u'L', Qt::CaseInsensitive) || rqv.contains(u'E', Qt::CaseInsensitive)) {
        satz.qsl = QStringLiteral("Y");
    }
}

bool alleFelderGleich(const AdifRecord& a, const AdifRecord& b) {
    return a == b && a.rstRcvd == b.rstRcvd && a.name == b.name && a.nameIntl == b.nameIntl &&
           a.qth == b.qth && a.qthIntl == b.qthIntl && a.gridsquare == b.gridsquare &&
           a.darcDok == b.darcDok && a.comment == b.comment && a.commentIntl == b.commentIntl &&
           a.stationCallsign == b.stationCallsign && a.appMode == b.appMode && a.appQsl == b.appQsl;
}

// `text` in blocks of `laenge` characters, a block of ASCII as its bytes
// while the reader holds no text; false when the reader refused one.
bool inBloecken(AdifRecordReader& leser, QStringView text, qsizetype laenge) {
    for (qsizetype ab = 0; ab < text.size(); ab += laenge) {
        const QStringView block = text.sliced(ab, std::min(laenge, text.size() - ab));
        const bool ascii =
            std::all_of(block.begin(), block.end(), [](QChar c) { return c.unicode() < 0x80; });
        bool gut = false;
        if (ascii && leser.eingang().isEmpty()) {
            leser.eingangAscii() += block.toLatin1();
            gut = leser.liesAscii();
        } else {
            leser.asciiAlsText();
            leser.eingang() += block;
            gut = leser.lies();
        }
        if (!gut) {
            return false;
        }
    }
    leser.ende();
    return true;
}

std::vector<AdifRecord> referenz(const QStringList& lines) {
    std::vector<AdifRecord> saetze;
    AdifRecord satz;
    for (const QString& line : lines) {
        const QString gross = ToStrings::AnsiUpperCase(line);
        qsizetype anfang = 0;
        for (qsizetype p = gross.indexOf(u"<EOR>"); p >= 0; p = gross.indexOf(u"<EOR>", anfang)) {
            referenzStueck(satz, line.mid(anfang, p + 5 - anfang));
            saetze.push_back(satz);
            satz = AdifRecord{};
            anfang = p + 5;
        }
        referenzStueck(satz, line.mid(anfang));
    }
    return saetze;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) {
        return 0;
    }
    // The lines as the import decodes a foreign file.
    const QStringList lines =
        corvina::TextFile::decode(QByteArrayView(data, static_cast<qsizetype>(size)), true).lines;
    for (const QString& line : lines) {
        // The codec compares positions of the upper-cased copy with the
        // original: only meaningful where upper-casing keeps the length.
        if (ToStrings::AnsiUpperCase(line).size() != line.size()) {
            return 0;
        }
    }

    std::vector<AdifRecord> gelesen;
    AdifRecordReader leser([&gelesen](const AdifRecord& satz) { gelesen.push_back(satz); });
    for (const QString& line : lines) {
        leser.zeile(line);
    }
    const std::vector<AdifRecord> erwartet = referenz(lines);
    require(leser.anzahlSaetze() == static_cast<qint64>(erwartet.size()));
    require(gelesen.size() == erwartet.size());
    for (std::size_t i = 0; i < gelesen.size(); ++i) {
        require(gelesen[i] == erwartet[i]);
    }

    // The decoded text as one block, and in blocks of a length the input
    // chooses with ASCII ones as bytes.
    const QString text = lines.join(u'\n');
    const qsizetype laenge = size > 0 ? qsizetype(data[0] % 61) + 1 : 1;
    std::vector<AdifRecord> ganz;
    std::vector<AdifRecord> bloecke;
    AdifRecordReader ganzLeser([&ganz](const AdifRecord& satz) { ganz.push_back(satz); });
    AdifRecordReader blockLeser([&bloecke](const AdifRecord& satz) { bloecke.push_back(satz); });
    ganzLeser.eingang() = text;
    const bool ganzGut = ganzLeser.lies();
    if (ganzGut) {
        ganzLeser.ende();
    }
    require(inBloecken(blockLeser, text, laenge) == ganzGut);
    require(ganz.size() == bloecke.size());
    for (std::size_t i = 0; i < ganz.size(); ++i) {
        require(alleFelderGleich(ganz[i], bloecke[i]));
    }
    return 0;
}
