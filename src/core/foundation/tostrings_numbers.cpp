// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in text: the loose and strict number checks, the integer and
// floating conversions that raise EConvertError, and the decimal readers that
// take "," or "." as separator (frequencies typed either way).

#include "tostrings.h"

#include "tostrings_p.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace corvina {

using namespace tostrings_detail;

namespace {

// Parses ASCII number text with std::from_chars (correctly rounded, so
// "14,35" read here equals the literal 14.35 of a band table). False for
// anything from_chars does not take whole, or a value out of range.
bool parseAsciiDouble(QStringView t, double& value, std::chars_format format) {
    value = 0;
    std::string bytes;
    bytes.reserve(static_cast<size_t>(t.size()));
    for (const QChar c : t) {
        if (c.unicode() > 0x7F) {
            return false;
        }
        bytes.push_back(static_cast<char>(c.unicode()));
    }
    const char* const first = bytes.data();
    const char* const last = first + bytes.size();
    double parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed, format);
    if (error != std::errc() || end != last || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool allDigits(QStringView t) {
    return std::all_of(t.begin(), t.end(), isAsciiDigit);
}

// An unsigned decimal number: digits with at most one point, at least one
// digit ("5.", ".5"). Gives 0 when it is none.
bool unsignedValue(QStringView t, double& value) {
    value = 0;
    qsizetype digits = 0;
    qsizetype points = 0;
    for (const QChar c : t) {
        if (isAsciiDigit(c)) {
            ++digits;
        } else if (c == u'.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1 && parseAsciiDouble(t, value, std::chars_format::fixed);
}

// Separator of a decimal text: the first ",", else the first "."; a separator
// at the very end is dropped.
qsizetype decimalSeparator(QStringView& t) {
    qsizetype sep = t.indexOf(u',');
    if (sep < 0) {
        sep = t.indexOf(u'.');
    }
    if (sep >= 0 && sep == t.size() - 1) {
        t.chop(1);
        sep = -1;
    }
    return sep;
}

constexpr qsizetype kMaxFractionDigits = 255;

} // namespace

// ---- Numbers in text ------------------------------------------------------------------

bool ToStrings::IstZahl(QStringView s, bool streng) {
    if (s.isEmpty()) {
        return false;
    }
    for (const QChar c : s) {
        if (isAsciiDigit(c)) {
            continue;
        }
        if (streng) {
            return false;
        }
        const char16_t u = c.unicode();
        if (u != u' ' && u != u'$' && u != u',' && u != u'.') {
            return false;
        }
    }
    return true;
}

int ToStrings::StrToInt(QStringView S) {
    if (S.isEmpty() || S.contains(u',')) {
        return 0;
    }
    qsizetype i = 0;
    while (i < S.size() && S[i].unicode() <= 32) {
        ++i;
    }
    bool negative = false;
    if (i < S.size() && (S[i] == u'+' || S[i] == u'-')) {
        negative = S[i] == u'-';
        ++i;
    }
    const qsizetype firstDigit = i;
    qint64 value = 0;
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    for (; i < S.size() && isAsciiDigit(S[i]); ++i) {
        value = value * 10 + (S[i].unicode() - u'0');
        if (value > limit) {
            break;
        }
    }
    if (i != S.size() || i == firstDigit || value > (negative ? limit : limit - 1)) {
        throw EConvertError(QStringLiteral("\u201E%1\u201C ist kein gültiger Ganzzahlwert").arg(S));
    }
    return static_cast<int>(negative ? -value : value);
}

bool ToStrings::vals(QStringView s, double& r) {
    QStringView t = trimView(s);
    r = 0;
    for (const QChar c : t) {
        if (!isAsciiDigit(c) && c != u',' && c != u'.') {
            return true; // signs, exponents, blanks and letters: 0, and no failure reported
        }
    }
    const qsizetype sep = decimalSeparator(t);
    if (sep < 0) {
        return unsignedValue(t, r);
    }
    const QStringView integerPart = t.first(sep);
    const QStringView fraction = t.sliced(sep + 1).first(std::min(t.size() - sep - 1, kMaxFractionDigits));
    // The usual "14,074": read as one number, so it equals the literal 14.074.
    if (allDigits(integerPart) && allDigits(fraction)) {
        QString joined = integerPart + QLatin1Char('.') + fraction;
        if (parseAsciiDouble(joined, r, std::chars_format::fixed)) {
            return !integerPart.isEmpty();
        }
        r = 0;
        return false;
    }
    // A second separator stays in the fraction: "1.2.3" is 1 + 2.3 / 1000.
    double integerValue = 0;
    double fractionValue = 0;
    const bool integerOk = unsignedValue(integerPart, integerValue);
    const bool fractionOk = unsignedValue(fraction, fractionValue);
    r = static_cast<double>(integerValue +
                            fractionValue / std::pow(10.0L, static_cast<int>(fraction.size())));
    return integerOk && fractionOk;
}

double ToStrings::Str2Double(QStringView s) {
    double r = 0;
    vals(s, r);
    return r;
}

bool ToStrings::vals1000000e(QStringView s, double& r) {
    QStringView t = trimView(s);
    r = 0;
    const qsizetype sep = decimalSeparator(t);
    if (sep < 0) {
        double value = 0;
        const bool ok = unsignedValue(t, value);
        r = value * 1000000.0;
        return ok;
    }
    const QStringView integerPart = t.first(sep);
    const QStringView fraction = t.sliced(sep + 1);
    double integerValue = 0;
    double fractionValue = 0;
    const bool integerOk = unsignedValue(integerPart, integerValue);
    const bool fractionOk = unsignedValue(fraction, fractionValue);
    const long double hz = static_cast<long double>(integerValue) * 1000000.0L +
                           static_cast<long double>(fractionValue) * 1000000.0L /
                               std::pow(10.0L, static_cast<int>(std::min<qsizetype>(fraction.size(), 5000)));
    r = static_cast<double>(std::trunc(hz));
    return integerOk && fractionOk;
}

double ToStrings::Str2Double1000000(QStringView s) {
    double r = 0;
    vals1000000e(s, r);
    return r;
}

double ToStrings::StrToFloat(QStringView S) {
    const QString localePoint = QLocale().decimalPoint();
    const QChar point = localePoint.size() == 1 ? localePoint.front() : QChar(u'.');
    const QChar other = point == u',' ? QChar(u'.') : QChar(u',');
    QString t = trimView(S).toString();
    if (t.isEmpty()) {
        return 0;
    }
    // Adapt "," and "." to the locale's separator: without it, the first other
    // one becomes it; with it, the first other one is a group mark and goes.
    if (point == u',' || point == u'.') {
        const qsizetype p = t.indexOf(other);
        if (p >= 0) {
            if (t.contains(point)) {
                t.remove(p, 1);
            } else {
                t[p] = point;
            }
        }
    }
    // By the locale's rules: sign, digits with the locale's point, exponent.
    QStringView body = t;
    bool negative = false;
    if (body.startsWith(u'+') || body.startsWith(u'-')) {
        negative = body.front() == u'-';
        body = body.sliced(1);
    }
    QString ascii = body.toString();
    ascii.replace(point, u'.');
    const bool wellFormed =
        !body.isEmpty() && (isAsciiDigit(body.front()) || body.front() == point) &&
        (point == u'.' || !body.contains(u'.')) && std::all_of(body.begin(), body.end(), [point](QChar c) {
            return isAsciiDigit(c) || c == point || c == u'e' || c == u'E' || c == u'+' || c == u'-';
        });
    double value = 0;
    if (!wellFormed || !parseAsciiDouble(ascii, value, std::chars_format::general)) {
        throw EConvertError(QStringLiteral("\u201E%1\u201C ist kein gültiger Gleitkommawert").arg(S));
    }
    return negative ? -value : value;
}

} // namespace corvina
