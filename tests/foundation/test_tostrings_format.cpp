// SPDX-License-Identifier: GPL-3.0-or-later
#include "printfoundation.h"
#include "tostrings.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

using namespace corvina;

// The picture-mask formatter and everything built on it: fixed-width numbers,
// zero fill, floating values, padding and counters.
class TestToStringsFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and puts the default locale back to C, since some tests switch
    // it to German or English.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void masks_data();
    void masks();
    void maskKeepsItsLength();
    void strWidths_data();
    void strWidths();
    void strAsTheIntegerMask();
    void floatStr_data();
    void floatStr();
    void padCut_data();
    void padCut();
    void padFamily();
    void incStr_data();
    void incStr();
    void platformFormatting();
};

// Mask characters: "#" is a digit position filled with blanks, "@" fills with zeros, "*" fills
// with stars, "$" is a currency sign that floats up to the digits, "," and "." are group and
// decimal marks, a leading "+" always shows the sign, and a trailing "-" shows it only for
// negatives. Overflow turns the digit positions into stars.
void TestToStringsFormat::masks_data() {
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("right-aligned") << QByteArray("####") << 12.0 << true << QByteArray("  12");
    QTest::newRow("minus before digits") << QByteArray("####") << -12.0 << true << QByteArray(" -12");
    QTest::newRow("overflow") << QByteArray("####") << 12345.0 << true << QByteArray("****");
    QTest::newRow("no room for minus") << QByteArray("###") << -100.0 << true << QByteArray("***");
    QTest::newRow("zero fill") << QByteArray("@@@") << 7.0 << true << QByteArray("007");
    QTest::newRow("zero fill drops minus") << QByteArray("@@@") << -7.0 << true << QByteArray("007");
    QTest::newRow("star fill") << QByteArray("*###") << 12.0 << true << QByteArray("**12");
    QTest::newRow("star fill drops minus") << QByteArray("**##") << -12.0 << true << QByteArray("**12");
    QTest::newRow("currency") << QByteArray("$###") << 12.0 << true << QByteArray(" $12");
    // Traced: -5 uses one digit. The "$" and the minus float to just before it, and the unused
    // group comma becomes fill, which gives three blanks and then "-$5".
    QTest::newRow("currency and minus") << QByteArray("$#,###") << -5.0 << true << QByteArray("   -$5");
    QTest::newRow("currency overflow") << QByteArray("$##") << 123.0 << true << QByteArray("***");
    QTest::newRow("group and decimals")
        << QByteArray("#,###.##") << 1234.5 << false << QByteArray("1,234.50");
    // A group mark to the left of the first digit is replaced by the fill, so 12.50 sits behind
    // three blanks.
    QTest::newRow("group becomes fill") << QByteArray("#,###.##") << 12.5 << false << QByteArray("   12.50");
    QTest::newRow("continental marks") << QByteArray("#.###,##") << 1234.5 << false << QByteArray("1.234,50");
    QTest::newRow("integer group blank") << QByteArray("#,###") << 12.0 << true << QByteArray("   12");
    QTest::newRow("integer group zero") << QByteArray("@@,@@@") << 1234.0 << true << QByteArray("01,234");
    QTest::newRow("integer group star") << QByteArray("*,***") << 5.0 << true << QByteArray("****5");
    // On overflow only the digit positions become stars; the group mark stays where it is.
    QTest::newRow("group overflow keeps marks")
        << QByteArray("#,###") << 12345.0 << true << QByteArray("*,***");
    QTest::newRow("plus sign positive") << QByteArray("+###") << 12.0 << true << QByteArray("+ 12");
    QTest::newRow("plus sign negative") << QByteArray("+###") << -12.0 << true << QByteArray("- 12");
    QTest::newRow("trailing minus positive") << QByteArray("###-") << 12.0 << true << QByteArray(" 12 ");
    QTest::newRow("trailing minus negative") << QByteArray("###-") << -12.0 << true << QByteArray(" 12-");
    // With a sign position in the mask, the sign is still written even when the digits overflow.
    QTest::newRow("sign overflow positive") << QByteArray("+##") << 123.0 << true << QByteArray("+**");
    QTest::newRow("sign overflow negative") << QByteArray("+##") << -123.0 << true << QByteArray("-**");
    QTest::newRow("minus overflow positive") << QByteArray("##-") << 123.0 << true << QByteArray("** ");
    QTest::newRow("text around the field") << QByteArray("Nr ###!") << 42.0 << true << QByteArray("Nr  42!");
    // Only the first run of format characters is a field; a later "##" is copied as plain text.
    QTest::newRow("second field is text") << QByteArray("## / ##") << 7.0 << true << QByteArray(" 7 / ##");
    QTest::newRow("rounded decimals") << QByteArray("##.#") << 2.26 << false << QByteArray(" 2.3");
    QTest::newRow("real overflow") << QByteArray("###") << 1e300 << false << QByteArray("***");
    // NaN and infinity are shown as overflow, while the sign position keeps the sign of minus
    // infinity.
    QTest::newRow("not a number") << QByteArray("##.#") << std::nan("") << false << QByteArray("**.*");
    QTest::newRow("minus infinity") << QByteArray("+##") << -HUGE_VAL << false << QByteArray("-**");
    QTest::newRow("no format character") << QByteArray("abc") << 5.0 << false << QByteArray("abc");
    QTest::newRow("empty mask") << QByteArray() << 5.0 << false << QByteArray();
    QTest::newRow("empty mask integer") << QByteArray() << 5.0 << true << QByteArray();
    // A byte above 127 in the literal text is copied through unchanged.
    QTest::newRow("8-bit text kept") << QByteArray("\xA7 ###") << 5.0 << true << QByteArray("\xA7   5");
}

void TestToStringsFormat::masks() {
    QFETCH(QByteArray, mask);
    QFETCH(double, value);
    QFETCH(bool, integer);
    QFETCH(QByteArray, expected);
    // Integer rows go through the qint64 formatter and the others through the floating one. The
    // floating rows are also run through the QString form by way of Latin-1, to check it gives the
    // same text.
    const QByteArray result =
        integer ? ToStrings::__LongIntForm(mask, static_cast<qint64>(value)) : ToStrings::__Form(mask, value);
    QCOMPARE(result, expected);
    if (!integer) {
        QCOMPARE(ToStrings::_Formansi(QString::fromLatin1(mask), value), QString::fromLatin1(expected));
    }
}

// Whatever the mask and value, the result has the length of the mask.
void TestToStringsFormat::maskKeepsItsLength() {
    // The masks mix every format character, including some with no digit position at all. The
    // values cover negative zero, halves that round, and an overflow, so the length rule is
    // checked on degenerate masks too.
    const QList<QByteArray> masks{"#",     "$",      "+",     ",",    "-.",   "#,#.#", "@*$#", "##.##-",
                                  "..##,", "$$$$$$", "+$@.#", "a#b#", "*,*,", "#.",    ".#"};
    const QList<long double> values{0.0L, -0.0L, 1.0L, -1.0L, 0.5L, -0.005L, 999.999L, -12345.678L, 1e30L};
    for (const QByteArray& mask : masks) {
        for (const long double value : values) {
            QCOMPARE(ToStrings::__Form(mask, value).size(), mask.size());
            QCOMPARE(ToStrings::__LongIntForm(mask, static_cast<qint64>(value)).size(), mask.size());
        }
    }
    // A mask of 255 "#" still places a small negative at its right end. A 300-character mask of
    // "@" is not cut back, and all 300 bytes come out.
    const QByteArray longest(255, '#');
    QCOMPARE(ToStrings::__LongIntForm(longest, -7).right(3), QByteArray(" -7"));
    QCOMPARE(ToStrings::__LongIntForm(QByteArray(300, '@'), 7).size(), 300);
}

void TestToStringsFormat::strWidths_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // Width 0 means no padding. A value that does not fit gives as many stars as the width, and a
    // negative width gives empty text. Widths above 255 are capped, so width 1000 gives 254 blanks
    // followed by the digit.
    QTest::newRow("width 0") << qint64(5) << 0 << u"5"_qs;
    QTest::newRow("width 0 negative") << qint64(-5) << 0 << u"-5"_qs;
    QTest::newRow("right-aligned") << qint64(5) << 3 << u"  5"_qs;
    QTest::newRow("exact") << qint64(-10) << 3 << u"-10"_qs;
    QTest::newRow("overflow") << qint64(1000) << 3 << u"***"_qs;
    QTest::newRow("no room for minus") << qint64(-100) << 3 << u"***"_qs;
    QTest::newRow("negative width") << qint64(5) << -1 << QString();
    // The smallest int needs all 11 positions, one for the minus and ten for the digits.
    QTest::newRow("smallest int") << qint64(std::numeric_limits<int>::min()) << 11 << u"-2147483648"_qs;
    QTest::newRow("width 255") << qint64(5) << 255 << QString(QString(254, u' ') + u'5');
    QTest::newRow("width above 255") << qint64(5) << 1000 << QString(QString(254, u' ') + u'5');
}

void TestToStringsFormat::strWidths() {
    QFETCH(qint64, value);
    QFETCH(int, width);
    QFETCH(QString, expected);
    // The int and qint64 overloads must agree row by row.
    QCOMPARE(ToStrings::Str(static_cast<int>(value), width), expected);
    QCOMPARE(ToStrings::Str(value, width), expected);
    // The zero-filled form differs only in its fill and never shows a minus.
    if (width > 0 && !expected.contains(u'*')) {
        QString zeroFilled = expected;
        zeroFilled.replace(u' ', u'0').replace(u'-', u'0');
        QCOMPARE(ToStrings::NullStr(static_cast<int>(value), width), zeroFilled);
    }
}

void TestToStringsFormat::strAsTheIntegerMask() {
    // A column of "#" is written without the mask reader: every width and
    // every kind of number must read as the mask gives it.
    QList<qint64> werte = {0, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    // Every power of ten that fits; the loop ends before the next would overflow.
    for (qint64 zehner = 1;; zehner *= 10) {
        // The six neighbours of each power of ten are taken on both signs, where the number of
        // digits and the need for a minus position change.
        werte += {zehner - 1, zehner, zehner + 1, -zehner + 1, -zehner, -zehner - 1};
        // Testing before multiplying ends the loop after 10^18, because 10^19 would exceed the
        // qint64 maximum.
        if (zehner > std::numeric_limits<qint64>::max() / 10) {
            break;
        }
    }
    // Widths 1 to 29 cover columns too narrow for the value as well as columns wider than the 20
    // characters of the smallest qint64.
    for (int breite = 1; breite < 30; ++breite) {
        for (const qint64 wert : werte) {
            const QString maske =
                QString::fromLatin1(ToStrings::__LongIntForm(QByteArray(breite, '#'), wert));
            QCOMPARE(ToStrings::Str(wert, breite), maske);
        }
    }
}

void TestToStringsFormat::floatStr_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QChar>("komma");
    QTest::addColumn<QString>("expected");
    // The width counts only the integer positions; the separator and the decimals come on top. So
    // 3.14159 with width 4 and 2 decimals is "   3,14", seven characters in all.
    QTest::newRow("two decimals") << 3.14159 << 4 << 2 << QChar(u',') << u"   3,14"_qs;
    // Decimals -1 drops trailing fraction zeros, and drops the separator too when nothing is left.
    // Zeros in the integer part, as in 100, stay.
    QTest::newRow("trimmed -1 keeps decimal") << 2.5 << 0 << -1 << QChar(u',') << u"2,5"_qs;
    QTest::newRow("trimmed -1 drops komma") << 2.0 << 0 << -1 << QChar(u',') << u"2"_qs;
    QTest::newRow("trimmed -1 keeps integer zeros") << 100.0 << 0 << -1 << QChar(u',') << u"100"_qs;
    QTest::newRow("-1 with width") << 1.25 << 3 << -1 << QChar(u'.') << u"  1.25"_qs;
    QTest::newRow("width 0 trimmed") << 1234.5 << 0 << 2 << QChar(u'.') << u"1234.50"_qs;
    QTest::newRow("negative") << -1.5 << 6 << 1 << QChar(u',') << u"    -1,5"_qs;
    // With no decimals the value is rounded, so 7.6 gives 8.
    QTest::newRow("no decimals") << 7.6 << 3 << 0 << QChar(u',') << u"  8"_qs;
    QTest::newRow("overflow") << 123456.0 << 3 << 0 << QChar(u',') << u"***"_qs;
    QTest::newRow("negative width") << 1.0 << -2 << 2 << QChar(u',') << QString();
}

void TestToStringsFormat::floatStr() {
    QFETCH(double, value);
    QFETCH(int, width);
    QFETCH(int, decimals);
    QFETCH(QChar, komma);
    QFETCH(QString, expected);
    QCOMPARE(ToStrings::Str(value, width, decimals, komma), expected);
}

void TestToStringsFormat::padCut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("isam");
    QTest::addColumn<QString>("expected");
    const QString twelve = u"ABCDEFGHIJKL"_qs;
    // With the isam flag the text is cut or padded with blanks to the length. Without it the text
    // comes back as it is. Zero or a negative length gives empty text, and lengths above 255 are
    // capped at 255.
    QTest::newRow("cut") << twelve << 10 << true << u"ABCDEFGHIJ"_qs;
    QTest::newRow("fill") << twelve << 14 << true << u"ABCDEFGHIJKL  "_qs;
    QTest::newRow("exact") << twelve << 12 << true << twelve;
    QTest::newRow("not isam") << twelve << 3 << false << twelve;
    QTest::newRow("zero") << twelve << 0 << true << QString();
    QTest::newRow("negative") << twelve << -4 << true << QString();
    QTest::newRow("above 255") << u"x"_qs << 1000 << true << QString(u'x' + QString(254, u' '));
    // Filling passes through the 8-bit code page; cutting and exact length do not.
    QTest::newRow("fill loses foreign letters") << u"Łódź"_qs << 6 << true << u"?ód?  "_qs;
    QTest::newRow("exact keeps them") << u"Łódź"_qs << 4 << true << u"Łódź"_qs;
    QTest::newRow("cut keeps them") << u"Łódźx"_qs << 3 << true << u"Łód"_qs;
    QTest::newRow("fill keeps code page letters") << u"Müller €"_qs << 9 << true << u"Müller € "_qs;
    QTest::newRow("fill keeps ASCII controls") << u"a\u0000b\u007F"_qs << 6 << true << u"a\u0000b\u007F  "_qs;
    QTest::newRow("fill the empty text") << QString() << 2 << true << u"  "_qs;
}

void TestToStringsFormat::padCut() {
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(bool, isam);
    QFETCH(QString, expected);
    QCOMPARE(ToStrings::PadCut(text, length, isam), expected);
    // Uppercasing must match uppercasing the padded result. After Str2zqShortString the text is
    // padded and cut like the plain text when isam is set, and is left unchanged otherwise.
    QCOMPARE(ToStrings::PadCutUpcase(text, length, isam), ToStrings::AnsiUpperCase(expected));
    QCOMPARE(ToStrings::PadCut(ToStrings::Str2zqShortString(text), length, isam),
             isam ? ToStrings::Str2zqShortString(expected) : ToStrings::Str2zqShortString(text));
}

void TestToStringsFormat::padFamily() {
    // PadCh only pads on the right and never cuts, and it caps at 255. LeftPadCh pads on the left.
    // CenterCh puts the odd fill character on the right, so "ab" at 7 gets two stars before it and
    // three after. CharStr with a negative count is empty.
    QCOMPARE(ToStrings::PadCh("abcdef", '.', 3), QByteArray("abcdef"));
    QCOMPARE(ToStrings::PadCh("ab", '.', 4), QByteArray("ab.."));
    QCOMPARE(ToStrings::PadCh("ab", '.', 999).size(), 255);
    QCOMPARE(ToStrings::Pad("ab", 3), QByteArray("ab "));
    QCOMPARE(ToStrings::LeftPadCh("ab", '0', 4), QByteArray("00ab"));
    QCOMPARE(ToStrings::LeftPadCh("abcdef", '0', 4), QByteArray("abcdef"));
    QCOMPARE(ToStrings::LeftPad(QByteArray("ab"), 3), QByteArray(" ab"));
    QCOMPARE(ToStrings::LeftPad(u"Łó", 4), u"  Łó"_qs);
    QCOMPARE(ToStrings::CenterCh("ab", '*', 7), QByteArray("**ab***"));
    QCOMPARE(ToStrings::Center("abc", 2), QByteArray("abc"));
    QCOMPARE(ToStrings::CharStr('x', 3), QByteArray("xxx"));
    QCOMPARE(ToStrings::CharStr('x', -3), QByteArray());
}

void TestToStringsFormat::incStr_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QChar>("leerz");
    QTest::addColumn<QString>("expected");
    // The last position counts through 0 to 9, then A to Z, then a to z: "A9" goes to "AA", "AZ"
    // to "Aa", and "Az" carries to "B0". The text is first brought to the length with the leerz
    // character. A blank then steps to "0", so "ab" at 4 becomes "ab 0", while with leerz "0" it
    // is "ab00" and steps to "ab01". When every position carries, the result is empty.
    QTest::newRow("digit") << u"A0"_qs << 2 << QChar(u' ') << u"A1"_qs;
    QTest::newRow("9 to A") << u"A9"_qs << 2 << QChar(u' ') << u"AA"_qs;
    QTest::newRow("Z to a") << u"AZ"_qs << 2 << QChar(u' ') << u"Aa"_qs;
    QTest::newRow("blank to 0") << u"ab"_qs << 4 << QChar(u' ') << u"ab 0"_qs;
    QTest::newRow("blanks replaced") << u"ab"_qs << 4 << QChar(u'0') << u"ab01"_qs;
    QTest::newRow("carry out of 2 resets 2") << u"Az"_qs << 2 << QChar(u' ') << u"B0"_qs;
    QTest::newRow("carry out of 3 and 4") << u"AAzz"_qs << 4 << QChar(u' ') << u"AB0z"_qs;
    QTest::newRow("every position carries") << u"zz"_qs << 2 << QChar(u' ') << QString();
    QTest::newRow("empty") << QString() << 0 << QChar(u' ') << QString();
}

void TestToStringsFormat::incStr() {
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QChar, leerz);
    QFETCH(QString, expected);
    QCOMPARE(ToStrings::IncStr(text, length, leerz), expected);
}

void TestToStringsFormat::platformFormatting() {
    // NullStr fills with zeros and drops the minus, except at width 0 where -42 stays "-42". The
    // floating form pads the integer part, so 3.5 gives "0003,50".
    QCOMPARE(ToStrings::NullStr(42, 5), u"00042"_qs);
    QCOMPARE(ToStrings::NullStr(-42, 5), u"00042"_qs);
    QCOMPARE(ToStrings::NullStr(-42, 0), u"-42"_qs);
    QCOMPARE(ToStrings::NullStr(3.5, 4, 2, u','), u"0003,50"_qs);
    // Double2Str(1.5) is written with seven decimals and a comma.
    QCOMPARE(ToStrings::Double2Str(1.5), u"1,5000000"_qs);
    QCOMPARE(ToStrings::Str(qsizetype(7), 2), u" 7"_qs);
    QCOMPARE(ToStrings::Str(quint8(200), 4), u" 200"_qs);
    QCOMPARE(ToStrings::Str(std::numeric_limits<qint64>::min(), 20), u"-9223372036854775808"_qs);
    QCOMPARE(ToStrings::Str(true, u"ja"_qs, u"nein"_qs), u"ja"_qs);
    QCOMPARE(ToStrings::IntToStr(-12), u"-12"_qs);
    // IntToHex writes uppercase digits padded to the width. An int -1 gives eight F even at width
    // 2, a qint64 -1 gives sixteen, and a huge width is capped at 64 characters.
    QCOMPARE(ToStrings::IntToHex(255, 4), u"00FF"_qs);
    QCOMPARE(ToStrings::IntToHex(-1, 2), u"FFFFFFFF"_qs);
    QCOMPARE(ToStrings::IntToHex(qint64(-1), 0), QString(16, u'F'));
    QCOMPARE(ToStrings::IntToHex(0, 100000).size(), 64);

    // FloatToStr, FloatToStrF and GetStringPreis follow the default locale. Under German the
    // decimal mark is a comma and, in the number format, groups are split by points.
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(ToStrings::FloatToStr(1.5), u"1,5"_qs);
    QCOMPARE(ToStrings::FloatToStr(1234567.25), u"1234567,25"_qs);
    QCOMPARE(ToStrings::FloatToStrF(1234.5, TFloatFormat::ffNumber, 15, 2), u"1.234,50"_qs);
    QCOMPARE(ToStrings::FloatToStrF(1234.5, TFloatFormat::ffFixed, 15, 1), u"1234,5"_qs);
    QCOMPARE(ToStrings::GetStringPreis(1234.5), u"1.234,50"_qs);
    QCOMPARE(ToStrings::GetStringPreis(123456789.123), u"123.456.790,00"_qs);
    QLocale::setDefault(QLocale(QLocale::English));
    QCOMPARE(ToStrings::FloatToStr(1.5), u"1.5"_qs);

    // FormatBuf fills the zeroed array with the placeholders replaced and returns the characters
    // written. The array of 4 holds only "ab-" and the terminator, which lets QStringView read up
    // to the first zero.
    std::array<char16_t, 8> buffer{};
    QCOMPARE(ToStrings::FormatBuf(buffer, u"%1-%2"_qs, {u"ab"_qs, u"cd"_qs}), 5);
    QCOMPARE(QStringView(buffer.data()), QStringView(u"ab-cd"));
    std::array<char16_t, 4> small{};
    QCOMPARE(ToStrings::FormatBuf(small, u"%1-%2"_qs, {u"ab"_qs, u"cd"_qs}), 3);
    QCOMPARE(QStringView(small.data()), QStringView(u"ab-"));
}

QTEST_GUILESS_MAIN(TestToStringsFormat)
#include "test_tostrings_format.moc"
