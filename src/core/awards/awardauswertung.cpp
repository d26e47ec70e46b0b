// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardauswertung.h"

#include "awardintern_p.h"
#include "awardregeln.h"
#include "datadirectorylock.h"
#include "dxcclabels.h"
#include "logbuch.h"
#include "logbuchstand.h"
#include "qsozeilenfelder.h"
#include "textfile.h"
#include "textorder.h"
#include "tfilebasess.h"
#include "tobaender.h"
#include "todates.h"
#include "tomodi.h"
#include "tostrings.h"

#include <QCryptographicHash>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace corvina {
namespace {

using award_detail::ErsteZeile;
using award_detail::fortschrittQso;
using award_detail::schreibeDatei;

constexpr QStringView kDatumBild = u"dd.mm.yyyy";
constexpr QStringView kStayhomeDatei = u"stayhomeaward.txt";
constexpr QStringView kStaysafeDatei = u"staysafeaward.txt";
constexpr QStringView kStaysafeAdifDatei = u"staysafeaward.adi";

// Assigns texts to groups of texts equal ignoring case (the one order of the
// program). A text met before in exactly that spelling is found by hashing;
// only a new spelling is looked up in the case-insensitive index.
class TextGruppen {
public:
    // The group of `text`; `neu` tells whether it was created now.
    std::size_t gruppe(QStringView text, bool& neu) {
        neu = false;
        if (const qint64 bekannt = exakt_.finde(text); bekannt >= 0) {
            return static_cast<std::size_t>(bekannt);
        }
        std::size_t index = 0;
        if (const auto it = ohneGross_.find(text); it != ohneGross_.end()) {
            index = it->second;
        } else {
            index = ohneGross_.size();
            ohneGross_.emplace(text.toString(), index);
            neu = true;
        }
        exakt_.fuegeEin(text, static_cast<qint64>(index));
        return index;
    }

    std::size_t size() const { return ohneGross_.size(); }

    // Whether a text equal to `text` ignoring case has a group.
    bool enthaelt(QStringView text) const {
        return exakt_.finde(text) >= 0 || ohneGross_.find(text) != ohneGross_.end();
    }

private:
    struct KleinerOhneGross {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return compareText(a, b) < 0; }
    };

    award_detail::KurzTextIndex exakt_;
    std::map<QString, std::size_t, KleinerOhneGross> ohneGross_;
};

// The numbers of the lines fed with reasons kept: their places in the feed
// until a caller names the numbers (an evaluation fed only some lines).
class FeedNummern {
public:
    void merke(qint64 nummer) {
        if (genannt_) {
            werte_.push_back(nummer);
        }
        ++anzahl_;
    }
    void nenne() {
        if (!genannt_) {
            genannt_ = true;
            for (qint64 i = 0; i < anzahl_; ++i) {
                werte_.push_back(i);
            }
        }
    }
    qint64 operator[](std::size_t i) const { return genannt_ ? werte_[i] : static_cast<qint64>(i); }

private:
    bool genannt_ = false;
    qint64 anzahl_ = 0;
    std::vector<qint64> werte_;
};

// One entry of a sorted listing: its text and the line it stands for.
struct Eintrag {
    QString text;
    const ErsteZeile* erste = nullptr;
};

// Sorts entries as a sorted list that ignores an added text equal to one
// already present would hold them, the entries being added in the order of
// their lines: case-insensitive by text, of equal texts only the one whose
// line sorts first.
void sortiereEintraege(std::vector<Eintrag>& eintraege) {
    std::sort(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
        const int c = compareText(a.text, b.text);
        return c != 0 ? c < 0 : a.erste->vor(*b.erste);
    });
    const auto ende = std::unique(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
        return compareText(a.text, b.text) == 0;
    });
    eintraege.erase(ende, eintraege.end());
}

QString pad(QStringView text, int laenge) {
    return ToStrings::PadCut(text, laenge, true);
}

void leereZeilen(QStringList& lines, int anzahl) {
    for (int i = 0; i < anzahl; ++i) {
        lines.append(QString());
    }
}

// The rows of a DXCC listing, numbered from 1.
void dxccZeilen(QStringList& lines, const std::vector<Eintrag>& eintraege) {
    int nummer = 0;
    for (const Eintrag& e : eintraege) {
        const QsoZeilenFelder f(e.erste->line, SpalteDXCC);
        lines.append(ToStrings::Str(++nummer, 4) + u' ' + pad(f[SpalteDXCC], 6) + u' ' +
                     pad(f[SpalteCall], 15) + u' ' + pad(f[SpalteDatum], 10) + u' ' + f[SpalteUTC] + u' ' +
                     pad(f[SpalteMode], 10));
    }
}

} // namespace

// ---- Stay @ Home --------------------------------------------------------------------------

struct StayhomeAuswertung::Daten {
    TextGruppen dxccGruppen;
    std::vector<ErsteZeile> dxccErste;
    // Whether the group's text names an entity; only those count.
    std::vector<bool> dxccGueltig;
    int anzGueltig = 0;
    TextGruppen callGruppen;
    std::vector<ErsteZeile> callErste;
    // Whether a line not fed as new joined the group.
    std::vector<bool> dxccVorher;
    std::vector<bool> callVorher;
    qint64 nummer = 0;
    // With reasons: the DXCC group and the STAYHOME call group (-1 for none)
    // of every line.
    bool gruende = false;
    std::vector<qint32> dxccJeZeile;
    std::vector<qint32> callJeZeile;
    FeedNummern feedNummern;

    // The group of `schluessel`; `neu` tells whether it was created now.
    static std::size_t nimm(TextGruppen& gruppen, std::vector<ErsteZeile>& erste, QStringView schluessel,
                            QStringView line, qint64 nummer, bool& neu) {
        const std::size_t index = gruppen.gruppe(schluessel, neu);
        if (neu) {
            erste.emplace_back();
        }
        erste[index].merke(line, nummer);
        return index;
    }

    // The listing of one kind: entries "text;line" sorted, where the text is
    // column `spalte` of the line that sorts first in its group. With
    // `auswahl`, only the groups whose flag equals `gewollt`.
    static std::vector<Eintrag> listing(const std::vector<ErsteZeile>& erste, int spalte,
                                        const std::vector<bool>* auswahl = nullptr, bool gewollt = true) {
        std::vector<Eintrag> eintraege;
        eintraege.reserve(erste.size());
        for (std::size_t i = 0; i < erste.size(); ++i) {
            if (auswahl && (*auswahl)[i] != gewollt) {
                continue;
            }
            const ErsteZeile& e = erste[i];
            const QsoZeilenFelder felder(e.line, spalte);
            eintraege.push_back({felder[spalte].toString() + u';' + e.line, &e});
        }
        sortiereEintraege(eintraege);
        return eintraege;
    }
};

StayhomeAuswertung::StayhomeAuswertung() : d_(std::make_unique<Daten>()) {}
StayhomeAuswertung::~StayhomeAuswertung() = default;

void StayhomeAuswertung::zeile(QStringView line) {
    zeile(line, QsoZeilenFelder(line, SpalteDXCC));
}

void StayhomeAuswertung::zeile(QStringView line, const QsoZeilenFelder& felder, bool neueZeile) {
    bool neu = false;
    const std::size_t dxcc =
        Daten::nimm(d_->dxccGruppen, d_->dxccErste, felder[SpalteDXCC], line, d_->nummer, neu);
    if (neu) {
        const bool gueltig = DxccLabels::istEntity(felder[SpalteDXCC]);
        d_->dxccGueltig.push_back(gueltig);
        d_->anzGueltig += gueltig ? 1 : 0;
        d_->dxccVorher.push_back(false);
    }
    if (!neueZeile) {
        d_->dxccVorher[dxcc] = true;
    }
    qint32 call = -1;
    if (AwardRegeln::IstStayhomeCall(felder[SpalteCall])) {
        const std::size_t gruppe =
            Daten::nimm(d_->callGruppen, d_->callErste, felder[SpalteCall], line, d_->nummer, neu);
        if (neu) {
            d_->callVorher.push_back(false);
        }
        if (!neueZeile) {
            d_->callVorher[gruppe] = true;
        }
        call = static_cast<qint32>(gruppe);
    }
    if (d_->gruende) {
        d_->dxccJeZeile.push_back(static_cast<qint32>(dxcc));
        d_->callJeZeile.push_back(call);
        d_->feedNummern.merke(d_->nummer);
    }
    ++d_->nummer;
}

void StayhomeAuswertung::setzeNummer(qint64 nummer) {
    d_->nummer = nummer;
    d_->feedNummern.nenne();
}

void StayhomeAuswertung::tragendeZeilen(std::map<qint64, QString>& zeilen) const {
    for (const std::vector<ErsteZeile>* erste : {&d_->dxccErste, &d_->callErste}) {
        for (const ErsteZeile& e : *erste) {
            zeilen.emplace(e.nummer, e.line);
        }
    }
}

void StayhomeAuswertung::sammleGruende() {
    d_->gruende = true;
}

std::vector<QsoGrund> StayhomeAuswertung::gruende() const {
    std::vector<QsoGrund> gruende;
    gruende.reserve(d_->dxccJeZeile.size());
    for (std::size_t i = 0; i < d_->dxccJeZeile.size(); ++i) {
        const qint64 nummer = d_->feedNummern[i];
        const auto dxcc = static_cast<std::size_t>(d_->dxccJeZeile[i]);
        const qint32 call = d_->callJeZeile[i];
        const bool gueltig = d_->dxccGueltig[dxcc];
        if ((gueltig && d_->dxccErste[dxcc].nummer == nummer) ||
            (call >= 0 && d_->callErste[static_cast<std::size_t>(call)].nummer == nummer)) {
            gruende.push_back(QsoGrund::Zaehlt);
        } else {
            gruende.push_back(gueltig || call >= 0 ? QsoGrund::FruehererQso : QsoGrund::KeinDxcc);
        }
    }
    return gruende;
}

StayhomeFortschritt StayhomeAuswertung::fortschritt(const ToBaender& baender) const {
    const auto eintraege = [&](const std::vector<Eintrag>& listing, int spalte) {
        QList<StayhomeFortschritt::Eintrag> liste;
        for (const Eintrag& e : listing) {
            const QsoZeilenFelder f(e.erste->line, SpalteDXCC);
            liste.append({f[spalte].toString(), fortschrittQso(e.erste->line, e.erste->nummer, baender)});
        }
        return liste;
    };
    StayhomeFortschritt f;
    f.dxcc = eintraege(Daten::listing(d_->dxccErste, SpalteDXCC, &d_->dxccGueltig, true), SpalteDXCC);
    f.ohneGueltigesDxcc =
        eintraege(Daten::listing(d_->dxccErste, SpalteDXCC, &d_->dxccGueltig, false), SpalteDXCC);
    f.stationen = eintraege(Daten::listing(d_->callErste, SpalteCall), SpalteCall);
    for (const QString& label : DxccLabels::aktuelleLabels()) {
        if (!d_->dxccGruppen.enthaelt(label)) {
            f.dxccFehlt.append(label);
        }
    }
    QStringList stationen = AwardRegeln::staysafeStationen();
    sortTextStable(stationen);
    for (const QString& station : std::as_const(stationen)) {
        if (AwardRegeln::IstStayhomeCall(station) && !d_->callGruppen.enthaelt(station)) {
            f.stationenFehlt.append(station);
        }
    }
    return f;
}

StayhomeZahlen StayhomeAuswertung::zahlen() const {
    StayhomeZahlen zahlen;
    zahlen.anzdxcc_h = d_->anzGueltig;
    zahlen.anzcall_h = static_cast<int>(d_->callGruppen.size());
    return zahlen;
}

StayhomeZahlen StayhomeAuswertung::zahlenVorher() const {
    StayhomeZahlen zahlen;
    for (std::size_t i = 0; i < d_->dxccVorher.size(); ++i) {
        zahlen.anzdxcc_h += d_->dxccVorher[i] && d_->dxccGueltig[i] ? 1 : 0;
    }
    zahlen.anzcall_h = static_cast<int>(std::count(d_->callVorher.cbegin(), d_->callVorher.cend(), true));
    return zahlen;
}

QString StayhomeAuswertung::zusammenfassungsLabel() const {
    const StayhomeZahlen z = zahlen();
    return QStringLiteral("Award-Zusammenfassung: ") + ToStrings::Str(z.anzdxcc_h, 0) +
           QStringLiteral("/100 DXCC, ") + ToStrings::Str(z.anzcall_h, 0) + QStringLiteral("/5 Calls");
}

QStringList StayhomeAuswertung::zusammenfassung(const QString& meinCall,
                                                const AwardSettings& einstellungen) const {
    QStringList lines;
    leereZeilen(lines, 2);
    lines.append(QStringLiteral("Stay At Home - Award der SRAL (") + AwardRegeln::StayhomeZeitraumKurz() +
                 QLatin1Char(')'));
    lines.append(QStringLiteral("Mein Call: ") + meinCall);
    leereZeilen(lines, 4);
    lines.append(QStringLiteral("Stayhome-Calls:"));
    leereZeilen(lines, 1);
    int nummer = 0;
    for (const Eintrag& e : Daten::listing(d_->callErste, SpalteCall)) {
        const QsoZeilenFelder f(e.erste->line, SpalteMode);
        lines.append(ToStrings::Str(++nummer, 4) + u' ' + pad(f[SpalteCall], 14) + u' ' +
                     pad(f[SpalteDatum], 10) + u' ' + f[SpalteUTC] + u' ' + pad(f[SpalteMode], 10));
    }
    leereZeilen(lines, 2);
    lines.append(QStringLiteral("Stayhome-DXCCs:"));
    leereZeilen(lines, 1);
    dxccZeilen(lines, Daten::listing(d_->dxccErste, SpalteDXCC, &d_->dxccGueltig, true));
    // Texts that name no entity: shown, so the user sees what to mend, but
    // not counted.
    const std::vector<Eintrag> ungueltig = Daten::listing(d_->dxccErste, SpalteDXCC, &d_->dxccGueltig, false);
    if (!ungueltig.empty()) {
        leereZeilen(lines, 2);
        lines.append(QStringLiteral("ohne gültiges DXCC:"));
        leereZeilen(lines, 1);
        dxccZeilen(lines, ungueltig);
    }
    leereZeilen(lines, 3);
    lines.append(QStringLiteral("Ausschreibungstext:"));
    lines.append(QStringLiteral("Mit diesem Diplom werden Kontakte zu 100 oder mehr verschiedenen"));
    lines.append(QStringLiteral("Ländern (DXCC) in diesem Zeitraum gewürdigt, zu denen mindestens"));
    lines.append(QStringLiteral("fünf (5)  *STAYHOME-Stationen gehören sollten."));
    lines.append(QStringLiteral("Link zur Originalausschreibung: ") +
                 einstellungen.LinkAusschreibungStayhome);
    lines.append(QStringLiteral("Deutsch: ") + einstellungen.LinkAusschreibungStayhomeDeutsch);
    lines.append(QStringLiteral("eMail-Adresse vom Manager: ") + einstellungen.MailManagerStayhome);
    return lines;
}

// ---- Stay @ Safe --------------------------------------------------------------------------

struct StaysafeAuswertung::Daten {
    struct Zeile {
        QString text; // "call key band"
        QString call;
        QChar band;
        ErsteZeile erste;
        // The line that made the row: its spelling of the call is the row's.
        ErsteZeile erzeuger;
        // Whether a line not fed as new made or joined the row.
        bool vorher = false;
    };

    const ToBaender& baender;
    const ToModi& modi;
    TextGruppen gruppen;
    std::vector<Zeile> zeilen;
    qint64 nummer = 0;
    // With reasons: for every line its row, or minus the reason it has none.
    bool gruende = false;
    std::vector<qint32> jeZeile;
    FeedNummern feedNummern;

    void merkeGrund(QsoGrund grund) {
        if (gruende) {
            jeZeile.push_back(-static_cast<qint32>(grund));
        }
    }

    // The rows in their sorted order.
    std::vector<const Zeile*> sortiert() const {
        std::vector<const Zeile*> liste;
        liste.reserve(zeilen.size());
        for (const Zeile& z : zeilen) {
            liste.push_back(&z);
        }
        std::sort(liste.begin(), liste.end(),
                  [](const Zeile* a, const Zeile* b) { return compareText(a->text, b->text) < 0; });
        return liste;
    }
};

StaysafeAuswertung::StaysafeAuswertung(const ToBaender& baender, const ToModi& modi)
    : d_(std::make_unique<Daten>(Daten{baender, modi, {}, {}, 0, false, {}, {}})) {}
StaysafeAuswertung::~StaysafeAuswertung() = default;

void StaysafeAuswertung::zeile(QStringView line) {
    zeile(line, QsoZeilenFelder(line));
}

void StaysafeAuswertung::zeile(QStringView line, const QsoZeilenFelder& gelesen, bool neueZeile) {
    const qint64 nummer = d_->nummer++;
    if (d_->gruende) {
        d_->feedNummern.merke(nummer);
    }
    // Most lines are no special station: decide that before reading more of them.
    if (!AwardRegeln::IstStaysafeStation(gelesen[SpalteCall])) {
        d_->merkeGrund(QsoGrund::KeineSonderstation);
        return;
    }
    const std::optional<QsoZeilenFelder> alleFelder =
        gelesen.gelesenBis() < kQsoSpalten ? std::optional<QsoZeilenFelder>(std::in_place, line)
                                           : std::nullopt;
    const QsoZeilenFelder& felder = alleFelder ? *alleFelder : gelesen;
    const QStringView call = felder[SpalteCall];
    const int tag = ToDates::DateStringToDate(felder[SpalteDatum], kDatumBild);
    QChar schluessel;
    const QsoGrund grund =
        AwardRegeln::StaysafeGrund(call, tag, felder[SpalteQSL], felder[SpalteMode], d_->modi, schluessel);
    if (grund != QsoGrund::Zaehlt) {
        d_->merkeGrund(grund);
        return;
    }
    const QChar band = d_->baender.Freq2Code(ToStrings::Str2Double(felder[SpalteFreq]));
    const QString text = call + u' ' + schluessel + u' ' + band;
    bool neu = false;
    const std::size_t index = d_->gruppen.gruppe(text, neu);
    if (neu) {
        d_->zeilen.push_back({text, call.toString(), band, {}, {line.toString(), nummer}, false});
    }
    // The row shows the first, in the order of the sorted logbook, of the QSOs
    // that made it: one that is in the period and confirmed.
    d_->zeilen[index].erste.merke(line, nummer);
    d_->zeilen[index].vorher = d_->zeilen[index].vorher || !neueZeile;
    if (d_->gruende) {
        d_->jeZeile.push_back(static_cast<qint32>(index));
    }
}

void StaysafeAuswertung::setzeNummer(qint64 nummer) {
    d_->nummer = nummer;
    d_->feedNummern.nenne();
}

void StaysafeAuswertung::tragendeZeilen(std::map<qint64, QString>& zeilen) const {
    for (const Daten::Zeile& z : d_->zeilen) {
        zeilen.emplace(z.erste.nummer, z.erste.line);
        zeilen.emplace(z.erzeuger.nummer, z.erzeuger.line);
    }
}

void StaysafeAuswertung::sammleGruende() {
    d_->gruende = true;
}

std::vector<QsoGrund> StaysafeAuswertung::gruende() const {
    std::vector<QsoGrund> gruende;
    gruende.reserve(d_->jeZeile.size());
    for (std::size_t i = 0; i < d_->jeZeile.size(); ++i) {
        const qint32 wert = d_->jeZeile[i];
        if (wert < 0) {
            gruende.push_back(static_cast<QsoGrund>(-wert));
        } else {
            const bool erste = d_->zeilen[static_cast<std::size_t>(wert)].erste.nummer == d_->feedNummern[i];
            gruende.push_back(erste ? QsoGrund::Zaehlt : QsoGrund::FruehererQso);
        }
    }
    return gruende;
}

StaysafeFortschritt StaysafeAuswertung::fortschritt() const {
    std::vector<award_detail::ZellenZeile> zeilen;
    zeilen.reserve(d_->zeilen.size());
    for (const Daten::Zeile& z : d_->zeilen) {
        zeilen.push_back({z.call, z.band, z.text.at(z.call.size() + 1)});
    }
    return award_detail::zellenFortschritt(AwardRegeln::staysafeStationen(), zeilen);
}

QStringList StaysafeAuswertung::ergebnis() const {
    QStringList rows;
    for (const Daten::Zeile* z : d_->sortiert()) {
        rows.append(z->text);
    }
    return rows;
}

qsizetype StaysafeAuswertung::anzahlVorher() const {
    return std::count_if(d_->zeilen.cbegin(), d_->zeilen.cend(),
                         [](const Daten::Zeile& z) { return z.vorher; });
}

QString StaysafeAuswertung::zusammenfassungsLabel() const {
    const qint64 anzahl = static_cast<qint64>(d_->zeilen.size());
    return QStringLiteral("Award-Zusammenfassung: ") + ToStrings::Str(anzahl, 0) +
           (anzahl == 1 ? QStringLiteral(" QSO") : QStringLiteral(" QSOs"));
}

QStringList StaysafeAuswertung::zusammenfassung(const QString& meinCall,
                                                const AwardSettings& einstellungen) const {
    QStringList lines;
    leereZeilen(lines, 2);
    lines.append(QStringLiteral("Stay@Safe - Award (19.04. - 19.07.2020) (European DX Contest Club)"));
    lines.append(QStringLiteral("Eigenes Call: ") + meinCall);
    leereZeilen(lines, 3);
    lines.append(QStringLiteral("Ergebnis-Liste:"));
    leereZeilen(lines, 1);
    int nummer = 0;
    for (const Daten::Zeile* z : d_->sortiert()) {
        const QsoZeilenFelder f(z->erste.line, SpalteMode);
        lines.append(ToStrings::Str(++nummer, 4) + u' ' + pad(z->call, 15) + u' ' + pad(f[SpalteDatum], 10) +
                     u' ' + f[SpalteUTC] + u' ' + pad(f[SpalteMode], 5) + u' ' +
                     pad(ToBaender::Code2BandName(z->band, true), 10));
    }
    leereZeilen(lines, 1);
    lines.append(QStringLiteral(">>> DIE ADI-DATEI FÜR DEN VERSAND LIEGT IM DATENORDNER DER APP <<<"));
    leereZeilen(lines, 2);
    lines.append(QStringLiteral("Ausschreibungstexte:"));
    lines.append(QStringLiteral("Englisch (Original): ") + einstellungen.LinkAusschreibungStaysafe);
    lines.append(QStringLiteral("Deutsch: ") + einstellungen.LinkAusschreibungStaysafeDeutsch);
    leereZeilen(lines, 2);
    return lines;
}

QStringList StaysafeAuswertung::adif() const {
    QStringList lines{QStringLiteral("<EOH>")};
    for (const Daten::Zeile* z : d_->sortiert()) {
        lines.append(award_detail::adifSatz(z->call, z->erste.line, z->band));
    }
    return lines;
}

// ---- The entry point ----------------------------------------------------------------------

void AwardEingabe::waehle(const AwardDefinition& definition) {
    eigenerAward.reset();
    switch (definition.regel) {
    case AwardDefinition::Regel::Stayhome2020:
        gewaehlt = AwardWahl::Stayhome;
        break;
    case AwardDefinition::Regel::Staysafe2020:
        gewaehlt = AwardWahl::Staysafe;
        break;
    case AwardDefinition::Regel::Keine:
        eigenerAward = definition;
        break;
    }
}

bool AwardErgebnis::alleDateienGeschrieben() const {
    return std::all_of(dateien.cbegin(), dateien.cend(), [](const AwardDatei& d) { return d.geschrieben; });
}

namespace {

// The awards' record in the logbook's kept state: first the evaluations it
// serves, then "number;line" for every line that decides their results.
constexpr QStringView kStandHome = u"home";
constexpr QStringView kStandSafe = u"safe";
constexpr QStringView kStandEigen = u"eigen:";

// How the kept state names a user-defined award: its short name and a digest
// of everything that decides which lines count. A definition changed since
// (by editing its file) is another award, whose lines the state does not hold.
QString standName(const AwardDefinition& d) {
    QStringList teile{d.name,
                      d.kurzname,
                      QString::number(d.von),
                      QString::number(d.bis),
                      QString::number(d.dxcc ? 1 : 0),
                      d.stationen.join(u'\n'),
                      d.stationsWort,
                      QString::number(d.jeBandUndMode ? 1 : 0),
                      QString::number(d.bestaetigt ? 1 : 0),
                      d.modeKlassen,
                      d.modeNamen.join(u'\n')};
    const QByteArray digest =
        QCryptographicHash::hash(teile.join(QChar(0x1F)).toUtf8(), QCryptographicHash::Sha256).toHex();
    return kStandEigen + d.kurzname + u':' + QString::fromLatin1(digest.left(32));
}

// Which evaluations run for an input.
struct Laeufe {
    bool stayhome = false;
    bool staysafe = false;
    // The user-defined awards, by their names in the kept state.
    QStringList eigene;

    Laeufe() = default;
    explicit Laeufe(const AwardEingabe& eingabe) {
        const bool beide = eingabe.alle || eingabe.mitGruenden;
        // A user-defined award chosen runs the built-in ones only when both are asked for.
        const bool eigen = eingabe.eigenerAward.has_value();
        stayhome = (!eigen && eingabe.gewaehlt == AwardWahl::Stayhome) || beide;
        staysafe = (!eigen && eingabe.gewaehlt == AwardWahl::Staysafe) || beide;
        if (eigen) {
            eigene.append(standName(*eingabe.eigenerAward));
        }
    }

    bool umfasst(const Laeufe& andere) const {
        return (stayhome || !andere.stayhome) && (staysafe || !andere.staysafe) &&
               std::all_of(andere.eigene.cbegin(), andere.eigene.cend(),
                           [this](const QString& name) { return eigene.contains(name); });
    }

    void vereinige(const Laeufe& andere) {
        stayhome = stayhome || andere.stayhome;
        staysafe = staysafe || andere.staysafe;
        for (const QString& name : andere.eigene) {
            if (!eigene.contains(name)) {
                eigene.append(name);
            }
        }
    }
};

QString standKopf(const Laeufe& laeufe) {
    QStringList teile;
    if (laeufe.stayhome) {
        teile.append(kStandHome.toString());
    }
    if (laeufe.staysafe) {
        teile.append(kStandSafe.toString());
    }
    teile += laeufe.eigene;
    return teile.join(u' ');
}

// The record of the awards in a kept state: the evaluations it serves and
// their carrying lines by number.
struct Gehalten {
    Laeufe dient;
    std::map<qint64, QString> zeilen;
};

// Nullopt for a record that is missing or damaged.
std::optional<Gehalten> gehalten(const LogbuchStand& stand) {
    if (stand.award.isEmpty()) {
        return std::nullopt;
    }
    Gehalten g;
    const QList<QStringView> kopf = QStringView(stand.award.first()).split(u' ');
    g.dient.stayhome = kopf.contains(kStandHome);
    g.dient.staysafe = kopf.contains(kStandSafe);
    for (const QStringView teil : kopf) {
        if (teil.startsWith(kStandEigen)) {
            g.dient.eigene.append(teil.toString());
        }
    }
    qint64 vorige = -1;
    for (qsizetype i = 1; i < stand.award.size(); ++i) {
        const QString& eintrag = stand.award.at(i);
        const qsizetype trenner = eintrag.indexOf(u';');
        bool ok = false;
        const qint64 nummer = trenner > 0 ? QStringView(eintrag).first(trenner).toLongLong(&ok) : -1;
        if (!ok || nummer <= vorige || nummer >= stand.anzahlZeilen) {
            return std::nullopt;
        }
        vorige = nummer;
        g.zeilen.emplace_hint(g.zeilen.end(), nummer, eintrag.mid(trenner + 1));
    }
    return g;
}

// Feeds every line of the logbook at `pfad` to `proZeile`, and sets `stand`
// to the logbook as read when it did not change meanwhile. Returns a read
// error, or nothing when every line came.
template <typename ProZeile>
std::optional<QString> leseLogbuch(const QString& pfad, const ProZeile& proZeile,
                                   std::optional<LogbuchStand>& stand) {
    const std::optional<FileStamp> stempel = fileStamp(pfad);
    TextLineReader reader;
    if (!reader.open(pfad)) {
        return reader.errorString();
    }
    QStringView line;
    qsizetype anzahl = 0;
    while (reader.readLine(line)) {
        proZeile(line, -1);
        ++anzahl;
    }
    if (reader.hasError()) {
        return reader.errorString();
    }
    if (stempel && fileStamp(pfad) == stempel) {
        stand = LogbuchStand{*stempel, anzahl, {}};
    }
    return std::nullopt;
}

// The evaluation of the lines `jedeZeile` hands to the function it is given
// (with the line's number in the logbook, or -1 for the one after the last);
// it returns a read error, or nothing when every line came. When it also sets
// the state of the logbook it read, that state is kept for the next save, and
// it tells whether it went on from a kept state with one appended line.
template <typename JedeZeile>
AwardErgebnis werteZeilenAus(const AwardEingabe& eingabe, const ToBaender& baender, const ToModi& modi,
                             JedeZeile jedeZeile) {
    AwardErgebnis ergebnis;
    const Laeufe laeufe(eingabe);
    const bool stayhome = laeufe.stayhome;
    const bool staysafe = laeufe.staysafe;
    const bool eigen = eingabe.eigenerAward.has_value();

    // The result files must stem from the logbook as it is when they are
    // written: no other program may change it between the reading and the
    // writing. When another holds the lock, the evaluation still shows its
    // counts, but writes no file.
    std::optional<DataDirectoryLock> sperre;
    if (eingabe.dateienSchreiben) {
        sperre.emplace(eingabe.datenverzeichnis);
    }
    StayhomeAuswertung home;
    StaysafeAuswertung safe(baender, modi);
    if (eingabe.mitGruenden) {
        home.sammleGruende();
        safe.sammleGruende();
    }
    // Only the columns every line needs; a special station's line is read
    // further when it comes.
    std::optional<AllgemeineAuswertung> allgemein;
    if (eigen) {
        allgemein.emplace(*eingabe.eigenerAward, baender, modi);
        if (eingabe.mitGruenden) {
            allgemein->sammleGruende();
        }
    }
    const int spalten = stayhome || (eigen && eingabe.eigenerAward->dxcc) ? SpalteDXCC : SpalteCall;
    std::optional<LogbuchStand> stand;
    bool nurAnhang = false;
    // Reasons of the lines before, when only some lines are fed: those the
    // fed lines do not decide stay as they were.
    const std::vector<QsoGruende>* gruendeVorher = nullptr;
    std::vector<qint64> nummern;
    const std::optional<QString> lesefehler = jedeZeile(
        [&](QStringView line, qint64 nummer, bool neu = false) {
            if (nummer >= 0) {
                home.setzeNummer(nummer);
                safe.setzeNummer(nummer);
                if (allgemein) {
                    allgemein->setzeNummer(nummer);
                }
                if (eingabe.mitGruenden) {
                    nummern.push_back(nummer);
                }
            }
            const QsoZeilenFelder felder(line, spalten);
            if (stayhome) {
                home.zeile(line, felder, neu);
            }
            if (staysafe) {
                safe.zeile(line, felder, neu);
            }
            if (allgemein) {
                allgemein->zeile(line, felder);
            }
        },
        stand, nurAnhang, gruendeVorher);
    if (lesefehler) {
        // Half a logbook would give wrong counts and overwrite good result files.
        ergebnis.status = AwardErgebnis::Status::LesenFehlgeschlagen;
        ergebnis.fehler = *lesefehler;
        return ergebnis;
    }

    ergebnis.status = AwardErgebnis::Status::Ausgewertet;
    if (stayhome) {
        ergebnis.stayhome = home.zahlen();
        ergebnis.stayhomeVorher = home.zahlenVorher();
        if (eingabe.mitFortschritt) {
            ergebnis.stayhomeFortschritt = home.fortschritt(baender);
        }
    }
    if (staysafe) {
        ergebnis.staysafeErgebnis = safe.ergebnis();
        ergebnis.staysafeVorher = safe.anzahlVorher();
        if (eingabe.mitFortschritt) {
            ergebnis.staysafeFortschritt = safe.fortschritt();
        }
    }
    if (eingabe.mitGruenden) {
        const std::vector<QsoGrund> gruendeHome = home.gruende();
        const std::vector<QsoGrund> gruendeSafe = safe.gruende();
        const std::vector<QsoGrund> gruendeEigen = allgemein ? allgemein->gruende() : std::vector<QsoGrund>();
        const auto gruendeDerZeile = [&](std::size_t i) {
            QsoGruende g(gruendeHome[i], gruendeSafe[i]);
            if (allgemein) {
                g.eigen = gruendeEigen[i];
            }
            return g;
        };
        if (gruendeVorher) {
            // A line that decides nothing keeps its reason: only the first
            // line of a group can lose its place to the new one.
            ergebnis.gruende.reserve(gruendeVorher->size() + 1);
            ergebnis.gruende = *gruendeVorher;
            ergebnis.gruende.resize(static_cast<std::size_t>(nummern.back()) + 1);
            for (std::size_t i = 0; i < nummern.size(); ++i) {
                ergebnis.gruende[static_cast<std::size_t>(nummern[i])] = gruendeDerZeile(i);
            }
        } else {
            ergebnis.gruende.reserve(gruendeHome.size());
            for (std::size_t i = 0; i < gruendeHome.size(); ++i) {
                ergebnis.gruende.push_back(gruendeDerZeile(i));
            }
        }
        ergebnis.gruendeEigen = eigen ? eingabe.eigenerAward->kurzname : QString();
    }
    AwardZusammenfassung z;
    if (allgemein) {
        const AwardDefinition& d = *eingabe.eigenerAward;
        ergebnis.eigeneZahlen = allgemein->zahlen();
        if (eingabe.mitFortschritt) {
            ergebnis.eigenerFortschritt = allgemein->fortschritt();
        }
        z.lTextdateiExport = d.adifDatei.isEmpty() ? QStringLiteral("Text-Datei versenden")
                                                   : QStringLiteral("ADI-Datei versenden");
        z.lZFStayhome = allgemein->zusammenfassungsLabel();
        z.memostayhome = allgemein->zusammenfassung(eingabe.meinCall);
        if (sperre && !d.textDatei.isEmpty()) {
            ergebnis.dateien.append(
                schreibeDatei(*sperre, eingabe.datenverzeichnis, d.textDatei, z.memostayhome));
        }
        if (sperre && !d.adifDatei.isEmpty()) {
            ergebnis.dateien.append(
                schreibeDatei(*sperre, eingabe.datenverzeichnis, d.adifDatei, allgemein->adif()));
        }
    } else if (eingabe.gewaehlt == AwardWahl::Stayhome) {
        z.lTextdateiExport = QStringLiteral("Text-Datei versenden");
        z.lZFStayhome = home.zusammenfassungsLabel();
        z.memostayhome = home.zusammenfassung(eingabe.meinCall, eingabe.einstellungen);
        if (sperre) {
            ergebnis.dateien.append(
                schreibeDatei(*sperre, eingabe.datenverzeichnis, kStayhomeDatei, z.memostayhome));
        }
    } else {
        z.lTextdateiExport = QStringLiteral("ADI-Datei versenden");
        z.lZFStayhome = safe.zusammenfassungsLabel();
        z.memostayhome = safe.zusammenfassung(eingabe.meinCall, eingabe.einstellungen);
        if (sperre) {
            ergebnis.dateien.append(
                schreibeDatei(*sperre, eingabe.datenverzeichnis, kStaysafeDatei, z.memostayhome));
            ergebnis.dateien.append(
                schreibeDatei(*sperre, eingabe.datenverzeichnis, kStaysafeAdifDatei, safe.adif()));
        }
    }
    ergebnis.zusammenfassung = std::move(z);
    ergebnis.nurAnhang = nurAnhang;
    if (stand) {
        ergebnis.logbuch = stand->logbuch;
        ergebnis.anzahlZeilen = stand->anzahlZeilen;
    }
    if (stand && sperre && sperre->isLocked()) {
        Gehalten neu;
        neu.dient = laeufe;
        if (stayhome) {
            home.tragendeZeilen(neu.zeilen);
        }
        if (staysafe) {
            safe.tragendeZeilen(neu.zeilen);
        }
        if (allgemein) {
            allgemein->tragendeZeilen(neu.zeilen);
        }
        const std::optional<LogbuchStand> alt = LogbuchStand::lese(eingabe.datenverzeichnis);
        if (alt && alt->logbuch == stand->logbuch && alt->anzahlZeilen == stand->anzahlZeilen) {
            // The other award's lines of the same logbook stay: a save then
            // serves either award.
            if (const std::optional<Gehalten> altGehalten = gehalten(*alt)) {
                neu.dient.vereinige(altGehalten->dient);
                neu.zeilen.insert(altGehalten->zeilen.begin(), altGehalten->zeilen.end());
            }
        }
        stand->award.append(standKopf(neu.dient));
        for (const auto& [nummer, line] : neu.zeilen) {
            stand->award.append(QString::number(nummer) + u';' + line);
        }
        if (!alt || alt->logbuch != stand->logbuch || alt->anzahlZeilen != stand->anzahlZeilen ||
            alt->award != stand->award) {
            // Only a help for the next save: when it cannot be written, that
            // save reads the whole logbook.
            stand->schreibe(eingabe.datenverzeichnis);
        }
    }
    return ergebnis;
}

} // namespace

AwardErgebnis AktualisiereStayhome(const AwardEingabe& eingabe, const ToBaender& baender,
                                   const ToModi& modi) {
    const QString pfad = Logbuch(eingabe.datenverzeichnis).pfad();
    if (!TFileBaseSS::fileexists(pfad)) {
        return {};
    }
    return werteZeilenAus(
        eingabe, baender, modi,
        [&](const auto& proZeile, std::optional<LogbuchStand>& stand, bool&,
            const std::vector<QsoGruende>*&) { return leseLogbuch(pfad, proZeile, stand); });
}

AwardErgebnis ErgaenzeStayhome(const AwardEingabe& eingabe, const LogbuchAnhang& anhang,
                               const ToBaender& baender, const ToModi& modi, const AwardStand* vorher) {
    // Reasons go on only from those of the logbook just before the append,
    // and for the same user-defined award.
    const QString eigen = eingabe.eigenerAward ? eingabe.eigenerAward->kurzname : QString();
    const std::vector<QsoGruende>* gruendeVorher =
        vorher && vorher->logbuch() == anhang.vorher && vorher->gruendeEigen() == eigen ? &vorher->gruende()
                                                                                        : nullptr;
    if (!eingabe.dateienSchreiben || (eingabe.mitGruenden && !gruendeVorher)) {
        return AktualisiereStayhome(eingabe, baender, modi);
    }
    const QString pfad = Logbuch(eingabe.datenverzeichnis).pfad();
    if (!TFileBaseSS::fileexists(pfad)) {
        return {};
    }
    // When the kept state serves both awards, both go on, so that it keeps
    // serving both; for a few hundred lines that costs nothing worth saving.
    AwardEingabe wirklich = eingabe;
    if (const std::optional<LogbuchStand> vorab = LogbuchStand::lese(eingabe.datenverzeichnis)) {
        const std::optional<Gehalten> g = gehalten(*vorab);
        wirklich.alle = eingabe.alle || (g && g->dient.stayhome && g->dient.staysafe);
    }
    const Laeufe laeufe(wirklich);
    const auto ausStand = [&](const auto& proZeile, std::optional<LogbuchStand>& stand, bool& nurAnhang,
                              const std::vector<QsoGruende>*& gruendeBasis) {
        // Read under the lock: the kept state and the logbook belong together now.
        const std::optional<LogbuchStand> alt = LogbuchStand::lese(eingabe.datenverzeichnis);
        const std::optional<Gehalten> g = alt ? gehalten(*alt) : std::nullopt;
        const bool gruendePassen =
            !eingabe.mitGruenden ||
            (alt && static_cast<qsizetype>(gruendeVorher->size()) == alt->anzahlZeilen);
        if (g && g->dient.umfasst(laeufe) && gruendePassen && alt->logbuch == anhang.vorher &&
            fileStamp(pfad) == anhang.nachher) {
            gruendeBasis = eingabe.mitGruenden ? gruendeVorher : nullptr;
            for (const auto& [nummer, line] : g->zeilen) {
                proZeile(line, nummer);
            }
            proZeile(anhang.zeile, alt->anzahlZeilen);
            stand = LogbuchStand{anhang.nachher, alt->anzahlZeilen + 1, {}};
            nurAnhang = true;
            return std::optional<QString>();
        }
        return leseLogbuch(pfad, proZeile, stand);
    };
    return werteZeilenAus(wirklich, baender, modi, ausStand);
}

std::optional<AwardErgebnis> AktualisiereStayhomeAusStand(const AwardEingabe& eingabe,
                                                          const ToBaender& baender, const ToModi& modi,
                                                          std::map<qint64, QString>* tragend) {
    if (eingabe.mitGruenden) {
        return std::nullopt;
    }
    const QString pfad = Logbuch(eingabe.datenverzeichnis).pfad();
    const Laeufe laeufe(eingabe);
    bool passt = false;
    AwardErgebnis ergebnis =
        werteZeilenAus(eingabe, baender, modi,
                       [&](const auto& proZeile, std::optional<LogbuchStand>& stand, bool&,
                           const std::vector<QsoGruende>*&) -> std::optional<QString> {
                           // Read under the lock: the kept state and the logbook belong together now.
                           const std::optional<LogbuchStand> alt =
                               LogbuchStand::lese(eingabe.datenverzeichnis);
                           const std::optional<Gehalten> g = alt ? gehalten(*alt) : std::nullopt;
                           if (!g || !g->dient.umfasst(laeufe) || fileStamp(pfad) != alt->logbuch) {
                               // Not this logbook's: no result, and no file written from it.
                               return QString();
                           }
                           passt = true;
                           for (const auto& [nummer, line] : g->zeilen) {
                               proZeile(line, nummer);
                           }
                           if (tragend) {
                               *tragend = g->zeilen;
                           }
                           stand = LogbuchStand{alt->logbuch, alt->anzahlZeilen, {}};
                           return std::nullopt;
                       });
    return passt ? std::optional<AwardErgebnis>(std::move(ergebnis)) : std::nullopt;
}

AwardErgebnis AktualisiereStayhome(const AwardEingabe& eingabe, const QStringList& lines,
                                   const ToBaender& baender, const ToModi& modi) {
    return werteZeilenAus(eingabe, baender, modi,
                          [&](const auto& proZeile, std::optional<LogbuchStand>&, bool&,
                              const std::vector<QsoGruende>*&) -> std::optional<QString> {
                              for (const QString& line : lines) {
                                  proZeile(line, -1);
                              }
                              return std::nullopt;
                          });
}

AwardErgebnis AktualisiereStayhome(const AwardEingabe& eingabe, const LogbuchNeuschrift& neu,
                                   const ToBaender& baender, const ToModi& modi) {
    const QString pfad = Logbuch(eingabe.datenverzeichnis).pfad();
    return werteZeilenAus(eingabe, baender, modi,
                          [&](const auto& proZeile, std::optional<LogbuchStand>& stand, bool&,
                              const std::vector<QsoGruende>*&) -> std::optional<QString> {
                              // Checked under the lock: lines of a logbook that another
                              // program changed since would give wrong result files.
                              if (fileStamp(pfad) != neu.nachher) {
                                  return leseLogbuch(pfad, proZeile, stand);
                              }
                              for (const QString& line : neu.lines) {
                                  proZeile(line, -1);
                              }
                              stand = LogbuchStand{neu.nachher, neu.lines.size(), {}};
                              return std::nullopt;
                          });
}

AwardErgebnis AktualisiereStayhome(const AwardEingabe& eingabe, const LogbuchAuszug& auszug,
                                   const ToBaender& baender, const ToModi& modi) {
    return werteZeilenAus(eingabe, baender, modi,
                          [&](const auto& proZeile, std::optional<LogbuchStand>& stand, bool&,
                              const std::vector<QsoGruende>*&) -> std::optional<QString> {
                              qsizetype anzahl = 0;
                              std::optional<FileStamp> stempel;
                              std::optional<QString> fehler = auszug(proZeile, stempel, anzahl);
                              if (!fehler && stempel) {
                                  stand = LogbuchStand{*stempel, anzahl, {}};
                              }
                              return fehler;
                          });
}

AwardErgebnis AktualisiereStayhome(const AwardEingabe& eingabe, const LogbuchQuelle& quelle,
                                   const ToBaender& baender, const ToModi& modi) {
    // Every line, numbered as it comes.
    return AktualisiereStayhome(
        eingabe,
        LogbuchAuszug([&](const std::function<void(QStringView, qint64, bool)>& proZeile,
                          std::optional<FileStamp>& stempel, qsizetype& anzahl) {
            return quelle(
                [&](const QString& line) {
                    proZeile(line, -1, false);
                    ++anzahl;
                },
                stempel);
        }),
        baender, modi);
}

QStringList BaueStaysafeErgebnis(const QString& datenverzeichnis, const ToBaender& baender,
                                 const ToModi& modi) {
    const LogbuchZeilen gelesen = Logbuch(datenverzeichnis).leseZeilen();
    StaysafeAuswertung safe(baender, modi);
    for (const QString& line : gelesen.lines) {
        safe.zeile(line);
    }
    return safe.ergebnis();
}

void AwardStand::uebernimm(const AwardErgebnis& ergebnis) {
    uebernimm(AwardErgebnis(ergebnis));
}

void AwardStand::uebernimm(AwardErgebnis&& ergebnis) {
    if (ergebnis.stayhome) {
        zahlen_ = *ergebnis.stayhome;
    }
    if (ergebnis.staysafeErgebnis) {
        staysafe_ = std::move(ergebnis.staysafeErgebnis);
    }
    if (ergebnis.stayhomeFortschritt) {
        stayhomeFortschritt_ = std::move(ergebnis.stayhomeFortschritt);
    }
    if (ergebnis.staysafeFortschritt) {
        staysafeFortschritt_ = std::move(ergebnis.staysafeFortschritt);
    }
    if (ergebnis.eigenerFortschritt) {
        eigenerFortschritt_ = std::move(ergebnis.eigenerFortschritt);
    }
    // Reasons of an older logbook would name the wrong lines.
    if (ergebnis.status == AwardErgebnis::Status::Ausgewertet) {
        gruende_ = std::make_shared<const std::vector<QsoGruende>>(std::move(ergebnis.gruende));
        gruendeEigen_ = ergebnis.gruendeEigen;
        logbuch_ = ergebnis.logbuch;
    }
}

} // namespace corvina
