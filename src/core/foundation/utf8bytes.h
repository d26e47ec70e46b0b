// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace corvina {

// UTF-8 that keeps every byte. A file marked as UTF-8 may still hold bytes
// that are no UTF-8 (a line appended by a program writing Windows-1252, a
// copy cut in the middle of a character). Each such byte is read as the lone
// low surrogate U+DC80 + (byte - 0x80) and written back as the byte itself,
// so a line that nobody changed is rewritten exactly as it was read. A
// well-formed file reads as it would with any UTF-8 decoder.
namespace Utf8Bytes {

// The first character that stands for a byte that was no UTF-8, and the last.
inline constexpr char16_t kErsterByte = 0xDC80;
inline constexpr char16_t kLetzterByte = 0xDCFF;

// Appends the text of `bytes` to `out` and returns how many bytes it took.
// With `final` false, a sequence cut off by the end of `bytes` that may still
// be completed is left over (its bytes come first in the next call); with
// `final` true every byte is taken.
qsizetype decodeAppend(QByteArrayView bytes, QString& out, bool final = true);

QString decode(QByteArrayView bytes);

// Appends the bytes of `text` to `out`: a character read from a byte that was
// no UTF-8 becomes that byte again; any other unpaired surrogate, which has no
// UTF-8 form, becomes U+FFFD.
void encodeAppend(QStringView text, QByteArray& out);

// Replaces every character that stands for no text by `by`: an unpaired
// surrogate (a byte that was no UTF-8, or broken UTF-16) and U+FFFD.
void replaceUndecodable(QString& text, QChar by);

} // namespace Utf8Bytes
} // namespace corvina
