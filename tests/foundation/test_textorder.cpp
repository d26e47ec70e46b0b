// SPDX-License-Identifier: GPL-3.0-or-later
#include "textorder.h"
#include "windows1252.h"

#include <QTest>

using namespace corvina;

// Each private slot is one QTest case, and each slot ending in _data fills the rows that the slot
// of the same name without the suffix runs once per row.
class TestTextOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void orderIgnoresCase();
    void orderAgreesWithUnicodeFolding_data();
    void orderAgreesWithUnicodeFolding();
    void stableForEqualTexts();
    void sortedListLeavesOutDuplicates();
    void sortedListFromAnyOrder_data();
    void sortedListFromAnyOrder();
    void digestFollowsTheOrdersEquality();
    void windows1252BytesActAsTheirText();
};

void TestTextOrder::orderIgnoresCase() {
    // Case is ignored before the letters are weighed: 'c' and 'D' decide, so "abc" comes first,
    // though by code 'a' (0x61) stands after 'A' (0x41).
    QVERIFY(compareText(u"abc", u"ABD") < 0);
    QCOMPARE(compareText(u"dl1abc", u"DL1ABC"), 0);
    // Punctuation and digits by code, not by a locale: '/' (0x2F) before '0', ';' (0x3B) after '9'.
    QVERIFY(compareText(u"OH2STAYHOME/P", u"OH2STAYHOME;") < 0);
    // A text that is a prefix of another sorts before it.
    QVERIFY(compareText(u"A60SH/1", u"A60SH/10") < 0);
}

// Each row is checked against QString's case-insensitive compare in both directions, so
// compareText must give the same sign wherever the two orders could part.
void TestTextOrder::orderAgreesWithUnicodeFolding_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("equal") << u"DL1ABC;01.05.2020"_qs << u"DL1ABC;01.05.2020"_qs;
    QTest::newRow("case only") << u"dl1abc;x"_qs << u"DL1ABC;X"_qs;
    QTest::newRow("case, then a difference") << u"dl1abc;a"_qs << u"DL1ABC;B"_qs;
    QTest::newRow("letter against digit") << u"DLA"_qs << u"DL1"_qs;
    // '_' (0x5F) lies between 'Z' (0x5A) and 'a' (0x61), so its place against a letter depends on
    // which case the letters are folded to; the row ties that choice to Qt's.
    QTest::newRow("upper-case letter against underscore") << u"A_"_qs << u"AZ"_qs;
    // '[' (0x5B) also lies between the capital and small letters, this time met by a small letter.
    QTest::newRow("lower-case letter against bracket") << u"a["_qs << u"ab"_qs;
    QTest::newRow("prefix") << u"DL1"_qs << u"dl1abc"_qs;
    QTest::newRow("empty") << QString() << u"A"_qs;
    QTest::newRow("umlaut against ASCII") << u"Köln"_qs << u"Koln"_qs;
    QTest::newRow("umlauts in other case") << u"KÖLN"_qs << u"köln"_qs;
    // U+212A is a capital K to Unicode folding, so the texts part only at '1' against '2'.
    QTest::newRow("Kelvin sign against K") << u"\u212AL1"_qs << u"kl2"_qs;
    QTest::newRow("dotless i against I") << u"\u0131X"_qs << u"IX"_qs;
    // A surrogate pair against a character high in the basic plane: the order of UTF-16 code units
    // and that of code points disagree here.
    QTest::newRow("beyond the basic plane") << u"A\U0001F600"_qs << u"A\uFFFD"_qs;
}

void TestTextOrder::orderAgreesWithUnicodeFolding() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    // Only the sign of a compare result is compared, since its size is free.
    const auto vorzeichen = [](int c) { return (c > 0) - (c < 0); };
    QCOMPARE(vorzeichen(compareText(a, b)), vorzeichen(a.compare(b, Qt::CaseInsensitive)));
    // The swapped call catches an order that is not antisymmetric.
    QCOMPARE(vorzeichen(compareText(b, a)), vorzeichen(b.compare(a, Qt::CaseInsensitive)));
}

void TestTextOrder::stableForEqualTexts() {
    QStringList lines{u"b"_qs, u"ABC;2"_qs, u"a"_qs, u"abc;2"_qs, u"Abc;2"_qs};
    // Equal ignoring case, "ABC;2", "abc;2" and "Abc;2" keep their input order among each other.
    sortTextStable(lines);
    QCOMPARE(lines, (QStringList{u"a"_qs, u"ABC;2"_qs, u"abc;2"_qs, u"Abc;2"_qs, u"b"_qs}));
}

void TestTextOrder::sortedListLeavesOutDuplicates() {
    // Of "DL" and "dl", only the first given is kept.
    SortedTextList list = SortedTextList::fromUnsorted({u"DL"_qs, u"dl"_qs, u"9A"_qs, u"OE"_qs});
    QCOMPARE(list.items(), (QStringList{u"9A"_qs, u"DL"_qs, u"OE"_qs}));
    // add() refuses a text equal to an item ignoring case and leaves the list as it was.
    QVERIFY(!list.add(u"oe"_qs));
    QVERIFY(list.add(u"F"_qs));
    QCOMPARE(list.items(), (QStringList{u"9A"_qs, u"DL"_qs, u"F"_qs, u"OE"_qs}));
    // indexOf() matches ignoring case: "f" finds "F" at index 2.
    QCOMPARE(list.indexOf(u"f"), 2);
    QCOMPARE(list.indexOf(u"G"), -1);
}

void TestTextOrder::sortedListFromAnyOrder_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("expected");
    const QStringList sorted{u"1A"_qs, u"9A"_qs, u"dl"_qs, u"OE"_qs};
    // The order check must neither keep neighbours equal ignoring case nor
    // take a list whose only fault is at its very end as sorted.
    QTest::newRow("ascending") << sorted << sorted;
    QTest::newRow("ascending with a duplicate")
        << QStringList{u"1A"_qs, u"9A"_qs, u"DL"_qs, u"dl"_qs, u"OE"_qs}
        << QStringList{u"1A"_qs, u"9A"_qs, u"DL"_qs, u"OE"_qs};
    QTest::newRow("last out of place") << QStringList{u"9A"_qs, u"dl"_qs, u"OE"_qs, u"1A"_qs} << sorted;
    QTest::newRow("first out of place") << QStringList{u"OE"_qs, u"1A"_qs, u"9A"_qs, u"dl"_qs} << sorted;
    QTest::newRow("descending") << QStringList{u"OE"_qs, u"dl"_qs, u"9A"_qs, u"1A"_qs} << sorted;
    QTest::newRow("one") << QStringList{u"dl"_qs} << QStringList{u"dl"_qs};
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestTextOrder::sortedListFromAnyOrder() {
    QFETCH(QStringList, texts);
    QFETCH(QStringList, expected);
    const SortedTextList list = SortedTextList::fromUnsorted(texts);
    QCOMPARE(list.items(), expected);
    for (const QString& text : expected) {
        // contains() ignores case, so the capital form of each kept item is found.
        QVERIFY(list.contains(text.toUpper()));
    }
}

void TestTextOrder::digestFollowsTheOrdersEquality() {
    // Plain text is folded eight characters a step: a character of another
    // kind must count the same wherever it stands in such a step, and across
    // the blocks the digest hashes.
    const quint64 seed = 0x1234'5678'9ABC'DEF0ULL;
    // Lengths stand at and beside multiples of eight, 64 and 128, so the changed character falls
    // in full steps and in short tails.
    for (const int laenge : {0, 7, 8, 9, 63, 64, 65, 127, 128, 129, 130, 260}) {
        for (int stelle = 0; stelle < laenge; stelle += 3) {
            // Kelvin sign and long s (U+017F) fold to ASCII letters, 'Ö' lies beyond ASCII, and
            // '@' (0x40) and 'Z' (0x5A) stand just outside and at the edge of the capital letters.
            for (const QChar anders :
                 {QChar(0x212A), QChar(0x017F), QChar(u'\u00D6'), QChar(u'@'), QChar(u'Z')}) {
                QString text(laenge, u'a');
                // A 'Q' at every fifth place keeps the steps from all holding the same characters.
                for (int i = 0; i < laenge; i += 5) {
                    text[i] = u'Q';
                }
                text[stelle] = anders;
                const QString klein = text.toLower();
                const QString gross = text.toUpper();
                QCOMPARE(compareText(klein, gross), 0);
                QCOMPARE(foldedTextDigest(klein, seed), foldedTextDigest(gross, seed));
                // The unchanged mixed text must hash as its capital form does.
                QCOMPARE(foldedTextDigest(text, seed), foldedTextDigest(gross, seed));
                QString anderer = text;
                anderer[stelle] = u'b';
                // 'b' differs from every character in the list ignoring case, so the changed text
                // must differ both in order and in digest.
                QVERIFY(compareText(anderer, text) != 0);
                QVERIFY(foldedTextDigest(anderer, seed) != foldedTextDigest(text, seed));
            }
        }
    }
    // Kelvin sign and K are one letter to the order, and so to the digest.
    QCOMPARE(foldedTextDigest(u"DL1ABC;\u212A\u00F6ln;01.05.2020;12:00", seed),
             foldedTextDigest(u"dl1abc;K\u00D6LN;01.05.2020;12:00", seed));
    // Two characters beyond the basic plane that differ only in their last code unit must give
    // different digests.
    QVERIFY(foldedTextDigest(u"A\U0001F600", seed) != foldedTextDigest(u"A\U0001F601", seed));
}

void TestTextOrder::windows1252BytesActAsTheirText() {
    // Every byte value, at places inside and at the ends of the sixteen-byte
    // steps and across the blocks the digest hashes: the bytes must give
    // the digest of their text, and compare as their texts do.
    const quint64 seed = 0x0FED'CBA9'8765'4321ULL;
    const auto vorzeichen = [](int v) { return (v > 0) - (v < 0); };
    // Lengths stand beside 16 and 256, so a byte lands in the middle, at the ends and in the tail
    // of a step.
    for (const int laenge : {1, 15, 16, 17, 33, 255, 256, 257, 300}) {
        // All 256 byte values, including 0 and the bytes the code page leaves open.
        for (int b = 0x00; b <= 0xFF; ++b) {
            for (const int stelle : {0, laenge / 2, laenge - 1}) {
                QByteArray bytes(laenge, 'k');
                for (int i = 1; i < laenge; i += 7) {
                    bytes[i] = 'Q';
                }
                // The byte is put in at the start, the middle and the end of the text.
                bytes[stelle] = static_cast<char>(b);
                const QString text = Windows1252::decode(bytes);
                QCOMPARE(foldedWindows1252Digest(bytes, seed), foldedTextDigest(text, seed));
                // Equal ignoring case: the same digest, whichever form.
                QCOMPARE(foldedWindows1252Digest(bytes, seed), foldedTextDigest(text.toLower(), seed));
                QByteArray anderer = bytes;
                // 'z' unless the byte is 'z' itself; a 'Z' so becomes a pair equal ignoring case,
                // and the two compares must then both give 0.
                anderer[stelle] = static_cast<char>(b == 'z' ? 'y' : 'z');
                QCOMPARE(vorzeichen(compareWindows1252(bytes, anderer)),
                         vorzeichen(compareText(text, Windows1252::decode(anderer))));
                QCOMPARE(vorzeichen(compareWindows1252(anderer, bytes)),
                         vorzeichen(compareText(Windows1252::decode(anderer), text)));
            }
        }
    }
    // Pairs that part at letter case, at a letter beyond ASCII, at a prefix.
    const QList<QByteArray> zeilen{"",
                                   "DL1ABC;K\xD6ln",
                                   "dl1abc;k\xF6LN",
                                   "DL1ABC;K\xF6ln;",
                                   "DL1ABC;Koln",
                                   "DL1ABC;\x8A",
                                   "DL1ABC;\x9A",
                                   "DL1ABC;S",
                                   "DL1ABC;\x80",
                                   "DL1ABC;\xDF",
                                   "DL1ABC;SS",
                                   "DL1ABC;_",
                                   "DL1ABC;["};
    // Every ordered pair, each line with itself included, must compare as its decoded text does.
    for (const QByteArray& a : zeilen) {
        for (const QByteArray& b : zeilen) {
            QCOMPARE(vorzeichen(compareWindows1252(a, b)),
                     vorzeichen(compareText(Windows1252::decode(a), Windows1252::decode(b))));
            // Lines equal ignoring case, such as "DL1ABC;K\xD6ln" and "dl1abc;k\xF6LN", must give
            // the same digest.
            if (compareWindows1252(a, b) == 0) {
                QCOMPARE(foldedWindows1252Digest(a, seed), foldedWindows1252Digest(b, seed));
            }
        }
    }
}

// Builds main() with a core application only, so the test runs without a display.
QTEST_GUILESS_MAIN(TestTextOrder)
#include "test_textorder.moc"
