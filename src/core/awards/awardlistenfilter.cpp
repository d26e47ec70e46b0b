// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardlistenfilter.h"

#include "qsoliste.h"
#include "qsorecord.h"
#include "tobaender.h"
#include "tostrings.h"

namespace corvina {
namespace {

// Letter case is ignored, so "dl1abc" matches "DL1ABC". The empty text matches only the empty
// text.
bool gleich(QStringView a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QsoGrund> GrundDerZeile(const std::vector<QsoGruende>& gruende, qsizetype zeile,
                                      AwardWahl award) {
    // A row that is negative or past the reasons has no reason, rather than being read outside the
    // vector.
    if (zeile < 0 || static_cast<std::size_t>(zeile) >= gruende.size()) {
        return std::nullopt;
    }
    const QsoGruende& g = gruende[static_cast<std::size_t>(zeile)];
    // Only AwardWahl::Stayhome selects the stayhome reason; every other choice reads the staysafe
    // reason.
    return award == AwardWahl::Stayhome ? g.stayhome : g.staysafe;
}

bool AwardListenFilterPasst(const AwardListenFilter& filter, const QsoListe& liste, qsizetype zeile,
                            const std::vector<QsoGruende>& gruende, const ToBaender& baender) {
    // The conditions are tested in the order call, DXCC, band, reason. The first condition that is
    // set and fails rejects the row.
    if (filter.call && !gleich(liste.text(zeile, SpalteCall), *filter.call)) {
        return false;
    }
    if (filter.dxcc && !gleich(liste.text(zeile, SpalteDXCC), *filter.dxcc)) {
        return false;
    }
    // The band is derived from the row's frequency text on every test: the text is parsed to a
    // number, mapped to a band code and compared with the filter's code.
    if (filter.band &&
        baender.Freq2Code(ToStrings::Str2Double(liste.text(zeile, SpalteFreq))) != *filter.band) {
        return false;
    }
    if (filter.grund) {
        // Reasons of a logbook with other lines than the list's would name the wrong QSOs.
        if (static_cast<qsizetype>(gruende.size()) != liste.size()) {
            return false;
        }
        // A row without a reason gives nullopt, which never equals a set reason, so such a row is
        // rejected.
        return GrundDerZeile(gruende, zeile, filter.award) == filter.grund;
    }
    return true;
}

std::vector<qsizetype> AwardListenZeilen(const QsoListe& liste, const AwardListenFilter& filter,
                                         const std::vector<QsoGruende>& gruende, const ToBaender& baender) {
    std::vector<qsizetype> zeilen;
    const qsizetype anzahl = liste.size();
    // Each row is tested on its own, so the result comes out in list order without sorting.
    for (qsizetype z = 0; z < anzahl; ++z) {
        if (AwardListenFilterPasst(filter, liste, z, gruende, baender)) {
            zeilen.push_back(z);
        }
    }
    return zeilen;
}

} // namespace corvina
