// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace corvina {

// The Western 8-bit code page that our list files use when they carry no
// byte-order mark. Implemented here rather than through ICU so that reading
// a million-line logbook is a table look-up per byte and behaves the same on
// every machine.
//
// The five bytes that the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) decode to the C1 control of the same value, as Windows itself does,
// so every byte sequence survives a read and a rewrite unchanged.
namespace Windows1252 {

QString decode(QByteArrayView bytes);

// The code unit of one byte.
char16_t decodeByte(unsigned char byte);

// Appends the decoded text of `bytes` to `out`.
void decodeAppend(QByteArrayView bytes, QString& out);

// True when every character of `text` has a Windows-1252 byte.
bool canEncode(QStringView text);

// Encodes `text`; a character without a Windows-1252 byte becomes '?'.
// Callers that must not lose text check canEncode() first.
QByteArray encode(QStringView text);
// Appends the bytes of `text` to `out`, as encode() makes them.
void encodeAppend(QStringView text, QByteArray& out);

} // namespace Windows1252
} // namespace corvina
