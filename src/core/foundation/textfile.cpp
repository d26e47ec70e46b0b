// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfile.h"

#include "atomicfile.h"
#include "charblocks.h"
#include "plainbytes.h"
#include "regularfile.h"
#include "utf8bytes.h"
#include "windows1252.h"

#include <QFile>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace corvina {
namespace {

using TextFile::kChunkSize;

// Valid UTF-8 with at least one multi-byte sequence. A sequence cut off by the
// end of `bytes` counts as valid, since `bytes` may be only the head of a file.
bool looksLikeUtf8(QByteArrayView bytes) {
    bool multiByte = false;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            // Most of a file is plain ASCII: passed over eight bytes a step.
            for (quint64 block = 0; i + 8 <= n; i += 8) {
                std::memcpy(&block, bytes.data() + i, sizeof block);
                if (PlainBytes::hasHighBit(block)) {
                    break;
                }
            }
            continue;
        }
        int follow = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
        } else {
            return false;
        }
        for (int k = 1; k <= follow; ++k) {
            if (i + k >= n) {
                return multiByte || i > 0;
            }
            const auto f = static_cast<unsigned char>(bytes[i + k]);
            if ((f & 0xC0) != 0x80) {
                return false;
            }
        }
        multiByte = true;
        i += follow + 1;
    }
    return multiByte;
}

// Whether every byte is an ASCII character: 16 bytes a step where the
// processor has vector registers.
bool nurAscii(QByteArrayView bytes) {
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
#ifdef __SSE2__
    __m128i oder = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        oder = _mm_or_si128(oder, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    }
    if (_mm_movemask_epi8(oder) != 0) {
        return false;
    }
#endif
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80) {
            return false;
        }
    }
    return true;
}

bool isUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16LeBom || encoding == TextEncoding::Utf16BeBom;
}

// Appends the text of `bytes` to `out` and returns how many bytes it took.
// With `final` false, bytes that may belong to a character continued in the
// next part are left over. Every decoding keeps what it read: UTF-8 through
// the bytes' own characters, UTF-16 as the code units it holds (even broken
// pairs); only an odd last byte of a UTF-16 file is no text at all.
qsizetype decodeAppend(TextEncoding encoding, QByteArrayView bytes, QString& out, bool final) {
    switch (encoding) {
    case TextEncoding::Windows1252:
        Windows1252::decodeAppend(bytes, out);
        return bytes.size();
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        return Utf8Bytes::decodeAppend(bytes, out, final);
    case TextEncoding::Utf16LeBom:
    case TextEncoding::Utf16BeBom:
        break;
    }
    const bool little = encoding == TextEncoding::Utf16LeBom;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype units = bytes.size() / 2;
    const qsizetype start = out.size();
    out.resize(start + units);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data()) + start;
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char a = data[2 * i];
        const unsigned char b = data[2 * i + 1];
        dst[i] = little ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
    }
    if (bytes.size() % 2 != 0 && final) {
        out += QChar::ReplacementCharacter;
        return bytes.size();
    }
    return units * 2;
}

// Hands the complete lines of `buffer` (from `position`) to `line` as their
// start and length. With `final` false, a trailing unfinished line and a
// trailing CR (whose LF may still come) stay in the buffer.
template <typename Line> void forEachLine(QStringView buffer, qsizetype& position, bool final, Line line) {
    const qsizetype n = buffer.size();
    const char16_t* data = buffer.utf16();
    qsizetype lineStart = position;
    for (qsizetype i = position; i < n; ++i) {
        const qsizetype bruch = CharBlocks::indexOfBreak(buffer.sliced(i));
        if (bruch < 0) {
            break;
        }
        i += bruch;
        const char16_t c = data[i];
        if (c == u'\r' && i + 1 == n && !final) {
            break;
        }
        line(lineStart, i - lineStart);
        if (c == u'\r' && i + 1 < n && data[i + 1] == u'\n') {
            ++i;
        }
        lineStart = i + 1;
    }
    if (final && lineStart < n) {
        line(lineStart, n - lineStart);
        lineStart = n;
    }
    position = lineStart;
}

// The breaks of a whole text that end lines, as forEachLine() finds them
// with `final`, handed to `bruch` (their index) 16 characters a step: a CR,
// and an LF after anything but a CR. A table of tens of thousands of short
// lines cost a search set up anew for every line.
template <typename Bruch> void forEachBreakOfBlock(QStringView text, Bruch bruch) {
    const qsizetype n = text.size();
    const char16_t* data = text.utf16();
    // The character before the next one looked at was a CR.
    unsigned vorigesCr = 0;
    qsizetype i = 0;
#ifdef __SSE2__
    for (; i + 16 <= n; i += 16) {
        // Packed with saturation, no character but CR and LF gives their bytes.
        const __m128i bytes =
            _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 8)));
        const auto crBits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
        const auto lfBits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
        bruch(i, crBits | (lfBits & ~((crBits << 1) | vorigesCr)));
        vorigesCr = crBits >> 15;
    }
#endif
    for (; i < n; ++i) {
        if (data[i] == u'\r' || (data[i] == u'\n' && vorigesCr == 0)) {
            bruch(i, 1U);
        }
        vorigesCr = data[i] == u'\r' ? 1U : 0U;
    }
}

// The lines of a whole text as forEachLine() finds them with `final`.
std::vector<TextBlock::Line> linesOfBlock(QStringView text) {
    const qsizetype n = text.size();
    const char16_t* data = text.utf16();
    std::size_t anzahl = 0;
    forEachBreakOfBlock(text, [&](qsizetype, unsigned bits) { anzahl += std::popcount(bits); });
    qsizetype lineStart = 0;
    std::vector<TextBlock::Line> lines(anzahl + 1);
    TextBlock::Line* out = lines.data();
    forEachBreakOfBlock(text, [&](qsizetype ab, unsigned bits) {
        for (; bits != 0; bits &= bits - 1) {
            const qsizetype i = ab + std::countr_zero(bits);
            *out++ = {static_cast<quint32>(lineStart), static_cast<quint32>(i - lineStart)};
            // An LF right after a CR belongs to its break.
            lineStart = data[i] == u'\r' && i + 1 < n && data[i + 1] == u'\n' ? i + 2 : i + 1;
        }
    });
    if (lineStart < n) {
        *out++ = {static_cast<quint32>(lineStart), static_cast<quint32>(n - lineStart)};
    }
    lines.resize(static_cast<std::size_t>(out - lines.data()));
    return lines;
}

// Moves the complete lines of `buffer` (from `position`) into `lines`.
void takeLines(const QString& buffer, qsizetype& position, QStringList& lines, bool final) {
    forEachLine(buffer, position, final, [&](qsizetype start, qsizetype length) {
        lines.append(QString(buffer.constData() + start, length));
    });
}

// The lines that `n` bytes end: every CR, and every LF that follows no CR
// (`afterCr`: the byte before them was a CR). Sixteen bytes a step where the
// processor allows it.
qsizetype countBreaks(const unsigned char* data, qsizetype n, bool afterCr) {
    qsizetype count = 0;
    qsizetype i = 0;
    unsigned vorigesCr = afterCr ? 1U : 0U;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const auto lfBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)));
        const auto crBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
        if ((lfBits | crBits) == 0) {
            vorigesCr = 0;
            continue;
        }
        count += std::popcount(crBits) + std::popcount(lfBits & ~((crBits << 1) | vorigesCr));
        vorigesCr = crBits >> 15;
    }
#endif
    for (; i < n; ++i) {
        // A CR ends a line; an LF only when no CR came just before it.
        if (data[i] == '\r' || (data[i] == '\n' && vorigesCr == 0)) {
            ++count;
        }
        vorigesCr = data[i] == '\r' ? 1U : 0U;
    }
    return count;
}

} // namespace

namespace TextFile {

void encodeAppend(TextEncoding encoding, QStringView text, QByteArray& out) {
    switch (encoding) {
    case TextEncoding::Windows1252:
        Windows1252::encodeAppend(text, out);
        return;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        Utf8Bytes::encodeAppend(text, out);
        return;
    case TextEncoding::Utf16LeBom:
    case TextEncoding::Utf16BeBom:
        break;
    }
    const bool little = encoding == TextEncoding::Utf16LeBom;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char low = char(u & 0xFF);
        const char high = char(u >> 8);
        out += little ? low : high;
        out += little ? high : low;
    }
}

QByteArray markFor(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF", 3);
    case TextEncoding::Utf16LeBom:
        return QByteArray("\xFF\xFE", 2);
    case TextEncoding::Utf16BeBom:
        return QByteArray("\xFE\xFF", 2);
    case TextEncoding::Windows1252:
    case TextEncoding::Utf8:
        break;
    }
    return {};
}

TextEncoding detectEncoding(QByteArrayView head, qsizetype* markLength, bool guessUtf8) {
    qsizetype mark = 0;
    TextEncoding encoding = TextEncoding::Windows1252;
    if (head.startsWith("\xEF\xBB\xBF")) {
        mark = 3;
        encoding = TextEncoding::Utf8Bom;
    } else if (head.startsWith("\xFF\xFE")) {
        mark = 2;
        encoding = TextEncoding::Utf16LeBom;
    } else if (head.startsWith("\xFE\xFF")) {
        mark = 2;
        encoding = TextEncoding::Utf16BeBom;
    } else if (guessUtf8 && looksLikeUtf8(head)) {
        encoding = TextEncoding::Utf8;
    }
    if (markLength) {
        *markLength = mark;
    }
    return encoding;
}

QStringList splitLines(QStringView text) {
    QStringList lines;
    const QString buffer = text.toString();
    qsizetype position = 0;
    takeLines(buffer, position, lines, true);
    return lines;
}

TextBlock decodeBlock(QByteArrayView bytes, bool guessUtf8) {
    TextBlock result;
    qsizetype mark = 0;
    result.encoding = detectEncoding(bytes, &mark, guessUtf8);
    decodeAppend(result.encoding, bytes.sliced(mark), result.text, true);
    Q_ASSERT(result.text.size() <= TextBlock::kLaengsterText);
    // Counted first: a table of tens of thousands of lines would otherwise
    // copy its ranges through every doubling of the vector.
    result.lines = linesOfBlock(result.text);
    return result;
}

TextLines decode(QByteArrayView bytes, bool guessUtf8) {
    TextLines result;
    qsizetype mark = 0;
    result.encoding = detectEncoding(bytes, &mark, guessUtf8);
    const QByteArrayView body = bytes.sliced(mark);
    QString text;
    decodeAppend(result.encoding, body, text, true);
    qsizetype position = 0;
    takeLines(text, position, result.lines, true);
    return result;
}

namespace {

std::optional<QByteArray> readBytes(const QString& path, QString* error) {
    QFile file;
    if (!openRegularFile(file, path, error)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error) {
            *error = file.errorString();
        }
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<TextLines> read(const QString& path, QString* error, bool guessUtf8) {
    const std::optional<QByteArray> bytes = readBytes(path, error);
    return bytes ? std::optional<TextLines>(decode(*bytes, guessUtf8)) : std::nullopt;
}

std::optional<TextBlock> readBlock(const QString& path, QString* error) {
    const std::optional<QByteArray> bytes = readBytes(path, error);
    if (bytes && bytes->size() > TextBlock::kLaengsterText) {
        if (error) {
            *error = QStringLiteral("die Datei ist zu groß");
        }
        return std::nullopt;
    }
    return bytes ? std::optional<TextBlock>(decodeBlock(*bytes)) : std::nullopt;
}

std::optional<qsizetype> countLines(QIODevice* device, QString* error) {
    const auto fehlschlag = [&]() -> std::optional<qsizetype> {
        if (error) {
            *error = device->errorString();
        }
        return std::nullopt;
    };
    QByteArray chunk = device->read(kChunkSize);
    qsizetype mark = 0;
    const TextEncoding encoding = detectEncoding(chunk, &mark);
    if (isUtf16(encoding)) {
        // A break is two bytes there; such files are rare and small.
        const QByteArray rest = device->readAll();
        if (!device->atEnd()) {
            return fehlschlag();
        }
        return decode(QByteArray(chunk + rest)).lines.size();
    }
    // In Windows-1252 and UTF-8 the bytes of CR and LF stand for nothing else.
    qsizetype lines = 0;
    bool open = false;    // a line has started and not ended
    bool afterCr = false; // the last byte was a CR (a following LF belongs to it)
    qsizetype from = mark;
    for (;;) {
        const auto* data = reinterpret_cast<const unsigned char*>(chunk.constData());
        const qsizetype n = chunk.size();
        if (from < n) {
            lines += countBreaks(data + from, n - from, afterCr);
            afterCr = data[n - 1] == '\r';
            open = data[n - 1] != '\r' && data[n - 1] != '\n';
        }
        chunk = device->read(kChunkSize);
        from = 0;
        if (chunk.isEmpty()) {
            if (!device->atEnd()) {
                return fehlschlag();
            }
            break;
        }
    }
    return lines + (open ? 1 : 0);
}

std::optional<qsizetype> countLines(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = file.errorString();
        }
        return std::nullopt;
    }
    return countLines(&file, error);
}

QByteArray encode(const QStringList& lines, TextEncoding& encoding) {
    if (encoding == TextEncoding::Windows1252) {
        for (const QString& line : lines) {
            if (!Windows1252::canEncode(line)) {
                encoding = TextEncoding::Utf8Bom;
                break;
            }
        }
    }
    QByteArray out = markFor(encoding);
    if (encoding == TextEncoding::Windows1252) {
        qsizetype total = out.size();
        for (const QString& line : lines) {
            total += line.size() + 2;
        }
        out.reserve(total);
    }
    for (const QString& line : lines) {
        encodeAppend(encoding, line, out);
        encodeAppend(encoding, u"\r\n", out);
    }
    return out;
}

bool writeBytes(const QString& path, QByteArrayView bytes, QString* error) {
    return AtomicFile::write(path, bytes, error);
}

bool write(const QString& path, const QStringList& lines, TextEncoding encoding, QString* error,
           TextEncoding* written) {
    const QByteArray bytes = encode(lines, encoding);
    if (written) {
        *written = encoding;
    }
    return writeBytes(path, bytes, error);
}

} // namespace TextFile

namespace {

// Where the first line break (CR or LF) of `text` stands, or -1.
qsizetype firstBreak(QStringView text) {
    return CharBlocks::indexOfBreak(text);
}

// Sets `part` to the characters given, in its own memory when it has room:
// a reader of a million lines then allocates nothing for them.
void assignPart(QString& part, const QChar* from, qsizetype length) {
    if (part.isDetached() && part.capacity() >= length) {
        part.resize(length);
        std::copy_n(from, length, part.data());
    } else {
        part = QString(from, length);
    }
}

} // namespace

TextLineReader::TextLineReader() = default;
TextLineReader::~TextLineReader() = default;

bool TextLineReader::open(const QString& path, bool guessUtf8) {
    auto file = std::make_unique<QFile>();
    if (!openRegularFile(*file, path, &error_)) {
        return false;
    }
    ownedDevice_ = std::move(file);
    device_ = ownedDevice_.get();
    return start(guessUtf8);
}

bool TextLineReader::open(QIODevice* device, bool guessUtf8) {
    device_ = device;
    if (!device_ || !device_->isReadable()) {
        error_ = QStringLiteral("Die Eingabe ist nicht lesbar.");
        return false;
    }
    return start(guessUtf8);
}

qint64 TextLineReader::chunkSize() const {
    // A read reserves the whole chunk first: a small file or buffer is read
    // with a buffer of its own size.
    if (device_->isSequential()) {
        return kChunkSize;
    }
    return std::clamp<qint64>(device_->size() - device_->pos(), 1, kChunkSize);
}

bool TextLineReader::start(bool guessUtf8) {
    // A guess looks at the first megabyte: a file whose first letter beyond
    // ASCII comes late is still recognised as UTF-8.
    constexpr qint64 kGuessSize = 1 << 20;
    pendingBytes_ = device_->read(guessUtf8 ? std::max(chunkSize(), kGuessSize) : chunkSize());
    bytesRead_ = pendingBytes_.size();
    qsizetype mark = 0;
    encoding_ = TextFile::detectEncoding(pendingBytes_, &mark, guessUtf8);
    pendingBytes_.remove(0, mark);
    return true;
}

bool TextLineReader::fill() {
    // What is not handed out yet moves to the front; the text keeps its
    // memory for the next chunk.
    if (position_ > 0) {
        const qsizetype rest = buffer_.size() - position_;
        QChar* data = buffer_.data();
        std::copy_n(data + position_, rest, data);
        buffer_.truncate(rest);
        scanFrom_ -= position_;
        position_ = 0;
    }
    return decodeNext(buffer_);
}

bool TextLineReader::decodeNext(QString& out, bool* nul, QByteArray* ascii) {
    if (atEnd_) {
        return false;
    }
    // ASCII is its bytes in every encoding but UTF-16 (and a character cut
    // by the block before is none): such a block is read straight behind
    // the bytes kept in `ascii`, not copied again.
    if (ascii && !isUtf16(encoding_) && cutCharacter_.isEmpty()) {
        const qsizetype alt = ascii->size();
        if (!nextChunk(*ascii)) {
            return false;
        }
        const QByteArrayView neu = QByteArrayView(*ascii).sliced(alt);
        if (nurAscii(neu)) {
            if (nul) {
                *nul = std::memchr(neu.data(), 0, static_cast<std::size_t>(neu.size())) != nullptr;
            }
            return true;
        }
        chunk_ = neu.toByteArray();
        ascii->resize(alt);
    } else {
        chunk_.resize(0);
        if (!nextChunk(chunk_) && cutCharacter_.isEmpty()) {
            return false;
        }
    }
    if (!cutCharacter_.isEmpty()) {
        chunk_.prepend(cutCharacter_);
        cutCharacter_.clear();
    }
    // At the end, the bytes of a character that never got completed are read
    // as the whole-file read reads them.
    const qsizetype start = out.size();
    const qsizetype taken = decodeAppend(encoding_, chunk_, out, atEnd_);
    if (nul) {
        *nul = isUtf16(encoding_)
                   ? CharBlocks::contains(QStringView(out).sliced(start), u'\0')
                   : std::memchr(chunk_.constData(), 0, static_cast<std::size_t>(taken)) != nullptr;
    }
    if (taken < chunk_.size()) {
        cutCharacter_ = chunk_.sliced(taken);
    }
    return true;
}

bool TextLineReader::nextChunk(QByteArray& bytes) {
    if (!pendingBytes_.isEmpty()) {
        // A chunk at a time, as read from the device: the text decoded from
        // the megabyte of the guess would need memory of its own. Removing
        // from the front only moves the array's start.
        const qsizetype anzahl = std::min(kChunkSize, pendingBytes_.size());
        bytes.append(pendingBytes_.constData(), anzahl);
        pendingBytes_.remove(0, anzahl);
        if (pendingBytes_.isEmpty()) {
            pendingBytes_ = QByteArray();
        }
        return true;
    }
    // Into the same memory every time: a reader of a large file then touches
    // no new pages after its first chunks.
    const qint64 wanted = chunkSize();
    const qsizetype alt = bytes.size();
    bytes.resize(alt + wanted);
    const qint64 got = device_->read(bytes.data() + alt, wanted);
    bytes.resize(alt + std::max<qint64>(got, 0));
    if (got <= 0) {
        if (!device_->atEnd() && device_->isReadable()) {
            // A read error: QIODevice gives no data and is not at its end.
            error_ = device_->errorString();
        }
        atEnd_ = true;
        return false;
    }
    bytesRead_ += got;
    return true;
}

bool TextLineReader::readText(QString& text) {
    if (position_ < buffer_.size()) {
        // What the line reader decoded and has not handed out yet comes first.
        text.append(QStringView(buffer_).sliced(position_));
        buffer_.resize(0);
        position_ = 0;
        scanFrom_ = 0;
        return true;
    }
    return decodeNext(text);
}

bool TextLineReader::readText(QString& text, bool& nul) {
    const qsizetype start = text.size();
    if (position_ < buffer_.size()) {
        const bool gelesen = readText(text);
        nul = CharBlocks::contains(QStringView(text).sliced(start), u'\0');
        return gelesen;
    }
    nul = false;
    return decodeNext(text, &nul);
}

bool TextLineReader::readText(QString& text, QByteArray& ascii, bool& alsAscii, bool& nul) {
    const qsizetype vorher = ascii.size();
    if (position_ < buffer_.size()) {
        alsAscii = false;
        return readText(text, nul);
    }
    nul = false;
    const bool gelesen = decodeNext(text, &nul, &ascii);
    alsAscii = ascii.size() != vorher;
    return gelesen;
}

bool TextLineReader::readLine(QString& line) {
    bool lineEnded = false;
    return readLinePart(line, std::numeric_limits<qsizetype>::max(), lineEnded);
}

bool TextLineReader::readLine(QStringView& line) {
    bool lineEnded = false;
    qsizetype start = 0;
    qsizetype length = 0;
    if (!nextPart(std::numeric_limits<qsizetype>::max(), start, length, lineEnded)) {
        return false;
    }
    line = QStringView(buffer_).sliced(start, length);
    return true;
}

bool TextLineReader::readLinePart(QString& part, qsizetype maxLength, bool& lineEnded) {
    qsizetype start = 0;
    qsizetype length = 0;
    if (!nextPart(maxLength, start, length, lineEnded)) {
        return false;
    }
    assignPart(part, buffer_.constData() + start, length);
    return true;
}

bool TextLineReader::nextPart(qsizetype maxLength, qsizetype& start, qsizetype& length, bool& lineEnded) {
    for (;;) {
        // Look for a complete line in what is decoded already.
        const qsizetype n = buffer_.size();
        const QChar* data = buffer_.constData();
        qsizetype i = std::max(position_, scanFrom_);
        const qsizetype limit = maxLength < n - position_ ? position_ + maxLength : n;
        if (const qsizetype bruch = firstBreak(QStringView(data + i, limit - i)); bruch >= 0) {
            i += bruch;
            const bool crAmEnde = data[i] == u'\r' && i + 1 == n && !atEnd_;
            // Such a CR waits: its LF may be in the next chunk.
            if (!crAmEnde) {
                start = position_;
                length = i - position_;
                if (data[i] == u'\r' && i + 1 < n && data[i + 1] == u'\n') {
                    ++i;
                }
                position_ = i + 1;
                scanFrom_ = position_;
                lineEnded = true;
                return true;
            }
        } else {
            i = limit;
            if (limit - position_ >= maxLength) {
                // A long line goes out in parts; its break comes with a later one.
                start = position_;
                length = maxLength;
                position_ += maxLength;
                scanFrom_ = position_;
                lineEnded = false;
                return true;
            }
        }
        // Nothing before `i` holds a break; a long line is not scanned twice.
        scanFrom_ = i;
        if (!fill()) {
            if (scanFrom_ < buffer_.size()) {
                // A CR was held back for an LF that never came: at the end
                // of the input it ends its line like any break.
                continue;
            }
            if (position_ < buffer_.size()) {
                start = position_;
                length = buffer_.size() - position_;
                position_ = buffer_.size();
                lineEnded = true;
                return true;
            }
            return false;
        }
    }
}

} // namespace corvina
