// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifrecordreader.h"

#include "charblocks.h"
#include "tostrings.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvina {
namespace {

// The fields the import reads. QSL_RQV only marks the piece: its "Y" wins
// over a QSL_RCVD of the same piece, wherever the two stand.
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

static_assert(kAnzahlFelder == AdifRecordReader::kFelder);
static_assert(kAnzahlFelder <= 32, "the fields of a piece are kept as bits");

constexpr std::array<std::u16string_view, kAnzahlFelder> kNamen = {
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

// Where each field's value goes; QSL_RQV only sets the mark.
constexpr std::array<QString AdifRecord::*, kAnzahlFelder> kZiele = {
    &AdifRecord::call,    &AdifRecord::qsoDate,     &AdifRecord::timeOn,
    &AdifRecord::freq,    &AdifRecord::mode,        &AdifRecord::submode,
    &AdifRecord::qsl,     &AdifRecord::dxcc,        &AdifRecord::rstRcvd,
    &AdifRecord::name,    &AdifRecord::nameIntl,    &AdifRecord::qth,
    &AdifRecord::qthIntl, &AdifRecord::gridsquare,  &AdifRecord::darcDok,
    &AdifRecord::comment, &AdifRecord::commentIntl, &AdifRecord::stationCallsign,
    &AdifRecord::appMode, &AdifRecord::appQsl,      nullptr,
};

constexpr int kLaengsterName = 16;

// A name of at most 16 ASCII characters, a character a byte: a tag's name
// is compared with a field's in two steps.
struct Schluessel {
    quint64 vorne = 0;
    quint64 hinten = 0;

    constexpr void setze(int i, char16_t c) { (i < 8 ? vorne : hinten) |= quint64(c) << ((i % 8) * 8); }
    constexpr bool operator==(const Schluessel&) const = default;
};

constexpr Schluessel schluesselVon(std::u16string_view name) {
    Schluessel s;
    for (std::size_t i = 0; i < name.size(); ++i) {
        s.setze(static_cast<int>(i), name[i]);
    }
    return s;
}

constexpr Schluessel kEor = schluesselVon(u"EOR");

constexpr std::array<Schluessel, kAnzahlFelder> kSchluessel = [] {
    std::array<Schluessel, kAnzahlFelder> schluessel{};
    for (std::size_t f = 0; f < kNamen.size(); ++f) {
        schluessel[f] = schluesselVon(kNamen[f]);
    }
    return schluessel;
}();

// Every "<" of the file is looked at, so a name finds its field through a
// small table: a multiplier that gives every field a slot of its own is
// searched when the program is built.
constexpr unsigned kSlotBits = 6;

constexpr std::size_t slot(const Schluessel& s, quint64 mischer) {
    return static_cast<std::size_t>(((s.vorne ^ (s.hinten * 0x9E3779B97F4A7C15ULL)) * mischer) >>
                                    (64 - kSlotBits));
}

constexpr quint64 kMischer = [] {
    quint64 mischer = 0xD6E8FEB86659FD93ULL;
    for (int versuch = 0; versuch < 100000; ++versuch, mischer += 0x9E3779B97F4A7C16ULL) {
        std::array<bool, std::size_t{1} << kSlotBits> belegt{};
        bool eindeutig = true;
        for (const Schluessel& name : kSchluessel) {
            const std::size_t s = slot(name, mischer);
            eindeutig = eindeutig && !belegt[s];
            belegt[s] = true;
        }
        if (eindeutig) {
            return mischer;
        }
    }
    return quint64{0};
}();
static_assert(kMischer != 0, "no slot table for the field names");

// The field of each slot, KeinFeld where none lives.
constexpr std::array<quint8, std::size_t{1} << kSlotBits> kSlots = [] {
    std::array<quint8, std::size_t{1} << kSlotBits> slots{};
    slots.fill(KeinFeld);
    for (int f = 0; f < kAnzahlFelder; ++f) {
        slots[slot(kSchluessel[static_cast<std::size_t>(f)], kMischer)] = static_cast<quint8>(f);
    }
    return slots;
}();

// The character a name character of the line stands for once the line is
// turned to upper case: capitals for letters, digits and "_" as they are;
// 0 for every other ASCII character.
constexpr std::array<char16_t, 128> kNamenZeichen = [] {
    std::array<char16_t, 128> zeichen{};
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        zeichen[c] = c;
        zeichen[c - u'A' + u'a'] = c;
    }
    for (char16_t c = u'0'; c <= u'9'; ++c) {
        zeichen[c] = c;
    }
    zeichen[u'_'] = u'_';
    return zeichen;
}();

// The same for any character: outside ASCII only the two characters whose
// capital is an ASCII letter (dotless i and long s) can be part of a tag.
char16_t namenZeichen(char16_t c) {
    if (c < 0x80) {
        return kNamenZeichen[c];
    }
    const char32_t gross = QChar::toUpper(char32_t(c));
    return gross < 0x80 ? kNamenZeichen[gross] : char16_t(0);
}

// The name after the "<" at `p` read a character at a time: its length
// (one more than the longest name when it is longer still, so that
// "QSL_RCVD_VIA" is not taken for a shorter one) and its key.
int liesName(const char16_t* text, qsizetype p, qsizetype n, Schluessel& name) {
    int laenge = 0;
    for (qsizetype q = p + 1; q < n && laenge <= kLaengsterName; ++q, ++laenge) {
        const char16_t z = namenZeichen(text[q]);
        if (z == 0) {
            break;
        }
        if (laenge < kLaengsterName) {
            name.setze(laenge, z);
        }
    }
    return laenge;
}

#if defined(__SSE2__)
// The same for the common name: 16 characters after the "<" lie in the
// text and the name ends among them at an ASCII character. They are read
// eight a step; -1 when the name is not of that kind.
int liesNameImBlock(const char16_t* text, qsizetype p, qsizetype n, Schluessel& name) {
    if (p + 1 + kLaengsterName > n) {
        return -1;
    }
    const auto zeichen = [](__m128i block, __m128i& gross) {
        const __m128i klein = _mm_or_si128(block, _mm_set1_epi16(0x20));
        const __m128i buchstabe = _mm_and_si128(_mm_cmpgt_epi16(klein, _mm_set1_epi16(u'a' - 1)),
                                                _mm_cmplt_epi16(klein, _mm_set1_epi16(u'z' + 1)));
        const __m128i ziffer = _mm_and_si128(_mm_cmpgt_epi16(block, _mm_set1_epi16(u'0' - 1)),
                                             _mm_cmplt_epi16(block, _mm_set1_epi16(u'9' + 1)));
        gross = _mm_andnot_si128(_mm_and_si128(buchstabe, _mm_set1_epi16(0x20)), block);
        return _mm_or_si128(_mm_or_si128(buchstabe, ziffer), _mm_cmpeq_epi16(block, _mm_set1_epi16(u'_')));
    };
    __m128i grossVorne;
    __m128i grossHinten;
    const __m128i vorne =
        zeichen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + p + 1)), grossVorne);
    const __m128i hinten =
        zeichen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + p + 9)), grossHinten);
    const auto imNamen = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(vorne, hinten)));
    const unsigned andere = ~imNamen & 0xFFFFU;
    if (andere == 0) {
        return -1;
    }
    const int laenge = std::countr_zero(andere);
    if (text[p + 1 + laenge] >= 0x80) {
        // Dotless i or long s may go on with the name.
        return -1;
    }
    std::array<quint64, 2> bytes{};
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes.data()), _mm_packus_epi16(grossVorne, grossHinten));
    const auto ersteBytes = [](int anzahl) {
        return anzahl >= 8 ? ~quint64{0} : (quint64{1} << (8 * anzahl)) - 1;
    };
    name.vorne = bytes[0] & ersteBytes(laenge);
    name.hinten = laenge > 8 ? bytes[1] & ersteBytes(laenge - 8) : 0;
    return laenge;
}
#endif

// What the "<" at `p` opens: one of the fields read ("<NAME:"), the record
// end ("<EOR>"), or nothing of interest. `nameEnde` gets the index after
// the name, where the text holds no "<" or line break before.
int erkenneTag(const char16_t* text, qsizetype p, qsizetype n, qsizetype& nameEnde) {
    Schluessel name;
#if defined(__SSE2__)
    int laenge = liesNameImBlock(text, p, n, name);
    if (laenge < 0) {
        name = {};
        laenge = liesName(text, p, n, name);
    }
#else
    const int laenge = liesName(text, p, n, name);
#endif
    const qsizetype q = p + 1 + laenge;
    nameEnde = q;
    if (q >= n || laenge > kLaengsterName) {
        return KeinFeld;
    }
    if (text[q] == u'>') {
        return laenge == 3 && name == kEor ? Satzende : KeinFeld;
    }
    if (text[q] != u':') {
        return KeinFeld;
    }
    const int feld = kSlots[slot(name, kMischer)];
    return feld != KeinFeld && kSchluessel[static_cast<std::size_t>(feld)] == name ? feld : KeinFeld;
}

bool istLeer(char16_t c) {
    return c <= 32;
}

// The value without the blanks around it, as ToStrings trims ADIF values.
QStringView ohneRand(QStringView wert) {
    qsizetype anfang = 0;
    qsizetype ende = wert.size();
    while (anfang < ende && istLeer(wert[anfang].unicode())) {
        ++anfang;
    }
    while (ende > anfang && istLeer(wert[ende - 1].unicode())) {
        --ende;
    }
    return wert.sliced(anfang, ende - anfang);
}

// The value in upper case by the user's locale into a string that keeps its
// memory from record to record.
void setzeGross(QString& ziel, QStringView wert) {
    if (ziel.size() != wert.size()) {
        ziel.resize(wert.size());
    }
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

void setzeText(QString& ziel, QStringView wert) {
    if (ziel.size() != wert.size()) {
        ziel.resize(wert.size());
    }
    std::copy_n(wert.data(), wert.size(), ziel.data());
}

// Where the text that can be read now ends: after its last line break or
// "<EOR>", whichever stands later; 0 when it holds neither. Only a short
// unfinished line is passed over.
qsizetype letzterSchnitt(QStringView text) {
    const char16_t* t = text.utf16();
    for (qsizetype e = text.size(); e > 0; --e) {
        const char16_t c = t[e - 1];
        if (c == u'\r' || c == u'\n') {
            return e;
        }
        if (c == u'>' && e >= 5 && t[e - 5] == u'<' && (t[e - 4] | 0x20) == u'e' &&
            (t[e - 3] | 0x20) == u'o' && (t[e - 2] | 0x20) == u'r') {
            return e;
        }
    }
    return 0;
}

// Where the first of the characters `Cs` stands in text[from, to), or -1.
template <char16_t... Cs> qsizetype suche(QStringView text, qsizetype from, qsizetype to) {
    const qsizetype i = CharBlocks::indexOfAny<Cs...>(text.sliced(from, to - from));
    return i < 0 ? i : from + i;
}

constexpr quint32 bit(int feld) {
    return quint32{1} << feld;
}

} // namespace

// The piece being read: where it begins and what it has given so far.
struct AdifRecordReader::Stueck {
    explicit Stueck(qsizetype ab) : anfang(ab) {}

    qsizetype anfang;
    // The fields met in the piece: a later tag of one of them is passed over.
    quint32 gesehen = 0;
    // Fields whose value runs to the end of the piece (a "<" before any
    // ">"): read when the end is known, from the tag kept here.
    quint32 amEnde = 0;
    // Only read where `amEnde` has the field's bit.
    std::array<qsizetype, kAnzahlFelder> tag;
    // A QSL_RQV asking for the card by LoTW or e-mail.
    bool bestaetigt = false;
};

AdifRecordReader::AdifRecordReader(SatzEnde satzEnde) : satzEnde_(std::move(satzEnde)) {}

bool AdifRecordReader::lies() {
    const qsizetype gelesen = lies(eingang_, false);
    if (gelesen < 0) {
        return false;
    }
    eingang_.remove(0, gelesen);
    // What is left is the start of one piece.
    return eingang_.size() <= kLaengstesStueck;
}

void AdifRecordReader::ende() {
    lies(eingang_, true);
    eingang_.resize(0);
}

void AdifRecordReader::zeile(QStringView line) {
    teil(line);
    zeilenende();
}

bool AdifRecordReader::teil(QStringView text) {
    eingang_.append(text);
    return lies();
}

void AdifRecordReader::zeilenende() {
    eingang_.append(u'\n');
    lies();
}

qsizetype AdifRecordReader::lies(QStringView text, bool ganz) {
    const char16_t* t = text.utf16();
    const qsizetype n = ganz ? text.size() : letzterSchnitt(text);
    Stueck stueck(0);
    // The field whose value runs up to the next "<" or line break.
    int wertFeld = KeinFeld;
    qsizetype wertAnfang = 0;
    qsizetype i = 0;
    for (;;) {
        qsizetype halt = suche<u'<', u'\r', u'\n'>(text, i, n);
        if (halt < 0) {
            halt = n;
        }
        if (wertFeld != KeinFeld) {
            setze(wertFeld, text.sliced(wertAnfang, halt - wertAnfang), stueck);
            wertFeld = KeinFeld;
        }
        if (halt == n) {
            break;
        }
        if (t[halt] != u'<') {
            if (halt - stueck.anfang > kLaengstesStueck) {
                return -1;
            }
            stueckEnde(stueck, text, halt);
            stueck = Stueck(halt + 1);
            i = halt + 1;
            continue;
        }
        qsizetype nameEnde = 0;
        const int art = erkenneTag(t, halt, n, nameEnde);
        if (art == Satzende) {
            if (halt - stueck.anfang > kLaengstesStueck) {
                return -1;
            }
            stueckEnde(stueck, text, halt + 5);
            satzEnde();
            stueck = Stueck(halt + 5);
            i = halt + 5;
            continue;
        }
        i = nameEnde;
        if (art == KeinFeld || (stueck.gesehen & bit(art)) != 0) {
            continue;
        }
        stueck.gesehen |= bit(art);
        // The value follows the first ">" after the name, unless a "<" or
        // the line's end comes first.
        const qsizetype zu = suche<u'<', u'>', u'\r', u'\n'>(text, nameEnde, n);
        if (zu >= 0 && t[zu] == u'>') {
            wertFeld = art;
            wertAnfang = zu + 1;
            i = wertAnfang;
        } else {
            stueck.amEnde |= bit(art);
            stueck.tag[static_cast<std::size_t>(art)] = halt;
        }
    }
    if (ganz) {
        if (n - stueck.anfang > kLaengstesStueck) {
            return -1;
        }
        stueckEnde(stueck, text, n);
    }
    return n;
}

void AdifRecordReader::stueckEnde(Stueck& stueck, QStringView text, qsizetype ende) {
    const QStringView ganz = text.sliced(stueck.anfang, ende - stueck.anfang);
    for (quint32 offen = stueck.amEnde; offen != 0; offen &= offen - 1) {
        const int feld = std::countr_zero(offen);
        setze(feld,
              ToStrings::WertADIFAbTag(ganz, stueck.tag[static_cast<std::size_t>(feld)] - stueck.anfang,
                                       static_cast<qsizetype>(kNamen[static_cast<std::size_t>(feld)].size())),
              stueck);
    }
    if (stueck.bestaetigt) {
        satz_.qsl = QStringLiteral("Y");
        gesetzt_ |= bit(FeldQslRcvd);
    }
}

void AdifRecordReader::setze(int feld, QStringView roh, Stueck& stueck) {
    const QStringView wert = ohneRand(roh);
    if (wert.isEmpty()) {
        return;
    }
    if (feld == FeldQslRqv) {
        // A requested or e-mailed confirmation counts as confirmed.
        stueck.bestaetigt = stueck.bestaetigt || wert.contains(u'L', Qt::CaseInsensitive) ||
                            wert.contains(u'E', Qt::CaseInsensitive);
        return;
    }
    QString& ziel = satz_.*kZiele[static_cast<std::size_t>(feld)];
    gesetzt_ |= bit(feld);
    if (feld < FeldRstRcvd) {
        setzeGross(ziel, wert);
    } else {
        setzeText(ziel, wert);
    }
}

void AdifRecordReader::satzEnde() {
    ++anzahlSaetze_;
    // A value of the record before is cleared only now, when this record
    // has not replaced it: the records of a file mostly have the same
    // fields, and their strings keep their memory.
    for (quint32 alt = belegt_ & ~gesetzt_; alt != 0; alt &= alt - 1) {
        (satz_.*kZiele[static_cast<std::size_t>(std::countr_zero(alt))]).resize(0);
    }
    belegt_ = gesetzt_;
    gesetzt_ = 0;
    if (satzEnde_) {
        satzEnde_(satz_);
    }
}

} // namespace corvina
