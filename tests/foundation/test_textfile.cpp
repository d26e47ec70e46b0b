// SPDX-License-Identifier: GPL-3.0-or-later
#include "printfoundation.h"
#include "testsupport.h"
#include "textfile.h"
#include "unprivileged.h"
#include "utf8bytes.h"
#include "windows1252.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

Q_DECLARE_METATYPE(corvina::TextEncoding)

namespace {

// Every line the streaming reader gives, read into a `Line` (a copy or a
// view into the reader) and kept as a copy; empty after a read error.
template <typename Line> QStringList readAllLines(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TextLineReader reader;
    QStringList lines;
    Line line;
    if (!reader.open(&buffer)) {
        return lines;
    }
    while (reader.readLine(line)) {
        lines.append(QStringView(line).toString());
    }
    return reader.hasError() ? QStringList() : lines;
}

// The lines of decodeBlock() as texts.
QStringList blockLines(const QByteArray& bytes) {
    const TextBlock block = TextFile::decodeBlock(bytes);
    QStringList lines;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        lines.append(block.line(i).toString());
    }
    return lines;
}

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineBreaks_data();
    void lineBreaks();
    void encodings_data();
    void encodings();
    void windows1252AllBytesRoundTrip();
    void decodersTakeEveryPlaceOfABlock();
    void encodersTakeEveryPlaceOfABlock();
    void textOutsideCodePageBecomesUtf8WithMark();
    void rewriteKeepsMark();
    void missingFileIsNullopt();
    void failedWriteKeepsOldFile();
    void streamingReaderMatchesWholeRead_data();
    void streamingReaderMatchesWholeRead();
    void streamingReaderCrLfAcrossChunks();
    void guessUtf8OnlyWhenAsked();
    void wideCharactersBreakNoLine();
    void blockBreaksAtEveryPlace();
};

void TestTextFile::lineBreaks_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{u"a"_qs, u"b"_qs};
    QTest::newRow("lf") << QByteArray("a\nb") << QStringList{u"a"_qs, u"b"_qs};
    QTest::newRow("cr") << QByteArray("a\rb\r") << QStringList{u"a"_qs, u"b"_qs};
    QTest::newRow("mixed") << QByteArray("a\r\rb\n\r\nc")
                           << QStringList{u"a"_qs, u""_qs, u"b"_qs, u""_qs, u"c"_qs};
    QTest::newRow("only break") << QByteArray("\r\n") << QStringList{QString()};
    QTest::newRow("lf cr is two breaks") << QByteArray("a\n\rb") << QStringList{u"a"_qs, u""_qs, u"b"_qs};
}

void TestTextFile::lineBreaks() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(TextFile::decode(bytes).lines, lines);
    QCOMPARE(blockLines(bytes), lines);
}

void TestTextFile::encodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("firstLine");
    const QString text = QStringLiteral("DL1ABC;M\u00fcller;\u20ac");
    QTest::newRow("1252") << QByteArray("DL1ABC;M\xfcller;\x80\r\n") << TextEncoding::Windows1252 << text;
    QTest::newRow("utf8 mark") << (QByteArray("\xEF\xBB\xBF") + text.toUtf8() + "\r\n")
                               << TextEncoding::Utf8Bom << text;
    QByteArray le("\xFF\xFE", 2);
    QByteArray be("\xFE\xFF", 2);
    const QString withBreak = text + QStringLiteral("\r\n");
    for (const QChar c : withBreak) {
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    QTest::newRow("utf16 le") << le << TextEncoding::Utf16LeBom << text;
    QTest::newRow("utf16 be") << be << TextEncoding::Utf16BeBom << text;

    // Bytes that are no text in the file's encoding are kept as they were,
    // each as a character of its own.
    const auto bytesAsText = [](std::initializer_list<char16_t> codes) {
        QString out;
        for (const char16_t c : codes) {
            out += QChar(c);
        }
        return out;
    };
    QTest::newRow("utf8 mark, a 1252 byte")
        << QByteArray("\xEF\xBB\xBFM\xFCller;\xC3\xBC\r\n") << TextEncoding::Utf8Bom
        << (u"M"_qs + bytesAsText({0xDCFC}) + u"ller;\u00fc"_qs);
    QTest::newRow("utf8 mark, overlong and surrogate")
        << QByteArray("\xEF\xBB\xBF\xC0\xAF\xED\xA0\x80\xF5\r\n") << TextEncoding::Utf8Bom
        << bytesAsText({0xDCC0, 0xDCAF, 0xDCED, 0xDCA0, 0xDC80, 0xDCF5});
    QTest::newRow("utf8 mark, four bytes and a cut one")
        << QByteArray("\xEF\xBB\xBF\xF0\x9F\x93\xBB\xF0\x9F\r\n") << TextEncoding::Utf8Bom
        << bytesAsText({0xD83D, 0xDCFB, 0xDCF0, 0xDC9F});
    QTest::newRow("utf8 mark twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                   "a\r\n")
                                     << TextEncoding::Utf8Bom << u"\ufeffa"_qs;
    QTest::newRow("utf16 le, broken pair") << QByteArray("\xFF\xFE\x00\xD8\x41\x00\r\x00\n\x00", 10)
                                           << TextEncoding::Utf16LeBom << (bytesAsText({0xD800}) + u"A"_qs);
}

void TestTextFile::encodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, firstLine);
    const TextLines read = TextFile::decode(bytes);
    QCOMPARE(read.encoding, encoding);
    QCOMPARE(read.lines, QStringList{firstLine});
    // A rewrite gives back the very same bytes, mark included.
    TextEncoding written = read.encoding;
    QCOMPARE(TextFile::encode(read.lines, written), bytes);
    QCOMPARE(written, encoding);
}

void TestTextFile::windows1252AllBytesRoundTrip() {
    QByteArray all;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n') {
            all.append(char(b));
        }
    }
    const QString text = Windows1252::decode(all);
    QVERIFY(Windows1252::canEncode(text));
    QCOMPARE(Windows1252::encode(text), all);
    QCOMPARE(text.at(0x80 - 3), QChar(0x20AC));
}

void TestTextFile::decodersTakeEveryPlaceOfABlock() {
    // Plain bytes are decoded sixteen or eight at a time: a byte of another
    // kind must be seen wherever it stands in its block, and at the short tail.
    for (int stelle = 0; stelle < 40; ++stelle) {
        for (const char besonders : {'\x80', '\x9F', '\xA0', '\x7F', '\xE4'}) {
            QByteArray bytes(44, 'a');
            bytes[stelle] = besonders;
            QString erwartet(44, u'a');
            erwartet[stelle] = Windows1252::decode(QByteArray(1, besonders)).at(0);
            QCOMPARE(Windows1252::decode(bytes), erwartet);
        }
        QByteArray utf8 = QByteArray(stelle, 'a') + "\xC3\xA4" + QByteArray(41 - stelle, 'b');
        QCOMPARE(TextFile::decode(utf8, true).lines,
                 QStringList{QString(stelle, u'a') + u'ä' + QString(41 - stelle, u'b')});
    }
}

void TestTextFile::encodersTakeEveryPlaceOfABlock() {
    // Plain text is encoded eight characters at a time: a character of
    // another kind must be seen wherever it stands, and at the short tail.
    struct Fall {
        QChar zeichen;
        QByteArray windows1252;
        QByteArray utf8;
    };
    const Fall faelle[] = {
        {QChar(0x20AC), "\x80", "\xE2\x82\xAC"},             // a C1 byte's character
        {QChar(0x0081), "\x81", "\xC2\x81"},                 // a byte the code page leaves open
        {QChar(0x00A0), "\xA0", "\xC2\xA0"},                 // the first of the Latin-1 half
        {QChar(0x00FF), "\xFF", "\xC3\xBF"},                 // its last
        {QChar(0x0100), "?", "\xC4\x80"},                    // none in the code page
        {QChar(0x007F), "\x7F", "\x7F"},                     // the last ASCII one
        {QChar(Utf8Bytes::kErsterByte + 0x10), "?", "\x90"}, // a byte that was no UTF-8
    };
    for (const Fall& f : faelle) {
        for (int stelle = 0; stelle < 20; ++stelle) {
            QString text(23, u'a');
            text[stelle] = f.zeichen;
            QByteArray erwartet = QByteArray(stelle, 'a') + f.windows1252 + QByteArray(22 - stelle, 'a');
            QCOMPARE(Windows1252::encode(text), erwartet);
            QByteArray angehaengt("x");
            TextFile::encodeAppend(TextEncoding::Windows1252, text, angehaengt);
            QCOMPARE(angehaengt, QByteArray("x" + erwartet));
            QByteArray utf8("x");
            TextFile::encodeAppend(TextEncoding::Utf8Bom, text, utf8);
            QCOMPARE(utf8, QByteArray("x" + QByteArray(stelle, 'a') + f.utf8 + QByteArray(22 - stelle, 'a')));
        }
    }
}

void TestTextFile::textOutsideCodePageBecomesUtf8WithMark() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"logbuch.csv"_qs);
    const QStringList lines{u"UA3ABC;\u0418\u0432\u0430\u043d"_qs, u"SP1X;Gda\u0144sk"_qs};
    TextEncoding written = TextEncoding::Windows1252;
    QVERIFY(TextFile::write(path, lines, TextEncoding::Windows1252, nullptr, &written));
    QCOMPARE(written, TextEncoding::Utf8Bom);
    const auto back = TextFile::read(path);
    QVERIFY(back);
    QCOMPARE(back->lines, lines);
    QCOMPARE(back->encoding, TextEncoding::Utf8Bom);
}

void TestTextFile::rewriteKeepsMark() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"QMode.txt"_qs);
    test::writeAll(path, QByteArray("\xEF\xBB\xBFSSB\nCW"));
    auto doc = TextFile::read(path);
    QVERIFY(doc);
    doc->lines.prepend(u"FT8"_qs);
    QVERIFY(TextFile::write(path, doc->lines, doc->encoding));
    QCOMPARE(test::readAll(path), QByteArray("\xEF\xBB\xBF"
                                             "FT8\r\nSSB\r\nCW\r\n"));
}

void TestTextFile::missingFileIsNullopt() {
    QTemporaryDir dir;
    QString error;
    QVERIFY(!TextFile::read(dir.filePath(u"nope.txt"_qs), &error));
    QVERIFY(!error.isEmpty());
}

void TestTextFile::failedWriteKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"logbuch.csv"_qs);
    test::writeAll(path, QByteArray("OLD\r\n"));
    QString error;
    // A path inside a missing folder fails, and says so.
    QVERIFY(
        !TextFile::write(dir.filePath(u"missing/x.txt"_qs), {u"x"_qs}, TextEncoding::Windows1252, &error));
    QVERIFY(!error.isEmpty());
    // A folder that cannot take the temporary file: the write fails, the old file stays.
    test::runUnprivileged(dir.path(), [&] {
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QString reason;
        const bool ok = TextFile::write(path, {u"NEW"_qs}, TextEncoding::Windows1252, &reason);
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!ok);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(test::readAll(path), QByteArray("OLD\r\n"));
    });
}

void TestTextFile::streamingReaderMatchesWholeRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray big;
    for (int i = 0; i < 200000; ++i) {
        big += QByteArray::number(i) + (i % 3 == 0 ? "\r\n" : (i % 3 == 1 ? "\n" : "\r")) + "\xe4";
    }
    QTest::newRow("big mixed 1252") << big;
    QTest::newRow("utf16 with mark") << (QByteArray("\xFF\xFE", 2) + QByteArray("a\0\r\0\n\0b\0", 8));
    QTest::newRow("no final break") << QByteArray("x\r\ny");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one long line") << QByteArray(3 * 1024 * 1024 + 7, 'A');
    QTest::newRow("CR LF across chunks") << QByteArray(TextFile::kChunkSize - 1, 'x') + "\r\nnext\r";
    QTest::newRow("LF CR and empty lines") << QByteArray("\n\r\r\n\n\ra");
    QTest::newRow("only a mark") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("utf8 with mark") << QByteArray("\xEF\xBB\xBF\xC3\xA4\r\n\r\n\xC3\xA4");
    QTest::newRow("utf8 cut at the end") << QByteArray("\xEF\xBB\xBF"
                                                       "ab\r\n\xF0\x9F\x93");
    QTest::newRow("utf8 invalid bytes") << QByteArray("\xEF\xBB\xBF\xFF\xC3\r\n\xE2\x82\xAC\x80\xC3");
    QTest::newRow("utf8 character across chunks")
        << QByteArray("\xEF\xBB\xBF" + QByteArray(TextFile::kChunkSize - 4, 'x') + "\xE2\x82\xAC\r\n\xE2");
    QByteArray steuer;
    for (int laenge = 0; laenge < 13; ++laenge) {
        // Tabs, vertical tabs and form feeds lie near the breaks but break no line.
        steuer += QByteArray(laenge, 'a') + "\t\x0B\x0C" + QByteArray(laenge % 5, 'b') +
                  (laenge % 3 == 0 ? "\r\n" : (laenge % 3 == 1 ? "\n" : "\r"));
    }
    QTest::newRow("control characters beside breaks") << steuer;
    QTest::newRow("utf16 odd last byte") << QByteArray("\xFF\xFE"
                                                       "a\x00\n\x00"
                                                       "b",
                                                       7);
}

void TestTextFile::streamingReaderMatchesWholeRead() {
    QFETCH(QByteArray, bytes);
    const QStringList lines = readAllLines<QString>(bytes);
    QCOMPARE(lines, TextFile::decode(bytes).lines);
    // As views into the reader's text, each copied before the next read:
    // the same lines.
    QCOMPARE(readAllLines<QStringView>(bytes), lines);

    // Counting without decoding finds as many.
    QBuffer gezaehlt(&bytes);
    gezaehlt.open(QIODevice::ReadOnly);
    QCOMPARE(TextFile::countLines(&gezaehlt), std::optional<qsizetype>(lines.size()));

    // In parts of bounded length (for lines of any size) the same lines
    // come out, wherever a part boundary falls.
    for (const qsizetype laenge : {qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(64 * 1024)}) {
        QBuffer teilweise(&bytes);
        teilweise.open(QIODevice::ReadOnly);
        TextLineReader teilLeser;
        QVERIFY(teilLeser.open(&teilweise));
        QStringList zusammengesetzt;
        QString offen;
        QString teil;
        bool zuEnde = true;
        while (teilLeser.readLinePart(teil, laenge, zuEnde)) {
            QVERIFY(teil.size() <= laenge);
            offen += teil;
            if (zuEnde) {
                zusammengesetzt.append(offen);
                offen.clear();
            }
        }
        if (!zuEnde) {
            zusammengesetzt.append(offen);
        }
        QVERIFY(!teilLeser.hasError());
        QCOMPARE(zusammengesetzt, lines);
    }

    // In blocks as they come (breaks included), also after a line read
    // first: together the same text, split into the same lines.
    for (const bool ersteZeile : {false, true}) {
        QBuffer bloecke(&bytes);
        bloecke.open(QIODevice::ReadOnly);
        TextLineReader blockLeser;
        QVERIFY(blockLeser.open(&bloecke));
        QStringList gelesen;
        QString line;
        if (ersteZeile && blockLeser.readLine(line)) {
            gelesen.append(line);
        }
        QString text;
        while (blockLeser.readText(text)) {
        }
        QVERIFY(!blockLeser.hasError());
        QCOMPARE(blockLeser.bytesRead(), qint64(bytes.size()));
        gelesen += TextFile::splitLines(text);
        QCOMPARE(gelesen, lines);
    }
}

void TestTextFile::streamingReaderCrLfAcrossChunks() {
    // The CR is the last byte of the first chunk, its LF the first of the next.
    QByteArray bytes(TextFile::kChunkSize - 1, 'x');
    bytes += "\r\nnext\r\n";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TextLineReader reader;
    QVERIFY(reader.open(&buffer));
    QString line;
    QVERIFY(reader.readLine(line));
    QCOMPARE(line.size(), TextFile::kChunkSize - 1);
    QVERIFY(reader.readLine(line));
    QCOMPARE(line, u"next"_qs);
    QVERIFY(!reader.readLine(line));
}

void TestTextFile::guessUtf8OnlyWhenAsked() {
    const QByteArray bytes = QStringLiteral("M\u00fcller").toUtf8();
    QCOMPARE(TextFile::decode(bytes).lines.first(), QStringLiteral("M\u00c3\u00bcller"));
    const TextLines guessed = TextFile::decode(bytes, true);
    QCOMPARE(guessed.encoding, TextEncoding::Utf8);
    QCOMPARE(guessed.lines.first(), QStringLiteral("M\u00fcller"));
    // Plain Windows-1252 text is not mistaken for UTF-8.
    QCOMPARE(TextFile::decode(QByteArray("M\xfcller"), true).encoding, TextEncoding::Windows1252);
    // Plain bytes are passed over eight at a time: the first byte beyond
    // ASCII decides wherever it stands behind them.
    for (int stelle = 0; stelle < 40; ++stelle) {
        const QByteArray davor(stelle, 'a');
        const auto encoding = [](const QByteArray& text) { return TextFile::decode(text, true).encoding; };
        QCOMPARE(encoding(davor + "\xC3\xBC" + QByteArray(9, 'b')), TextEncoding::Utf8);
        QCOMPARE(encoding(davor + "\xFC" + QByteArray(9, 'b')), TextEncoding::Windows1252);
        QCOMPARE(encoding(davor + "\xC3\xBCx\xFC"), TextEncoding::Windows1252);
    }

    // The streaming reader guesses from more than its first chunk: a
    // file of plain lines with its first umlaut beyond that is UTF-8 too.
    QByteArray spaet;
    while (spaet.size() < 4 * TextFile::kChunkSize) {
        spaet += "<CALL:4>DL1A <EOR>\r\n";
    }
    spaet += bytes;
    QBuffer buffer(&spaet);
    buffer.open(QIODevice::ReadOnly);
    TextLineReader reader;
    QVERIFY(reader.open(&buffer, true));
    QCOMPARE(reader.encoding(), TextEncoding::Utf8);
}

void TestTextFile::wideCharactersBreakNoLine() {
    // Breaks are searched sixteen characters a step on the text narrowed to
    // bytes: characters whose low byte is that of a CR or LF, or that
    // narrow to 0xFF or 0, must break no line, wherever they stand.
    const QString breit = u"\u010A\u010D\u0D0A\uFF0D\u2028\uFFFF\u00FF"_qs;
    QStringList lines;
    for (int laenge = 0; laenge < 40; ++laenge) {
        QString line = QString(laenge, u'x');
        line.insert(laenge / 2, breit.mid(laenge % breit.size(), 1 + laenge % 3));
        lines.append(line);
    }
    const QByteArray bytes = "\xEF\xBB\xBF" + lines.join(u"\r\n"_qs).toUtf8() + "\r\n";
    QCOMPARE(TextFile::decode(bytes).lines, lines);
    QCOMPARE(readAllLines<QStringView>(bytes), lines);
    QCOMPARE(blockLines(bytes), lines);
}

void TestTextFile::blockBreaksAtEveryPlace() {
    // The ranges of a block are cut at breaks found sixteen characters a
    // step: every kind of break must end its line wherever it stands, a CR
    // LF also when the two fall into different steps, and a text may end
    // anywhere in a step.
    for (const QByteArray& bruch :
         {QByteArray("\r"), QByteArray("\n"), QByteArray("\r\n"), QByteArray("\n\r")}) {
        for (int stelle = 0; stelle < 40; ++stelle) {
            for (int rest = 0; rest < 3; ++rest) {
                const QByteArray bytes = QByteArray(stelle, 'a') + bruch + QByteArray(rest, 'b') + bruch +
                                         QByteArray(33 - stelle % 17, 'c');
                QCOMPARE(blockLines(bytes), TextFile::decode(bytes).lines);
                const QByteArray ohneEnde = bytes.first(stelle + bruch.size() + rest);
                QCOMPARE(blockLines(ohneEnde), TextFile::decode(ohneEnde).lines);
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_textfile.moc"
