// SPDX-License-Identifier: GPL-3.0-or-later
#include "tlogeingamfkt.h"

#include "radiowerte.h"
#include "tobaender.h"
#include "tomodi.h"
#include "tostrings.h"

#include <algorithm>
#include <array>

namespace corvina {

namespace {

constexpr std::array kPhoneModi =
    std::to_array<QStringView>({u"SSB", u"USB", u"LSB", u"FM", u"AM", u"DV", u"C4FM"});
constexpr std::array kSchwachsignalModi = std::to_array<QStringView>({u"JT65", u"FT8", u"FT4"});

constexpr QStringView kPhoneRapport = u"59";
constexpr QStringView kCwRapport = u"599";
constexpr QStringView kSchwachsignalRapport = u"-01";

// An exact, case-sensitive comparison, so "ssb" is no phone mode here.
template <std::size_t N> bool einerVon(const std::array<QStringView, N>& namen, QStringView text) {
    return std::find(namen.begin(), namen.end(), text) != namen.end();
}

// The default report at the start of a contest report and what follows it
// (the serial number). "-1" counts only when no digit follows, so that a
// weak-signal report such as "-15" is not taken for "-1" and serial 5.
struct Rapportanfang {
    QStringView rapport;
    QStringView rest;
};

Rapportanfang rapportanfang(QStringView text) {
    // The order matters. "599" is tried before "59", so "599001" reads as "599" plus "001" and not
    // as "59" plus "9001".
    for (QStringView rapport : {kCwRapport, kSchwachsignalRapport, kPhoneRapport}) {
        if (text.startsWith(rapport)) {
            return {rapport, text.sliced(rapport.size())};
        }
    }
    // Example: "-1 7" gives the report "-1" and the rest " 7"; "-15" gives no match, an empty
    // report.
    if (text.startsWith(u"-1") && (text.size() == 2 || !text.at(2).isDigit())) {
        return {text.first(2), text.sliced(2)};
    }
    return {};
}

// One segment of a band plan: lower limit outside, upper limit inside (MHz).
struct Segment {
    double ueber;
    double bis;
};

struct Bandplan {
    char16_t band;
    Segment rtty;
    std::array<Segment, 3> ssb; // unused places are {0, 0}
};

// clang-format off
constexpr std::array kBandplaene = std::to_array<Bandplan>({
    {u'a', {1.8379, 1.84},    {{{1.84, 2}}}},
    {u'b', {3.5799, 3.6},     {{{3.6, 3.8}}}},
    {u'c', {7.0349, 7.045},   {{{7.045, 7.2}}}},
    {u'd', {10.1399, 10.15},  {}},
    {u'e', {14.069, 14.112},  {{{14.112, 14.35}}}},
    {u'f', {18.1009, 18.11},  {{{18.11, 18.168}}}},
    {u'g', {21.079, 21.12},   {{{21.149, 21.45}}}},
    {u'h', {24.919, 24.929},  {{{24.929, 24.99}}}},
    {u'i', {29.199, 29.3},    {{{28.2249, 29.3}, {29.509, 29.7}, {28.189, 28.225}}}},
});
// clang-format on

bool imSegment(std::int64_t frequenz, const Segment& segment) {
    // An upper limit of 0 marks an unused segment place, for example 30 m without SSB segments,
    // and matches no frequency.
    return segment.bis > 0 &&
           radio::imFenster(frequenz, radio::zehntelHertz(segment.ueber), radio::zehntelHertz(segment.bis));
}

} // namespace

// Works in two stages. The first three checks replace only a report that is exactly one of the
// defaults, for example mode FT8 with "599" becomes "-01". In a weak-signal mode "-1" stays as it
// is.
void TLogeingamFkt::Mode59(QString& ersttext, QStringView mode, bool contest) {
    const bool phone = einerVon(kPhoneModi, mode);
    const bool schwach = einerVon(kSchwachsignalModi, mode);

    if (phone && (ersttext == kCwRapport || ersttext == kSchwachsignalRapport || ersttext == u"-1")) {
        ersttext = kPhoneRapport.toString();
    }
    if (!phone && !schwach &&
        (ersttext == kPhoneRapport || ersttext == kSchwachsignalRapport || ersttext == u"-1")) {
        ersttext = kCwRapport.toString();
    }
    if (schwach && (ersttext == kCwRapport || ersttext == kPhoneRapport)) {
        ersttext = kSchwachsignalRapport.toString();
    }
    if (!contest) {
        return;
    }

    // Contest stage: only a text that begins with a default report goes on. Anything else was
    // typed by the user and is left alone.
    const Rapportanfang anfang = rapportanfang(ersttext);
    if (anfang.rapport.isEmpty()) {
        return;
    }
    // Example: mode SSB with "599001" gives the target "59", the rest "001", and the result
    // "59001".
    const QStringView ziel = phone ? kPhoneRapport : (schwach ? kSchwachsignalRapport : kCwRapport);
    const bool schonSchwach = anfang.rapport.startsWith(u'-');
    // Nothing changes when the prefix is already the target. In a weak-signal mode any negative
    // prefix, "-1" or "-01", also counts as correct.
    if (anfang.rapport == ziel || (schwach && schonSchwach)) {
        return;
    }
    QString angepasst = ziel.toString();
    angepasst += anfang.rest; // a view into ersttext: build first, then assign
    ersttext = angepasst;
}

QString TLogeingamFkt::ModeAusFreq(QStringView Freq, const ToBaender& baender, const ToModi& modi) {
    // A text that gives no frequency leads to the "no band" code, which matches no band plan, so
    // the result is empty.
    const double mhz = ToStrings::Str2Double(Freq);
    const QChar band = baender.Freq2Code(mhz);
    const auto plan = std::find_if(kBandplaene.begin(), kBandplaene.end(),
                                   [band](const Bandplan& p) { return band == QChar(p.band); });
    if (plan == kBandplaene.end()) {
        return QString();
    }
    const std::int64_t frequenz = radio::zehntelHertz(mhz);
    QChar modeCode = QChar(u'a'); // CW in the rest of the band
    // The RTTY segment is checked before the SSB segments. Example on 20 m: 14.1 MHz lies in
    // (14.069, 14.112] and gives code 'e'; 14.2 lies in (14.112, 14.35] and gives 'b'; 14.05 stays
    // at 'a'.
    if (imSegment(frequenz, plan->rtty)) {
        modeCode = QChar(u'e');
    } else if (std::any_of(plan->ssb.begin(), plan->ssb.end(),
                           [frequenz](const Segment& s) { return imSegment(frequenz, s); })) {
        modeCode = QChar(u'b');
    }
    return modi.GetModeCode2string(modeCode);
}

} // namespace corvina
