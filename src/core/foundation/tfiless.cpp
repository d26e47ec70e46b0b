// SPDX-License-Identifier: GPL-3.0-or-later
#include "tfiless.h"

#include "tfilebasess.h"
#include "windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvina {
namespace {

// Implements TFileSS, a file object that opens itself on first use and behaves by kind. A text
// file is read one line ahead through a TextLineReader or, when writing, has its lines collected
// in ts. A list loads the whole file into ts. Record files and streams wrap a QFile or, when
// created anew, a QSaveFile. Pending text and new bytes reach the disk only in close() or
// closeAs(), and reset(), renameTo() and Delete() all pass through close(). The date helpers
// convert between the packed FAT form and QDateTime.
constexpr int fatBaseYear = 1980;
constexpr int fatLastYear = 2107;

// A line read as Windows-1252 whose bytes really are UTF-8 (some programs
// write UTF-8 without a mark).
QString asUtf8IfItIs(const QString& line) {
    // Encoding back to Windows-1252 recovers the bytes as they were on disk, so they can be tested
    // for UTF-8.
    const QByteArray bytes = Windows1252::encode(line);
    if (TextFile::detectEncoding(bytes, nullptr, true) == TextEncoding::Utf8) {
        return QString::fromUtf8(bytes);
    }
    return line;
}

} // namespace

// A record size of zero or less becomes 1, so seek() then counts plain bytes.
TFileSS::TFileSS(const QString& name, enumFileTyp kind, bool createAnew, bool readOnly, int recordSize)
    : fname(name), filetyp(kind), readonly(readOnly), neuerstellen(createAnew),
      recordsize(recordSize > 0 ? recordSize : 1) {}

TFileSS::~TFileSS() {
    close(false);
}

// Repeated calls do nothing. A missing list file opens as an empty list, while a list that cannot
// be read leaves the object closed.
bool TFileSS::open() {
    if (isopen) {
        return true;
    }
    switch (filetyp) {
    case enumFileTyp::eFileText:
        // A text file is created only when it is both new and writable; a new read-only text file
        // is opened for reading.
        isopen = openText(neuerstellen && !readonly ? TextMode::Create : TextMode::Read);
        break;
    case enumFileTyp::eFileListe:
        ts.clear();
        encoding = TextEncoding::Windows1252;
        if (QFileInfo::exists(fname)) {
            std::optional<TextLines> read = TextFile::read(fname);
            if (!read) {
                return false;
            }
            ts = std::move(read->lines);
            encoding = read->encoding;
        }
        listeindex = 0;
        isopen = true;
        break;
    case enumFileTyp::eFileFile:
    case enumFileTyp::eFileStream:
        isopen = openBytes();
        break;
    }
    return isopen;
}

// If the file is already open, it is not reopened: the result is true only when it is open for
// writing, so a file open for reading reports false.
bool TFileSS::open_append() {
    if (filetyp != enumFileTyp::eFileText) {
        return false;
    }
    if (isopen) {
        return writingText;
    }
    isopen = openText(TextMode::Append);
    return isopen;
}

// Create starts from an empty ts, so closing replaces the old content. Append loads the existing
// lines first, so closing writes the old lines followed by the new ones. Read primes one line of
// look-ahead.
bool TFileSS::openText(TextMode mode) {
    ts.clear();
    openLine.clear();
    encoding = TextEncoding::Windows1252;
    if (mode != TextMode::Read) {
        if (mode == TextMode::Append && QFileInfo::exists(fname)) {
            std::optional<TextLines> read = TextFile::read(fname);
            if (!read) {
                return false;
            }
            ts = std::move(read->lines);
            encoding = read->encoding;
        }
        writingText = true;
        return true;
    }
    writingText = false;
    reader = std::make_unique<TextLineReader>();
    if (!reader->open(fname)) {
        reader.reset();
        return false;
    }
    return fetchLine();
}

// Reaching the end only clears nextLine; the result is false only when the reader reports an
// error.
bool TFileSS::fetchLine() {
    QString line;
    if (reader && reader->readLine(line)) {
        nextLine = std::move(line);
    } else {
        nextLine.reset();
    }
    return !reader || !reader->hasError();
}

bool TFileSS::openBytes() {
    std::unique_ptr<QFileDevice> file;
    QIODevice::OpenMode mode = QIODevice::ReadWrite;
    // Read-only takes precedence over neuerstellen. A file that is neither read-only nor new is
    // opened ReadWrite in place.
    if (readonly) {
        file = std::make_unique<QFile>(fname);
        mode = QIODevice::ReadOnly;
    } else if (neuerstellen) {
        // A QSaveFile writes to a temporary file, and commit() in close() makes it replace the
        // target.
        file = std::make_unique<QSaveFile>(fname);
        mode = QIODevice::WriteOnly;
    } else {
        file = std::make_unique<QFile>(fname);
    }
    if (!file->open(mode)) {
        return false;
    }
    device = std::move(file);
    return true;
}

// The encoding is updated to the one TextFile::write reports using, so a later write keeps it.
bool TFileSS::writeTextLines(const QString& target) {
    TextEncoding written = encoding;
    const bool ok = TextFile::write(target, ts, encoding, nullptr, &written);
    encoding = written;
    return ok;
}

bool TFileSS::close(bool save) {
    if (!isopen) {
        return true;
    }
    bool ok = true;
    switch (filetyp) {
    case enumFileTyp::eFileText:
        if (writingText) {
            // An unfinished line left by SetLn with nobreak is written out as the last line.
            if (!openLine.isEmpty()) {
                ts.append(openLine);
                openLine.clear();
            }
            ok = writeTextLines(fname);
        }
        writingText = false;
        reader.reset();
        nextLine.reset();
        ts.clear();
        break;
    case enumFileTyp::eFileListe:
        if (save) {
            ok = writeTextLines(fname);
        }
        ts.clear();
        break;
    case enumFileTyp::eFileFile:
    case enumFileTyp::eFileStream:
        // Only a QSaveFile needs commit(), and its result decides whether close() succeeds.
        if (auto* saveFile = qobject_cast<QSaveFile*>(device.get())) {
            ok = saveFile->commit();
        } else if (device) {
            device->close();
        }
        device.reset();
        break;
    }
    isopen = false;
    listeindex = 0;
    return ok;
}

// Lists and text files being written go straight to newName, leaving the old file untouched; fname
// changes only when the write succeeds. Every other kind is closed and then moved.
bool TFileSS::closeAs(const QString& newName) {
    if (filetyp == enumFileTyp::eFileListe || (filetyp == enumFileTyp::eFileText && writingText)) {
        if (!isopen && !open()) {
            return false;
        }
        if (!openLine.isEmpty()) {
            ts.append(openLine);
            openLine.clear();
        }
        const bool ok = writeTextLines(newName);
        ts.clear();
        writingText = false;
        isopen = false;
        listeindex = 0;
        if (ok) {
            fname = newName;
        }
        return ok;
    }
    return close(false) && renameTo(newName);
}

bool TFileSS::reset() {
    if (!isopen) {
        return open();
    }
    switch (filetyp) {
    case enumFileTyp::eFileText:
        // Back to the start means reading from the first line, as the text
        // written so far is kept.
        if (!close(false)) {
            return false;
        }
        isopen = openText(TextMode::Read);
        return isopen;
    case enumFileTyp::eFileListe:
        listeindex = 0;
        return true;
    case enumFileTyp::eFileFile:
    case enumFileTyp::eFileStream:
        // Position 0 is byte 0 whatever the record size.
        return device && device->seek(0);
    }
    return false;
}

bool TFileSS::GetBuf(char* buf, qint64 w) {
    qint64 nread = 0;
    return GetBuf(buf, w, nread);
}

bool TFileSS::GetBuf(char* buf, qint64 w, qint64& nread) {
    nread = 0;
    if (filetyp != enumFileTyp::eFileFile && filetyp != enumFileTyp::eFileStream) {
        return false;
    }
    if (!open() || !device || !device->isReadable() || w <= 0) {
        return false;
    }
    // read() returns -1 on error, so nread is clamped to 0.
    const qint64 n = device->read(buf, w);
    nread = n > 0 ? n : 0;
    return n > 0;
}

bool TFileSS::SetBuf(const char* buf, qint64 w) {
    if (filetyp != enumFileTyp::eFileFile && filetyp != enumFileTyp::eFileStream) {
        return false;
    }
    // Writing zero bytes returns true, because write() then reports 0, which equals w.
    if (readonly || !open() || !device || w < 0) {
        return false;
    }
    return device->write(buf, w) == w;
}

bool TFileSS::GetLn(QString& s, int lineindex, bool mitutf8) {
    s.clear();
    if (!open()) {
        return false;
    }
    if (filetyp == enumFileTyp::eFileText) {
        if (writingText || !nextLine) {
            return false;
        }
        s = *nextLine;
        // The result of fetching the next line is ignored here; the line already taken is still
        // returned.
        fetchLine();
        // The UTF-8 check is applied only when the reader fell back to Windows-1252, meaning the
        // file has no byte-order mark.
        if (mitutf8 && reader && reader->encoding() == TextEncoding::Windows1252) {
            s = asUtf8IfItIs(s);
        }
        return true;
    }
    if (filetyp == enumFileTyp::eFileListe) {
        const int index = lineindex < 0 ? listeindex : lineindex;
        if (index < 0 || index >= ts.size()) {
            return false;
        }
        s = ts.at(index);
        listeindex = index + 1;
        return true;
    }
    return false;
}

QString TFileSS::GetLn(int lineindex, bool mitutf8) {
    QString s;
    GetLn(s, lineindex, mitutf8);
    return s;
}

bool TFileSS::SetLn(const QString& s, int lineindex, bool nobreak) {
    if (!open()) {
        return false;
    }
    if (filetyp == enumFileTyp::eFileText) {
        if (!writingText) {
            return false;
        }
        // With nobreak, text builds up: SetLn("a", -1, true) followed by SetLn("b") produces the
        // line "ab".
        openLine += s;
        if (!nobreak) {
            ts.append(openLine);
            openLine.clear();
        }
        return true;
    }
    if (filetyp == enumFileTyp::eFileListe) {
        if (lineindex < 0) {
            ts.append(s);
            return true;
        }
        // Only -1 appends; an index equal to ts.size() fails.
        if (lineindex >= ts.size()) {
            return false;
        }
        ts[lineindex] = s;
        return true;
    }
    return false;
}

qint64 TFileSS::size() const {
    if (isopen && device) {
        return device->size();
    }
    // For text and lists this is the size on disk, so lines not yet written are not counted.
    return TFileBaseSS::SizeDat(fname);
}

bool TFileSS::Delete() {
    // cancelWriting() makes the commit in close() leave the target untouched.
    if (auto* saveFile = qobject_cast<QSaveFile*>(device.get())) {
        saveFile->cancelWriting();
    }
    // Lines not yet written are dropped with the file.
    writingText = false;
    openLine.clear();
    ts.clear();
    close(false);
    QFile::remove(fname);
    return !QFileInfo::exists(fname);
}

bool TFileSS::renameTo(const QString& fname_neu) {
    if (!close(false)) {
        return false;
    }
    // Renaming to the same name only closes the file.
    if (fname_neu == fname) {
        return true;
    }
    if (!TFileBaseSS::moveReplacing(fname, fname_neu)) {
        return false;
    }
    fname = fname_neu;
    return true;
}

bool TFileSS::seek(qint64 pos) {
    if (filetyp != enumFileTyp::eFileFile && filetyp != enumFileTyp::eFileStream) {
        return false;
    }
    if (!open() || !device || pos < 0) {
        return false;
    }
    // In a record file, record 3 with a record size of 128 starts at byte 384.
    return device->seek(filetyp == enumFileTyp::eFileFile ? pos * recordsize : pos);
}

bool TFileSS::Ende() const {
    if (!isopen) {
        return true;
    }
    switch (filetyp) {
    case enumFileTyp::eFileText:
        // A text file being written counts as fully read.
        return writingText || !nextLine;
    case enumFileTyp::eFileListe:
        return listeindex >= ts.size();
    case enumFileTyp::eFileFile:
    case enumFileTyp::eFileStream:
        // The end is reached when no byte is left to read.
        return !device || device->pos() >= device->size();
    }
    return true;
}

bool TFileSS::Exists() const {
    return QFileInfo(fname).isFile();
}

quint32 TFileSS::getFileDate() const {
    const QDateTime dt = getFileDateDT();
    if (!dt.isValid()) {
        return 0;
    }
    const QDate date = dt.date();
    const QTime time = dt.time();
    // A missing file and years outside the 7-bit field (1980 to 2107) both give 0.
    if (date.year() < fatBaseYear || date.year() > fatLastYear) {
        return 0;
    }
    // For example, 2024-03-15 10:30:46 gives date (44<<9)|(3<<5)|15 = 22639 and time
    // (10<<11)|(30<<5)|23 = 21463; an odd second is rounded down by the division by two.
    const auto packedDate =
        static_cast<quint32>(((date.year() - fatBaseYear) << 9) | (date.month() << 5) | date.day());
    const auto packedTime =
        static_cast<quint32>((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
    return (packedDate << 16) | packedTime;
}

bool TFileSS::setFileDate(quint32 d) {
    const quint32 packedDate = d >> 16;
    const quint32 packedTime = d & 0xFFFFu;
    const QDate date(static_cast<int>(packedDate >> 9) + fatBaseYear,
                     static_cast<int>((packedDate >> 5) & 0x0Fu), static_cast<int>(packedDate & 0x1Fu));
    const QTime time(static_cast<int>(packedTime >> 11), static_cast<int>((packedTime >> 5) & 0x3Fu),
                     static_cast<int>(packedTime & 0x1Fu) * 2);
    // Fields that are out of range, such as month 0 or 13, day 0, or a seconds field of 30 or more
    // (which gives 60 seconds), are rejected.
    if (!date.isValid() || !time.isValid()) {
        return false;
    }
    return setFileDateDT(QDateTime(date, time));
}

QDateTime TFileSS::getFileDateDT() const {
    const QFileInfo info(fname);
    if (!info.exists()) {
        return {};
    }
    return info.lastModified();
}

bool TFileSS::setFileDateDT(const QDateTime& d) {
    if (!d.isValid()) {
        return false;
    }
    // setFileTime needs an open file, so the file must already exist; read-only access is enough
    // for this.
    QFile file(fname);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return file.setFileTime(d, QFileDevice::FileModificationTime);
}

} // namespace corvina
