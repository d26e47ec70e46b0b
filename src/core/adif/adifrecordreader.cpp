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

// A name of at most 16 ASCII characters, a character a byte, letters in
// lower case (a name character with 0x20 added is still told from every
// other): a tag's name is compared with a field's in two steps.
struct Schluessel {
    quint64 vorne = 0;
    quint64 hinten = 0;

    constexpr void setze(int i, char16_t c) {
        (i < 8 ? vorne : hinten) |= quint64(c | 0x20) << ((i % 8) * 8);
    }
    constexpr bool operator==(const Schluessel&) const = default;
};

constexpr Schluessel schluesselVon(std::u16string_view name) {
    Schluessel s;
    for (std::size_t i = 0; i < name.size(); ++i) {
        s.setze(static_cast<int>(i), name[i]);
    }
    return s;
}

// The fields' names and, last, the record end: all are found through one table.
constexpr std::array<Schluessel, kAnzahlFelder + 1> kSchluessel = [] {
    std::array<Schluessel, kAnzahlFelder + 1> schluessel{};
    for (std::size_t f = 0; f < kNamen.size(); ++f) {
        schluessel[f] = schluesselVon(kNamen[f]);
    }
    schluessel[kAnzahlFelder] = schluesselVon(u"EOR");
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

// The field of each slot (Satzende for "EOR"), KeinFeld where none lives.
constexpr std::array<quint8, std::size_t{1} << kSlotBits> kSlots = [] {
    std::array<quint8, std::size_t{1} << kSlotBits> slots{};
    slots.fill(KeinFeld);
    for (int f = 0; f < kAnzahlFelder; ++f) {
        slots[slot(kSchluessel[static_cast<std::size_t>(f)], kMischer)] = static_cast<quint8>(f);
    }
    slots[slot(kSchluessel[kAnzahlFelder], kMischer)] = Satzende;
    return slots;
}();

// The field whose name has the key `name`, Satzende for "EOR", or KeinFeld.
int feldZu(const Schluessel& name) {
    const int feld = kSlots[slot(name, kMischer)];
    if (feld == KeinFeld) {
        return KeinFeld;
    }
    const std::size_t k = feld == Satzende ? std::size_t{kAnzahlFelder} : static_cast<std::size_t>(feld);
    return kSchluessel[k] == name ? feld : KeinFeld;
}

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

// A character of the text: ASCII text is read as its bytes, one a character.
constexpr char16_t alsZeichen(char16_t c) {
    return c;
}
constexpr char16_t alsZeichen(char c) {
    return static_cast<unsigned char>(c);
}

// The name after the "<" at `p` read a character at a time: its length
// (one more than the longest name when it is longer still, so that
// "QSL_RCVD_VIA" is not taken for a shorter one) and its key.
template <typename Z> int liesName(const Z* text, qsizetype p, qsizetype n, Schluessel& name) {
    int laenge = 0;
    for (qsizetype q = p + 1; q < n && laenge <= kLaengsterName; ++q, ++laenge) {
        const char16_t z = namenZeichen(alsZeichen(text[q]));
        if (z == 0) {
            break;
        }
        if (laenge < kLaengsterName) {
            name.setze(laenge, z);
        }
    }
    return laenge;
}

// What the "<" at `p` opens, read a character at a time: one of the fields
// read ("<NAME:"), the record end ("<EOR>"), or nothing of interest.
// `nameEnde` gets the index after the name, where the text holds no "<" or
// line break before.
template <typename Z> int erkenneTagEinzeln(const Z* text, qsizetype p, qsizetype n, qsizetype& nameEnde) {
    Schluessel name;
    const int laenge = liesName(text, p, n, name);
    const qsizetype q = p + 1 + laenge;
    nameEnde = q;
    if (q >= n || laenge > kLaengsterName) {
        return KeinFeld;
    }
    const int feld = feldZu(name);
    if (alsZeichen(text[q]) == u'>') {
        return feld == Satzende ? Satzende : KeinFeld;
    }
    return alsZeichen(text[q]) == u':' && feld != Satzende ? feld : KeinFeld;
}

#if defined(__SSE2__)
// For the fast reading of a name: each field's name (and "EOR") as the bytes
// a tag may hold, letters in lower case, and where 0x20 is added to the
// tag's bytes before they are compared (at letters: either case matches).
struct Muster {
    std::array<quint8, 16> zeichen{};
    std::array<quint8, 16> faltung{};
    int laenge = 0;
};

constexpr std::array<Muster, kAnzahlFelder + 1> kMuster = [] {
    std::array<Muster, kAnzahlFelder + 1> muster{};
    for (std::size_t f = 0; f <= kNamen.size(); ++f) {
        const std::u16string_view name = f < kNamen.size() ? kNamen[f] : std::u16string_view(u"EOR");
        muster[f].laenge = static_cast<int>(name.size());
        for (std::size_t i = 0; i < name.size(); ++i) {
            const bool buchstabe = name[i] >= u'A' && name[i] <= u'Z';
            muster[f].faltung[i] = buchstabe ? 0x20 : 0;
            muster[f].zeichen[i] = static_cast<quint8>(name[i] | (buchstabe ? 0x20 : 0));
        }
    }
    return muster;
}();

// The same for the common tag, whose 17 characters after the "<" lie before
// `n`, from its first 16 as `bytes` (a character beyond 0xFF becomes 0xFF
// or 0, neither a name character): the name ends at the first ":" or ">"
// (`laenge` gets its length, 16 when neither is among them), and the table
// names the one field it can be, which is then compared. -1 where a
// character beyond ASCII might belong to the name (dotless i and long s
// turn into ASCII capitals): the caller reads it a character at a time.
template <typename Z>
int erkenneGeladen(const Z* text, qsizetype p, __m128i bytes, int& laenge, qsizetype& nameEnde) {
    const auto enden = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(':')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>')))));
    laenge = kLaengsterName;
    if (enden != 0) {
        laenge = std::countr_zero(enden);
    } else if (alsZeichen(text[p + 1 + kLaengsterName]) != u':' &&
               alsZeichen(text[p + 1 + kLaengsterName]) != u'>') {
        // No name of a field or the record end is that long.
        nameEnde = p + 1;
        return KeinFeld;
    }
    const unsigned imNamen = (1U << laenge) - 1;
    const bool fremd = (static_cast<unsigned>(_mm_movemask_epi8(bytes)) & imNamen) != 0;
    std::array<quint64, 2> gefaltet{};
    _mm_storeu_si128(reinterpret_cast<__m128i*>(gefaltet.data()), _mm_or_si128(bytes, _mm_set1_epi8(0x20)));
    const auto ersteBytes = [](int anzahl) {
        return anzahl >= 8 ? ~quint64{0} : (quint64{1} << (8 * anzahl)) - 1;
    };
    const Schluessel name{gefaltet[0] & ersteBytes(laenge),
                          laenge > 8 ? gefaltet[1] & ersteBytes(laenge - 8) : 0};
    const int feld = kSlots[slot(name, kMischer)];
    if (feld != KeinFeld) {
        const Muster& m =
            kMuster[feld == Satzende ? std::size_t{kAnzahlFelder} : static_cast<std::size_t>(feld)];
        const __m128i faltung = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m.faltung.data()));
        const __m128i zeichen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m.zeichen.data()));
        const auto gleich =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(bytes, faltung), zeichen)));
        const char16_t ende = alsZeichen(text[p + 1 + laenge]);
        if (m.laenge == laenge && (gleich & imNamen) == imNamen && (ende == u':') == (feld != Satzende)) {
            nameEnde = p + 1 + laenge;
            return feld;
        }
    }
    if (fremd) {
        return -1;
    }
    // Whatever the name is, it is none of those read; what follows the "<"
    // holds no "<" or line break before the name's end.
    nameEnde = p + 1;
    return KeinFeld;
}

// The tags recognised lately, by their bytes: the records of a file mostly
// repeat the same tags, and comparing a tag's bytes with those of the same
// tag before costs less than recognising it anew. A tag whose bytes, its
// ":" or ">" included, equal those of a tag recognised before is what that
// one was.
class TagSpeicher {
public:
    // The tag whose 16 bytes after the "<" are `bytes`: what it is and the
    // length of its name, or false when it is not kept.
    bool finde(__m128i bytes, int& art, int& laenge) const {
        const Eintrag& e = eintraege_[fach(bytes)];
        const auto gleich = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(e.bytes.data())))));
        if ((gleich & e.maske) != e.maske || e.art < 0) {
            return false;
        }
        art = e.art;
        laenge = e.laenge;
        return true;
    }

    // Keeps what the tag is, whose name of `laenge` characters ends within
    // its 16 bytes.
    void merke(__m128i bytes, int art, int laenge) {
        Eintrag& e = eintraege_[fach(bytes)];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(e.bytes.data()), bytes);
        e.maske = (2U << laenge) - 1;
        e.art = art;
        e.laenge = laenge;
    }

private:
    // Room for the few dozen different tags of a file; the place comes from
    // the first five bytes, which tell RST_SENT from RST_RCVD and the like
    // (four did not: the two took turns in one place, each recognised anew).
    static constexpr unsigned kFachBits = 7;

    struct Eintrag {
        std::array<quint8, 16> bytes{};
        unsigned maske = 0;
        int art = -1;
        int laenge = 0;
    };

    static std::size_t fach(__m128i bytes) {
#if defined(__x86_64__)
        const quint64 fuenf = static_cast<quint64>(_mm_cvtsi128_si64(bytes)) & 0xFF'FFFF'FFFFULL;
#else
        const quint64 fuenf = static_cast<quint32>(_mm_cvtsi128_si32(bytes)) |
                              quint64(static_cast<quint32>(_mm_extract_epi16(bytes, 2)) & 0xFFU) << 32;
#endif
        return static_cast<std::size_t>((fuenf * 0x9E3779B97F4A7C15ULL) >> (64 - kFachBits));
    }

    std::array<Eintrag, std::size_t{1} << kFachBits> eintraege_{};
};

// The 16 characters at `p` as bytes: a character beyond 0xFF becomes 0xFF
// or 0, none of those the reader looks for; ASCII text is its bytes.
__m128i ladeBytes(const char16_t* p) {
    return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)));
}
__m128i ladeBytes(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The same for the common tag, whose 17 characters after the "<" lie before
// `n`, looked up among the tags recognised lately first.
template <typename Z>
int erkenneTagImBlock(const Z* text, qsizetype p, qsizetype& nameEnde, TagSpeicher& speicher) {
    const __m128i bytes = ladeBytes(text + p + 1);
    int art = KeinFeld;
    int laenge = 0;
    if (speicher.finde(bytes, art, laenge)) {
        nameEnde = art == KeinFeld ? p + 1 : p + 1 + laenge;
        return art;
    }
    art = erkenneGeladen(text, p, bytes, laenge, nameEnde);
    if (art >= 0 && laenge < kLaengsterName) {
        speicher.merke(bytes, art, laenge);
    }
    return art;
}
#else
// Nothing is kept where the tags are read a character at a time.
struct TagSpeicher {};
#endif

// What the "<" at `p` opens: one of the fields read ("<NAME:"), the record
// end ("<EOR>"), or nothing of interest. `nameEnde` gets an index after the
// "<" up to which the text holds no "<" or line break.
template <typename Z>
int erkenneTag(const Z* text, qsizetype p, qsizetype n, qsizetype& nameEnde,
               [[maybe_unused]] TagSpeicher& speicher) {
#if defined(__SSE2__)
    if (p + 2 + kLaengsterName <= n) {
        if (const int art = erkenneTagImBlock(text, p, nameEnde, speicher); art >= 0) {
            return art;
        }
    }
#endif
    return erkenneTagEinzeln(text, p, n, nameEnde);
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

// How much room a value's string keeps: a value of up to eight characters
// is written eight at a time.
constexpr qsizetype kKurzerWert = 8;

#if defined(__SSE2__)
// Writes the eight ASCII characters `zeichen`, of which the first `n` are
// the value, in upper case when `gross`; false when the string has no room
// for eight (it is then written another way).
Q_ALWAYS_INLINE bool schreibeKurz(QString& ziel, __m128i zeichen, qsizetype n, bool gross) {
    if (ziel.size() != n) {
        ziel.resize(n);
    }
    char16_t* out = reinterpret_cast<char16_t*>(ziel.data());
    if (ziel.capacity() < kKurzerWert) {
        return false;
    }
    if (gross) {
        const __m128i klein = _mm_and_si128(_mm_cmpgt_epi16(zeichen, _mm_set1_epi16(u'a' - 1)),
                                            _mm_cmplt_epi16(zeichen, _mm_set1_epi16(u'z' + 1)));
        zeichen = _mm_sub_epi16(zeichen, _mm_and_si128(klein, _mm_set1_epi16(0x20)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), zeichen);
    // The characters after the value were overwritten, its end mark among them.
    out[n] = u'\0';
    return true;
}

// Writes a value of at most eight ASCII characters (nearly every value of a
// log), in upper case when `gross`, eight characters a step; false, having
// written nothing, for any other value, or when the eight characters at
// `wert` reach beyond `lesbarBis` or the string's room.
bool setzeKurz(QString& ziel, QStringView wert, const char16_t* lesbarBis, bool gross) {
    const qsizetype n = wert.size();
    if (n > kKurzerWert || wert.utf16() + kKurzerWert > lesbarBis) {
        return false;
    }
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wert.utf16()));
    const auto ascii = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi16(_mm_and_si128(block, _mm_set1_epi16(short(0xFF80))), _mm_setzero_si128())));
    const unsigned imWert = (1U << (2 * n)) - 1;
    if ((ascii & imWert) != imWert) {
        return false;
    }
    return schreibeKurz(ziel, block, n, gross);
}

// Of the 16 characters at `roh`, as bits: those that are ASCII, and those
// that are no blank (for ASCII: above 32).
Q_ALWAYS_INLINE void rohMasken(const char16_t* roh, unsigned& ascii, unsigned& zeichen) {
    const __m128i vorne = _mm_loadu_si128(reinterpret_cast<const __m128i*>(roh));
    const __m128i hinten = _mm_loadu_si128(reinterpret_cast<const __m128i*>(roh + 8));
    const __m128i fremd = _mm_set1_epi16(short(0xFF80));
    ascii = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(vorne, fremd), _mm_setzero_si128()),
                        _mm_cmpeq_epi16(_mm_and_si128(hinten, fremd), _mm_setzero_si128()))));
    // Compared with sign, as ASCII is: blanks are all at or below 32.
    const __m128i blank = _mm_set1_epi16(32);
    zeichen = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpgt_epi16(vorne, blank), _mm_cmpgt_epi16(hinten, blank))));
}

Q_ALWAYS_INLINE void rohMasken(const char* roh, unsigned& ascii, unsigned& zeichen) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(roh));
    ascii = ~static_cast<unsigned>(_mm_movemask_epi8(bytes)) & 0xFFFFU;
    zeichen = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(32))));
}

// The common raw value, at most 16 characters with the blanks around it,
// looked at 16 characters a step: `anfang` gets where it begins without
// them and `n` its length (0 for a value of blanks only). False when the
// value is longer, or not all ASCII, or the 16 characters at `roh` reach
// beyond `lesbarBis`.
template <typename Z>
Q_ALWAYS_INLINE bool rohKurz(const Z* roh, qsizetype laenge, const Z* lesbarBis, qsizetype& anfang,
                             qsizetype& n) {
    constexpr qsizetype kBreite = 16;
    if (laenge > kBreite || roh + kBreite > lesbarBis) {
        return false;
    }
    unsigned ascii = 0;
    unsigned zeichen = 0;
    rohMasken(roh, ascii, zeichen);
    const unsigned imRoh = (1U << laenge) - 1;
    if ((ascii & imRoh) != imRoh) {
        return false;
    }
    zeichen &= imRoh;
    if (zeichen == 0) {
        anfang = 0;
        n = 0;
        return true;
    }
    anfang = std::countr_zero(zeichen);
    n = std::bit_width(zeichen) - anfang;
    return true;
}

// Eight characters of a value, as the string keeps them.
__m128i ladeWert(const char16_t* wert) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(wert));
}
__m128i ladeWert(const char* wert) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(wert)), _mm_setzero_si128());
}
#endif

// The value, in upper case by the user's locale when `gross`, into a string
// that keeps its memory from record to record.
void setzeWert(QString& ziel, QStringView wert, const char16_t* lesbarBis, bool gross) {
#if defined(__SSE2__)
    if (setzeKurz(ziel, wert, lesbarBis, gross)) {
        return;
    }
#else
    Q_UNUSED(lesbarBis);
#endif
    if (ziel.size() != wert.size()) {
        ziel.resize(wert.size());
    }
    if (!gross) {
        std::copy_n(wert.data(), wert.size(), ziel.data());
        return;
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

// Where the text that can be read now ends: after its last line break or
// "<EOR>", whichever stands later; 0 when it holds neither. Only a short
// unfinished line is passed over.
template <typename Z> qsizetype letzterSchnitt(const Z* t, qsizetype size) {
    for (qsizetype e = size; e > 0; --e) {
        const char16_t c = alsZeichen(t[e - 1]);
        if (c == u'\r' || c == u'\n') {
            return e;
        }
        if (c == u'>' && e >= 5 && alsZeichen(t[e - 5]) == u'<' && (alsZeichen(t[e - 4]) | 0x20) == u'e' &&
            (alsZeichen(t[e - 3]) | 0x20) == u'o' && (alsZeichen(t[e - 2]) | 0x20) == u'r') {
            return e;
        }
    }
    return 0;
}

// The characters the reader stops at, found 64 characters a step and kept
// as bits: a record holds a dozen tags, and searching from each anew cost
// more than finding them all at once.
template <typename Z> class Haltestellen {
public:
    Haltestellen(const Z* text, qsizetype n) : text_(text), n_(n) {}

    // Where the first "<" or line break stands from `ab` on, or n.
    qsizetype halt(qsizetype ab) {
        while (ab < n_) {
            const qsizetype anfang = ab & ~(kBreite - 1);
            if (anfang != anfang_) {
                lade(anfang);
            }
            if (const quint64 bits = halt_ >> (ab - anfang); bits != 0) {
                return ab + std::countr_zero(bits);
            }
            ab = anfang + kBreite;
        }
        return n_;
    }

    // The same for those and ">": asked only for a tag whose length is not
    // digits and ">", so looked for a character at a time. From the tags of
    // one piece these searches never overlap: each ends at the next "<".
    qsizetype haltOderZu(qsizetype ab) const {
        for (; ab < n_; ++ab) {
            const char16_t c = alsZeichen(text_[ab]);
            if (c == u'<' || c == u'>' || c == u'\r' || c == u'\n') {
                return ab;
            }
        }
        return n_;
    }

private:
    static constexpr qsizetype kBreite = 64;

    void lade(qsizetype anfang) {
        anfang_ = anfang;
        halt_ = 0;
        const qsizetype anzahl = std::min(kBreite, n_ - anfang);
        const Z* p = text_ + anfang;
        // The last characters before n, with none of those searched after them.
        std::array<Z, kBreite> rest;
        if (anzahl < kBreite) {
            std::fill(std::copy_n(p, anzahl, rest.begin()), rest.end(), Z(0));
            p = rest.data();
        }
#if defined(__SSE2__)
        for (int k = 0; k < kBreite / 16; ++k) {
            const __m128i bytes = ladeBytes(p + 16 * k);
            const __m128i halt = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')),
                                              _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                           _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
            halt_ |= quint64(static_cast<unsigned>(_mm_movemask_epi8(halt))) << (16 * k);
        }
#else
        for (int k = 0; k < kBreite; ++k) {
            const char16_t c = alsZeichen(p[k]);
            halt_ |= quint64(c == u'<' || c == u'\r' || c == u'\n') << k;
        }
#endif
    }

    const Z* text_;
    qsizetype n_;
    qsizetype anfang_ = -1;
    quint64 halt_ = 0;
};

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

AdifRecordReader::AdifRecordReader(SatzEnde satzEnde) : satzEnde_(std::move(satzEnde)) {
    for (QString AdifRecord::*feld : kZiele) {
        if (feld != nullptr) {
            (satz_.*feld).reserve(kKurzerWert);
        }
    }
}

bool AdifRecordReader::lies() {
    const qsizetype gelesen = liesZeichen(QStringView(eingang_).utf16(), eingang_.size(), false);
    if (gelesen < 0) {
        return false;
    }
    eingang_.remove(0, gelesen);
    // What is left is the start of one piece.
    return eingang_.size() <= kLaengstesStueck;
}

bool AdifRecordReader::liesAscii() {
    const qsizetype gelesen = liesZeichen(eingangAscii_.constData(), eingangAscii_.size(), false);
    if (gelesen < 0) {
        return false;
    }
    eingangAscii_.remove(0, gelesen);
    return eingangAscii_.size() <= kLaengstesStueck;
}

void AdifRecordReader::asciiAlsText() {
    if (!eingangAscii_.isEmpty()) {
        eingang_.prepend(QString::fromLatin1(eingangAscii_));
        eingangAscii_.resize(0);
    }
}

void AdifRecordReader::ende() {
    if (!eingangAscii_.isEmpty()) {
        liesZeichen(eingangAscii_.constData(), eingangAscii_.size(), true);
        eingangAscii_.resize(0);
        return;
    }
    liesZeichen(QStringView(eingang_).utf16(), eingang_.size(), true);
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

template <typename Z>
Q_ALWAYS_INLINE bool AdifRecordReader::setzeSchnell(int feld, const Z* roh, qsizetype laenge,
                                                    const Z* lesbarBis) {
#if defined(__SSE2__)
    qsizetype anfang = 0;
    qsizetype n = 0;
    if (feld == FeldQslRqv || !rohKurz(roh, laenge, lesbarBis, anfang, n)) {
        return false;
    }
    if (n == 0) {
        return true;
    }
    const Z* wert = roh + anfang;
    if (n > kKurzerWert || wert + kKurzerWert > lesbarBis) {
        return false;
    }
    QString& ziel = satz_.*kZiele[static_cast<std::size_t>(feld)];
    if (!schreibeKurz(ziel, ladeWert(wert), n, feld < FeldRstRcvd)) {
        return false;
    }
    gesetzt_ |= bit(feld);
    return true;
#else
    Q_UNUSED(feld);
    Q_UNUSED(roh);
    Q_UNUSED(laenge);
    Q_UNUSED(lesbarBis);
    return false;
#endif
}

void AdifRecordReader::setzeRoh(int feld, const char16_t* roh, qsizetype laenge, const char16_t* lesbarBis,
                                Stueck& stueck) {
    setze(feld, QStringView(roh, laenge), stueck, lesbarBis);
}

void AdifRecordReader::setzeRoh(int feld, const char* roh, qsizetype laenge, const char*, Stueck& stueck) {
    const QString wert = QString::fromLatin1(roh, laenge);
    setze(feld, wert, stueck, QStringView(wert).utf16() + wert.size());
}

void AdifRecordReader::stueckEnde(Stueck& stueck, const char16_t* t, qsizetype ende,
                                  const char16_t* lesbarBis) {
    stueckEnde(stueck, QStringView(t + stueck.anfang, ende - stueck.anfang), lesbarBis);
}

void AdifRecordReader::stueckEnde(Stueck& stueck, const char* t, qsizetype ende, const char*) {
    const QString ganz = QString::fromLatin1(t + stueck.anfang, ende - stueck.anfang);
    stueckEnde(stueck, ganz, QStringView(ganz).utf16() + ganz.size());
}

template <typename Z> qsizetype AdifRecordReader::liesZeichen(const Z* t, qsizetype groesse, bool ganz) {
    const qsizetype n = ganz ? groesse : letzterSchnitt(t, groesse);
    const Z* const lesbarBis = t + groesse;
    Haltestellen<Z> haltestellen(t, n);
    TagSpeicher speicher;
    Stueck stueck(0);
    // The field whose value runs up to the next "<" or line break.
    int wertFeld = KeinFeld;
    qsizetype wertAnfang = 0;
    qsizetype i = 0;
    for (;;) {
        const qsizetype halt = haltestellen.halt(i);
        if (wertFeld != KeinFeld) {
            if (!setzeSchnell(wertFeld, t + wertAnfang, halt - wertAnfang, lesbarBis)) {
                setzeRoh(wertFeld, t + wertAnfang, halt - wertAnfang, lesbarBis, stueck);
            }
            wertFeld = KeinFeld;
        }
        if (halt == n) {
            break;
        }
        if (alsZeichen(t[halt]) != u'<') {
            if (halt - stueck.anfang > kLaengstesStueck) {
                return -1;
            }
            if (stueck.amEnde != 0 || stueck.bestaetigt) {
                stueckEnde(stueck, t, halt, lesbarBis);
            }
            stueck = Stueck(halt + 1);
            i = halt + 1;
            continue;
        }
        qsizetype nameEnde = 0;
        const int art = erkenneTag(t, halt, n, nameEnde, speicher);
        if (art == Satzende) {
            if (halt - stueck.anfang > kLaengstesStueck) {
                return -1;
            }
            if (stueck.amEnde != 0 || stueck.bestaetigt) {
                stueckEnde(stueck, t, halt + 5, lesbarBis);
            }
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
        qsizetype zu = nameEnde + 1;
        // Mostly only the length's digits stand between.
        while (zu < n && alsZeichen(t[zu]) >= u'0' && alsZeichen(t[zu]) <= u'9') {
            ++zu;
        }
        if (zu >= n || alsZeichen(t[zu]) != u'>') {
            zu = haltestellen.haltOderZu(nameEnde);
        }
        if (zu < n && alsZeichen(t[zu]) == u'>') {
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
        stueckEnde(stueck, t, n, lesbarBis);
    }
    return n;
}

void AdifRecordReader::stueckEnde(Stueck& stueck, QStringView ganz, const char16_t* lesbarBis) {
    for (quint32 offen = stueck.amEnde; offen != 0; offen &= offen - 1) {
        const int feld = std::countr_zero(offen);
        setze(feld,
              ToStrings::WertADIFAbTag(ganz, stueck.tag[static_cast<std::size_t>(feld)] - stueck.anfang,
                                       static_cast<qsizetype>(kNamen[static_cast<std::size_t>(feld)].size())),
              stueck, lesbarBis);
    }
    if (stueck.bestaetigt) {
        satz_.qsl = QStringLiteral("Y");
        gesetzt_ |= bit(FeldQslRcvd);
    }
}

void AdifRecordReader::setze(int feld, QStringView roh, Stueck& stueck, const char16_t* lesbarBis) {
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
    setzeWert(ziel, wert, lesbarBis, feld < FeldRstRcvd);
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
