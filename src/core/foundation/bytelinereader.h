// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textfile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace corvina {

// Reads a list file line by line as TextLineReader does, and gives each
// line's bytes as well as its text: a writer that keeps a line unchanged
// then copies its bytes instead of encoding its text again. Only for files
// whose line breaks are the bytes CR and LF themselves (Windows-1252 and
// UTF-8, with or without a mark); a UTF-16 file is not opened.
class ByteLineReader {
public:
    // False (with errorString()) when the file cannot be read, or is UTF-16.
    bool open(const QString& path);

    // The next line's text (as TextLineReader::readLine gives it) and its
    // bytes, its break included when that is CR LF; `crLf` tells whether it
    // is (a line ended by CR or LF alone, or by the end of the file, has only
    // its own bytes). The bytes stay valid until the next call. False at the
    // end of the file or on a read error.
    bool readLine(QString& text, QByteArrayView& bytes, bool& crLf);
    // The same without decoding: `line` has the line's own bytes, `bytes`
    // and `crLf` are as readLine() gives them. For a reader that works on
    // the bytes.
    bool readBytes(QByteArrayView& line, QByteArrayView& bytes, bool& crLf);
    // The next line's own bytes alone.
    bool readBytes(QByteArrayView& line);

    TextEncoding encoding() const { return encoding_; }
    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

private:
    bool fill();

    QFile file_;
    TextEncoding encoding_ = TextEncoding::Windows1252;
    QByteArray chunk_;
    // The bytes read into chunk_, and the first of them not handed out.
    qsizetype ende_ = 0;
    qsizetype position_ = 0;
    bool atEnd_ = false;
    QString error_;
};

} // namespace corvina
