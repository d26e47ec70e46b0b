// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the picture-mask formatter and the number readers: any mask and any
// value must give a result of the mask's length, and no number text may
// crash the readers or make them throw where they must not.

#include "tostrings.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using corvina::EConvertError;
using corvina::ToStrings;

namespace {

// Aborts when a rule is broken, so the fuzzer reports the input that caused it.
void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Ten bytes are needed: the first eight give the value, bytes 8 and 9 give width and decimals,
    // and the rest is the mask.
    if (size < 10) {
        return 0;
    }
    double value = 0;
    // The same eight bytes are read both as a double and as a 64-bit integer, so every bit
    // pattern, NaN and infinities included, reaches the formatters.
    std::memcpy(&value, data, sizeof value);
    qint64 integer = 0;
    std::memcpy(&integer, data, sizeof integer);
    // Width runs from -20 to 235 and decimals from -2 to 21, so negative and zero widths are tried
    // too.
    const int width = static_cast<int>(data[8]) - 20;
    const int decimals = static_cast<int>(data[9] % 24) - 2;
    const QByteArray mask(reinterpret_cast<const char*>(data + 10), static_cast<qsizetype>(size - 10));

    require(ToStrings::__Form(mask, value).size() == mask.size());
    require(ToStrings::__LongIntForm(mask, integer).size() == mask.size());
    const QString text = ToStrings::Str(mask);
    require(ToStrings::_Formansi(text, static_cast<long double>(value) * 1e10L).size() == text.size());

    const QString integerText = ToStrings::Str(integer, width);
    // A negative width must give empty text, and a zero width is not checked. A positive width
    // gives exactly that many characters, capped at 255.
    require(width < 0 ? integerText.isEmpty() : (width == 0 || integerText.size() == std::min(width, 255)));
    if (width > 0) {
        require(ToStrings::NullStr(integer, width).size() == integerText.size());
    }
    (void)ToStrings::Str(value, width, decimals, QChar(u','));
    (void)ToStrings::NullStr(value, width, decimals, QChar(u'.'));
    (void)ToStrings::Double2Str(value);

    double r = 0;
    (void)ToStrings::vals(text, r);
    (void)ToStrings::vals1000000e(text, r);
    // Limiting the text to nine characters keeps it within int range, where StrToInt must match
    // QString::toInt.
    if (ToStrings::IstZahl(text, true) && text.size() <= 9) {
        require(ToStrings::StrToInt(text) == text.toInt());
    }
    // Only EConvertError may be thrown; any other exception escapes, and the fuzzer reports it.
    try {
        (void)ToStrings::StrToInt(text);
    } catch (const EConvertError&) {
    }
    try {
        (void)ToStrings::StrToFloat(text);
    } catch (const EConvertError&) {
    }
    (void)ToStrings::GetIntCSV(1, text);
    (void)ToStrings::GetFloatCSV(2, text);

    const QString padded = ToStrings::PadCut(text, width, true);
    // The width is clamped to 0..255, so a negative width gives an empty result.
    require(padded.size() == std::clamp(width, 0, 255));
    const QString counter = ToStrings::IncStr(text, width, QChar(u'0'));
    // IncStr may give empty text; otherwise its result has the clamped width.
    require(counter.isEmpty() || counter.size() == std::clamp(width, 0, 255));
    return 0;
}
