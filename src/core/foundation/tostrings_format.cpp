// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed-width formatting: the picture-mask formatter, the number writers
// built on it, and padding to the columns of the result lists.

#include "tostrings.h"

#include "tostrings_p.h"
#include "windows1252.h"

#include <QLocale>
#include <iomanip>
#include <locale>
#include <sstream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace corvina {

using namespace tostrings_detail;

namespace {

// The value a mask is filled with: integers are kept exact (all 64 bits),
// everything else as extended floating value.
struct FormValue {
    // Exactly one of `magnitude` and `real` holds the size of the value, chosen by `integer`; the
    // sign is always kept apart in `negative`.
    bool negative = false;
    bool integer = false;
    quint64 magnitude = 0;
    long double real = 0; // absolute value when not `integer`

    static FormValue fromInteger(qint64 i) {
        FormValue v;
        v.negative = i < 0;
        v.integer = true;
        // Negation in unsigned arithmetic, so the most negative qint64 yields 9223372036854775808
        // rather than overflowing.
        v.magnitude = i < 0 ? quint64(0) - quint64(i) : quint64(i);
        return v;
    }
    static FormValue fromReal(long double r) {
        FormValue v;
        // A negative zero or a NaN compares false here, so neither is written with a minus sign.
        v.negative = r < 0;
        v.real = std::fabs(r);
        return v;
    }
    // Infinities and NaN fail this test, and formMask then fills every digit position with stars.
    bool finite() const { return integer || std::isfinite(real); }
};

bool isFormatChar(QChar c) {
    switch (c.unicode()) {
    case u'#':
    case u'@':
    case u'*':
    case u'$':
    case u'-':
    case u'+':
    case u',':
    case u'.':
        return true;
    default:
        return false;
    }
}

// These are the positions that receive a character of the number; "," and "." are separators, and
// "+" and "-" are sign positions.
bool isDigitPosition(QChar c) {
    const char16_t u = c.unicode();
    return u == u'#' || u == u'$' || u == u'*' || u == u'@';
}

// The absolute value with `places` decimals and "." as point, right-aligned
// in `width` characters (longer when it needs more).
QString numberText(const FormValue& v, int places, int width) {
    QString text;
    if (v.integer) {
        text = QString::number(v.magnitude);
        // Integers are written exactly from all 64 bits; any decimals the mask asks for are only
        // zeros.
        if (places > 0) {
            text += QLatin1Char('.') + QString(places, u'0');
        }
    } else {
        // A stream rounds like printf's "%.*Lf" and sizes its own buffer.
        std::ostringstream out;
        // The classic locale guarantees the point is "." regardless of the system locale, which
        // formMask relies on when it skips that point.
        out.imbue(std::locale::classic());
        out << std::fixed << std::setprecision(places) << v.real;
        text = QString::fromStdString(out.str());
    }
    // Never cut here: a longer text tells formMask that the value does not fit.
    if (text.size() < width) {
        text.prepend(QString(width - text.size(), u' '));
    }
    return text;
}

// The mask formatter. `integerFlag` appends a point to the mask for the
// duration of the call, so that every position stands before the decimal
// point and the value is written without decimals.
QString formMask(QString mask, const FormValue& value, bool integerFlag) {
    if (integerFlag) {
        // A mask already at kShortMax gets no point and is formatted as a real mask; the flag is
        // cleared so that no character is chopped at the end.
        if (!mask.isEmpty() && mask.size() < ToStrings::kShortMax) {
            mask.append(u'.');
        } else {
            integerFlag = false;
        }
    }
    // Only the first unbroken run of format characters, [start, end), is filled; text before and
    // after it is returned unchanged. A mask without any format character comes back as it is.
    const auto firstFormat = std::find_if(mask.cbegin(), mask.cend(), isFormatChar);
    if (firstFormat == mask.cend()) {
        return mask;
    }
    const qsizetype start = firstFormat - mask.cbegin();
    qsizetype end = start;
    while (end < mask.size() && isFormatChar(mask[end])) {
        ++end;
    }

    QChar fill = u' ';
    bool currency = false;
    bool signPosition = false;
    qsizetype decimalPoint = -1;
    for (qsizetype k = start; k < end; ++k) {
        switch (mask[k].unicode()) {
        case u'*':
            fill = u'*';
            break;
        case u'@':
            fill = u'0';
            break;
        case u'$':
            currency = true;
            break;
        case u'+':
        case u'-':
            signPosition = true;
            break;
        case u',':
        case u'.':
            // The last "," or "." of the run counts as the decimal point; earlier ones act as
            // group separators.
            decimalPoint = k;
            break;
        default:
            break;
        }
    }
    // With "@" the leading part is zeros, so no "$" is placed in it.
    if (fill == u'0') {
        currency = false;
    }
    int digits = 0;
    int places = 0;
    for (qsizetype k = start; k < end; ++k) {
        if (isDigitPosition(mask[k])) {
            ++digits;
            if (decimalPoint >= 0 && k > decimalPoint) {
                ++places;
            }
        }
    }
    // One more character for the point that numberText puts in S. Example: "###.##" has 5 digit
    // positions and 2 places, so S is 6 wide, e.g. "  3.14" for 3.14159.
    if (places > 0) {
        ++digits;
    }
    int lead = currency ? 1 : 0;
    // A leading minus is written only when the mask has no "+" or "-" of its own and the fill is
    // blanks; with "*" or "@" fill a negative value loses its sign unless the mask has a sign
    // position.
    const bool leadingMinus = value.negative && !signPosition && fill == u' ';
    if (leadingMinus) {
        ++lead;
    }
    // A "+" position always shows the sign; a "-" position shows only a minus, else a blank.
    const QChar plusSign = value.negative ? u'-' : u'+';
    const QChar minusSign = value.negative ? u'-' : u' ';

    QString S = value.finite() ? numberText(value, places, digits) : QString();
    qsizetype blanks = 0;
    while (blanks < S.size() && S[blanks] == u' ') {
        ++blanks;
    }

    // No room: for non-finite values, values with too many digits, or too few leading blanks to
    // hold "$" and "-", every digit position becomes "*" while the sign positions are still
    // filled.
    if (!value.finite() || S.size() > digits || blanks < lead) {
        for (qsizetype k = start; k < end; ++k) {
            const QChar m = mask[k];
            if (isDigitPosition(m)) {
                mask[k] = u'*';
            } else if (m == u'+') {
                mask[k] = plusSign;
            } else if (m == u'-') {
                mask[k] = minusSign;
            }
        }
    } else {
        // blanks >= lead holds here, so the indices for "$" and "-" below stay inside S; the "$"
        // sits directly before the first digit and the minus before the "$".
        for (qsizetype k = 0; k < blanks; ++k) {
            S[k] = fill;
        }
        if (currency) {
            S[blanks - 1] = u'$';
        }
        if (leadingMinus) {
            S[blanks - 1 - (currency ? 1 : 0)] = u'-';
        }
        qsizetype next = S.size() - 1; // next character of S to take, from the end
        // Walks the mask from the right, taking characters of S from its end. The point of S is
        // skipped, so the mask's own separator character stays at the decimal position.
        for (qsizetype k = end - 1; k >= start; --k) {
            const QChar m = mask[k];
            const bool separator = m == u',' || m == u'.';
            // A group separator in the leading part becomes fill, "$" or "-" like a digit.
            const bool takes = isDigitPosition(m) || (separator && k < decimalPoint && next < blanks);
            if (takes) {
                if (next >= 0) {
                    mask[k] = S[next--];
                    if (next >= 0 && S[next] == u'.') {
                        --next;
                    }
                } else {
                    // S is used up, so the remaining leading positions get the fill character.
                    mask[k] = fill;
                }
            } else if (m == u'+') {
                mask[k] = plusSign;
            } else if (m == u'-') {
                mask[k] = minusSign;
            }
        }
    }
    if (integerFlag) {
        // Removes the point appended at the start, so the result has the caller's width.
        mask.chop(1);
    }
    return mask;
}

QString integerMask(int width, char16_t c) {
    // Widths above kShortMax are capped.
    return QString(std::min(width, ToStrings::kShortMax), QChar(c));
}

QString integerText(qint64 i, int width, char16_t maskChar) {
    // Width 0 means no column: the plain number. A negative width gives an empty string.
    if (width == 0) {
        return QString::number(i);
    }
    if (width < 0) {
        return {};
    }
    // The common column of blanks: the number at its right end, or stars
    // where it has no room. Result files write one for every call.
    if (maskChar == u'#' && width < ToStrings::kShortMax) {
        const QString zahl = QString::number(i);
        if (zahl.size() > width) {
            return QString(width, u'*');
        }
        QString text(width, u' ');
        std::copy(zahl.cbegin(), zahl.cend(), text.end() - zahl.size());
        return text;
    }
    return formMask(integerMask(width, maskChar), FormValue::fromInteger(i), true);
}

// The floating writers: `width` (11 when 0) mask characters, then `Komma` and
// `decimals` mask characters.
QString floatText(double e, int width, int decimals, QChar Komma, char16_t maskChar, bool minusOneTrims) {
    if (width < 0) {
        return {};
    }
    // Decimals -1 in the "#" variant asks for up to 4 decimals with trailing zeros dropped, e.g.
    // 2.5 gives "2,5000" and then "2,5".
    const bool trimDecimals = minusOneTrims && decimals == -1;
    if (trimDecimals) {
        decimals = 4;
    }
    QString mask(width == 0 ? 11 : width, QChar(maskChar));
    // Komma becomes the decimal point in formMask when it is "," or ".", because the last of these
    // in the run is taken as the point.
    if (decimals > 0) {
        mask += Komma + QString(std::min(decimals, ToStrings::kShortMax), QChar(maskChar));
    }
    // The whole mask, decimals included, never exceeds kShortMax characters.
    mask.truncate(ToStrings::kShortMax);
    QString result = formMask(mask, FormValue::fromReal(e), false);
    // Skipped when the value overflowed into stars, because Komma is then the only separator left
    // and no zeros follow it.
    if (trimDecimals && result.contains(Komma)) {
        while (result.endsWith(u'0')) {
            result.chop(1);
        }
        if (result.endsWith(Komma)) {
            result.chop(1);
        }
    }
    // Width 0 asks for no padding, so the blanks of the 11-character mask are removed.
    if (width == 0) {
        result = trimView(result).toString();
    }
    return result;
}

} // namespace

// ---- Masks -------------------------------------------------------------------------------

QByteArray ToStrings::__Form(const QByteArray& sMask, long double R) {
    // The byte mask is read as Windows-1252 text and the result written back in that code page.
    return Windows1252::encode(formMask(Windows1252::decode(sMask), FormValue::fromReal(R), false));
}

QByteArray ToStrings::__LongIntForm(const QByteArray& sMask, qint64 L) {
    // The integer form formats every position as an integer digit, as formMask's `integerFlag`
    // arranges.
    return Windows1252::encode(formMask(Windows1252::decode(sMask), FormValue::fromInteger(L), true));
}

QString ToStrings::_Formansi(const QString& Mask, long double R) {
    return formMask(Mask, FormValue::fromReal(R), false);
}

// ---- Numbers -----------------------------------------------------------------------------

QString ToStrings::Str(int i, int width) {
    return integerText(i, width, u'#');
}

QString ToStrings::Str(qint64 i, int width) {
    return integerText(i, width, u'#');
}

QString ToStrings::NullStr(int i, int width) {
    return integerText(i, width, u'@');
}

QString ToStrings::NullStr(qint64 i, int width) {
    return integerText(i, width, u'@');
}

QString ToStrings::Str(double e, int width, int decimals, QChar Komma) {
    return floatText(e, width, decimals, Komma, u'#', true);
}

QString ToStrings::NullStr(double e, int width, int decimals, QChar Komma) {
    return floatText(e, width, decimals, Komma, u'@', false);
}

QString ToStrings::Double2Str(double d) {
    return Str(d, 0, 7, QChar(u','));
}

QString ToStrings::IntToHex(qint64 Value, int Digits) {
    // The cast makes negative values show their 64-bit two's complement, e.g. -1 gives 16 "F"s.
    // Digits only pad with zeros and never shorten the text.
    QString hex = QString::number(static_cast<quint64>(Value), 16).toUpper();
    const int wanted = std::clamp(Digits, 0, 64);
    if (hex.size() < wanted) {
        hex.prepend(QString(wanted - hex.size(), u'0'));
    }
    return hex;
}

QString ToStrings::IntToHex(int Value, int Digits) {
    // Through quint32 so that a negative int shows 8 hex digits, e.g. -1 gives "FFFFFFFF", not 16.
    return IntToHex(static_cast<qint64>(static_cast<quint32>(Value)), Digits);
}

QString ToStrings::FloatToStr(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Uses the system locale's decimal separator, with the shortest text that reads back as the
    // same double.
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

QString ToStrings::FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
    QLocale locale;
    // Precision counts significant digits and digits counts decimals; both are clamped to 0..18
    // (precision to at least 1).
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    switch (format) {
    case TFloatFormat::ffGeneral:
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value, 'g', precision);
    case TFloatFormat::ffExponent:
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // The "e" format counts digits after the point, so precision - 1 keeps `precision`
        // significant digits in all.
        return locale.toString(value, 'e', precision - 1);
    case TFloatFormat::ffFixed:
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value, 'f', digits);
    case TFloatFormat::ffNumber:
        // Unlike the other formats, ffNumber keeps the locale's group separators.
        return locale.toString(value, 'f', digits);
    case TFloatFormat::ffCurrency:
        return locale.toCurrencyString(value, locale.currencySymbol(), digits);
    }
    return {};
}

QString ToStrings::GetStringPreis(double d) {
    // At most 8 significant digits, like the number format it stands for.
    if (std::isfinite(d) && d != 0) {
        // Example: 1234567.891 gives magnitude 7 and scale 10, so d becomes 1234567.9, shown as
        // 1234567.90 in the locale.
        const double magnitude = std::floor(std::log10(std::fabs(d))) + 1;
        const double scale = std::pow(10.0, 8 - magnitude);
        // For very small values the scale overflows to infinity; d is then left unrounded.
        if (std::isfinite(scale) && std::isfinite(d * scale)) {
            d = std::round(d * scale) / scale;
        }
    }
    return QLocale().toString(d, 'f', 2);
}

qsizetype ToStrings::FormatBuf(std::span<char16_t> buffer, const QString& format, const QStringList& args) {
    if (buffer.empty()) {
        return 0;
    }
    QString text = format;
    // Each call of arg replaces the lowest-numbered remaining placeholder, so args fill %1, %2 and
    // so on in order.
    for (const QString& arg : args) {
        text = text.arg(arg);
    }
    StrPCopy(buffer, text);
    // Returns the text length, capped at one less than the buffer size.
    return std::min<qsizetype>(text.size(), static_cast<qsizetype>(buffer.size()) - 1);
}

// ---- Padding ------------------------------------------------------------------------------

QString ToStrings::PadCut(QStringView S, int Laenge, bool isam) {
    if (!isam) {
        return S.toString();
    }
    // Laenge is clamped to 0..kShortMax; a longer S is cut to that length, a shorter one padded
    // with blanks on the right.
    const int length = std::clamp(Laenge, 0, kShortMax);
    if (S.size() >= length) {
        return S.first(length).toString();
    }
    // ASCII passes through the code page as it is: the columns of a result
    // file are filled without the detour.
    if (std::all_of(S.begin(), S.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        QString gefuellt(length, u' ');
        std::copy(S.begin(), S.end(), gefuellt.begin());
        return gefuellt;
    }
    // Filling goes through short text, as in the older interface: characters
    // outside the code page come back as "?".
    return Str(PadCh(Str2zqShortString(S), ' ', length));
}

QByteArray ToStrings::PadCut(const QByteArray& S, int Laenge, bool isam) {
    if (!isam) {
        return S;
    }
    const int length = std::clamp(Laenge, 0, kShortMax);
    return S.size() >= length ? S.first(length) : PadCh(S, ' ', length);
}

TKeyStr ToStrings::PadCut(const TKeyStr& S, int Laenge, bool isam) {
    TKeyStr out = S;
    if (!isam) {
        return out;
    }
    const int length = std::clamp(Laenge, 0, TKeyStr::kCapacity);
    const int current = StrLen(S);
    // Cutting clears the bytes from `length` onward to NUL; padding writes blanks from the current
    // length up to `length`.
    if (current > length) {
        std::fill(out.s.begin() + length, out.s.end(), '\0');
    } else {
        std::fill(out.s.begin() + current, out.s.begin() + length, ' ');
    }
    out.laenge = length;
    return out;
}

QString ToStrings::PadCutUpcase(QStringView S, int Laenge, bool isam) {
    return AnsiUpperCase(PadCut(S, Laenge, isam));
}

QByteArray ToStrings::PadCh(const QByteArray& S, char Ch, int Len) {
    const int length = std::clamp(Len, 0, kShortMax);
    // Padding only: a longer S is returned whole and never cut.
    return S.size() >= length ? S : S + QByteArray(length - S.size(), Ch);
}

QByteArray ToStrings::LeftPadCh(const QByteArray& S, char Ch, int Len) {
    const int length = std::clamp(Len, 0, kShortMax);
    return S.size() >= length ? S : QByteArray(length - S.size(), Ch) + S;
}

QString ToStrings::LeftPad(QStringView S, int Len) {
    const int length = std::clamp(Len, 0, kShortMax);
    // Padding only, blanks on the left; a longer S is returned whole.
    return S.size() >= length ? S.toString() : QString(length - S.size(), u' ') + S;
}

QByteArray ToStrings::CenterCh(const QByteArray& S, char Ch, int Width) {
    const int width = std::clamp(Width, 0, kShortMax);
    if (S.size() >= width) {
        return S;
    }
    QByteArray out(width, Ch);
    // The smaller half of the padding goes to the left: "abc" in width 6 gets one fill character
    // before it and two after.
    out.replace((width - S.size()) / 2, S.size(), S);
    return out;
}

QByteArray ToStrings::CharStr(char Ch, int Len) {
    return QByteArray(std::clamp(Len, 0, kShortMax), Ch);
}

QString ToStrings::IncStr(QStringView s, int b, QChar Leerz) {
    // The text is first brought to exactly b characters (at most kShortMax), then blanks are
    // replaced by Leerz.
    QString t = PadCut(s, b, true);
    if (Leerz != u' ') {
        t.replace(u' ', Leerz);
    }
    // Counts up at the rightmost position through "0"-"9", then "A"-"Z", then "a"-"z". A character
    // below "0", such as a blank, becomes "0". Example: "A9z" gives "AA0".
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        const char16_t c = t[i].unicode();
        if (c == u'9') {
            t[i] = u'A';
            return t;
        }
        if (c == u'Z') {
            t[i] = u'a';
            return t;
        }
        if (c < u'0') {
            t[i] = u'0';
            return t;
        }
        if (c < u'z') {
            t[i] = QChar(char16_t(c + 1));
            return t;
        }
        // Carry to the left; the third and second positions start again at "0".
        if (i == 2) {
            t[2] = u'0';
        } else if (i == 1) {
            t[1] = u'0';
            if (t.size() > 2) {
                t[2] = u'0';
            }
        }
    }
    // Reached only when every position carried: the result is an empty string.
    return {};
}

} // namespace corvina
