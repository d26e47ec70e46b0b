// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifrecordreader.h"

#include "charblocks.h"
#include "tostrings.h"

#include <QChar>

#include <algorithm>
#include <array>

namespace corvina {
namespace {

// The fields the import reads, in the order their values are taken from a
// piece: QSL_RQV comes after QSL_RCVD, so its "Y" wins on the same line.
enum Feld : int {
    FeldCall,
    FeldQsoDate,
    FeldTimeOn,
    FeldFreq,
    FeldMode,
    FeldSubmode,
    FeldQslRcvd,
    FeldDxcc,
    // Kept as written from here on.
    FeldRstRcvd,
    FeldName,
    FeldNameIntl,
    FeldQth,
    FeldQthIntl,
    FeldGridsquare,
    FeldDarcDok,
    FeldComment,
    FeldCommentIntl,
    FeldStationCallsign,
    FeldAppMode,
    FeldAppQsl,
    FeldQslRqv,
    kAnzahlFelder,
    KeinFeld = kAnzahlFelder,
    Satzende,
};

constexpr std::array<QStringView, kAnzahlFelder> kNamen = {
    u"CALL",
    u"QSO_DATE",
    u"TIME_ON",
    u"FREQ",
    u"MODE",
    u"SUBMODE",
    u"QSL_RCVD",
    u"DXCC",
    u"RST_RCVD",
    u"NAME",
    u"NAME_INTL",
    u"QTH",
    u"QTH_INTL",
    u"GRIDSQUARE",
    u"DARC_DOK",
    u"COMMENT",
    u"COMMENT_INTL",
    u"STATION_CALLSIGN",
    u"APP_CORVINA_MODE",
    u"APP_CORVINA_QSL",
    u"QSL_RQV",
};

constexpr qsizetype kLaengsterName = 16;

// The character a line character becomes when the line is turned to upper
// case by the user's locale, as far as a tag can tell: ASCII letters fold to
// capitals, and the two other characters whose capital is an ASCII letter
// (dotless i and long s) fold to it; everything else outside ASCII can never
// match a tag.
char16_t alsTagZeichen(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
        return (u >= u'a' && u <= u'z') ? char16_t(u - u'a' + u'A') : u;
    }
    const char32_t gross = QChar::toUpper(char32_t(u));
    return gross < 0x80 ? char16_t(gross) : char16_t(0xFFFF);
}

bool istNamenZeichen(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

bool gleich(const char16_t* name, QStringView wort) {
    return std::equal(wort.utf16(), wort.utf16() + wort.size(), name);
}

// What the "<" at index `p` of `line` opens: one of the fields read
// ("<NAME:"), the record end ("<EOR>"), or nothing of interest. Runs for
// every "<" of the file, so the name is matched by its length first.
int erkenneTag(QStringView line, qsizetype p) {
    std::array<char16_t, kLaengsterName + 1> name{};
    qsizetype n = 0;
    qsizetype q = p + 1;
    // One character more than the longest name, so a longer name
    // ("QSL_RCVD_VIA") is not taken for a shorter one.
    while (q < line.size() && n <= kLaengsterName) {
        const char16_t c = alsTagZeichen(line[q]);
        if (!istNamenZeichen(c)) {
            break;
        }
        name[static_cast<std::size_t>(n++)] = c;
        ++q;
    }
    if (q >= line.size() || n > kLaengsterName) {
        return KeinFeld;
    }
    if (line[q] == u'>') {
        return n == 3 && gleich(name.data(), u"EOR") ? Satzende : KeinFeld;
    }
    if (line[q] != u':') {
        return KeinFeld;
    }
    for (int f = 0; f < kAnzahlFelder; ++f) {
        const QStringView kandidat = kNamen[static_cast<std::size_t>(f)];
        if (kandidat.size() == n && gleich(name.data(), kandidat)) {
            return f;
        }
    }
    return KeinFeld;
}

// The value in upper case by the user's locale into a buffer that keeps its
// memory from record to record.
void setzeGross(QString& ziel, QStringView wert) {
    ziel.resize(wert.size());
    QChar* out = ziel.data();
    for (qsizetype i = 0; i < wert.size(); ++i) {
        const char16_t c = wert[i].unicode();
        if (c >= 0x80) {
            ziel = ToStrings::AnsiUpperCase(wert);
            return;
        }
        out[i] = QChar((c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c);
    }
}

static_assert(kAnzahlFelder == AdifRecordReader::kFelder);

} // namespace

AdifRecordReader::AdifRecordReader(SatzEnde satzEnde) : satzEnde_(std::move(satzEnde)) {}

void AdifRecordReader::zeile(QStringView line) {
    lies(line, true);
}

bool AdifRecordReader::teil(QStringView text) {
    offen_.append(text);
    // The rest is scanned again with the next part, since a tag may be cut
    // between two parts; it stays short, so that costs little.
    offen_.remove(0, lies(offen_, false));
    return offen_.size() <= kLaengstesStueck;
}

void AdifRecordReader::zeilenende() {
    lies(offen_, true);
    offen_.resize(0);
}

qsizetype AdifRecordReader::lies(QStringView line, bool ganz) {
    std::array<qsizetype, kAnzahlFelder> tags;
    tags.fill(-1);
    bool feldGefunden = false;
    qsizetype anfang = 0;
    const auto naechstes = [line](qsizetype ab) {
        const qsizetype i = CharBlocks::indexOf(line.sliced(ab), u'<');
        return i < 0 ? i : ab + i;
    };
    for (qsizetype p = naechstes(0); p >= 0; p = naechstes(p + 1)) {
        const int art = erkenneTag(line, p);
        if (art == Satzende) {
            const qsizetype ende = p + 5;
            if (feldGefunden) {
                stueck(line.sliced(anfang, ende - anfang), tags.data());
                tags.fill(-1);
                feldGefunden = false;
            }
            satzEnde();
            anfang = ende;
            p = ende - 1;
        } else if (art != KeinFeld && tags[static_cast<std::size_t>(art)] < 0) {
            tags[static_cast<std::size_t>(art)] = p - anfang;
            feldGefunden = true;
        }
    }
    if (!ganz) {
        return anfang;
    }
    if (feldGefunden) {
        stueck(line.sliced(anfang), tags.data());
    }
    return line.size();
}

void AdifRecordReader::stueck(QStringView stueck, const qsizetype* tags) {
    const std::array<QString*, kAnzahlFelder> ziele = felder();
    for (int f = 0; f < kAnzahlFelder; ++f) {
        const qsizetype tag = tags[f];
        if (tag < 0) {
            continue;
        }
        const QStringView wert =
            ToStrings::WertADIFAbTag(stueck, tag, kNamen[static_cast<std::size_t>(f)].size());
        if (wert.isEmpty()) {
            continue;
        }
        if (f == FeldQslRqv) {
            // A requested or e-mailed confirmation counts as confirmed.
            if (wert.contains(u'L', Qt::CaseInsensitive) || wert.contains(u'E', Qt::CaseInsensitive)) {
                satz_.qsl = QStringLiteral("Y");
            }
            continue;
        }
        if (f < FeldRstRcvd) {
            setzeGross(*ziele[static_cast<std::size_t>(f)], wert);
        } else {
            *ziele[static_cast<std::size_t>(f)] = wert.toString();
        }
    }
}

std::array<QString*, AdifRecordReader::kFelder> AdifRecordReader::felder() {
    // In the order of the field names; QSL_RQV only sets the mark.
    return {&satz_.call,    &satz_.qsoDate,     &satz_.timeOn,
            &satz_.freq,    &satz_.mode,        &satz_.submode,
            &satz_.qsl,     &satz_.dxcc,        &satz_.rstRcvd,
            &satz_.name,    &satz_.nameIntl,    &satz_.qth,
            &satz_.qthIntl, &satz_.gridsquare,  &satz_.darcDok,
            &satz_.comment, &satz_.commentIntl, &satz_.stationCallsign,
            &satz_.appMode, &satz_.appQsl,      nullptr};
}

void AdifRecordReader::satzEnde() {
    ++anzahlSaetze_;
    if (satzEnde_) {
        satzEnde_(satz_);
    }
    for (QString* wert : felder()) {
        // Most fields are absent from most records: nothing to clear.
        if (wert != nullptr && !wert->isEmpty()) {
            wert->resize(0);
        }
    }
}

} // namespace corvina
