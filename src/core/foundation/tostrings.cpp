// SPDX-License-Identifier: GPL-3.0-or-later
#include "tostrings.h"

#include "platformsettings.h"
#include "textfile.h"
#include "tostrings_p.h"
#include "windows1252.h"

#include <algorithm>

namespace corvina {

using namespace tostrings_detail;

// message_ is declared before utf8_, so it is filled first and the UTF-8 copy is taken from the
// moved-in text; what() hands out utf8_, which lives as long as the exception.
EConvertError::EConvertError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

ToStrings::ToStrings() = default;

namespace {

// Case mapping one code point at a time, so that no text changes its length
// (a full mapping would turn "ß" into "SS" and move every position behind it).
template <typename Map> QString mapCodePoints(QStringView s, Map map) {
    // One output code unit is written for each input unit, so the buffer of the input's size ends
    // up exactly full and no position shifts.
    QString out(s.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            const char32_t mapped = map(QChar::surrogateToUcs4(c, s[i + 1]));
            // A pair is replaced only by another pair; a pair whose mapping falls into the BMP
            // keeps its original units, because one unit in place of two would shorten the text.
            if (QChar::requiresSurrogates(mapped)) {
                *dst++ = QChar(QChar::highSurrogate(mapped));
                *dst++ = QChar(QChar::lowSurrogate(mapped));
            } else {
                *dst++ = c;
                *dst++ = s[i + 1];
            }
            ++i;
            continue;
        }
        // Here the mapped value is used only when it fits one unit; a single unit that would map
        // to a supplementary code point stays as it was.
        const char32_t mapped = map(char32_t(c.unicode()));
        *dst++ = QChar::requiresSurrogates(mapped) ? c : QChar(char16_t(mapped));
    }
    return out;
}

// Only the letters a-z or A-Z; everything else, accented letters included, stays.
QString mapAscii(QStringView s, char16_t from, char16_t to, int shift) {
    // `shift` is added to every unit in [from, to]; for FastUpperCase the shift is 'A' - 'a' =
    // -32, so 'q' (0x71) becomes 'Q' (0x51).
    QString out = s.toString();
    for (QChar& c : out) {
        if (c.unicode() >= from && c.unicode() <= to) {
            c = QChar(char16_t(c.unicode() + shift));
        }
    }
    return out;
}

// Short text through a case mapping; a character whose mapped form has no
// byte in the code page stays as it was rather than becoming "?".
template <typename Map> QByteArray mapShortText(const QByteArray& S, Map map) {
    const QString text = Windows1252::decode(S);
    const QString mapped = mapCodePoints(text, map);
    QByteArray out = Windows1252::encode(mapped);
    // Index i of `out`, `mapped` and `S` must name the same character: decoded Windows-1252 text
    // is one BMP unit per byte and mapCodePoints keeps the length.
    for (qsizetype i = 0; i < out.size(); ++i) {
        // Example: 'µ' (0xB5) upper-cases to Greek capital mu, which the code page lacks, so the
        // byte 0xB5 is written back instead of '?'.
        if (!Windows1252::canEncode(QStringView(mapped).sliced(i, 1))) {
            out[i] = S[i];
        }
    }
    return out;
}

// Plain functions, so that mapCodePoints and mapShortText can take them as the map; QChar gives
// the one-code-point mapping.
char32_t upperOf(char32_t c) {
    return QChar::toUpper(c);
}
char32_t lowerOf(char32_t c) {
    return QChar::toLower(c);
}

} // namespace

// ---- Cutting, searching, replacing ----------------------------------------------------

QString ToStrings::trim(QStringView s) {
    return trimView(s).toString();
}

// The needle comes first here but second to findText; the 0-based index plus one gives the 1-based
// position, so a miss (-1) becomes 0.
int ToStrings::strPos1(QStringView s1, QStringView s) {
    return static_cast<int>(findText(s, s1) + 1);
}

// A start below 1 counts as 1; example strCopy1("abcdef", 0, 3) starts at index 0 and gives "abc".
QString ToStrings::strCopy1(QStringView s, int i1, int i2) {
    if (i2 <= 0) {
        return {};
    }
    return clampedMid(s, qint64(std::max(i1, 1)) - 1, i2).toString();
}

QString ToStrings::strAb(QStringView s, QStringView s1, bool inklusive) {
    const qsizetype p = findText(s, s1);
    if (p < 0) {
        return s.toString();
    }
    // Example strAb("key=val", "=", false) gives "val"; with `inklusive` it gives "=val".
    return s.sliced(inklusive ? p : p + s1.size()).toString();
}

// Positions below 1 give the whole text; a position past the end gives empty text.
QString ToStrings::strAb(QStringView s, int Zeichen) {
    return clampedMid(s, qint64(std::max(Zeichen, 1)) - 1, s.size()).toString();
}

QString ToStrings::strBis(QStringView s, QStringView s1, bool inklusive) {
    const qsizetype p = findText(s, s1);
    if (p < 0) {
        return {};
    }
    // Example strBis("key=val", "=", true) gives "key=".
    return s.first(inklusive ? p + s1.size() : p).toString();
}

QString ToStrings::strBis(QStringView s, int Zeichen) {
    return clampedMid(s, 0, Zeichen).toString();
}

QString ToStrings::strZwischen(QStringView s, QStringView s1, QStringView s2, bool inklusive) {
    // `s2` is searched only behind `s1`: "a[b]c" with "[" and "]" gives "b]c", then "b". A missing
    // `s1` leaves all of `s` to search; a missing `s2` gives empty text.
    return strBis(strAb(s, s1, inklusive), s2, inklusive);
}

QString ToStrings::strZwischen(QStringView s, int i1, QStringView s2) {
    // `s2` is searched in all of `s`, not from `i1`: "ab:cd", 1, ":" gives length 3 - 1 = 2, so
    // "ab". A missing `s2` or one before `i1` makes the length zero or less, so empty text.
    return strCopy1(s, i1, strPos1(s2, s) - i1);
}

QString ToStrings::strErsetze(QStringView s, QStringView was, QStringView durch) {
    // An empty pattern would match at every position and the loop would never end.
    if (was.isEmpty()) {
        return s.toString();
    }
    QString out;
    qsizetype from = 0;
    // Each search restarts behind the last match, so replacements are never rescanned and matches
    // never overlap: "aa" in "aaa" is replaced once and "a" stays.
    for (qsizetype p = s.indexOf(was); p >= 0; p = s.indexOf(was, from)) {
        if (out.isEmpty()) {
            out.reserve(s.size());
        }
        out.append(s.sliced(from, p - from));
        out.append(durch);
        from = p + was.size();
    }
    // With a non-empty pattern any match moves `from` past 0, so 0 here means no match at all.
    if (from == 0) {
        return s.toString();
    }
    out.append(s.sliced(from));
    return out;
}

void ToStrings::strDelete1(QString& s, int index, int count) {
    if (index < 1 || index > s.size() || count <= 0) {
        return;
    }
    // The count is cut at the end: "abcdef", 5, 10 removes two characters and leaves "abcd".
    s.remove(index - 1, std::min<qsizetype>(count, s.size() - (index - 1)));
}

void ToStrings::strDelete1(QByteArray& s, int index, int count) {
    if (index < 1 || index > s.size() || count <= 0) {
        return;
    }
    s.remove(index - 1, std::min<qsizetype>(count, s.size() - (index - 1)));
}

void ToStrings::strDelete1(TKeyStr& s, int index, int count) {
    const int length = StrLen(s);
    if (index < 1 || index > length || count <= 0) {
        return;
    }
    const int removed = std::min(count, length - (index - 1));
    auto begin = s.s.begin();
    // The tail is shifted left, then everything behind the new length is zeroed to keep TKeyStr's
    // rule; example "abcde", 2, 2 gives "ade" with laenge 3.
    std::copy(begin + index - 1 + removed, begin + length, begin + index - 1);
    std::fill(begin + length - removed, s.s.end(), '\0');
    s.laenge = length - removed;
}

void ToStrings::strDeleteIf(QString& s, QStringView s1, int pos) {
    // Only one character is removed, even when `s1` is longer, and only when the first `s1` begins
    // exactly at `pos`.
    if (pos >= 1 && strPos1(s1, s) == pos) {
        s.remove(pos - 1, 1);
    }
}

void ToStrings::strinsert1(QStringView was, QString& wohin, int pos) {
    // Positions up to 1 insert at the front; positions past the end append.
    const qsizetype at = std::clamp<qint64>(qint64(pos) - 1, 0, wohin.size());
    wohin.insert(at, was);
}

QString ToStrings::CharReplace(QStringView Source, QChar oldChar, QChar newChar) {
    QString out = Source.toString();
    out.replace(oldChar, newChar);
    return out;
}

QString ToStrings::Konvert2Filename(QStringView s) {
    QString out = s.toString();
    for (QChar& c : out) {
        if (c == u'/' || c == u'\\' || c == u':') {
            c = u'_';
        }
    }
    return out;
}

bool ToStrings::Empty(QStringView s) {
    // Also true for empty text.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' ' || c.unicode() == 0; });
}

int ToStrings::strCmp(QStringView s1, QStringView s2) {
    const int c = s1.compare(s2, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int ToStrings::strCmp(const TKeyStr& s1, const TKeyStr& s2) {
    const auto a = QByteArrayView(s1.s.data(), StrLen(s1));
    const auto b = QByteArrayView(s2.s.data(), StrLen(s2));
    // Only the first StrLen characters count, so a key that is a prefix of another sorts first.
    const int c = a.compare(b); // by unsigned byte value
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool ToStrings::strEqual(QStringView s1, QStringView s2) {
    if (s1.size() != s2.size()) {
        return false;
    }
    for (qsizetype i = 0; i < s1.size(); ++i) {
        // Only a-z is folded, so "ä" and "Ä" are not equal here.
        if (UpCase(s1[i]) != UpCase(s2[i])) {
            return false;
        }
    }
    return true;
}

// ---- Case -------------------------------------------------------------------------------

QString ToStrings::AnsiUpperCase(QStringView S) {
    return mapCodePoints(S, upperOf);
}

QByteArray ToStrings::AnsiUpperCase(const QByteArray& S) {
    return mapShortText(S, upperOf);
}

QString ToStrings::AnsiLowerCase(QStringView S) {
    return mapCodePoints(S, lowerOf);
}

QString ToStrings::FastUpperCase(QStringView S) {
    return mapAscii(S, u'a', u'z', u'A' - u'a');
}

QString ToStrings::FastLowerCase(QStringView S) {
    return mapAscii(S, u'A', u'Z', u'a' - u'A');
}

QChar ToStrings::UpCase(QChar c) {
    return (c >= u'a' && c <= u'z') ? QChar(char16_t(c.unicode() - u'a' + u'A')) : c;
}

QByteArray ToStrings::StUpcase(const QByteArray& S) {
    return mapShortText(S, upperOf);
}

QByteArray ToStrings::StLocase(const QByteArray& S) {
    return mapShortText(S, lowerOf);
}

// ---- Short text, 8-bit characters, key text ---------------------------------------------

QByteArray ToStrings::_TrimSpaces(const QByteArray& S) {
    const QByteArray t = _TrimLastSpaces(S);
    // Blanks and tabs go at both ends; the right end is cut first.
    qsizetype begin = 0;
    while (begin < t.size() && (t[begin] == ' ' || t[begin] == '\t')) {
        ++begin;
    }
    return t.mid(begin);
}

QByteArray ToStrings::_TrimLastSpaces(const QByteArray& S) {
    qsizetype end = S.size();
    while (end > 0 && (S[end - 1] == ' ' || S[end - 1] == '\t')) {
        --end;
    }
    return S.left(end);
}

QByteArray ToStrings::TrimSpacesmit0(const QByteArray& S) {
    // Unlike _TrimSpaces: only blanks at the right end, blanks and NULs at the left, tabs never; "
    // \0ab  " gives "ab".
    qsizetype end = S.size();
    while (end > 0 && S[end - 1] == ' ') {
        --end;
    }
    qsizetype begin = 0;
    while (begin < end && (S[begin] == ' ' || S[begin] == '\0')) {
        ++begin;
    }
    return S.mid(begin, end - begin);
}

int ToStrings::StrLen(const TKeyStr& s) {
    // A length outside 0 to 200 is clamped, so no caller indexes past the array.
    return std::clamp(s.laenge, 0, TKeyStr::kCapacity);
}

void ToStrings::SetLenAnsi(QByteArray& s, int length) {
    const qsizetype old = s.size();
    // Negative lengths give empty text; bytes added by growing are set to zero explicitly.
    s.resize(std::max(length, 0));
    if (s.size() > old) {
        std::fill(s.begin() + old, s.end(), '\0');
    }
}

void ToStrings::SetLenShort(QByteArray& s, int length) {
    SetLenAnsi(s, std::min(length, kShortMax));
}

QString ToStrings::char2str(QChar c) {
    // A NUL character gives empty text rather than a one-character string; the `char` overload
    // does the same.
    return c.unicode() == 0 ? QString() : QString(c);
}

QString ToStrings::char2str(char c) {
    return c == '\0' ? QString() : Windows1252::decode(QByteArrayView(&c, 1));
}

QChar ToStrings::str2char(QStringView s) {
    return s.isEmpty() ? QChar() : s.front();
}

char ToStrings::str2zqansichar(QStringView s) {
    // Only the low byte of the first character is kept, not its code page byte: '€' (0x20AC) gives
    // 0xAC.
    return s.isEmpty() ? '\0' : Char2zqAnsichar(s.front());
}

QByteArray ToStrings::Str2zqShortString(QStringView s) {
    // Cut to 255 characters before encoding, so the result never exceeds the short-text limit.
    return Windows1252::encode(s.first(std::min<qsizetype>(s.size(), kShortMax)));
}

QString ToStrings::Str(const QByteArray& shortText) {
    return Windows1252::decode(shortText);
}

void ToStrings::Short(QByteArray& dest, int maxLength, const QByteArray& source) {
    dest = clampedShort(source, std::min(maxLength, kShortMax));
}

char16_t* ToStrings::StrPCopy(std::span<char16_t> dest, QStringView Source) {
    if (dest.empty()) {
        return dest.data();
    }
    // One place is kept for the terminating zero: a buffer of 4 receives "hel" and a zero from
    // "hello"; an empty buffer receives nothing.
    const size_t n = std::min(dest.size() - 1, static_cast<size_t>(Source.size()));
    std::copy_n(Source.utf16(), n, dest.begin());
    dest[n] = u'\0';
    return dest.data();
}

TKeyStr ToStrings::Str2KeyStr(const QByteArray& s) {
    TKeyStr k;
    k.laenge = static_cast<qint32>(std::min<qsizetype>(s.size(), TKeyStr::kCapacity));
    // Characters behind the copied ones keep the zeros from the value-initialized array.
    std::copy_n(s.constData(), k.laenge, k.s.begin());
    return k;
}

TKeyStr ToStrings::Str2KeyStr(QStringView s) {
    TKeyStr k;
    k.laenge = static_cast<qint32>(std::min<qsizetype>(s.size(), TKeyStr::kCapacity));
    for (int i = 0; i < k.laenge; ++i) {
        // Each character is stored as its low byte, as Char2zqAnsichar does, not through the code
        // page.
        k.s[static_cast<size_t>(i)] = Char2zqAnsichar(s[i]);
    }
    return k;
}

QString ToStrings::KeyStr2Str(const TKeyStr& k) {
    QString out(StrLen(k), Qt::Uninitialized);
    for (int i = 0; i < out.size(); ++i) {
        // Each byte becomes the code point of the same value, the inverse of Char2zqAnsichar below
        // 256.
        out[i] = zqAnsichar2Char(k.s[static_cast<size_t>(i)]);
    }
    return out;
}

QString ToStrings::dbStr(QByteArrayView area, int l) {
    QString out = dbStrmove(area, l);
    // NULs become blanks first, so a zero-padded field trims like a blank-padded one.
    out.replace(QChar(u'\0'), QChar(u' '));
    return trim(out);
}

QString ToStrings::dbStrmove(QByteArrayView area, int l) {
    // `l` is clamped to the area, so a too-large length reads no further.
    const qsizetype n = std::clamp<qsizetype>(l, 0, area.size());
    QString out(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) {
        out[i] = zqAnsichar2Char(area[i]);
    }
    return out;
}

void ToStrings::putdbStr(std::span<char> area, int l, QStringView s) {
    const size_t n = std::min(area.size(), static_cast<size_t>(std::max(l, 0)));
    for (size_t i = 0; i < n; ++i) {
        // Exactly min(l, area size) bytes are written: longer text is cut, shorter text padded
        // with blanks, and no terminator follows.
        area[i] = i < static_cast<size_t>(s.size()) ? Char2zqAnsichar(s[static_cast<qsizetype>(i)]) : ' ';
    }
}

bool ToStrings::LoadIntoStringsReadOnly(const QString& aFileName, QStringList& lines) {
    std::optional<TextLines> text = TextFile::read(aFileName);
    if (!text) {
        return false;
    }
    // `lines` is replaced only when the file could be read; on failure it stays unchanged.
    lines = std::move(text->lines);
    return true;
}

// ---- Registry text ----------------------------------------------------------------------

bool ToStrings::LeseRegistryString(const QString& key, const QString& was, QString& ergebnis) {
    return PlatformSettings::readText(key, was, ergebnis);
}

bool ToStrings::SchreibeRegistryString(const QString& key, const QString& was, const QString& wert,
                                       int iwert) {
    // An integer of 0 or below means "no integer", so the text is written instead.
    return PlatformSettings::writeValue(key, was, iwert > 0 ? QVariant(iwert) : QVariant(wert));
}

// ---- Call signs and links -----------------------------------------------------------------

QString ToStrings::EntferneStrichNull(QStringView s) {
    return CharReplace(s, QChar(u'\u00D8'), QChar(u'0'));
}

QString ToStrings::DoStrichNull(QStringView s) {
    // Every '0' turns into 'Ø', including digits inside numbers; EntferneStrichNull reverses it.
    return CharReplace(s, QChar(u'0'), QChar(u'\u00D8'));
}

QString ToStrings::Konv2MW(QStringView s) {
    QString out = s.toString();
    // Only the first 255 characters are mapped; each replacement is one character, so the length
    // stays.
    const qsizetype n = std::min<qsizetype>(out.size(), kShortMax);
    for (qsizetype i = 0; i < n; ++i) {
        switch (out[i].unicode()) {
        case 0x00E1:
            out[i] = QChar(u'\u00DF');
            break;
        case 0x00FB:
            out[i] = QChar(u'Y');
            break;
        case 0x0161:
            out[i] = QChar(u'\u00DC');
            break;
        case 0x017D:
            out[i] = QChar(u'\u00C4');
            break;
        case 0x201D:
            out[i] = QChar(u'\u00F6');
            break;
        case 0x201E:
            out[i] = QChar(u'\u00E4');
            break;
        case 0x2122:
            out[i] = QChar(u'\u00D6');
            break;
        default:
            break;
        }
    }
    return out;
}

QString ToStrings::str2link(const QString& s, bool isam) {
    // Empty text counts as "0"; "sonstige" gives an empty link.
    const QString value = s.isEmpty() ? QStringLiteral("0") : s;
    if (value == QLatin1String("sonstige")) {
        return {};
    }
    if (isam) {
        return value;
    }
    try {
        // Without `isam` the text is normalized through StrToInt: "007" gives "7", and text with a
        // comma gives "0".
        return Str(StrToInt(value), 0);
    } catch (const EConvertError&) {
        // A link that is no number stays as written rather than being lost.
        return value;
    }
}

QString ToStrings::int2link(int i, bool isam) {
    return isam ? QString() : QString::number(i);
}

TKeyStr ToStrings::link2KeyStr(int, bool) {
    // Always the empty key, whatever the arguments.
    return {};
}

} // namespace corvina
