// SPDX-License-Identifier: GPL-3.0-or-later
#include "bytelinereader.h"

#include "regularfile.h"
#include "utf8bytes.h"
#include "windows1252.h"

#include <algorithm>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace corvina {
namespace {

// The buffer's size. Every page of a fresh buffer costs a fault when a read
// first fills it, and a pass over a logbook of any size reads through the
// same one: a quarter of a megabyte takes few reads and few faults.
constexpr qint64 kChunk = 256 << 10;

// Where the first CR or LF of the `n` bytes stands, or -1; sixteen bytes a
// step where the processor allows it.
qsizetype firstBreak(const char* data, qsizetype n) {
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const auto bits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
        if (bits != 0) {
            return i + std::countr_zero(bits);
        }
    }
#endif
    for (; i < n; ++i) {
        if (data[i] == '\r' || data[i] == '\n') {
            return i;
        }
    }
    return -1;
}

} // namespace

bool ByteLineReader::open(const QString& path) {
    if (!openRegularFile(file_, path, &error_)) {
        return false;
    }
    if (!fill()) {
        return false;
    }
    qsizetype mark = 0;
    encoding_ = TextFile::detectEncoding(QByteArrayView(chunk_).first(ende_), &mark);
    if (encoding_ == TextEncoding::Utf16LeBom || encoding_ == TextEncoding::Utf16BeBom) {
        error_ = QStringLiteral("Die Datei ist UTF-16.");
        return false;
    }
    position_ = mark;
    return true;
}

bool ByteLineReader::fill() {
    // The unfinished line moves to the front of the one buffer, which grows
    // only for a line longer than half of it: a pass over a file of any size
    // allocates it once.
    const qsizetype rest = ende_ - position_;
    if (chunk_.isEmpty()) {
        chunk_.resize(kChunk);
    } else if (chunk_.size() - rest < chunk_.size() / 2) {
        chunk_.resize(2 * chunk_.size());
    }
    std::memmove(chunk_.data(), chunk_.constData() + position_, static_cast<std::size_t>(rest));
    position_ = 0;
    ende_ = rest;
    const qint64 gelesen = file_.read(chunk_.data() + ende_, chunk_.size() - ende_);
    if (gelesen < 0) {
        error_ = file_.errorString();
        atEnd_ = true;
        return false;
    }
    ende_ += gelesen;
    atEnd_ = gelesen == 0;
    return true;
}

bool ByteLineReader::readLine(QString& text, QByteArrayView& bytes, bool& crLf) {
    QByteArrayView zeile;
    if (!readBytes(zeile, bytes, crLf)) {
        return false;
    }
    text.resize(0);
    if (encoding_ == TextEncoding::Windows1252) {
        Windows1252::decodeAppend(zeile, text);
    } else {
        Utf8Bytes::decodeAppend(zeile, text, true);
    }
    return true;
}

bool ByteLineReader::readBytes(QByteArrayView& line) {
    QByteArrayView bytes;
    bool crLf = false;
    return readBytes(line, bytes, crLf);
}

bool ByteLineReader::readBytes(QByteArrayView& zeile, QByteArrayView& bytes, bool& crLf) {
    for (;;) {
        const char* data = chunk_.constData();
        const qsizetype n = ende_;
        const qsizetype bruch = firstBreak(data + position_, n - position_);
        qsizetype ende = n;
        if (bruch >= 0) {
            ende = position_ + bruch;
            // A CR at the end waits: its LF may come with the next read.
            if (data[ende] == '\r' && ende + 1 == n && !atEnd_) {
                if (!fill()) {
                    return false;
                }
                continue;
            }
        } else if (!atEnd_) {
            if (!fill()) {
                return false;
            }
            continue;
        } else if (position_ == n) {
            return false;
        }
        zeile = QByteArrayView(data + position_, ende - position_);
        crLf = bruch >= 0 && data[ende] == '\r' && ende + 1 < n && data[ende + 1] == '\n';
        bytes = crLf ? QByteArrayView(data + position_, ende + 2 - position_) : zeile;
        position_ = bruch < 0 ? n : ende + (crLf ? 2 : 1);
        return true;
    }
}

} // namespace corvina
