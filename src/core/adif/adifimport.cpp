// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifimport.h"

#include "adifimport_p.h"
#include "adifmodi.h"
#include "awardallgemein.h"
#include "awardintern_p.h"
#include "awardregeln.h"
#include "dxcclabels.h"
#include "dxccprefixtabelle.h"
#include "importlogbuch.h"
#include "logbuch.h"
#include "qsorecord.h"
#include "qsozeilenfelder.h"
#include "regularfile.h"
#include "textfile.h"
#include "todates.h"
#include "tostrings.h"
#include "utf8bytes.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvina {
namespace {

constexpr QStringView kCrLf = u"\r\n";

// How many dates the import remembers: a log holds a few thousand days for
// a million QSOs; a file of nothing but different dates only costs the
// readings again.
constexpr int kTagBits = 13;
constexpr std::size_t kGemerkteTage = std::size_t{1} << kTagBits;

// How many starts of calls the import keeps the prefix of.
constexpr int kPrefixBits = 12;
constexpr std::size_t kGemerktePrefixe = std::size_t{1} << kPrefixBits;

// The number the first `Anzahl` of the `N` characters at `p` spell, when
// every one of the N is a digit. Dates and times of a log have one of three
// lengths: a loop of known length runs without a branch per character.
template <int N, int Anzahl> std::optional<quint32> ziffernWert(const char16_t* p) {
    static_assert(Anzahl <= N);
    quint32 wert = 0;
    quint32 fremd = 0;
    // Spelt out at compile time: a loop of six or eight steps is not unrolled.
    const auto jedeZiffer = [&]<std::size_t... K>(std::index_sequence<K...>) {
        ((fremd |= quint32(quint32(p[K]) - u'0' > 9U),
          wert = K < std::size_t{Anzahl} ? wert * 10 + (quint32(p[K]) - u'0') : wert),
         ...);
    };
    jedeZiffer(std::make_index_sequence<N>{});
    return fremd == 0 ? std::optional<quint32>(wert) : std::nullopt;
}

#if defined(__SSE2__)
// The number the eight characters at `p` spell when all are digits; the
// digits are checked and turned into bytes at once, and the bytes into the
// number in three steps of pairs (first digits in the low bytes).
template <> std::optional<quint32> ziffernWert<8, 8>(const char16_t* p) {
    const __m128i ziffern =
        _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi16('0'));
    // Beyond 9, also below "0" (wrapped): a lane left above zero.
    const __m128i ueber = _mm_subs_epu16(ziffern, _mm_set1_epi16(9));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(ueber, _mm_setzero_si128())) != 0xFFFF) {
        return std::nullopt;
    }
    quint64 v = 0;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&v), _mm_packus_epi16(ziffern, ziffern));
    v = (v * 10 + (v >> 8)) & 0x00FF'00FF'00FF'00FFULL;
    v = (v * 100 + (v >> 16)) & 0x0000'FFFF'0000'FFFFULL;
    v = (v * 10000 + (v >> 32)) & 0xFFFF'FFFFULL;
    return static_cast<quint32>(v);
}

// The same for four characters.
template <> std::optional<quint32> ziffernWert<4, 4>(const char16_t* p) {
    const __m128i ziffern =
        _mm_sub_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi16('0'));
    const __m128i ueber = _mm_subs_epu16(ziffern, _mm_set1_epi16(9));
    if ((_mm_movemask_epi8(_mm_cmpeq_epi16(ueber, _mm_setzero_si128())) & 0xFF) != 0xFF) {
        return std::nullopt;
    }
    auto v = static_cast<quint32>(_mm_cvtsi128_si32(_mm_packus_epi16(ziffern, ziffern)));
    v = (v * 10 + (v >> 8)) & 0x00FF'00FFU;
    return (v * 100 + (v >> 16)) & 0xFFFFU;
}

// The first four of six characters, when all six are digits.
template <> std::optional<quint32> ziffernWert<6, 4>(const char16_t* p) {
    if (quint32(p[4]) - u'0' > 9U || quint32(p[5]) - u'0' > 9U) {
        return std::nullopt;
    }
    return ziffernWert<4, 4>(p);
}
#endif

bool nurZiffern(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Logging programs that take the time from the clock write TIME_ON with
// seconds; the minute is what the logbook keeps.
QStringView zeitOhneSekunden(QStringView timeOn) {
    return timeOn.size() == 6 && nurZiffern(timeOn) ? timeOn.first(4) : timeOn;
}

// Text outside ASCII comes in the _INTL twin of a field; the plain field then
// holds only a transliteration.
QStringView intlOderPlain(const QString& intl, const QString& plain) {
    return intl.isEmpty() ? QStringView(plain) : QStringView(intl);
}

// The fields of the entry screen's other pages and the own call, columns 7 to 13.
WeitereImportFelder weitereFelder(const AdifRecord& satz) {
    return {satz.rstRcvd,
            intlOderPlain(satz.nameIntl, satz.name),
            intlOderPlain(satz.qthIntl, satz.qth),
            satz.gridsquare,
            satz.darcDok,
            intlOderPlain(satz.commentIntl, satz.comment),
            satz.stationCallsign};
}

QString zahl(qint64 n) {
    return ToStrings::Str(n, 0);
}

QString nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

// "A", "A und B", "A, B und C".
QString aufzaehlung(const QStringList& namen) {
    if (namen.size() < 2) {
        return namen.join(QString());
    }
    return namen.first(namen.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + namen.last();
}

// "  1 neues DXCC, 2 neue Calls": what the import brought a user-defined award.
QString neuFuerEigenes(const EigenerImportStand& e) {
    const AwardDefinition& d = e.definition;
    QStringList teile;
    if (d.dxcc) {
        const qint64 n = e.nachher.dxcc - e.vorher.dxcc;
        teile.append(zahl(n) + (n == 1 ? QStringLiteral(" neues DXCC") : QStringLiteral(" neue DXCC")));
    }
    if (d.zaehltStationen() && d.jeBandUndMode) {
        const qint64 n = e.nachher.zeilen - e.vorher.zeilen;
        teile.append(zahl(n) + (n == 1 ? QStringLiteral(" neues QSO") : QStringLiteral(" neue QSOs")));
    } else if (d.zaehltStationen()) {
        const qint64 n = e.nachher.stationen - e.vorher.stationen;
        teile.append(zahl(n) + (n == 1 ? QStringLiteral(" neues Call") : QStringLiteral(" neue Calls")));
    }
    return QStringLiteral("  ") + teile.join(QStringLiteral(", "));
}

AdifHinweis fehlerHinweis(const QString& text) {
    return {QStringLiteral("Import"), QStringLiteral("Import fehlgeschlagen"), text};
}

QString nichtVeraendert() {
    return kCrLf + QStringLiteral("Das Logbuch wurde nicht verändert.");
}

} // namespace

int zeitAusZiffern(quint32 hhmm) {
    const auto stunden = static_cast<int>(hhmm / 100);
    const auto minuten = static_cast<int>(hhmm % 100);
    if (stunden > 23 || minuten > 60) {
        return ToDates::BadTime;
    }
    // 23:60 is the next midnight.
    return (stunden * 3600 + minuten * 60) % ToDates::SecondsPerDay;
}

// The note of a failed run.
AdifHinweis hinweisFuer(const AdifImportErgebnis& e, const QString& logbuchPfad) {
    const QString datei = nativ(e.datei);
    switch (e.status) {
    case AdifImportErgebnis::Status::DateiFehlt:
        return fehlerHinweis(QStringLiteral("Die Datei ") + datei + QStringLiteral(" wurde nicht gefunden.") +
                             nichtVeraendert());
    case AdifImportErgebnis::Status::DateiUnlesbar:
        return fehlerHinweis(QStringLiteral("Die Datei ") + datei +
                             QStringLiteral(" konnte nicht gelesen werden: ") + e.fehler + nichtVeraendert());
    case AdifImportErgebnis::Status::KeineAdifDatei:
        return fehlerHinweis(
            QStringLiteral("Die Datei ") + datei +
            QStringLiteral(" ist keine ADIF-Datei: sie enthält keinen QSO-Datensatz (<EOR>).") +
            nichtVeraendert());
    case AdifImportErgebnis::Status::Binaerdaten:
        return fehlerHinweis(QStringLiteral("Die Datei ") + datei +
                             QStringLiteral(" ist keine ADIF-Datei: sie enthält Binärdaten (Nullbytes).") +
                             nichtVeraendert());
    case AdifImportErgebnis::Status::SatzZuLang:
        return fehlerHinweis(QStringLiteral("Die Datei ") + datei +
                             QStringLiteral(" ist keine ADIF-Datei: sie enthält mehr als eine Million "
                                            "Zeichen ohne Zeilenende und ohne <EOR>.") +
                             nichtVeraendert());
    case AdifImportErgebnis::Status::LogbuchUnlesbar:
        return fehlerHinweis(QStringLiteral("Das Logbuch ") + nativ(logbuchPfad) +
                             QStringLiteral(" konnte nicht gelesen werden: ") + e.fehler + kCrLf +
                             QStringLiteral("Es wurde nichts importiert."));
    case AdifImportErgebnis::Status::SicherungFehlgeschlagen:
        return fehlerHinweis(QStringLiteral("Die Sicherungskopie ") + nativ(logbuchPfad) +
                             QStringLiteral(".bak konnte nicht geschrieben werden: ") + e.fehler +
                             nichtVeraendert());
    case AdifImportErgebnis::Status::SchreibenFehlgeschlagen:
        return fehlerHinweis(QStringLiteral("Das Logbuch ") + nativ(logbuchPfad) +
                             QStringLiteral(" konnte nicht geschrieben werden: ") + e.fehler + kCrLf +
                             QStringLiteral("Die bisherige Datei ist unverändert."));
    case AdifImportErgebnis::Status::LesenAbgebrochen:
        return {QStringLiteral("Import"), QStringLiteral("Import abgebrochen"),
                QStringLiteral("Der Import wurde abgebrochen.") + nichtVeraendert()};
    case AdifImportErgebnis::Status::Gesperrt:
        return fehlerHinweis(e.fehler);
    case AdifImportErgebnis::Status::Abgebrochen:
        return ImportAbgebrochenHinweis();
    case AdifImportErgebnis::Status::Importiert:
        break;
    }
    return {};
}

// ---- Selection ------------------------------------------------------------------------------

struct AdifImportAuswahl::Daten {
    const DxccPrefixTabelle& prefixe;
    const ToModi& modi;
    ImportLogbuch logbuch;
    NichtGenommen nichtGenommen;
    ImportGruendeZahlen zahlen{};
    qint64 satzNummer = 0;
    // The day numbers of the dates met, by the number their eight digits
    // spell: reading a date by its picture costs more than looking it up.
    // Each number has one place; a later date that falls on it replaces it.
    // Whether the day lies in either period is kept with it.
    struct GemerkterTag {
        quint32 zahl = ~quint32{0};
        int tag = 0;
        bool stayhome = false;
        bool staysafe = false;
    };
    std::array<GemerkterTag, kGemerkteTage> tage;
    // The user-defined awards, each with the entities and stations it has.
    struct EigenerAward {
        std::unique_ptr<AwardPruefung> pruefung;
        QSet<QString> bekannt;
    };
    std::vector<EigenerAward> eigene;
    // The DXCC texts met so far, as written. A text met before is new neither
    // to the logbook nor to the lines added: the test that ignores case runs
    // once for every text, not for every record.
    award_detail::KurzTextIndex dxccGesehen;

    bool imEigenenZeitraum(int tag) const {
        return std::any_of(eigene.cbegin(), eigene.cend(),
                           [&](const EigenerAward& a) { return a.pruefung->definition().imZeitraum(tag); });
    }

    // Notes what the QSO counts for in every user-defined award; true when
    // that is new to one of them.
    bool neuFuerEigene(QStringView call, int tag, QStringView qsl, QStringView mode, QStringView freq,
                       QStringView dxcc) {
        bool etwasNeues = false;
        for (EigenerAward& a : eigene) {
            const std::optional<AwardTreffer> t = a.pruefung->pruefe(call, tag, qsl, mode, freq, dxcc);
            if (!t) {
                continue;
            }
            for (const QString& schluessel : {t->dxcc.isEmpty() ? QString() : u"D "_qs + t->dxcc.toUpper(),
                                              t->station.isEmpty() ? QString() : u"S "_qs + t->station}) {
                if (!schluessel.isEmpty() && !a.bekannt.contains(schluessel)) {
                    a.bekannt.insert(schluessel);
                    etwasNeues = true;
                }
            }
        }
        return etwasNeues;
    }

    // Notes what a line of the logbook counts for in the user-defined awards.
    void eigeneKennen(const QString& line) {
        const QsoZeilenFelder f(line);
        neuFuerEigene(f[SpalteCall], ToDates::DateStringToDate(f[SpalteDatum], u"dd.mm.yyyy"), f[SpalteQSL],
                      f[SpalteMode], f[SpalteFreq], f[SpalteDXCC]);
    }

    // The times met, by their four digits, as the date: -2 for one not met yet.
    std::array<int, 10000> zeiten = [] {
        std::array<int, 10000> leer{};
        leer.fill(-2);
        return leer;
    }();

    int zeit(QStringView timeOn) {
        // HHMM, or HHMMSS whose minute is what counts: known by its four digits.
        if (timeOn.size() == 4 || timeOn.size() == 6) {
            if (const std::optional<quint32> schluessel = timeOn.size() == 4
                                                              ? ziffernWert<4, 4>(timeOn.utf16())
                                                              : ziffernWert<6, 4>(timeOn.utf16())) {
                int& gemerkt = zeiten[*schluessel];
                if (gemerkt == -2) {
                    gemerkt = zeitAusZiffern(*schluessel);
                }
                return gemerkt;
            }
        }
        return ToDates::TimeStringToTime(zeitOhneSekunden(timeOn), u"hhmm");
    }

    static GemerkterTag tagAus(quint32 zahl, QStringView qsoDate) {
        const int tag = ToDates::DateStringToDate(qsoDate, u"yyyymmdd");
        return {zahl, tag, AwardRegeln::ImStayhomeZeitraum(tag), AwardRegeln::ImStaysafeZeitraum(tag)};
    }

    GemerkterTag tag(QStringView qsoDate) {
        const std::optional<quint32> schluessel =
            qsoDate.size() == 8 ? ziffernWert<8, 8>(qsoDate.utf16()) : std::nullopt;
        if (!schluessel) {
            return tagAus(~quint32{0}, qsoDate);
        }
        GemerkterTag& gemerkt = tage[(*schluessel * 0x9E3779B1U) >> (32 - kTagBits)];
        if (gemerkt.zahl != *schluessel) {
            gemerkt = tagAus(*schluessel, qsoDate);
        }
        return gemerkt;
    }

    // The prefixes of the calls met, by their first three characters where
    // the table's answer depends on those alone: the calls of a log mostly
    // begin in a few hundred ways. Each start has one place; a later start
    // that falls on it replaces it.
    struct GemerkterPrefix {
        quint32 anfang = 0; // the three characters, 0 for none
        bool gefunden = false;
        // neuesDxcc() has been asked about the prefix: it is new no more.
        bool gefragt = false;
        QStringView prefix;
    };
    std::array<GemerkterPrefix, kGemerktePrefixe> prefixeGemerkt{};

    // Sets `dxcc` to the prefix of `call`, when the table has one (else
    // leaves it); the place that keeps it, or null.
    GemerkterPrefix* prefixZu(QStringView call, QStringView& dxcc) {
        const char16_t* p = call.utf16();
        if (call.size() < 3 || (p[0] | p[1] | p[2]) >= 0x80) {
            prefixe.PrefixZuCall(call, dxcc);
            return nullptr;
        }
        const quint32 anfang = 1U << 21 | quint32(p[0]) << 14 | quint32(p[1]) << 7 | quint32(p[2]);
        GemerkterPrefix& g = prefixeGemerkt[(anfang * 0x9E3779B1U) >> (32 - kPrefixBits)];
        if (g.anfang != anfang) {
            QStringView prefix;
            bool nurSchluessel = false;
            const bool gefunden = prefixe.PrefixZuCall(call, prefix, nurSchluessel);
            if (!nurSchluessel) {
                if (gefunden) {
                    dxcc = prefix;
                }
                return nullptr;
            }
            g = {anfang, gefunden, false, prefix};
        }
        if (g.gefunden) {
            dxcc = g.prefix;
        }
        return &g;
    }

    // `gemerkt` is the place of the call's prefix when `dxcc` is that prefix.
    bool neuesDxcc(QStringView dxcc, GemerkterPrefix* gemerkt) {
        if (gemerkt != nullptr) {
            if (gemerkt->gefragt) {
                return false;
            }
            gemerkt->gefragt = true;
        }
        if (dxccGesehen.finde(dxcc) >= 0) {
            return false;
        }
        dxccGesehen.fuegeEin(dxcc, 0);
        // A text that names no entity counts for nothing, so it brings nothing new.
        return DxccLabels::istEntity(dxcc) && logbuch.neuesDxcc(dxcc.toString());
    }

    void nichtGenommenWeil(ImportGrund grund, const AdifRecord& satz, int tag) {
        ++zahlen[static_cast<std::size_t>(grund)];
        if (nichtGenommen) {
            nichtGenommen({satzNummer, satz.call, satz.qsoDate, tag, grund});
        }
    }
};

AdifImportAuswahl::AdifImportAuswahl(QStringList logbuch, const DxccPrefixTabelle& prefixe,
                                     const ToModi& modi, NichtGenommen nichtGenommen)
    : d_(std::make_unique<Daten>(Daten{
          prefixe, modi, ImportLogbuch(std::move(logbuch)), std::move(nichtGenommen), {}, 0, {}, {}, {}})) {}

AdifImportAuswahl::~AdifImportAuswahl() = default;

void AdifImportAuswahl::eigeneAwards(const QList<AwardDefinition>& awards, const ToBaender& baender) {
    for (const AwardDefinition& definition : awards) {
        if (!definition.istEingebaut()) {
            d_->eigene.emplace_back().pruefung =
                std::make_unique<AwardPruefung>(definition, baender, d_->modi);
        }
    }
    if (d_->eigene.empty()) {
        return;
    }
    for (const QString& line : d_->logbuch.zeilen()) {
        d_->eigeneKennen(line);
    }
}

void AdifImportAuswahl::logbuchZeile(const QString& line) {
    d_->logbuch.zeile(line);
    if (!d_->eigene.empty()) {
        d_->eigeneKennen(line);
    }
}

void AdifImportAuswahl::logbuchZeileWindows1252(QByteArrayView bytes) {
    d_->logbuch.zeileWindows1252(bytes);
    if (!d_->eigene.empty()) {
        d_->eigeneKennen(Windows1252::decode(bytes));
    }
}

bool AdifImportAuswahl::logbuchGruppen(const std::map<qint64, QString>& zeilen, qsizetype anzahl) {
    if (!d_->eigene.empty()) {
        return false;
    }
    d_->logbuch.gruppenAus(zeilen);
    d_->logbuch.erwarteZeilen(anzahl);
    return true;
}

void AdifImportAuswahl::satz(const AdifRecord& satz) {
    ++d_->satzNummer;
    // Most records of a foreign log lie outside both periods: decide that first.
    const Daten::GemerkterTag datum = d_->tag(satz.qsoDate);
    const int tag = datum.tag;
    const bool stayhome = datum.stayhome;
    const bool staysafe = datum.staysafe;
    if (satz.call.isEmpty()) {
        // A logbook line without a call cannot be told from any other.
        d_->nichtGenommenWeil(ImportGrund::KeinCall, satz, tag);
        return;
    }
    if (!stayhome && !staysafe && !d_->imEigenenZeitraum(tag)) {
        d_->nichtGenommenWeil(tag == ToDates::BadDate ? ImportGrund::UngueltigesDatum
                                                      : ImportGrund::AusserhalbZeitraum,
                              satz, tag);
        return;
    }
    const int zeit = d_->zeit(satz.timeOn);
    if (zeit == ToDates::BadTime) {
        // The line would carry a time nobody gave.
        d_->nichtGenommenWeil(ImportGrund::UngueltigesDatum, satz, tag);
        return;
    }
    // ADIF writes FT4 as MODE MFSK with SUBMODE FT4, USB as SSB with USB; the
    // logbook and the awards know them by their own names.
    // A mode alone is kept as it stands, without a copy (not even one that
    // shares its characters: that costs two atomic counts a record).
    QString umgesetzt;
    QStringView mode = satz.mode;
    if (!satz.submode.isEmpty() || !satz.appMode.isEmpty()) {
        umgesetzt = AusAdifModus(satz.mode, satz.submode, satz.appMode);
        mode = umgesetzt;
    }
    // A mark that ADIF has no value for comes in the program's own field.
    const QString& qsl = satz.appQsl.isEmpty() ? satz.qsl : satz.appQsl;
    const QString dxccNummer =
        satz.dxcc.isEmpty() ? QString() : DxccPrefixTabelle::PrefixZuDxccNummer(satz.dxcc);
    QStringView dxcc = dxccNummer;
    Daten::GemerkterPrefix* gemerkt = nullptr;
    if (dxcc.isEmpty()) {
        gemerkt = d_->prefixZu(satz.call, dxcc);
    }

    bool nimm = false;
    if (stayhome && !dxcc.isEmpty()) {
        const bool neuesDxcc = d_->neuesDxcc(dxcc, gemerkt);
        const bool neuerCall =
            AwardRegeln::IstStayhomeCall(satz.call) && d_->logbuch.neuerStayhomeCall(satz.call);
        nimm = neuesDxcc || neuerCall;
    }
    QChar schluessel;
    const QsoGrund staysafeGrund =
        AwardRegeln::StaysafeGrund(satz.call, tag, qsl, mode, d_->modi, schluessel);
    nimm = nimm || staysafeGrund == QsoGrund::Zaehlt;
    // Every user-defined award notes the QSO, also one taken already.
    const bool neuFuerEigene =
        !d_->eigene.empty() && d_->neuFuerEigene(satz.call, tag, qsl, mode, satz.freq, dxcc);
    nimm = nimm || neuFuerEigene;
    if (nimm) {
        if (!d_->logbuch.fuegeHinzu(
                BaueImportZeile(satz.call, tag, zeit, mode, satz.freq, dxcc, qsl, weitereFelder(satz)))) {
            d_->nichtGenommenWeil(ImportGrund::BereitsImLogbuch, satz, tag);
        }
    } else if (staysafeGrund == QsoGrund::NichtBestaetigt) {
        d_->nichtGenommenWeil(ImportGrund::NichtBestaetigt, satz, tag);
    } else if (staysafeGrund == QsoGrund::ModeNichtGezaehlt) {
        d_->nichtGenommenWeil(ImportGrund::ModeNichtGezaehlt, satz, tag);
    } else {
        d_->nichtGenommenWeil(ImportGrund::NichtsNeues, satz, tag);
    }
}

const ImportGruendeZahlen& AdifImportAuswahl::nichtUebernommen() const {
    return d_->zahlen;
}

QString ImportGrundText(ImportGrund grund, const QStringList& eigeneAwards) {
    switch (grund) {
    case ImportGrund::AusserhalbZeitraum:
        if (!eigeneAwards.isEmpty()) {
            return QStringLiteral("außerhalb der Zeiträume von ") +
                   aufzaehlung(QStringList{QStringLiteral("Stay@Home"), QStringLiteral("Stay@Safe")} +
                               eigeneAwards);
        }
        return QStringLiteral("außerhalb beider Zeiträume");
    case ImportGrund::NichtsNeues:
        if (!eigeneAwards.isEmpty()) {
            return QStringLiteral("nichts Neues für ") +
                   aufzaehlung(QStringList{QStringLiteral("Stay@Home")} + eigeneAwards) +
                   QStringLiteral(", keine Sonderstation");
        }
        return QStringLiteral("nichts Neues für Stay@Home und keine Sonderstation");
    case ImportGrund::NichtBestaetigt:
        return QStringLiteral("Sonderstation, aber nicht bestätigt");
    case ImportGrund::ModeNichtGezaehlt:
        return QStringLiteral("Sonderstation, aber Betriebsart zählt nicht");
    case ImportGrund::KeinCall:
        return QStringLiteral("ohne Call");
    case ImportGrund::UngueltigesDatum:
        return QStringLiteral("Datum oder Zeit ungültig");
    case ImportGrund::BereitsImLogbuch:
        return QStringLiteral("schon im Logbuch");
    }
    return {};
}

qsizetype AdifImportAuswahl::hinzugefuegt() const {
    return d_->logbuch.hinzugefuegt();
}

QStringList AdifImportAuswahl::logbuch() const {
    return d_->logbuch.logbuch();
}

QStringList AdifImportAuswahl::neueZeilen() const {
    return d_->logbuch.neueZeilen();
}

namespace {

// A value of an imported QSO as its field of the line. Bytes of the ADIF file
// that were no text in its encoding become "?": kept as they were, they would
// make a Windows-1252 logbook switch to UTF-8 for good.
QString importFeld(QStringView wert) {
    QString feld = BereinigeFeld(wert);
    Utf8Bytes::replaceUndecodable(feld, u'?');
    return feld;
}

// Appends the field of `wert` and its separator to the line: plain ASCII
// without a separator, as nearly every value is, as it stands; any other
// value cleaned.
void haengeFeldAn(QString& line, QStringView wert) {
    const bool schlicht = std::all_of(wert.begin(), wert.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x80 && c != u';' && c != u'"';
    });
    if (schlicht) {
        line += wert;
    } else {
        line += importFeld(wert);
    }
    line += u';';
}

// The date and the time of a line as text, kept for the days and minutes met
// lately: the general formatter reads its picture anew for every line, and
// the lines of one import share few days. Each thread keeps its own.
struct GemerkterText {
    int wert = -1;
    QString text;
};

const QString& datumText(int tag) {
    thread_local std::array<GemerkterText, 512> gemerkt;
    GemerkterText& g = gemerkt[static_cast<std::size_t>(tag) % gemerkt.size()];
    if (g.wert != tag || g.text.isNull()) {
        g = {tag, ToDates::DateToDateString(tag, u"dd.mm.yyyy")};
    }
    return g.text;
}

const QString& zeitText(int zeit) {
    thread_local std::array<GemerkterText, 1440> gemerkt;
    GemerkterText& g = gemerkt[static_cast<std::size_t>(zeit / 60) % gemerkt.size()];
    if (g.wert != zeit || g.text.isNull()) {
        g = {zeit, ToDates::TimeToTimeString(zeit, u"hh:mm")};
    }
    return g.text;
}

} // namespace

QString BaueImportZeile(QStringView call, int tag, int zeit, QStringView mode, QStringView freq,
                        QStringView dxcc, QStringView qsl, const WeitereImportFelder& weitere) {
    // A ";" or line break inside a value would shift every later field of the line.
    QString line;
    line.reserve(64);
    haengeFeldAn(line, call);
    line += datumText(tag);
    line += u';';
    line += zeitText(zeit);
    line += u';';
    haengeFeldAn(line, mode);
    haengeFeldAn(line, freq);
    haengeFeldAn(line, dxcc);
    for (QStringView feld : weitere) {
        haengeFeldAn(line, feld);
    }
    haengeFeldAn(line, qsl);
    return line;
}

AdifHinweis ImportAbgebrochenHinweis() {
    return {QStringLiteral("Import"), QStringLiteral("Import abgebrochen"),
            QStringLiteral("Es wurde keine Datei gewählt.") + nichtVeraendert()};
}

AdifHinweis ImportHinweis(qsizetype logbuchZeilen, const StayhomeZahlen& vorher,
                          const StayhomeZahlen& nachher, qsizetype staysafeVorher, qsizetype staysafeNachher,
                          const ImportGruendeZahlen& nichtUebernommen,
                          const QList<EigenerImportStand>& eigene) {
    // The new counts in words on a line of their own: "davon 2/1 neu" left
    // the reader to guess which number was which, and wrapped apart.
    const qint64 neueDxcc = nachher.anzdxcc_h - vorher.anzdxcc_h;
    const qint64 neueCalls = nachher.anzcall_h - vorher.anzcall_h;
    const qint64 staysafe = staysafeNachher;
    QString text = QStringLiteral("Das Logbuch enthält ") + zahl(logbuchZeilen) +
                   (logbuchZeilen == 1 ? QStringLiteral(" Eintrag.") : QStringLiteral(" Einträge.")) + kCrLf +
                   QStringLiteral("Award-Zusammenfassung Stay@Home: ") + zahl(nachher.anzdxcc_h) +
                   QStringLiteral("/100 DXCC, ") + zahl(nachher.anzcall_h) + QStringLiteral("/5 Calls") +
                   kCrLf + QStringLiteral("  ") + zahl(neueDxcc) +
                   (neueDxcc == 1 ? QStringLiteral(" neues DXCC, ") : QStringLiteral(" neue DXCC, ")) +
                   zahl(neueCalls) +
                   (neueCalls == 1 ? QStringLiteral(" neues Call") : QStringLiteral(" neue Calls")) + kCrLf +
                   QStringLiteral("Award-Zusammenfassung Stay@Safe: ") + zahl(staysafe) +
                   (staysafe == 1 ? QStringLiteral(" QSO, davon ") : QStringLiteral(" QSOs, davon ")) +
                   zahl(staysafeNachher - staysafeVorher) + QStringLiteral(" neu");
    for (const EigenerImportStand& e : eigene) {
        text += kCrLf + QStringLiteral("Award-Zusammenfassung ") + e.definition.name + QStringLiteral(": ") +
                AllgemeinerStand(e.definition, e.nachher) + kCrLf + neuFuerEigenes(e);
    }
    QStringList namen;
    for (const EigenerImportStand& e : eigene) {
        namen.append(e.definition.name);
    }
    const qint64 summe = std::accumulate(nichtUebernommen.cbegin(), nichtUebernommen.cend(), qint64(0));
    if (summe > 0) {
        text += kCrLf + QStringLiteral("Nicht übernommen: ") + zahl(summe) + QStringLiteral(" Datensätze");
        for (std::size_t i = 0; i < kAnzahlImportGruende; ++i) {
            if (nichtUebernommen[i] > 0) {
                text += kCrLf + QStringLiteral("  ") + zahl(nichtUebernommen[i]) + u' ' +
                        ImportGrundText(static_cast<ImportGrund>(i), namen);
            }
        }
    }
    return {QStringLiteral("Import"), QStringLiteral("Import beendet"), text};
}

void LeseAdif(QIODevice& eingabe, AdifImportAuswahl& auswahl, AdifImportErgebnis& ergebnis,
              const std::function<bool(qint64 saetze, qint64 bytes)>& fortschritt) {
    // Foreign ADIF files without a mark are mostly UTF-8.
    TextLineReader reader;
    if (!reader.open(&eingabe, true)) {
        ergebnis.status = AdifImportErgebnis::Status::DateiUnlesbar;
        ergebnis.fehler = reader.errorString();
        return;
    }
    AdifRecordReader leser([&auswahl](const AdifRecord& satz) { auswahl.satz(satz); });
    const auto weiter = [&] { return !fortschritt || fortschritt(leser.anzahlSaetze(), reader.bytesRead()); };
    ergebnis.status =
        weiter() ? AdifImportErgebnis::Status::Importiert : AdifImportErgebnis::Status::LesenAbgebrochen;
    // The text is read a block at a time, straight behind the unfinished
    // record the reader keeps.
    while (ergebnis.status == AdifImportErgebnis::Status::Importiert) {
        bool nul = false;
        bool alsAscii = false;
        // A block of plain ASCII, as most are, is read as its bytes; the
        // reader keeps the rest of such blocks apart until one is not.
        const bool gelesen = leser.eingang().isEmpty()
                                 ? reader.readText(leser.eingang(), leser.eingangAscii(), alsAscii, nul)
                                 : reader.readText(leser.eingang(), nul);
        if (!gelesen) {
            break;
        }
        if (!alsAscii) {
            leser.asciiAlsText();
        }
        // Zero bytes are no text in any encoding the file can have (UTF-16
        // decodes its own away), wherever they stand in the file.
        if (nul) {
            ergebnis.status = AdifImportErgebnis::Status::Binaerdaten;
        } else if (alsAscii ? !leser.liesAscii() : !leser.lies()) {
            ergebnis.status = AdifImportErgebnis::Status::SatzZuLang;
        } else if (!weiter()) {
            ergebnis.status = AdifImportErgebnis::Status::LesenAbgebrochen;
        }
    }
    if (ergebnis.status == AdifImportErgebnis::Status::Importiert) {
        leser.ende();
        if (!weiter()) {
            ergebnis.status = AdifImportErgebnis::Status::LesenAbgebrochen;
        }
    }
    ergebnis.gelesen = leser.anzahlSaetze();
    if (ergebnis.status != AdifImportErgebnis::Status::Importiert) {
        return;
    }
    if (reader.hasError()) {
        ergebnis.status = AdifImportErgebnis::Status::DateiUnlesbar;
        ergebnis.fehler = reader.errorString();
    } else if (leser.anzahlSaetze() == 0) {
        ergebnis.status = AdifImportErgebnis::Status::KeineAdifDatei;
    }
}

// ---- The chosen file ------------------------------------------------------------------------

namespace {

// The first bytes of a file, as many as it had when the import began: a log
// that another program still writes to is read as it was then, and a file
// that grows without end cannot keep the import reading.
class Dateianfang : public QIODevice {
public:
    Dateianfang(QIODevice& quelle, qint64 laenge) : quelle_(quelle), rest_(laenge) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return rest_ <= 0 || quelle_.atEnd(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 gelesen = quelle_.read(data, std::min(maxSize, rest_));
        if (gelesen < 0) {
            setErrorString(quelle_.errorString());
            return -1;
        }
        rest_ -= gelesen;
        return gelesen;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& quelle_;
    qint64 rest_;
};

} // namespace

// Reads the ADIF file into the selection. Sets the status of a failure.
void leseAdifDatei(AdifImportErgebnis& ergebnis, AdifImportAuswahl& auswahl,
                   const AdifImportEingabe& eingabe) {
    QFile datei;
    // Found by its bytes: a name that is no UTF-8 is still a name.
    if (!pathExists(ergebnis.datei)) {
        ergebnis.status = AdifImportErgebnis::Status::DateiFehlt;
        return;
    }
    // Neither a FIFO nor a device is read: either would never end.
    if (!openRegularFile(datei, ergebnis.datei, &ergebnis.fehler)) {
        ergebnis.status = AdifImportErgebnis::Status::DateiUnlesbar;
        return;
    }
    Dateianfang anfang(datei, datei.size());
    const qint64 groesse = datei.size();
    std::function<bool(qint64, qint64)> weiter;
    if (eingabe.fortschritt) {
        weiter = [&eingabe, groesse](qint64 saetze, qint64 bytes) {
            return eingabe.fortschritt(saetze, bytes, groesse);
        };
    }
    LeseAdif(anfang, auswahl, ergebnis, weiter);
}

} // namespace corvina
