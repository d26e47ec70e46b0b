// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awardfortschritt.h"

#include <QChar>
#include <QStringList>
#include <QStringView>

class QString;

namespace corvina {

class ToModi;

// The rules of the two awards that more than one part of the program applies:
// the periods, the special event stations of Stay @ Safe and the tests a QSO
// must pass to count there. The evaluation and the ADIF import use the same
// functions, so they can never disagree.
namespace AwardRegeln {

// The periods as day numbers (ToDates), both days included: Stay @ Home
// 08.04.2020 to 08.07.2020, Stay @ Safe 19.04.2020 to 19.07.2020.
int StayhomeVon();
int StayhomeBis();
int StaysafeVon();
int StaysafeBis();
bool ImStayhomeZeitraum(int tag);
bool ImStaysafeZeitraum(int tag);
// The Stay @ Home period as the entry check's message names it: "08.04.2020-08.07.2020".
QString StayhomeZeitraumText();
// The short form of the award file's heading: "08.04. - 08.07.2020".
QString StayhomeZeitraumKurz();

// Whether `call` is exactly one of the 153 special event stations of Stay @
// Safe (letter case and every character count: "OH2STAYHOME/P" and
// "oh2stayhome" are not).
bool IstStaysafeStation(QStringView call);
// The special event stations in the order of the award's list.
QStringList staysafeStationen();

// The confirmation marks that count: exactly "E", "Y", "J" or "L".
bool IstStaysafeBestaetigt(QStringView qsl);

// The mode key of a QSO for Stay @ Safe: 'a' (mode code a, CW), 'b' (mode
// code b, SSB), '#' for a mode written exactly "FT4", "FT8" or "RTTY"; a null
// QChar for every other mode, which does not count.
QChar StaysafeModusSchluessel(QStringView mode, const ToModi& modi);

// The whole Stay @ Safe test of one QSO, in this order: special station, date
// `tag` in the period, confirmed, and a mode key. Gives the first test failed
// (or Zaehlt) and sets `schluessel` to the mode key, a null QChar unless all pass.
QsoGrund StaysafeGrund(QStringView call, int tag, QStringView qsl, QStringView mode, const ToModi& modi,
                       QChar& schluessel);

// The same test giving only the key, or a null QChar.
QChar StaysafeSchluesselWennGezaehlt(QStringView call, int tag, QStringView qsl, QStringView mode,
                                     const ToModi& modi);

// Whether a call counts as a "STAYHOME" station for Stay @ Home: it holds the
// upper-case word anywhere.
bool IstStayhomeCall(QStringView call);

} // namespace AwardRegeln
} // namespace corvina
