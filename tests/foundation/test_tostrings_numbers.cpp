// SPDX-License-Identifier: GPL-3.0-or-later
#include "tostrings.h"

#include <QLocale>
#include <QTest>

using namespace corvina;

// Number checks and conversions: the loose and strict check, the conversions
// that raise EConvertError, and the decimal readers for frequencies.
class TestToStringsNumbers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void istZahl_data();
    void istZahl();
    void strToInt_data();
    void strToInt();
    void strToFloat_data();
    void strToFloat();
    void vals_data();
    void vals();
    void valsEqualsTheLiteral();
    void vals1000000e_data();
    void vals1000000e();
};

void TestToStringsNumbers::istZahl_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("streng");
    QTest::addColumn<bool>("expected");
    // Empty text is never a number. In loose mode commas, points, blanks and "$" pass even with no
    // digit, as " , " shows, but a minus and letters do not. Strict mode accepts only ASCII
    // digits, so an Arabic-Indic digit fails in loose mode too.
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("empty strict") << QString() << true << false;
    QTest::newRow("letter") << u"12a"_qs << false << false;
    QTest::newRow("comma strict") << u"1,5"_qs << true << false;
    QTest::newRow("comma loose") << u"1,5"_qs << false << true;
    QTest::newRow("points loose") << u"1.2.3"_qs << false << true;
    QTest::newRow("no digit loose") << u" , "_qs << false << true;
    QTest::newRow("dollar loose") << u"$1"_qs << false << true;
    QTest::newRow("digits strict") << u"0123456789"_qs << true << true;
    QTest::newRow("blank strict") << u" 12"_qs << true << false;
    QTest::newRow("minus loose") << u"-1"_qs << false << false;
    QTest::newRow("arabic-indic digit") << u"\u0661"_qs << false << false;
}

void TestToStringsNumbers::istZahl() {
    QFETCH(QString, text);
    QFETCH(bool, streng);
    QFETCH(bool, expected);
    QCOMPARE(ToStrings::IstZahl(text, streng), expected);
}

void TestToStringsNumbers::strToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("expected");
    // A comma or empty text gives 0 without an error, yet a point throws. Leading blanks are
    // allowed but a trailing blank is not. Values one beyond either int limit throw, and so does a
    // lone sign.
    QTest::newRow("comma gives 0") << u"1,5"_qs << false << 0;
    QTest::newRow("empty gives 0") << QString() << false << 0;
    QTest::newRow("plain") << u"42"_qs << false << 42;
    QTest::newRow("leading blanks") << u"  42"_qs << false << 42;
    QTest::newRow("minus") << u"-17"_qs << false << -17;
    QTest::newRow("plus") << u"+5"_qs << false << 5;
    QTest::newRow("largest") << u"2147483647"_qs << false << std::numeric_limits<int>::max();
    QTest::newRow("smallest") << u"-2147483648"_qs << false << std::numeric_limits<int>::min();
    QTest::newRow("letter") << u"x"_qs << true << 0;
    QTest::newRow("trailing blank") << u"42 "_qs << true << 0;
    QTest::newRow("blanks only") << u"   "_qs << true << 0;
    QTest::newRow("sign only") << u"-"_qs << true << 0;
    QTest::newRow("point") << u"1.5"_qs << true << 0;
    QTest::newRow("just too large") << u"2147483648"_qs << true << 0;
    QTest::newRow("just too small") << u"-2147483649"_qs << true << 0;
    QTest::newRow("far too large") << u"99999999999999999999999"_qs << true << 0;
}

void TestToStringsNumbers::strToInt() {
    QFETCH(QString, text);
    QFETCH(bool, fails);
    QFETCH(int, expected);
    if (fails) {
        try {
            ToStrings::StrToInt(text);
            QFAIL("no conversion error");
        } catch (const EConvertError& error) {
            // Both the message and what() must hold the text that failed; what() is compared as
            // UTF-8.
            QVERIFY(error.message().contains(text));
            QVERIFY(QByteArray(error.what()).contains(text.toUtf8()));
        }
    } else {
        QCOMPARE(ToStrings::StrToInt(text), expected);
    }
}

void TestToStringsNumbers::strToFloat_data() {
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<double>("expected");
    const auto de = QLocale::German;
    const auto en = QLocale::English;
    // The mark that is not the locale's decimal one is taken as decimal when it stands alone, and
    // is removed as a group mark when both appear: under German "1.234,5" gives 1234.5. Empty or
    // blank text gives 0. Repeated marks, letters, units, inf, nan, a double sign and overflow
    // throw EConvertError.
    QTest::newRow("de comma") << de << u"1,5"_qs << false << 1.5;
    QTest::newRow("de point becomes comma") << de << u"1.5"_qs << false << 1.5;
    QTest::newRow("de group point removed") << de << u"1.234,5"_qs << false << 1234.5;
    QTest::newRow("de sign and exponent") << de << u" -2,5e2 "_qs << false << -250.0;
    QTest::newRow("de empty") << de << QString() << false << 0.0;
    QTest::newRow("de blanks") << de << u"  "_qs << false << 0.0;
    QTest::newRow("de two commas") << de << u"1,2,3"_qs << true << 0.0;
    QTest::newRow("de two points") << de << u"1.2.3"_qs << true << 0.0;
    QTest::newRow("de letters") << de << u"abc"_qs << true << 0.0;
    QTest::newRow("de unit") << de << u"14,2 MHz"_qs << true << 0.0;
    QTest::newRow("en point") << en << u"1.5"_qs << false << 1.5;
    QTest::newRow("en comma becomes point") << en << u"1,5"_qs << false << 1.5;
    QTest::newRow("en group comma removed") << en << u"1,234.5"_qs << false << 1234.5;
    QTest::newRow("en infinity") << en << u"inf"_qs << true << 0.0;
    QTest::newRow("en nan") << en << u"nan"_qs << true << 0.0;
    QTest::newRow("en double sign") << en << u"+-5"_qs << true << 0.0;
    QTest::newRow("en overflow") << en << u"1e999"_qs << true << 0.0;
}

void TestToStringsNumbers::strToFloat() {
    QFETCH(QLocale::Language, language);
    QFETCH(QString, text);
    QFETCH(bool, fails);
    QFETCH(double, expected);
    QLocale::setDefault(QLocale(language));
    if (fails) {
        QVERIFY_THROWS_EXCEPTION(EConvertError, ToStrings::StrToFloat(text));
    } else {
        QCOMPARE(ToStrings::StrToFloat(text), expected);
    }
}

void TestToStringsNumbers::vals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("ok");
    // Point and comma both work as the decimal mark, and surrounding blanks and trailing fraction
    // zeros do not matter. A separator at the end still gives the integer. ".5" yields 0.5 but
    // reports failure, as empty text and a lone separator also do.
    QTest::newRow("comma") << u"14,074"_qs << 14.074 << true;
    QTest::newRow("point") << u"14.074"_qs << 14.074 << true;
    QTest::newRow("trailing zero") << u"14.0740"_qs << 14.074 << true;
    QTest::newRow("framed by blanks") << u" 14,074 "_qs << 14.074 << true;
    QTest::newRow("separator at end") << u"7,"_qs << 7.0 << true;
    QTest::newRow("integer") << u"7"_qs << 7.0 << true;
    QTest::newRow("empty") << QString() << 0.0 << false;
    QTest::newRow("separator only") << u","_qs << 0.0 << false;
    QTest::newRow("no integer part") << u".5"_qs << 0.5 << false;
    // Only digits and separators count: anything else gives 0 without failure.
    QTest::newRow("negative") << u"-3,5"_qs << 0.0 << true;
    QTest::newRow("letters") << u"abc"_qs << 0.0 << true;
    QTest::newRow("unit") << u"14,074 MHz"_qs << 0.0 << true;
    QTest::newRow("exponent") << u"1e3"_qs << 0.0 << true;
    // A second separator stays in the fraction.
    QTest::newRow("two points") << u"1.2.3"_qs << 1.0023 << true;
    QTest::newRow("comma then point") << u"1,234.5"_qs << 1.002345 << true;
    QTest::newRow("two commas") << u"1,2,3"_qs << 1.0 << false;
    QTest::newRow("point then comma") << u"1.2,3"_qs << 1.5 << true;
    // Three hundred threes after the comma must equal 1.0/3.0 exactly, with no error piled up
    // digit by digit. Four hundred nines fail and give 0.
    QTest::newRow("long fraction") << QString(u"0," + QString(300, u'3')) << 1.0 / 3.0 << true;
    QTest::newRow("huge integer part") << QString(400, u'9') << 0.0 << false;
}

void TestToStringsNumbers::vals() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(bool, ok);
    // The result starts at -1, so every row shows that vals writes it, even on failure. Str2Double
    // must give the same number.
    double r = -1;
    QCOMPARE(ToStrings::vals(text, r), ok);
    QCOMPARE(r, expected);
    QCOMPARE(ToStrings::Str2Double(text), expected);
}

// Frequencies typed with a comma must compare equal to the band edges written
// as literals in the program, so the reader may not lose the last bit.
void TestToStringsNumbers::valsEqualsTheLiteral() {
    // Each band start and every kHz offset from 000 to 999 is written with a comma and compared
    // with the same text read with a point. Plain != is used because QCOMPARE on doubles allows a
    // fuzzy difference. The failing text is reported.
    for (int mhz : {0, 1, 3, 7, 14, 21, 28, 50, 144, 432, 1296}) {
        for (int khz = 0; khz < 1000; ++khz) {
            const QString fraction = QStringLiteral("%1").arg(khz, 3, 10, QLatin1Char('0'));
            const QString withComma = QString::number(mhz) + u',' + fraction;
            const double literal = QString(QString::number(mhz) + u'.' + fraction).toDouble();
            double r = 0;
            QVERIFY(ToStrings::vals(withComma, r));
            if (r != literal) {
                QFAIL(qPrintable(withComma));
            }
        }
    }
}

void TestToStringsNumbers::vals1000000e_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("ok");
    // The value is scaled from MHz to Hz, and anything below one hertz is truncated, so 7.0000015
    // gives 7000001. "14.074 MHz" fails but still leaves its integer part, 14000000. Letters and
    // empty text give 0.
    QTest::newRow("point") << u"14.074"_qs << 14074000.0 << true;
    QTest::newRow("comma") << u" 14,074 "_qs << 14074000.0 << true;
    QTest::newRow("sub-hertz truncated") << u"7.0000015"_qs << 7000001.0 << true;
    QTest::newRow("four decimals") << u"3,5733"_qs << 3573300.0 << true;
    QTest::newRow("no separator") << u"14"_qs << 14000000.0 << true;
    QTest::newRow("separator at end") << u"14."_qs << 14000000.0 << true;
    QTest::newRow("unit") << u"14.074 MHz"_qs << 14000000.0 << false;
    QTest::newRow("letters") << u"abc"_qs << 0.0 << false;
    QTest::newRow("empty") << QString() << 0.0 << false;
}

void TestToStringsNumbers::vals1000000e() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(bool, ok);
    // Starting at -1 shows the result is written in every row, including the failing ones.
    double r = -1;
    QCOMPARE(ToStrings::vals1000000e(text, r), ok);
    QCOMPARE(r, expected);
    QCOMPARE(ToStrings::Str2Double1000000(text), expected);
}

QTEST_GUILESS_MAIN(TestToStringsNumbers)
#include "test_tostrings_numbers.moc"
