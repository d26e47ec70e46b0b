// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardregeln.h"

#include "awarddefinition.h"
#include "awardintern_p.h"

#include "todates.h"
#include "tomodi.h"

#include <QString>

#include <array>

namespace corvina::AwardRegeln {
namespace {

// The order here is the order staysafeStationen() returns. Lookups compare the calls exactly,
// letter case included.
constexpr std::array<QStringView, 153> kStaysafeStationen = {
    u"3G2HOME",       u"4J0STAYHOME",   u"4K0STAYHOME",   u"4U2STAYHOME",   u"4U9STAYHOME",
    u"4X2BESAFE",     u"5B4STAYHOME",   u"5W1STAYSAFE",   u"5W19STAYSAFE",  u"5Z4STAYHOME",
    u"6Y6STAYHOME",   u"8A1HOME",       u"8A1STAYHOME",   u"8C2WFH",        u"9K9STAYHOME",
    u"9M4STAYHOME",   u"9M4COVID",      u"9M4DUDUKRUMAH", u"9V1STAYHOME",   u"A60SH/1",
    u"A60SH/2",       u"A60SH/3",       u"A60SH/4",       u"A60SH/5",       u"A60SH/6",
    u"A60SH/7",       u"A60SH/8",       u"A60SH/9",       u"A60SH/10",      u"A60SH/11",
    u"A60SH/12",      u"A60SH/13",      u"A60SH/14",      u"A60STAYHOME",   u"AT2SHI",
    u"AT2TNX",        u"AT20SH",        u"AT9SS",         u"AU2STH",        u"B0CRA",
    u"B1CRA",         u"B2CRA",         u"B3CRA",         u"B4CRA",         u"B5CRA",
    u"B6CRA",         u"B7CRA",         u"B8CRA",         u"B9CRA",         u"CB2HOME",
    u"CB3SH",         u"CB3STAYHOME",   u"CN20SH",        u"CQ8STAYHOME",   u"CQ8THANKS",
    u"CR2STAYHOME",   u"CT1STAYHOME",   u"CV7STAYHOME",   u"DX0STAYHOME",   u"E2STAYHOME",
    u"E7STAYHOME",    u"EH7STAYHOME",   u"GB0EDH",        u"GB0FLW",        u"GB0GIG",
    u"GB1CCW",        u"GB1KEY",        u"GB2CCW",        u"GB2HOM",        u"GB2SH",
    u"GB2SHS",        u"GB4SAH",        u"GB5SAH",        u"GB8SAH",        u"GB9KW",
    u"HA0STAY",       u"HA0HOME",       u"HA127STAY",     u"HG20ST",        u"HG20AY",
    u"HG20AT",        u"HG20HO",        u"HG20ME",        u"HZ1STAYHOME",   u"IO6STAY",
    u"II3STAY",       u"II9SH",         u"K2H",           u"OD5STAYHOME",   u"OD50SH",
    u"OE1STAYHOME",   u"OH0PYSYKOTONA", u"OH1PYSYKOTONA", u"OH2PYSYKOTONA", u"OH3PYSYKOTONA",
    u"OH4PYSYKOTONA", u"OH5PYSYKOTONA", u"OH6PYSYKOTONA", u"OH7PYSYKOTONA", u"OH8PYSYKOTONA",
    u"OH9PYSYKOTONA", u"OH0STAYHOME",   u"OH1STAYHOME",   u"OH2STAYHOME",   u"OH3STAYHOME",
    u"OH4STAYHOME",   u"OH5STAYHOME",   u"OH6STAYHOME",   u"OH7STAYHOME",   u"OH8STAYHOME",
    u"OH9STAYHOME",   u"ON4HEROES",     u"ON4STAYSTRONG", u"OO7STAYHOME",   u"OP2STAYHOME",
    u"OP6STAYHOME",   u"OR4LIFE",       u"OR2STAYHOME",   u"OR4STAYHOME",   u"OR8STAYHOME",
    u"OR7LIFE",       u"OR20STAYHOME",  u"OQ1HOPE",       u"OQ4ANGELS",     u"OS0STAYHOME",
    u"OT20LIFE",      u"OT4HOPE",       u"OT2STAYHOME",   u"OT20STAYHOME",  u"OT6STAYSAFE",
    u"OT7STAYSAFE",   u"OZ7STAYHOME",   u"PC19STAYSAFE",  u"PC6STAYHOME",   u"PE6STAYHOME",
    u"PR2STAYHOME",   u"R3STAYHOME",    u"SZ3STAYHOME",   u"TC1STAYHOME",   u"TC3STAYHOME",
    u"VC2STAYHOM",    u"VC3STAYHOM",    u"VE9HOME",       u"VI20SH",        u"VI2020STAYHOME",
    u"XR3STAYHOME",   u"YO19STAYHOME",  u"YO1STAYHOME",   u"Z30STAYHOME",   u"Z39STAYHOME",
    u"Z60STAYHOME",   u"ZW5STAYHOME",   u"ZW8THANKS",
};

// The stations for an exact lookup, asked once for every logbook line: the
// first two characters of a call rule out nearly every other station before
// the text is hashed.
class Stationen {
public:
    // Each call gets its position in the array as its number. Its bucket of the first two
    // characters is marked, so enthaelt() can reject most calls without hashing.
    Stationen() {
        qint64 nummer = 0;
        for (const QStringView call : kStaysafeStationen) {
            anfaenge_[index(call)] = true;
            menge_.fuegeEin(call, nummer++);
        }
    }

    // The cheapest test comes first. Calls shorter than two characters are rejected before index()
    // reads call[1]. Next the bucket flag is checked, and only a marked bucket leads to the hash
    // lookup that compares the full text.
    bool enthaelt(QStringView call) const {
        return call.size() >= 2 && anfaenge_[index(call)] && menge_.finde(call) >= 0;
    }

private:
    static std::size_t index(QStringView call) {
        // Each of the first two characters is reduced modulo 128, giving a cell of a 128 by 128
        // grid. For example, "OH" gives 79*128+72 = 10184. Characters above 127 wrap onto the same
        // cells as others; this costs at most a hash lookup, since finde() still compares the
        // whole text.
        return static_cast<std::size_t>(call[0].unicode() % kBreite) * kBreite + call[1].unicode() % kBreite;
    }

    static constexpr std::size_t kBreite = 128;
    std::array<bool, kBreite * kBreite> anfaenge_{};
    award_detail::KurzTextIndex menge_;
};

const Stationen& stationen() {
    // The table is built once, on the first call, and every later lookup shares it.
    static const Stationen instanz;
    return instanz;
}

bool istDigitalSchluesselMode(QStringView mode) {
    // The comparisons are exact and case-sensitive, so "ft8" is not a digital key mode.
    return mode == u"FT4" || mode == u"FT8" || mode == u"RTTY";
}

} // namespace

// The periods are asked for every QSO of an import or evaluation: the day
// numbers are worked out once.
int StayhomeVon() {
    // The day number is computed on the first call only, and every later call returns the stored
    // value.
    static const int tag = ToDates::DMYtoDate(8, 4, 2020);
    return tag;
}

int StayhomeBis() {
    static const int tag = ToDates::DMYtoDate(8, 7, 2020);
    return tag;
}

int StaysafeVon() {
    static const int tag = ToDates::DMYtoDate(19, 4, 2020);
    return tag;
}

int StaysafeBis() {
    static const int tag = ToDates::DMYtoDate(19, 7, 2020);
    return tag;
}

QString StayhomeZeitraumText() {
    return AwardDefinition::zeitraumText(StayhomeVon(), StayhomeBis());
}

QString StayhomeZeitraumKurz() {
    return ToDates::DateToDateString(StayhomeVon(), u"dd.mm.") + QStringLiteral(" - ") +
           ToDates::DateToDateString(StayhomeBis(), u"dd.mm.yyyy");
}

// Both bounds are included. BadDate is rejected explicitly, so a date that could not be read never
// counts, whatever its number is.
bool ImStayhomeZeitraum(int tag) {
    return tag != ToDates::BadDate && tag >= StayhomeVon() && tag <= StayhomeBis();
}

bool ImStaysafeZeitraum(int tag) {
    // This uses the same test as the Stay @ Home period, but with the Stay @ Safe bounds.
    return tag != ToDates::BadDate && tag >= StaysafeVon() && tag <= StaysafeBis();
}

bool IstStaysafeStation(QStringView call) {
    return stationen().enthaelt(call);
}

// It returns copies of the calls in array order; the lookup table built by Stationen plays no
// part.
QStringList staysafeStationen() {
    QStringList liste;
    liste.reserve(static_cast<qsizetype>(kStaysafeStationen.size()));
    for (const QStringView call : kStaysafeStationen) {
        liste.append(call.toString());
    }
    return liste;
}

bool IstStaysafeBestaetigt(QStringView qsl) {
    // Only these single capital letters count, so "y" or "YES" is not a confirmation.
    return qsl == u"E" || qsl == u"Y" || qsl == u"J" || qsl == u"L";
}

// The mode codes 'a' and 'b' from ToModi are checked first. Only when the code is neither is the
// mode's name tested against FT4, FT8 and RTTY. A default QChar is null and marks a mode that does
// not count.
QChar StaysafeModusSchluessel(QStringView mode, const ToModi& modi) {
    const QChar code = modi.GetModeCode(mode);
    if (code == u'a' || code == u'b') {
        return code;
    }
    if (istDigitalSchluesselMode(mode)) {
        return QChar(u'#');
    }
    return {};
}

QsoGrund StaysafeGrund(QStringView call, int tag, QStringView qsl, QStringView mode, const ToModi& modi,
                       QChar& schluessel) {
    // The key is reset first, so every early return leaves it null.
    schluessel = QChar();
    if (!IstStaysafeStation(call)) {
        return QsoGrund::KeineSonderstation;
    }
    if (!ImStaysafeZeitraum(tag)) {
        return QsoGrund::AusserhalbZeitraum;
    }
    if (!IstStaysafeBestaetigt(qsl)) {
        return QsoGrund::NichtBestaetigt;
    }
    schluessel = StaysafeModusSchluessel(mode, modi);
    // The key is set only after the first three tests have passed. A null key at this point means
    // that only the mode failed.
    return schluessel.isNull() ? QsoGrund::ModeNichtGezaehlt : QsoGrund::Zaehlt;
}

QChar StaysafeSchluesselWennGezaehlt(QStringView call, int tag, QStringView qsl, QStringView mode,
                                     const ToModi& modi) {
    QChar schluessel;
    // The reason is discarded; only the key set through the out-parameter is returned.
    StaysafeGrund(call, tag, qsl, mode, modi, schluessel);
    return schluessel;
}

bool IstStayhomeCall(QStringView call) {
    // A call shorter than the eight letters of the word cannot contain it. The search is
    // case-sensitive, so "stayhome" does not count.
    return call.size() >= 8 && call.contains(u"STAYHOME", Qt::CaseSensitive);
}

} // namespace corvina::AwardRegeln
