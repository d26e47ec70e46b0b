// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardallgemein.h"

#include "awardintern_p.h"
#include "awardregeln.h"
#include "dxcclabels.h"
#include "qsozeilenfelder.h"
#include "textorder.h"
#include "tobaender.h"
#include "todates.h"
#include "tomodi.h"
#include "tostrings.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace corvina {
namespace {

using award_detail::ErsteZeile;

// Delegates to ToStrings::PadCut, with the flag fixed to true for every table column in this file.
QString pad(QStringView text, int laenge) {
    return ToStrings::PadCut(text, laenge, true);
}

// Appends `anzahl` empty strings; zero or a negative count appends nothing.
void leereZeilen(QStringList& lines, int anzahl) {
    for (int i = 0; i < anzahl; ++i) {
        lines.append(QString());
    }
}

QString zahl(qint64 n) {
    return ToStrings::Str(n, 0);
}

// "3/10" with a goal, "3" without.
QString stand(qint64 n, int ziel) {
    // A goal of zero or below counts as no goal, so stand(3, 0) gives just "3".
    return ziel > 0 ? zahl(n) + u'/' + zahl(ziel) : zahl(n);
}

} // namespace

// ---- The tests of one QSO -----------------------------------------------------------------

struct AwardPruefung::Daten {
    AwardDefinition definition;
    const ToBaender& baender;
    const ToModi& modi;
    // Maps each distinct listed call to its number in list order; a call that is not here is no
    // listed station, whatever the filter said.
    award_detail::KurzTextIndex stationen;
    // One bit per hash of the listed calls: nearly every call of a logbook
    // is no station, and this small table tells so without a probe into the
    // large index (whose slots would each be a miss of the processor's cache).
    std::vector<quint64> filter;
    // bits - 1 for a power-of-two bit count, so masking a hash keeps exactly the valid bit
    // positions; stays 0 while no station is listed.
    std::size_t filterMaske = 0;

    std::size_t filterBit(QStringView call) const { return qHash(call) & filterMaske; }
    // False means surely not listed; true may be a false hit, so every caller still probes
    // `stationen`. With an empty filter (no listed calls) the result is false before the vector is
    // indexed.
    bool vielleichtGelistet(QStringView call) const {
        const std::size_t bit = filterBit(call);
        return !filter.empty() && (filter[bit / 64] >> (bit % 64) & 1U) != 0;
    }
};

// Builds the index and the filter once, so each later QSO costs at most one filter test and one
// index probe.
AwardPruefung::AwardPruefung(const AwardDefinition& definition, const ToBaender& baender, const ToModi& modi)
    : d_(std::make_unique<Daten>(Daten{definition, baender, modi, {}, {}, 0})) {
    if (definition.stationen.isEmpty()) {
        return;
    }
    // About ten bits per call keeps the share of calls that pass wrongly small.
    std::size_t bits = 1024;
    // Doubles from 1024 until there are at least ten bits per call: 300 calls need 3000, so 1024 →
    // 2048 → 4096 bits, 64 words, mask 4095.
    while (bits < static_cast<std::size_t>(definition.stationen.size()) * 10) {
        bits *= 2;
    }
    // bits is a power of two of at least 1024, so it divides by 64 without remainder.
    d_->filter.assign(bits / 64, 0);
    d_->filterMaske = bits - 1;
    // Counts only calls that go into the index, so a call listed twice gets one number and one
    // filter bit.
    qint64 nummer = 0;
    for (const QString& call : definition.stationen) {
        if (d_->stationen.finde(call) < 0) {
            d_->stationen.fuegeEin(call, nummer++);
            const std::size_t bit = d_->filterBit(call);
            // Sets the call's bit in its 64-bit word; a later lookup of the same call hashes to
            // the same bit.
            d_->filter[bit / 64] |= quint64{1} << (bit % 64);
        }
    }
}

AwardPruefung::~AwardPruefung() = default;

const AwardDefinition& AwardPruefung::definition() const {
    return d_->definition;
}

// A call counts in two ways: on the list, with the filter tried first, or containing the station
// word case-sensitively. An empty call never counts, and an empty word turns the second test off.
bool AwardPruefung::istStation(QStringView call) const {
    const QString& wort = d_->definition.stationsWort;
    return !call.isEmpty() && ((d_->vielleichtGelistet(call) && d_->stationen.finde(call) >= 0) ||
                               (!wort.isEmpty() && call.contains(wort, Qt::CaseSensitive)));
}

// Ignores the station word, which tells calls matched only by the word apart from listed ones.
bool AwardPruefung::istGelistet(QStringView call) const {
    return d_->vielleichtGelistet(call) && d_->stationen.finde(call) >= 0;
}

bool AwardPruefung::zaehltDxcc() const {
    return d_->definition.dxcc;
}

// With neither mode classes nor mode names defined, every mode yields its code as ToModi gives it.
// Otherwise a non-blank code listed in the classes is returned, then a trimmed mode equal to one
// of the names gives '#', and anything else gives a null QChar, meaning the mode does not count.
QChar AwardPruefung::klasse(QStringView mode) const {
    const AwardDefinition& d = d_->definition;
    const QChar code = d_->modi.GetModeCode(mode);
    if (d.modeKlassen.isEmpty() && d.modeNamen.isEmpty()) {
        return code;
    }
    // The blank check keeps a mode without a code from matching a space in the class list.
    if (code != u' ' && d.modeKlassen.contains(code)) {
        return code;
    }
    const QStringView trimmed = mode.trimmed();
    if (std::any_of(d.modeNamen.cbegin(), d.modeNamen.cend(),
                    [&](const QString& n) { return n == trimmed; })) {
        return QChar(u'#');
    }
    return {};
}

QsoGrund AwardPruefung::keinTreffer() const {
    return d_->definition.dxcc ? QsoGrund::KeinDxcc : QsoGrund::KeineSonderstation;
}

// The tests run in a fixed order: station or entity, period, confirmation, mode. The reason
// reported is that of the first test that fails. `grund` becomes Zaehlt only once all of them
// pass.
std::optional<AwardTreffer> AwardPruefung::pruefe(QStringView call, int tag, QStringView qsl,
                                                  QStringView mode, QStringView freq, QStringView dxcc,
                                                  QsoGrund* grund) const {
    const AwardDefinition& d = d_->definition;
    const auto nichts = [grund](QsoGrund warum) {
        if (grund != nullptr) {
            *grund = warum;
        }
        return std::nullopt;
    };
    const bool station = istStation(call);
    // An entity needs both: the definition counts entities, and DxccLabels accepts the text.
    const bool entity = d.dxcc && DxccLabels::istEntity(dxcc);
    if (!station && !entity) {
        return nichts(keinTreffer());
    }
    if (!d.imZeitraum(tag)) {
        return nichts(QsoGrund::AusserhalbZeitraum);
    }
    if (d.bestaetigt && !AwardRegeln::IstStaysafeBestaetigt(qsl)) {
        return nichts(QsoGrund::NichtBestaetigt);
    }
    AwardTreffer treffer;
    treffer.klasse = klasse(mode);
    if (treffer.klasse.isNull()) {
        return nichts(QsoGrund::ModeNichtGezaehlt);
    }
    if (grund != nullptr) {
        *grund = QsoGrund::Zaehlt;
    }
    // The band is taken only for a QSO that counts; it also goes into the station key below.
    treffer.band = d_->baender.FreqS2Code(freq);
    if (entity) {
        treffer.dxcc = dxcc.toString();
    }
    if (station) {
        // Per band and mode class the key is "call class band", so one call can fill several rows;
        // otherwise it is the call alone, and each station counts once.
        treffer.station =
            d.jeBandUndMode ? call + u' ' + treffer.klasse + u' ' + treffer.band : call.toString();
    }
    return treffer;
}

// ---- The evaluation -----------------------------------------------------------------------

struct AllgemeineAuswertung::Daten {
    // One entity or one station row. `erste` keeps the QSO whose line sorts first; `call`, `band`
    // and `klasse` are filled only for station rows and are those of the line that created the
    // group.
    struct Gruppe {
        QString call; // the station's call (for a station row)
        QChar band;
        QChar klasse;
        ErsteZeile erste;
    };

    // `baender` is held by reference, so the ToBaender passed in must outlive the evaluation.
    Daten(const AwardDefinition& definition, const ToBaender& b, const ToModi& modi)
        : pruefung(definition, b, modi), baender(b) {}

    // A line that counts for something: the keys of its groups.
    struct Treffer {
        QString dxcc;
        QString station;
        // The line's number, compared in gruende() with the number of each group's first line.
        qint64 nummer = 0;
    };

    AwardPruefung pruefung;
    const ToBaender& baender;
    // Entities by their text in capitals (one entity however it is written).
    QHash<QString, Gruppe> dxcc;
    // Keyed by AwardTreffer::station exactly as written, unlike the uppercased entity keys.
    QHash<QString, Gruppe> stationen;
    // The number the next line fed will get; setzeNummer() moves it for an evaluation fed only
    // some lines.
    qint64 nummer = 0;
    // With reasons: for every line fed the index of its Treffer, or minus
    // the reason it counts for nothing (never Zaehlt, which is 0).
    bool gruende = false;
    std::vector<qint32> jeZeile;
    std::vector<Treffer> treffer;

    // Reasons are stored negated, so they cannot be mistaken for an index of `treffer`, which is 0
    // or more.
    void merkeGrund(QsoGrund grund) {
        if (gruende) {
            jeZeile.push_back(-static_cast<qint32>(grund));
        }
    }

    bool erste(const QHash<QString, Gruppe>& gruppen, const QString& schluessel, qint64 zeile) const {
        if (schluessel.isEmpty()) {
            return false;
        }
        const auto it = gruppen.constFind(schluessel);
        return it != gruppen.cend() && it->erste.nummer == zeile;
    }

    // Only the first line of a key creates the group with `neu`'s fields; later lines of that key
    // update just `erste`.
    static void merke(QHash<QString, Gruppe>& gruppen, const QString& schluessel, const Gruppe& neu,
                      QStringView line, qint64 nummer) {
        auto it = gruppen.find(schluessel);
        if (it == gruppen.end()) {
            it = gruppen.insert(schluessel, neu);
        }
        it->erste.merke(line, nummer);
    }

    // The groups sorted by their key (entity, call or result row), as the
    // sorted lists of the built-in awards hold them.
    static std::vector<const Gruppe*> sortiert(const QHash<QString, Gruppe>& gruppen) {
        std::vector<std::pair<QString, const Gruppe*>> liste;
        liste.reserve(static_cast<std::size_t>(gruppen.size()));
        for (auto it = gruppen.cbegin(); it != gruppen.cend(); ++it) {
            liste.emplace_back(it.key(), &*it);
        }
        std::sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) {
            const int c = compareText(a.first, b.first);
            return c != 0 ? c < 0 : a.second->erste.vor(b.second->erste);
        });
        std::vector<const Gruppe*> out;
        out.reserve(liste.size());
        for (const auto& [text, gruppe] : liste) {
            out.push_back(gruppe);
        }
        return out;
    }
};

AllgemeineAuswertung::AllgemeineAuswertung(const AwardDefinition& definition, const ToBaender& baender,
                                           const ToModi& modi)
    : d_(std::make_unique<Daten>(definition, baender, modi)) {}

AllgemeineAuswertung::~AllgemeineAuswertung() = default;

void AllgemeineAuswertung::zeile(QStringView line) {
    zeile(line, QsoZeilenFelder(line, SpalteCall));
}

// The number is taken before any early return, so every line fed uses one number, whether it
// counts or not.
void AllgemeineAuswertung::zeile(QStringView line, const QsoZeilenFelder& gelesen) {
    const qint64 nummer = d_->nummer++;
    // Most lines of a large logbook are no station: decide that before
    // reading more of them.
    if (!d_->pruefung.zaehltDxcc() && !d_->pruefung.istStation(gelesen[SpalteCall])) {
        d_->merkeGrund(QsoGrund::KeineSonderstation);
        return;
    }
    // The line is read again only when the caller read fewer than all columns; otherwise the
    // caller's fields are reused.
    const std::optional<QsoZeilenFelder> alleFelder =
        gelesen.gelesenBis() < kQsoSpalten ? std::optional<QsoZeilenFelder>(std::in_place, line)
                                           : std::nullopt;
    const QsoZeilenFelder& f = alleFelder ? *alleFelder : gelesen;
    const int tag = ToDates::DateStringToDate(f[SpalteDatum], u"dd.mm.yyyy");
    QsoGrund grund = QsoGrund::Zaehlt;
    const std::optional<AwardTreffer> treffer = d_->pruefung.pruefe(
        f[SpalteCall], tag, f[SpalteQSL], f[SpalteMode], f[SpalteFreq], f[SpalteDXCC], &grund);
    if (!treffer) {
        d_->merkeGrund(grund);
        return;
    }
    // Uppercasing makes "dl" and "DL" one entity group.
    const QString dxcc = treffer->dxcc.toUpper();
    if (!dxcc.isEmpty()) {
        Daten::merke(d_->dxcc, dxcc, {}, line, nummer);
    }
    if (!treffer->station.isEmpty()) {
        Daten::merke(d_->stationen, treffer->station,
                     {f[SpalteCall].toString(), treffer->band, treffer->klasse, {}}, line, nummer);
    }
    // With reasons on, the index is pushed before the Treffer, so it equals the Treffer's position
    // in `treffer`.
    if (d_->gruende) {
        d_->jeZeile.push_back(static_cast<qint32>(d_->treffer.size()));
        d_->treffer.push_back({dxcc, treffer->station, nummer});
    }
}

void AllgemeineAuswertung::setzeNummer(qint64 nummer) {
    d_->nummer = nummer;
}

// Collects the first line of every group. emplace leaves an existing number alone, so a line that
// decides both an entity and a station appears once, and lines already in the map stay.
void AllgemeineAuswertung::tragendeZeilen(std::map<qint64, QString>& zeilen) const {
    for (const QHash<QString, Daten::Gruppe>* gruppen : {&d_->dxcc, &d_->stationen}) {
        for (const Daten::Gruppe& g : *gruppen) {
            zeilen.emplace(g.erste.nummer, g.erste.line);
        }
    }
}

// Must come before the first line: lines fed earlier have no entry, and jeZeile would no longer
// line up with the lines fed.
void AllgemeineAuswertung::sammleGruende() {
    d_->gruende = true;
}

// Resolved only at the end, because a later line can still become a group's first. A counting line
// is Zaehlt if it is the first of its entity or its station group, and FruehererQso otherwise.
std::vector<QsoGrund> AllgemeineAuswertung::gruende() const {
    std::vector<QsoGrund> gruende;
    gruende.reserve(d_->jeZeile.size());
    for (const qint32 wert : d_->jeZeile) {
        if (wert < 0) {
            gruende.push_back(static_cast<QsoGrund>(-wert));
            continue;
        }
        const Daten::Treffer& t = d_->treffer[static_cast<std::size_t>(wert)];
        const bool erste =
            d_->erste(d_->dxcc, t.dxcc, t.nummer) || d_->erste(d_->stationen, t.station, t.nummer);
        gruende.push_back(erste ? QsoGrund::Zaehlt : QsoGrund::FruehererQso);
    }
    return gruende;
}

// Per band and mode, rows for one call collapse to one station: rows for call X on two bands and
// for call Y on one give zeilen 3 and stationen 2.
AllgemeineZahlen AllgemeineAuswertung::zahlen() const {
    AllgemeineZahlen z;
    z.dxcc = static_cast<int>(d_->dxcc.size());
    z.zeilen = d_->stationen.size();
    if (d_->pruefung.definition().jeBandUndMode) {
        QSet<QString> calls;
        for (const Daten::Gruppe& g : d_->stationen) {
            calls.insert(g.call);
        }
        z.stationen = static_cast<int>(calls.size());
    } else {
        z.stationen = static_cast<int>(d_->stationen.size());
    }
    return z;
}

// Only what the definition counts gets a part; with neither, the result is empty. Per band and
// mode, the station goal is measured against result rows.
QString AllgemeinerStand(const AwardDefinition& d, const AllgemeineZahlen& z) {
    QStringList teile;
    if (d.dxcc) {
        teile.append(stand(z.dxcc, d.dxccZiel) + u" DXCC"_qs);
    }
    if (d.zaehltStationen()) {
        teile.append(d.jeBandUndMode ? stand(z.zeilen, d.stationenZiel) + u" QSOs"_qs
                                     : stand(z.stationen, d.stationenZiel) + u" Calls"_qs);
    }
    return teile.join(u", "_qs);
}

QString AllgemeineAuswertung::zusammenfassungsLabel() const {
    return u"Award-Zusammenfassung: "_qs + AllgemeinerStand(d_->pruefung.definition(), zahlen());
}

// The layout is two blank lines, title with period, own call, three blank lines, then the station
// table, the entity table and the ADIF note, each only when it applies.
QStringList AllgemeineAuswertung::zusammenfassung(const QString& meinCall) const {
    const AwardDefinition& d = d_->pruefung.definition();
    const AllgemeineZahlen z = zahlen();
    QStringList lines;
    leereZeilen(lines, 2);
    lines.append(d.name + u" ("_qs + ToDates::DateToDateString(d.von, u"dd.mm.yyyy") + u" - "_qs +
                 ToDates::DateToDateString(d.bis, u"dd.mm.yyyy") + u')');
    lines.append(u"Eigenes Call: "_qs + meinCall);
    leereZeilen(lines, 3);
    if (d.zaehltStationen()) {
        lines.append(d.jeBandUndMode
                         ? QString(u"Ergebnis-Liste: "_qs + stand(z.zeilen, d.stationenZiel) + u" QSOs"_qs)
                         : QString(u"Stationen: "_qs + stand(z.stationen, d.stationenZiel)));
        leereZeilen(lines, 1);
        int nummer = 0;
        for (const Daten::Gruppe* g : Daten::sortiert(d_->stationen)) {
            const QsoZeilenFelder f(g->erste.line, SpalteMode);
            // The call comes from the group, not from the first line, so the row shows the
            // spelling of the line that created the group.
            QString zeile = ToStrings::Str(++nummer, 4) + u' ' + pad(g->call, 15) + u' ' +
                            pad(f[SpalteDatum], 10) + u' ' + f[SpalteUTC] + u' ' + pad(f[SpalteMode], 10);
            if (d.jeBandUndMode) {
                // The band column is shown only when stations count per band and mode.
                zeile += u' ' + pad(ToBaender::Code2BandName(g->band, true), 10);
            }
            lines.append(zeile);
        }
        leereZeilen(lines, 2);
    }
    if (d.dxcc) {
        lines.append(u"DXCCs: "_qs + stand(z.dxcc, d.dxccZiel));
        leereZeilen(lines, 1);
        int nummer = 0;
        for (const Daten::Gruppe* g : Daten::sortiert(d_->dxcc)) {
            const QsoZeilenFelder f(g->erste.line, SpalteDXCC);
            lines.append(ToStrings::Str(++nummer, 4) + u' ' + pad(f[SpalteDXCC], 6) + u' ' +
                         pad(f[SpalteCall], 15) + u' ' + pad(f[SpalteDatum], 10) + u' ' + f[SpalteUTC] +
                         u' ' + pad(f[SpalteMode], 10));
        }
        leereZeilen(lines, 2);
    }
    if (!d.adifDatei.isEmpty()) {
        lines.append(u">>> DIE ADI-DATEI "_qs + d.adifDatei +
                     u" FÜR DEN VERSAND LIEGT IM DATENORDNER DER APP <<<"_qs);
        leereZeilen(lines, 1);
    }
    return lines;
}

QStringList AllgemeineAuswertung::adif() const {
    // Each QSO once, however many entries it counts for, in the order of the sorted logbook.
    std::vector<const ErsteZeile*> zeilen;
    // A line that is first in both a station and an entity group is collected twice. unique then
    // drops a pointer whose line number equals the one before it, so that line gives one record.
    for (const QHash<QString, Daten::Gruppe>* gruppen : {&d_->stationen, &d_->dxcc}) {
        for (const Daten::Gruppe& g : *gruppen) {
            zeilen.push_back(&g.erste);
        }
    }
    std::sort(zeilen.begin(), zeilen.end(),
              [](const ErsteZeile* a, const ErsteZeile* b) { return a->vor(*b); });
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end(),
                             [](const ErsteZeile* a, const ErsteZeile* b) { return a->nummer == b->nummer; }),
                 zeilen.end());
    QStringList lines{u"<EOH>"_qs};
    for (const ErsteZeile* e : zeilen) {
        const QsoZeilenFelder f(e->line, SpalteFreq);
        lines.append(award_detail::adifSatz(f[SpalteCall], e->line, d_->baender.FreqS2Code(f[SpalteFreq])));
    }
    return lines;
}

AllgemeinerFortschritt AllgemeineAuswertung::fortschritt() const {
    const AwardDefinition& d = d_->pruefung.definition();
    AllgemeinerFortschritt f;
    f.name = d.name;
    f.kurzname = d.kurzname;
    f.dxccZiel = d.dxccZiel;
    f.stationenZiel = d.stationenZiel;
    // Entities appear in key order, each showing the DXCC text as written in its first line.
    for (const Daten::Gruppe* g : Daten::sortiert(d_->dxcc)) {
        const QsoZeilenFelder felder(g->erste.line, SpalteDXCC);
        f.dxcc.append({felder[SpalteDXCC].toString(),
                       award_detail::fortschrittQso(g->erste.line, g->erste.nummer, d_->baender)});
    }
    if (d.dxcc) {
        // A current label is missing when its uppercase form is no entity key, matching how the
        // keys were stored.
        for (const QString& label : DxccLabels::aktuelleLabels()) {
            if (!d_->dxcc.contains(label.toUpper())) {
                f.dxccFehlt.append(label);
            }
        }
    }
    QSet<QString> gearbeitet;
    std::vector<award_detail::ZellenZeile> zellen;
    // The first row of each call adds it to the worked list. Every row, including further bands
    // and classes of the same call, adds one cell.
    for (const Daten::Gruppe* g : Daten::sortiert(d_->stationen)) {
        if (!gearbeitet.contains(g->call)) {
            gearbeitet.insert(g->call);
            f.stationen.append(
                {g->call, award_detail::fortschrittQso(g->erste.line, g->erste.nummer, d_->baender)});
        }
        zellen.push_back({g->call, g->band, g->klasse});
    }
    // Definition files list their calls sorted; only a list that is not is sorted here.
    QStringList liste = d.stationen;
    // A list already in order is taken as it is, which spares the sort.
    if (!std::is_sorted(liste.cbegin(), liste.cend(),
                        [](const QString& a, const QString& b) { return compareText(a, b) < 0; })) {
        sortTextStable(liste);
    }
    // Exact comparison: a worked call spelled differently from the list still shows the listed one
    // as missing.
    for (const QString& call : std::as_const(liste)) {
        if (!gearbeitet.contains(call)) {
            f.stationenFehlt.append(call);
        }
    }
    // Calls matched only by the word are appended, sorted among themselves, then merged into the
    // sorted list: [A, C] plus B gives [A, C, B], then [A, B, C]. inplace_merge needs both halves
    // sorted for this.
    if (d.jeBandUndMode) {
        // The stations met by the word join the sorted list in their place.
        QStringList alle = liste;
        const qsizetype gelistet = alle.size();
        for (const QString& call : std::as_const(gearbeitet)) {
            // A call that is both listed and holds the word is already in the list, and is not
            // added twice.
            if (!d_->pruefung.istGelistet(call)) {
                alle.append(call);
            }
        }
        const auto kleiner = [](const QString& a, const QString& b) { return compareText(a, b) < 0; };
        std::sort(alle.begin() + gelistet, alle.end(), kleiner);
        std::inplace_merge(alle.begin(), alle.begin() + gelistet, alle.end(), kleiner);
        f.jeBand = award_detail::zellenFortschritt(alle, zellen);
    }
    return f;
}

// ---- Progress as text ---------------------------------------------------------------------

QStringList FortschrittText(const AllgemeinerFortschritt& f) {
    QStringList lines{f.name};
    // One line per worked entry: key padded to `breite`, then call, date, band and mode.
    const auto eintraege = [&](const QList<StayhomeFortschritt::Eintrag>& liste, int breite) {
        for (const StayhomeFortschritt::Eintrag& e : liste) {
            lines.append(u"  "_qs + pad(e.schluessel, breite) + u' ' + pad(e.qso.call, 15) + u' ' +
                         pad(e.qso.datum, 10) + u' ' + pad(e.qso.band, 6) + u' ' + e.qso.mode);
        }
    };
    // A blank line, the title with the count, then the keys eight per line: 20 missing keys give
    // lines of 8, 8 and 4.
    const auto fehlt = [&](const QString& titel, const QStringList& liste) {
        lines << QString() << titel + u" ("_qs + zahl(liste.size()) + u"):"_qs;
        for (qsizetype i = 0; i < liste.size(); i += 8) {
            lines.append(u"  "_qs + liste.mid(i, 8).join(u' '));
        }
    };
    // The entity section appears only when some entity was worked or is missing.
    if (!f.dxcc.isEmpty() || !f.dxccFehlt.isEmpty()) {
        lines << u"DXCC "_qs + stand(f.dxcc.size(), f.dxccZiel) << QString() << u"Gearbeitete DXCC:"_qs;
        eintraege(f.dxcc, 6);
        fehlt(u"Fehlende DXCC"_qs, f.dxccFehlt);
        lines.append(QString());
    }
    // Per band the goal is left out, since it counts result rows while this line counts distinct
    // calls.
    lines << u"Stationen "_qs + stand(f.stationen.size(), f.jeBand ? 0 : f.stationenZiel) << QString()
          << u"Gearbeitete Stationen:"_qs;
    if (f.jeBand) {
        for (const StaysafeFortschritt::Zelle& z : f.jeBand->zellen) {
            lines.append(u"  "_qs + pad(z.station, 15) + u' ' + ToBaender::Code2BandName(z.band, true) +
                         u": "_qs + z.klassen);
        }
    } else {
        eintraege(f.stationen, 15);
    }
    fehlt(u"Fehlende Stationen"_qs, f.stationenFehlt);
    return lines;
}

QStringList FortschrittCsv(const AllgemeinerFortschritt& f) {
    QStringList lines{u"kind;key;status;call;date;band;classes"_qs};
    // One CSV line per worked key; `band` and `klassen` come from the caller, because per band
    // they come from a cell rather than the QSO.
    const auto gearbeitet = [&](QStringView art, const StayhomeFortschritt::Eintrag& e, const QString& band,
                                const QString& klassen) {
        lines.append(art + u';' + e.schluessel + u";gearbeitet;"_qs + e.qso.call + u';' + e.qso.datum + u';' +
                     band + u';' + klassen);
    };
    for (const StayhomeFortschritt::Eintrag& e : f.dxcc) {
        gearbeitet(u"DXCC", e, e.qso.band, QString());
    }
    for (const QString& label : f.dxccFehlt) {
        lines.append(u"DXCC;"_qs + label + u";fehlt;;;;"_qs);
    }
    // Per band, a station gives one line per cell whose station equals its key; without per band,
    // one line with its QSO's band.
    for (const StayhomeFortschritt::Eintrag& e : f.stationen) {
        if (!f.jeBand) {
            gearbeitet(u"STATION", e, e.qso.band, QString());
            continue;
        }
        for (const StaysafeFortschritt::Zelle& z : f.jeBand->zellen) {
            if (z.station == e.schluessel) {
                gearbeitet(u"STATION", e, ToBaender::Code2BandName(z.band, true), z.klassen);
            }
        }
    }
    // Missing stations leave call, date, band and classes empty, keeping all seven columns.
    for (const QString& call : f.stationenFehlt) {
        lines.append(u"STATION;"_qs + call + u";fehlt;;;;"_qs);
    }
    return lines;
}

} // namespace corvina
