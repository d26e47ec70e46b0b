// SPDX-License-Identifier: GPL-3.0-or-later
#include "tostrings.h"

#include <QLocale>
#include <QTest>

using namespace corvina;

// Reading fields of separated lines in the three dialects, and the writers
// and number readers built on them.
class TestToStringsCsv : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findeWertCSVPrim_data();
    void findeWertCSVPrim();
    void withoutTrimKeepsOneLeadingBlank_data();
    void withoutTrimKeepsOneLeadingBlank();
    void fastReaderTakesRawField();
    void setzeWertCSVRebuildsPlainLine_data();
    void setzeWertCSVRebuildsPlainLine();
    void getIntCSVNeverThrows_data();
    void getIntCSVNeverThrows();
    void getFloatCSVInEitherLocale();
    void commaText();
    void semicolonCommaConversion();
};

// The rows cover three dialects: a plain line cut at every semicolon, a line of quoted values
// joined by the three characters quote, semicolon, quote, and a line of quoted values joined by
// quote, comma, quote. In the plain dialect each field loses surrounding blanks and control
// characters and one pair of enclosing quotes.
void TestToStringsCsv::findeWertCSVPrim_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("found");

    // Four plain fields: "a", " b " trimmed to "b", an empty third that still counts as found, and
    // "d" with its quotes removed. A fifth column does not exist.
    const QString plain = u"a; b ;;\"d\""_qs;
    QTest::newRow("plain first") << plain << 1 << u"a"_qs << true;
    QTest::newRow("plain blanks around") << plain << 2 << u"b"_qs << true;
    QTest::newRow("plain empty field") << plain << 3 << QString() << true;
    QTest::newRow("plain quoted last") << plain << 4 << u"d"_qs << true;
    QTest::newRow("plain past the end") << plain << 5 << QString() << false;
    // Columns count from 1. Zero, negative and the largest int all give empty text and not found,
    // rather than wrapping round or reading outside the line.
    QTest::newRow("column 0") << plain << 0 << QString() << false;
    QTest::newRow("negative column") << plain << -3 << QString() << false;
    QTest::newRow("huge column") << plain << std::numeric_limits<int>::max() << QString() << false;
    QTest::newRow("empty line") << QString() << 1 << QString() << false;
    // A trailing semicolon opens one more field, so "a;b;" has three columns and only the fourth
    // is missing.
    QTest::newRow("trailing ; opens an empty field") << u"a;b;"_qs << 3 << QString() << true;
    QTest::newRow("after trailing ;") << u"a;b;"_qs << 4 << QString() << false;
    QTest::newRow("field of blanks") << u"a;   ;c"_qs << 2 << QString() << true;
    QTest::newRow("blanks inside quotes") << u"a;\" x \";c"_qs << 2 << u"x"_qs << true;
    // A field made of a single quote character reads as empty but found.
    QTest::newRow("lone quote lost once") << u"a;\";b"_qs << 2 << QString() << true;
    // Trimming takes the tab and the carriage return as well as blanks.
    QTest::newRow("control characters trimmed") << u"\tx\r;y"_qs << 1 << u"x"_qs << true;
    // Only enclosing quotes are removed; quotes inside a field stay as written.
    QTest::newRow("inner quotes stay") << u"a;say \"hi\" now;c"_qs << 2 << u"say \"hi\" now"_qs << true;
    // Only the semicolon separates here, so the decimal comma in the fifth field is part of its
    // value.
    QTest::newRow("logbook line") << u"DL1ABC;20.04.2020;14:05;SSB;14,200;DL;59"_qs << 5 << u"14,200"_qs
                                  << true;

    // The two bare semicolons around column 3 make that column not found. Counting still goes past
    // it, so column 4 reads "d".
    const QString quotedSemicolon = u"\"a\";\"b\";;\"d\""_qs;
    QTest::newRow("\";\" first") << quotedSemicolon << 1 << u"a"_qs << true;
    QTest::newRow("\";\" second") << quotedSemicolon << 2 << u"b"_qs << true;
    QTest::newRow("\";\" bare ; is not found") << quotedSemicolon << 3 << QString() << false;
    QTest::newRow("\";\" after bare ;") << quotedSemicolon << 4 << u"d"_qs << true;
    QTest::newRow("\";\" past the end") << quotedSemicolon << 5 << QString() << false;
    // After the quoted part, an unquoted rest that holds a semicolon gives column 3 as empty but
    // found, and column 4 is missing. A rest without a semicolon, such as "cd", is the whole of
    // column 3.
    QTest::newRow("\";\" unquoted rest with ;") << u"\"a\";\"b\";c;d"_qs << 3 << QString() << true;
    QTest::newRow("\";\" unquoted rest, column behind") << u"\"a\";\"b\";c;d"_qs << 4 << QString() << false;
    QTest::newRow("\";\" unquoted last field") << u"\"a\";\"b\";cd"_qs << 3 << u"cd"_qs << true;
    QTest::newRow("only \";\" makes the dialect") << u"\"a\";b;c"_qs << 2 << u"b"_qs << true;
    // A plain line whose values end and begin with quotes switches dialect
    // and is cut at the quotes; callers know this.
    const QString miscut = u"DL1ABC;01.05.2020;\"X\";\"Y\";rest"_qs;
    // Traced: column 1 runs from the start to the first quote-semicolon-quote, so it keeps the two
    // plain fields and the opening quote of X. Column 2 lies between the two quoted joins, and
    // column 3 is the rest.
    QTest::newRow("plain line read as \";\" 1") << miscut << 1 << u"DL1ABC;01.05.2020;\"X"_qs << true;
    QTest::newRow("plain line read as \";\" 2") << miscut << 2 << u"Y"_qs << true;
    QTest::newRow("plain line read as \";\" 3") << miscut << 3 << u"rest"_qs << true;

    // Here a field ends only at quote-comma-quote. The unquoted 3 therefore runs on to the end of
    // the line as `3,"d`, only the last quote is dropped, and there is no column 4.
    const QString quotedComma = u"\"a\",\"b\",3,\"d\""_qs;
    QTest::newRow("\",\" first") << quotedComma << 1 << u"a"_qs << true;
    QTest::newRow("\",\" second") << quotedComma << 2 << u"b"_qs << true;
    QTest::newRow("\",\" field ends only after a quote") << quotedComma << 3 << u"3,\"d"_qs << true;
    QTest::newRow("\",\" past the end") << quotedComma << 4 << QString() << false;
    QTest::newRow("\",\" semicolons are text") << u"\"a;b\",\"c\""_qs << 1 << u"a;b"_qs << true;
}

void TestToStringsCsv::findeWertCSVPrim() {
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QString, expected);
    QFETCH(bool, found);

    // The flag starts as the opposite of the expected value, so a reader that never sets it fails
    // the check.
    bool da = !found;
    QCOMPARE(ToStrings::FindeWertCSVPrim(column, line, da, true), expected);
    QCOMPARE(da, found);
    // The form without a flag must give the same text as the one with a flag.
    QCOMPARE(ToStrings::FindeWertCSV(column, line, true), expected);

    // The allocation-free reader gives the same field.
    bool viewFound = !found;
    QCOMPARE(ToStrings::FindeWertCSVView(column, line, &viewFound).toString(), expected);
    QCOMPARE(viewFound, found);
}

void TestToStringsCsv::withoutTrimKeepsOneLeadingBlank_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    // With trimming off, a leading run of blanks becomes one blank and trailing blanks go. In
    // these rows the blank survives before three characters but is dropped before two, and a tab
    // is not kept.
    QTest::newRow("leading blanks become one") << u"x;   bcd ;y"_qs << u" bcd"_qs;
    QTest::newRow("quoted after blank") << u"x;  \"xyz\";y"_qs << u" xyz"_qs;
    QTest::newRow("two characters lose it") << u"x; ab;y"_qs << u"ab"_qs;
    QTest::newRow("no leading blank") << u"x;abc ;y"_qs << u"abc"_qs;
    QTest::newRow("leading tab is no blank") << u"x;\tabc;y"_qs << u"abc"_qs;
    QTest::newRow("blank before empty quotes") << u"x;   \"\";y"_qs << QString();
}

void TestToStringsCsv::withoutTrimKeepsOneLeadingBlank() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    bool da = false;
    // Every row reads column 2 with the trim argument false, and the field always exists.
    QCOMPARE(ToStrings::FindeWertCSVPrim(2, line, da, false), expected);
    QVERIFY(da);
}

void TestToStringsCsv::fastReaderTakesRawField() {
    const QString line = u"a; b ;;\"d\""_qs;
    // The fast reader neither trims nor strips quotes: " b " and the quoted "d" come back exactly
    // as written. Past the end and column 0 give empty text.
    QCOMPARE(ToStrings::FindeWertCSVFast(2, line), u" b "_qs);
    QCOMPARE(ToStrings::FindeWertCSVFast(4, line), u"\"d\""_qs);
    QCOMPARE(ToStrings::FindeWertCSVFast(5, line), QString());
    QCOMPARE(ToStrings::FindeWertCSVFast(0, line), QString());
    // Always the plain dialect, quotes or not.
    QCOMPARE(ToStrings::FindeWertCSVFast(2, u"\"a\";\"b\""), u"\"b\""_qs);
}

void TestToStringsCsv::setzeWertCSVRebuildsPlainLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    // The line is rebuilt from trimmed fields, each followed by a semicolon, so "a;b;c" with
    // column 2 set becomes "a;X;c;". Writing behind the end pads with empty fields: column 5 of
    // "a;b" gives "a;b;;;X;". Quoted fields lose their quotes. Columns 0 and 101 leave the line
    // untouched.
    QTest::newRow("replace inside") << u"a;b;c"_qs << 2 << u"a;X;c;"_qs;
    QTest::newRow("columns trimmed") << u" a ; b ;c"_qs << 3 << u"a;b;X;"_qs;
    QTest::newRow("behind the end") << u"a;b"_qs << 5 << u"a;b;;;X;"_qs;
    QTest::newRow("into empty line") << QString() << 1 << u"X;"_qs;
    QTest::newRow("quoted line becomes plain") << u"\"a\";\"b\""_qs << 1 << u"X;b;"_qs;
    QTest::newRow("column 0 leaves it") << u"a;b"_qs << 0 << u"a;b"_qs;
    QTest::newRow("column 101 leaves it") << u"a;b"_qs << 101 << u"a;b"_qs;
}

void TestToStringsCsv::setzeWertCSVRebuildsPlainLine() {
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QString, expected);
    // The line is passed by reference and changed in place, so the same variable is then compared.
    ToStrings::SetzeWertCSV(column, u"X"_qs, line);
    QCOMPARE(line, expected);
}

void TestToStringsCsv::getIntCSVNeverThrows_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("expected");
    // The reader never raises an error. Text it cannot take turns into 0. A single point is
    // dropped, so "1.234" reads as 1234, but a second point, a comma, a blank or letters give 0.
    QTest::newRow("plain") << u"42"_qs << 42;
    QTest::newRow("first point removed") << u"1.234"_qs << 1234;
    QTest::newRow("comma gives 0") << u"1,5"_qs << 0;
    QTest::newRow("letters give 0") << u"abc"_qs << 0;
    QTest::newRow("blank inside gives 0") << u"1 2"_qs << 0;
    QTest::newRow("second point gives 0") << u"1.2.3"_qs << 0;
    QTest::newRow("dollar gives 0") << u"$"_qs << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestToStringsCsv::getIntCSVNeverThrows() {
    QFETCH(QString, field);
    QFETCH(int, expected);
    // The field sits between "x;" and ";y", so it is read as column 2 with neighbours on both
    // sides.
    QCOMPARE(ToStrings::GetIntCSV(2, QString(u"x;" + field + u";y")), expected);
}

void TestToStringsCsv::getFloatCSVInEitherLocale() {
    // The default locale is process-wide, so it is saved here and restored at the end to keep the
    // later tests unaffected.
    const QLocale saved;
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        QLocale::setDefault(QLocale(language));
        // Every result must be the same under German and English defaults. "14,074 7" reads as
        // 14.074, while "14.074 MHz", a second point and "$" give 0.
        QCOMPARE(ToStrings::GetFloatCSV(2, u"x;14.074;y"), 14.074);
        QCOMPARE(ToStrings::GetFloatCSV(2, u"x;14,074 7;y"), 14.074);
        QCOMPARE(ToStrings::GetFloatCSV(2, u"x;14.074 MHz;y"), 0.0);
        QCOMPARE(ToStrings::GetFloatCSV(2, u"x;1.2.3;y"), 0.0);
        QCOMPARE(ToStrings::GetFloatCSV(2, u"x;$;y"), 0.0);
    }
    QLocale::setDefault(saved);
}

void TestToStringsCsv::commaText() {
    ToStrings strings;
    const QString line = u"a, \"b c\",d e,\"say \"\"hi\"\"\","_qs;
    // Unquoted comma fields also split at blanks, so "d e" gives columns 3 and 4. A leading blank
    // before a quote is skipped. Quoted fields keep blanks, and doubled quotes become one. The
    // trailing comma leaves columns 6 and 7 empty.
    QCOMPARE(strings.FindeWertComma(1, line), u"a"_qs);
    QCOMPARE(strings.FindeWertComma(2, line), u"b c"_qs);
    QCOMPARE(strings.FindeWertComma(3, line), u"d"_qs);
    QCOMPARE(strings.FindeWertComma(4, line), u"e"_qs);
    QCOMPARE(strings.FindeWertComma(5, line), u"say \"hi\""_qs);
    QCOMPARE(strings.FindeWertComma(6, line), QString());
    QCOMPARE(strings.FindeWertComma(7, line), QString());
    QCOMPARE(strings.FindeWertComma(0, line), QString());

    QString s = u"a,b,c"_qs;
    // The value, which holds a comma, a blank and quotes, is written quoted with its inner quotes
    // doubled, and it reads back unchanged. Column 9 lies beyond the three fields and leaves the
    // line as it was.
    strings.SetzeWertComma(2, u"x, \"y\""_qs, s);
    QCOMPARE(s, u"a,\"x, \"\"y\"\"\",c"_qs);
    QCOMPARE(strings.FindeWertComma(2, s), u"x, \"y\""_qs);
    strings.SetzeWertComma(9, u"z"_qs, s);
    QCOMPARE(s, u"a,\"x, \"\"y\"\"\",c"_qs);
}

void TestToStringsCsv::semicolonCommaConversion() {
    // Each semicolon field is wrapped in quotes and joined by commas, and an empty line becomes
    // one empty quoted field. The reverse drops the quotes, keeps the trailing separator and
    // leaves an empty line empty.
    QStringList lines{u"a;b;c"_qs, QString()};
    ToStrings::Semikolon2Komma(lines);
    QCOMPARE(lines, (QStringList{u"\"a\",\"b\",\"c\""_qs, u"\"\""_qs}));

    QStringList quoted{u"\"a\",\"b\","_qs, QString()};
    ToStrings::Komma2Semikolon(quoted);
    QCOMPARE(quoted, (QStringList{u"a;b;"_qs, QString()}));
}

QTEST_GUILESS_MAIN(TestToStringsCsv)
#include "test_tostrings_csv.moc"
