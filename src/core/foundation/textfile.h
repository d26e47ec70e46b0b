// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace corvina {

// How a list file is stored. Files without a byte-order mark are Windows-1252
// (shared with Windows installations of the program); a file with a mark keeps
// its encoding and mark whenever it is rewritten. `Utf8` without a mark is only
// ever produced by reading foreign files with guessing switched on (ADIF
// exports of other programs); our own files are never written that way unless
// they were read that way.
enum class TextEncoding {
    Windows1252,
    Utf8,
    Utf8Bom,
    Utf16LeBom,
    Utf16BeBom,
};

struct TextLines {
    QStringList lines;
    TextEncoding encoding = TextEncoding::Windows1252;
};

// A whole file as one text with its lines as ranges of it: a table of tens of
// thousands of lines is then one allocation, not one for every line. A range
// takes eight bytes: such a table is read by every command at its start, and
// half the memory is half the pages to fault in.
struct TextBlock {
    struct Line {
        quint32 start = 0;
        quint32 length = 0;
    };
    // The longest text whose lines such ranges can hold.
    static constexpr qsizetype kLaengsterText = std::numeric_limits<quint32>::max();
    QString text;
    std::vector<Line> lines;
    TextEncoding encoding = TextEncoding::Windows1252;

    QStringView line(std::size_t i) const {
        return QStringView(text).sliced(lines[i].start, lines[i].length);
    }
};

namespace TextFile {

// The encoding announced by the first bytes, and how many bytes the mark takes.
// With `guessUtf8`, a file without a mark whose bytes are valid UTF-8 and hold
// at least one multi-byte sequence counts as UTF-8 (only `head` is inspected).
TextEncoding detectEncoding(QByteArrayView head, qsizetype* markLength = nullptr, bool guessUtf8 = false);

// Splits text into lines: CR, LF and CR LF each end a line; a break at the very
// end does not start another (empty) line.
QStringList splitLines(QStringView text);

// Bytes read from a file at a time by the readers that stream it. Small
// enough that a chunk and its decoded text stay in the processor's cache
// while the lines are cut from them, and that reading a large file touches
// little memory.
inline constexpr qsizetype kChunkSize = 64 * 1024;

TextLines decode(QByteArrayView bytes, bool guessUtf8 = false);

// The same lines as decode(), as ranges of one text; `bytes` of at most
// TextBlock::kLaengsterText.
TextBlock decodeBlock(QByteArrayView bytes, bool guessUtf8 = false);

// Reads a whole list file. A missing or unreadable file gives nullopt, with the
// reason in `error` when asked for.
std::optional<TextLines> read(const QString& path, QString* error = nullptr, bool guessUtf8 = false);
// The same as one text with line ranges; a file of more than
// TextBlock::kLaengsterText bytes counts as unreadable.
std::optional<TextBlock> readBlock(const QString& path, QString* error = nullptr);

// The bytes of a file holding `lines`, each ended by CR LF. When the file is to
// be Windows-1252 but some text has no byte there, the whole file becomes UTF-8
// with a mark instead, so nothing typed is lost; `encoding` tells what was used.
QByteArray encode(const QStringList& lines, TextEncoding& encoding);

// The byte-order mark a file of `encoding` starts with (none for Windows-1252).
QByteArray markFor(TextEncoding encoding);
// Appends the bytes of `text` in `encoding` (Windows-1252: only text that
// canEncode() says it can hold).
void encodeAppend(TextEncoding encoding, QStringView text, QByteArray& out);

// Replaces the file atomically: the old content stays whole when anything
// fails. Returns false with a readable reason in `error`.
bool write(const QString& path, const QStringList& lines, TextEncoding encoding, QString* error = nullptr,
           TextEncoding* written = nullptr);

// The number of lines TextFile::read would give, counted in one pass over the
// bytes without decoding them (a file of any size, in constant memory).
// Nothing when the input cannot be read to its end, with the reason in
// `error` when asked for.
std::optional<qsizetype> countLines(QIODevice* device, QString* error = nullptr);
std::optional<qsizetype> countLines(const QString& path, QString* error = nullptr);

// Writes raw bytes atomically (for files whose bytes are prepared by the caller).
bool writeBytes(const QString& path, QByteArrayView bytes, QString* error = nullptr);

} // namespace TextFile

// Reads a text file line by line without holding it in memory: the same
// encoding and line-break rules as TextFile::read, for files of any size.
class TextLineReader {
public:
    TextLineReader();
    ~TextLineReader();
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    // Opens a file; false (with errorString()) when it cannot be read.
    bool open(const QString& path, bool guessUtf8 = false);
    // Reads from a device that is already open for reading; the reader does not own it.
    bool open(QIODevice* device, bool guessUtf8 = false);

    // The next line without its break; false at the end of the input or on a read error.
    bool readLine(QString& line);
    // The same as a view into the reader's own text, valid until the next
    // read: a caller that looks at each line once copies none of them.
    bool readLine(QStringView& line);
    // The next part of a line, at most `maxLength` characters, so that a file
    // without line breaks never needs more memory than that: `lineEnded`
    // tells whether the part ends its line (the next call starts a new one).
    // False at the end of the input or on a read error.
    bool readLinePart(QString& part, qsizetype maxLength, bool& lineEnded);
    // The next block of text as it comes, line breaks included, appended to
    // `text`: for readers that find the breaks themselves while they scan
    // the text for other things. False at the end of the input or on a read
    // error.
    bool readText(QString& text);
    // The same, telling in `nul` whether the text appended holds a zero
    // character (U+0000). Where a byte is a character of its own (Windows-1252,
    // UTF-8, whose other sequences never give one) the bytes are searched,
    // not the text.
    bool readText(QString& text, bool& nul);
    // The same, but a block whose bytes are all ASCII, in any encoding but
    // UTF-16, is appended to `ascii` as its bytes instead, undecoded:
    // `alsAscii` tells which of the two got the block.
    bool readText(QString& text, QByteArray& ascii, bool& alsAscii, bool& nul);

    TextEncoding encoding() const { return encoding_; }
    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }
    // Bytes consumed from the input so far (for progress display).
    qint64 bytesRead() const { return bytesRead_; }

private:
    bool start(bool guessUtf8);
    bool fill();
    // Appends the next chunk of bytes to `bytes`; false when none came (at
    // the end, or on a read error).
    bool nextChunk(QByteArray& bytes);
    // Where the next part is in buffer_ (see readLinePart).
    bool nextPart(qsizetype maxLength, qsizetype& start, qsizetype& length, bool& lineEnded);
    bool decodeNext(QString& out, bool* nul = nullptr, QByteArray* ascii = nullptr);
    qint64 chunkSize() const;

    std::unique_ptr<QIODevice> ownedDevice_;
    QIODevice* device_ = nullptr;
    TextEncoding encoding_ = TextEncoding::Windows1252;
    QByteArray pendingBytes_;
    // The bytes of the chunk being decoded.
    QByteArray chunk_;
    // The first bytes of a character that the next read completes.
    QByteArray cutCharacter_;
    QString buffer_;
    qsizetype position_ = 0;
    qsizetype scanFrom_ = 0;
    bool atEnd_ = false;
    qint64 bytesRead_ = 0;
    QString error_;
};

} // namespace corvina
