// SPDX-License-Identifier: GPL-3.0-or-later
#include "tostrings.h"

#include <QTemporaryDir>
#include <QTest>

#include "testsupport.h"

using namespace corvina;

// Cutting, searching and case of text, short text and key text.
class TestToStringsText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row names the cutter to run, the text, the sought text, the inclusive flag and the
    // expected result.
    void cutters_data();
    void cutters();
    void strCopy1Bounds_data();
    void strCopy1Bounds();
    void strDelete1Bounds_data();
    void strDelete1Bounds();
    void strPos1AndErsetze();
    void insertAndDeleteIf();
    void caseKeepsPositions();
    void trimAndEmpty();
    void shortTextConversions();
    void keyText();
    void byteAreas();
    void charConversions();
    void slashedZeroAndFileNames();
    void loadIntoStringsReadOnly();
};

void TestToStringsText::cutters_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("s1");
    QTest::addColumn<bool>("inklusive");
    QTest::addColumn<QString>("expected");

    // Missing text: strAb keeps everything, strBis gives nothing.
    QTest::newRow("ab missing") << u"ab"_qs << u"abc"_qs << u"x"_qs << false << u"abc"_qs;
    QTest::newRow("bis missing") << u"bis"_qs << u"abc"_qs << u"x"_qs << false << QString();
    QTest::newRow("ab missing inkl") << u"ab"_qs << u"abc"_qs << u"x"_qs << true << u"abc"_qs;
    QTest::newRow("bis missing inkl") << u"bis"_qs << u"abc"_qs << u"x"_qs << true << QString();
    QTest::newRow("ab") << u"ab"_qs << u"a=b"_qs << u"="_qs << false << u"b"_qs;
    QTest::newRow("ab inkl") << u"ab"_qs << u"a=b"_qs << u"="_qs << true << u"=b"_qs;
    QTest::newRow("bis") << u"bis"_qs << u"a=b"_qs << u"="_qs << false << u"a"_qs;
    QTest::newRow("bis inkl") << u"bis"_qs << u"a=b"_qs << u"="_qs << true << u"a="_qs;
    // Only the first occurrence counts: "k=v=w" is split at the first "=".
    QTest::newRow("ab first occurrence") << u"ab"_qs << u"k=v=w"_qs << u"="_qs << false << u"v=w"_qs;
    QTest::newRow("bis first occurrence") << u"bis"_qs << u"k=v=w"_qs << u"="_qs << false << u"k"_qs;
    // The search is case-sensitive: "x" does not match "X", so the row behaves like missing text.
    QTest::newRow("ab case-sensitive") << u"ab"_qs << u"aXb"_qs << u"x"_qs << false << u"aXb"_qs;
    // An empty sought text behaves like missing text for both cutters.
    QTest::newRow("ab empty sought") << u"ab"_qs << u"abc"_qs << QString() << false << u"abc"_qs;
    QTest::newRow("bis empty sought") << u"bis"_qs << u"abc"_qs << QString() << false << QString();
    // The expected values equal strAb followed by strBis with "<": "<a>b</a>" after ">" is
    // "b</a>", up to "<" is "b"; inclusive, "x<a>b<" gives "<a>b<" and then just "<".
    QTest::newRow("zwischen") << u"zwischen"_qs << u"<a>b</a>"_qs << u">"_qs << false << u"b"_qs;
    QTest::newRow("zwischen inkl") << u"zwischen"_qs << u"x<a>b<"_qs << u"<"_qs << true << u"<"_qs;
}

void TestToStringsText::cutters() {
    QFETCH(QString, op);
    QFETCH(QString, s);
    QFETCH(QString, s1);
    QFETCH(bool, inklusive);
    QFETCH(QString, expected);
    QString result;
    // Any op other than "ab" or "bis" runs strZwischen with "<" as its end marker.
    if (op == u"ab") {
        result = ToStrings::strAb(s, s1, inklusive);
    } else if (op == u"bis") {
        result = ToStrings::strBis(s, s1, inklusive);
    } else {
        result = ToStrings::strZwischen(s, s1, u"<", inklusive);
    }
    QCOMPARE(result, expected);
}

// Positions are 1-based over "ABCDEF": start 2 with count 3 gives "BCD".
void TestToStringsText::strCopy1Bounds_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("middle") << 2 << 3 << u"BCD"_qs;
    QTest::newRow("count past end") << 5 << 100 << u"EF"_qs;
    QTest::newRow("last") << 6 << 1 << u"F"_qs;
    QTest::newRow("start past end") << 7 << 1 << QString();
    // The largest start must not overflow when count is added; the result is empty.
    QTest::newRow("start far past end") << std::numeric_limits<int>::max() << 5 << QString();
    // A start below 1 is taken as 1, so 0 or -5 with count 2 both give "AB".
    QTest::newRow("start 0 counts as 1") << 0 << 2 << u"AB"_qs;
    QTest::newRow("negative start counts as 1") << -5 << 2 << u"AB"_qs;
    QTest::newRow("count 0") << 1 << 0 << QString();
    QTest::newRow("negative count") << 1 << -1 << QString();
    // A huge count from position 3 takes the rest, "CDEF", without overflow.
    QTest::newRow("huge count") << 3 << std::numeric_limits<int>::max() << u"CDEF"_qs;
}

void TestToStringsText::strCopy1Bounds() {
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(ToStrings::strCopy1(u"ABCDEF", start, count), expected);
}

// Unlike strCopy1, an index below 1 deletes nothing here, and a count of 0 or less keeps the text.
void TestToStringsText::strDelete1Bounds_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // Index 2 with count 2 removes "BC", giving "ADEF"; a huge count from index 1 empties the
    // text.
    QTest::newRow("middle") << 2 << 2 << u"ADEF"_qs;
    QTest::newRow("count past end") << 4 << 100 << u"ABC"_qs;
    QTest::newRow("huge count") << 1 << std::numeric_limits<int>::max() << QString();
    QTest::newRow("last") << 6 << 1 << u"ABCDE"_qs;
    QTest::newRow("index past end") << 7 << 1 << u"ABCDEF"_qs;
    QTest::newRow("index 0") << 0 << 2 << u"ABCDEF"_qs;
    QTest::newRow("negative index") << -1 << 2 << u"ABCDEF"_qs;
    QTest::newRow("count 0") << 2 << 0 << u"ABCDEF"_qs;
    QTest::newRow("negative count") << 2 << -3 << u"ABCDEF"_qs;
}

void TestToStringsText::strDelete1Bounds() {
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QString text = u"ABCDEF"_qs;
    ToStrings::strDelete1(text, index, count);
    QCOMPARE(text, expected);

    // The 8-bit and key-text forms behave the same.
    QByteArray bytes("ABCDEF");
    ToStrings::strDelete1(bytes, index, count);
    QCOMPARE(QString::fromLatin1(bytes), expected);
    TKeyStr key = ToStrings::Str2KeyStr(u"ABCDEF");
    ToStrings::strDelete1(key, index, count);
    QCOMPARE(ToStrings::KeyStr2Str(key), expected);
    // Every byte past laenge in the key buffer must be zero after the deletion, so no old
    // characters stay behind the new end.
    for (size_t i = static_cast<size_t>(key.laenge); i < key.s.size(); ++i) {
        QCOMPARE(key.s[i], '\0');
    }
}

void TestToStringsText::strPos1AndErsetze() {
    // strPos1 gives the 1-based position of the first match, or 0: "B" in "ABCB" is at 2, while a
    // case mismatch, an empty needle or a needle longer than the text give 0.
    QCOMPARE(ToStrings::strPos1(u"B", u"ABCB"), 2);
    QCOMPARE(ToStrings::strPos1(u"b", u"ABCB"), 0);
    QCOMPARE(ToStrings::strPos1(u"", u"ABC"), 0);
    QCOMPARE(ToStrings::strPos1(u"ABCD", u"ABC"), 0);

    QCOMPARE(ToStrings::strErsetze(u"a;b;c", u";", u","), u"a,b,c"_qs);
    // Replaced text is not searched again, and the search goes left to right.
    QCOMPARE(ToStrings::strErsetze(u"aaa", u"a", u"aa"), u"aaaaaa"_qs);
    QCOMPARE(ToStrings::strErsetze(u"aaaa", u"aa", u"a"), u"aa"_qs);
    // Replacement is case-sensitive, an empty search text returns the input unchanged, and an
    // empty replacement deletes the matches.
    QCOMPARE(ToStrings::strErsetze(u"Abc", u"a", u"x"), u"Abc"_qs);
    QCOMPARE(ToStrings::strErsetze(u"abc", u"", u"x"), u"abc"_qs);
    QCOMPARE(ToStrings::strErsetze(u"abc", u"b", u""), u"ac"_qs);

    // From 1-based position 5 up to, not including, the end marker: "key=value;" gives "value"; a
    // missing end marker gives empty text.
    QCOMPARE(ToStrings::strZwischen(u"key=value;", 5, u";"), u"value"_qs);
    QCOMPARE(ToStrings::strZwischen(u"key=value;", 5, u"#"), QString());
    // strAb with a number keeps from that position on: 4 gives "123", 0 the whole text, past the
    // end nothing.
    QCOMPARE(ToStrings::strAb(u"XYZ123", 4), u"123"_qs);
    QCOMPARE(ToStrings::strAb(u"XYZ123", 0), u"XYZ123"_qs);
    QCOMPARE(ToStrings::strAb(u"XYZ123", 9), QString());
    // strBis with a number keeps that many leading characters; a negative count gives nothing, a
    // count past the length the whole text.
    QCOMPARE(ToStrings::strBis(u"XYZ123", 3), u"XYZ"_qs);
    QCOMPARE(ToStrings::strBis(u"XYZ123", -1), QString());
    QCOMPARE(ToStrings::strBis(u"XYZ123", 99), u"XYZ123"_qs);
}

void TestToStringsText::insertAndDeleteIf() {
    QString s = u"abc"_qs;
    // strinsert1 inserts before the 1-based position: "X" at 2 into "abc" gives "aXbc"; a position
    // below 1 inserts at the front, one past the end appends.
    ToStrings::strinsert1(u"X", s, 2);
    QCOMPARE(s, u"aXbc"_qs);
    ToStrings::strinsert1(u"<", s, -4);
    QCOMPARE(s, u"<aXbc"_qs);
    ToStrings::strinsert1(u">", s, 100);
    QCOMPARE(s, u"<aXbc>"_qs);

    s = u"a/b/c"_qs;
    // strDeleteIf removes the sought text only when its first occurrence starts at the given
    // 1-based position.
    ToStrings::strDeleteIf(s, u"/", 3);
    QCOMPARE(s, u"a/b/c"_qs); // the first "/" is at 2, not 3
    ToStrings::strDeleteIf(s, u"/", 2);
    QCOMPARE(s, u"ab/c"_qs);
}

void TestToStringsText::caseKeepsPositions() {
    // The Fast forms change only ASCII letters; "ä" and "Ä" stay, and digits and "/" keep their
    // places.
    QCOMPARE(ToStrings::FastUpperCase(u"dl1abc/ä"), u"DL1ABC/ä"_qs);
    QCOMPARE(ToStrings::FastLowerCase(u"DL1ABC/Ä"), u"dl1abc/Ä"_qs);
    // The Ansi forms change accented letters too; "ß" stays, as it has no single capital.
    QCOMPARE(ToStrings::AnsiUpperCase(u"straße ölé"), u"STRAßE ÖLÉ"_qs);
    QCOMPARE(ToStrings::AnsiLowerCase(u"ÄÖÜ DL"), u"äöü dl"_qs);
    QCOMPARE(ToStrings::UpCase(u'q'), QChar(u'Q'));
    // UpCase changes only ASCII letters, like the Fast forms.
    QCOMPARE(ToStrings::UpCase(u'ä'), QChar(u'ä'));
    // strEqual ignores ASCII case only, so "ä" and "Ä" differ, and texts of different length are
    // unequal.
    QVERIFY(ToStrings::strEqual(u"Dl1Abc", u"DL1ABC"));
    QVERIFY(!ToStrings::strEqual(u"ä", u"Ä"));
    QVERIFY(!ToStrings::strEqual(u"ab", u"abc"));
    // strCmp gives -1, 0 or 1 and keeps case: "B" (66) sorts before "a" (97), and a longer text
    // with the same start is greater.
    QCOMPARE(ToStrings::strCmp(u"a", u"b"), -1);
    QCOMPARE(ToStrings::strCmp(u"B", u"a"), -1);
    QCOMPARE(ToStrings::strCmp(u"ab", u"ab"), 0);
    QCOMPARE(ToStrings::strCmp(u"abc", u"ab"), 1);

    // Short text: "ÿ" has its capital in the code page, "µ" does not and stays.
    QCOMPARE(ToStrings::AnsiUpperCase(QByteArray("a\xE4\xFF\xB5")), QByteArray("A\xC4\x9F\xB5"));
    // StLocase lowers the 8-bit text, the byte above 127 included.
    QCOMPARE(ToStrings::StLocase(QByteArray("ABC\xC4")), QByteArray("abc\xE4"));
}

void TestToStringsText::trimAndEmpty() {
    // trim removes tab, blank, CR and LF at both ends but keeps no-break spaces.
    QCOMPARE(ToStrings::trim(u"\t a b \r\n"), u"a b"_qs);
    QCOMPARE(ToStrings::trim(u" \u00A0x\u00A0 "), u"\u00A0x\u00A0"_qs);
    // Empty treats blanks and NUL characters as nothing, but a tab makes the text non-empty.
    QVERIFY(ToStrings::Empty(u""));
    QVERIFY(ToStrings::Empty(QStringView(u" \0 ", 3)));
    QVERIFY(!ToStrings::Empty(u" \t "));
    // _TrimSpaces strips blanks and tabs at both ends; _TrimLastSpaces only at the end, keeping
    // the leading blank.
    QCOMPARE(ToStrings::_TrimSpaces(" \tab c\t "), QByteArray("ab c"));
    QCOMPARE(ToStrings::_TrimLastSpaces(" ab \t"), QByteArray(" ab"));
    // TrimSpacesmit0 strips NUL and blanks at the front, but at the end only the last blank: "\0
    // ab \0 " becomes "ab \0".
    QCOMPARE(ToStrings::TrimSpacesmit0(QByteArray("\0 ab \0 ", 7)), QByteArray("ab \0", 4));
}

void TestToStringsText::shortTextConversions() {
    // Characters without a byte in the code page become "?"; the way back is lossless.
    const QString text = u"Zürich € Łódź"_qs;
    const QByteArray shortText = ToStrings::Str2zqShortString(text);
    QCOMPARE(shortText, QByteArray("Z\xFCrich \x80 ?\xF3"
                                   "d?"));
    QCOMPARE(ToStrings::Str(shortText), u"Zürich € ?ód?"_qs);
    // Short text is capped at 255 bytes: 300 characters give 255.
    QCOMPARE(ToStrings::Str2zqShortString(QString(300, u'x')).size(), 255);

    QByteArray dest;
    // Short copies at most the given count, gives nothing for a negative count, and never more
    // than 255 bytes.
    ToStrings::Short(dest, 3, "abcdef");
    QCOMPARE(dest, QByteArray("abc"));
    ToStrings::Short(dest, -1, "abcdef");
    QCOMPARE(dest, QByteArray());
    ToStrings::Short(dest, 1000, QByteArray(300, 'y'));
    QCOMPARE(dest.size(), 255);

    QByteArray grown("ab");
    // SetLenAnsi pads with zero bytes when growing and empties on a negative length; SetLenShort
    // caps the length at 255.
    ToStrings::SetLenAnsi(grown, 4);
    QCOMPARE(grown, QByteArray("ab\0\0", 4));
    ToStrings::SetLenShort(grown, 1000);
    QCOMPARE(grown.size(), 255);
    ToStrings::SetLenAnsi(grown, -3);
    QCOMPARE(grown, QByteArray());

    // A buffer of four char16_t holds three characters and the terminator, so "abcdef" is cut to
    // "abc"; StrPCopy returns the buffer start, or nullptr for an empty span.
    std::array<char16_t, 4> buffer{};
    QCOMPARE(ToStrings::StrPCopy(buffer, u"abcdef"), buffer.data());
    QCOMPARE(QStringView(buffer.data()), QStringView(u"abc"));
    QVERIFY(ToStrings::StrPCopy(std::span<char16_t>(), u"abc") == nullptr);
}

void TestToStringsText::keyText() {
    const TKeyStr key = ToStrings::Str2KeyStr(u"DL1ABC");
    QCOMPARE(key.laenge, 6);
    QCOMPARE(ToStrings::StrLen(key), 6);
    QCOMPARE(ToStrings::KeyStr2Str(key), u"DL1ABC"_qs);
    // Key text keeps at most 200 characters: 250 give 200.
    QCOMPARE(ToStrings::Str2KeyStr(QString(250, u'k')).laenge, 200);
    // Key texts compare byte by byte as unsigned values, so a byte above 127 sorts after "D".
    QCOMPARE(ToStrings::strCmp(key, ToStrings::Str2KeyStr(u"DL1ABD")), -1);
    QCOMPARE(ToStrings::strCmp(key, ToStrings::Str2KeyStr(QByteArray("DL1ABC"))), 0);
    QCOMPARE(ToStrings::strCmp(ToStrings::Str2KeyStr(QByteArray("\xE4")), key), 1);

    // laenge outside the buffer is clamped when read: -7 gives empty text, 100000 gives all 200
    // bytes.
    TKeyStr broken;
    broken.laenge = -7;
    QCOMPARE(ToStrings::KeyStr2Str(broken), QString());
    broken.laenge = 100000;
    QCOMPARE(ToStrings::KeyStr2Str(broken).size(), 200);

    // PadCut with true pads with blanks or cuts to the width, zeroing the byte after the cut, with
    // the width capped at 200; with false it returns the key unchanged.
    const TKeyStr padded = ToStrings::PadCut(key, 8, true);
    QCOMPARE(ToStrings::KeyStr2Str(padded), u"DL1ABC  "_qs);
    const TKeyStr cut = ToStrings::PadCut(key, 3, true);
    QCOMPARE(ToStrings::KeyStr2Str(cut), u"DL1"_qs);
    QCOMPARE(cut.s[3], '\0');
    QCOMPARE(ToStrings::PadCut(key, 500, true).laenge, 200);
    QCOMPARE(ToStrings::PadCut(key, 3, false), key);
    QCOMPARE(ToStrings::link2KeyStr(5, false), TKeyStr());
}

void TestToStringsText::byteAreas() {
    const QByteArray area("  AB\0C  ", 8);
    // dbStr trims the blanks around and turns the inner NUL into a blank; dbStrmove copies the
    // first bytes as they are, NUL included.
    QCOMPARE(ToStrings::dbStr(area, 8), u"AB C"_qs);
    QCOMPARE(ToStrings::dbStrmove(area, 5), QStringView(u"  AB\0", 5).toString());
    QCOMPARE(ToStrings::dbStr(area, 100), u"AB C"_qs); // never reads past the area
    // A negative length gives empty text.
    QCOMPARE(ToStrings::dbStr(area, -1), QString());

    std::array<char, 6> record{};
    // putdbStr pads the text with blanks to the width and leaves the sixth byte zero; a width of
    // 100 is limited to the 6-byte record, cutting the text to "123456".
    ToStrings::putdbStr(record, 5, u"XYZ");
    QCOMPARE(QByteArray(record.data(), 6), QByteArray("XYZ  \0", 6));
    ToStrings::putdbStr(record, 100, u"1234567890");
    QCOMPARE(QByteArray(record.data(), 6), QByteArray("123456"));
}

void TestToStringsText::charConversions() {
    QCOMPARE(ToStrings::char2str(QChar(u'x')), u"x"_qs);
    // A null QChar and a NUL byte give empty text rather than one zero character.
    QCOMPARE(ToStrings::char2str(QChar()), QString());
    QCOMPARE(ToStrings::char2str('\x80'), u"€"_qs);
    QCOMPARE(ToStrings::char2str('\0'), QString());
    // str2char takes the first character, or a null character for empty text.
    QCOMPARE(ToStrings::str2char(u"xy"), QChar(u'x'));
    QCOMPARE(ToStrings::str2char(u""), QChar());
    QCOMPARE(ToStrings::str2zqansichar(u"\u0141"), '\x41');
    QCOMPARE(ToStrings::str2zqansichar(u""), '\0');
    QCOMPARE(ToStrings::zqAnsichar2Char('\xE4'), QChar(u'ä'));
    QCOMPARE(ToStrings::Chr(65), 'A');
    // CharReplace replaces every occurrence, not just the first.
    QCOMPARE(ToStrings::CharReplace(u"a.b.c", u'.', u','), u"a,b,c"_qs);
    QCOMPARE(ToStrings::StrLen(u"abc"), 3);
    QCOMPARE(ToStrings::StrLen(QByteArray("ab")), 2);
}

void TestToStringsText::slashedZeroAndFileNames() {
    // Every slashed zero becomes the digit 0; DoStrichNull turns the zero in "DL0ABC" back into
    // one.
    QCOMPARE(ToStrings::EntferneStrichNull(u"DL\u00D8ABC/\u00D8"), u"DL0ABC/0"_qs);
    QCOMPARE(ToStrings::DoStrichNull(u"DL0ABC"), u"DL\u00D8ABC"_qs);
    // Path separators and ":" become "_".
    QCOMPARE(ToStrings::Konvert2Filename(u"a/b\\c:d"), u"a_b_c_d"_qs);
    // In this example U+00E1 becomes "ß" and U+201E becomes "ä".
    QCOMPARE(ToStrings::Konv2MW(u"Stra\u00E1e \u201Ethm"), u"Straße äthm"_qs);
    // Only the first 255 characters are repaired.
    const QString longText = QString(255, u'x') + u"\u201E";
    QCOMPARE(ToStrings::Konv2MW(longText), longText);
    // str2link maps empty text to "0", drops leading zeros unless the flag is true, maps
    // "sonstige" to empty text, and keeps other non-numeric text.
    QCOMPARE(ToStrings::str2link(QString(), false), u"0"_qs);
    QCOMPARE(ToStrings::str2link(u"007"_qs, false), u"7"_qs);
    QCOMPARE(ToStrings::str2link(u"007"_qs, true), u"007"_qs);
    QCOMPARE(ToStrings::str2link(u"sonstige"_qs, false), QString());
    QCOMPARE(ToStrings::str2link(u"abc"_qs, false), u"abc"_qs); // no number: kept, no exception
    // int2link gives the number as text with false and empty text with true.
    QCOMPARE(ToStrings::int2link(12, false), u"12"_qs);
    QCOMPARE(ToStrings::int2link(12, true), QString());
}

void TestToStringsText::loadIntoStringsReadOnly() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"liste.txt"_qs);
    // The file mixes CRLF and LF, ends without a break and holds an 8-bit code-page byte; all
    // three lines are read and the old list content is replaced.
    test::writeAll(path, QByteArray("eins\r\nzw\xF6lf\nletzte"));
    QStringList lines{u"alt"_qs};
    QVERIFY(ToStrings::LoadIntoStringsReadOnly(path, lines));
    QCOMPARE(lines, (QStringList{u"eins"_qs, u"zwölf"_qs, u"letzte"_qs}));
    // A missing file gives false.
    QVERIFY(!ToStrings::LoadIntoStringsReadOnly(dir.filePath(u"fehlt.txt"_qs), lines));
}

QTEST_GUILESS_MAIN(TestToStringsText)
#include "test_tostrings_text.moc"
