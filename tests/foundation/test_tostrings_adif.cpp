// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfile.h"
#include "tostrings.h"

#include <QRegularExpression>
#include <QTest>

#include "testsupport.h"

using namespace corvina;

// Writing and reading single ADIF fields.
class TestToStringsAdif : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void strADIF_data();
    void strADIF();
    void findeWertADIF_data();
    void findeWertADIF();
    void writtenFieldsReadBack();
    void realLogAgreesWithDeclaredLengths();
};

// The rows pin the writing rules. Blanks and control characters are trimmed from both ends while
// inner blanks stay. The length counts QString characters, so "Köln" is 4. An optional type
// follows a second colon. The tag name is kept as given. Every field ends with one blank.
void TestToStringsAdif::strADIF_data() {
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QString>("expected");
    QTest::newRow("call") << u"CALL"_qs << u"DL1ABC"_qs << QString() << u"<CALL:6>DL1ABC "_qs;
    QTest::newRow("date") << u"QSO_DATE"_qs << u"20200420"_qs << QString() << u"<QSO_DATE:8>20200420 "_qs;
    QTest::newRow("empty value") << u"MODE"_qs << QString() << QString() << u"<MODE:0> "_qs;
    QTest::newRow("blanks around") << u"MODE"_qs << u" SSB "_qs << QString() << u"<MODE:3>SSB "_qs;
    QTest::newRow("control characters") << u"MODE"_qs << u"\tCW\r\n"_qs << QString() << u"<MODE:2>CW "_qs;
    QTest::newRow("inner blanks kept")
        << u"NAME"_qs << u" Hans  Peter "_qs << QString() << u"<NAME:11>Hans  Peter "_qs;
    QTest::newRow("data type") << u"QSO_DATE"_qs << u"20200420"_qs << u"D"_qs
                               << u"<QSO_DATE:8:D>20200420 "_qs;
    QTest::newRow("characters counted") << u"QTH"_qs << u"Köln"_qs << QString() << u"<QTH:4>Köln "_qs;
    QTest::newRow("name as given") << u"call"_qs << u"x"_qs << QString() << u"<call:1>x "_qs;
}

void TestToStringsAdif::strADIF() {
    QFETCH(QString, head);
    QFETCH(QString, wert);
    QFETCH(QString, typ);
    QFETCH(QString, expected);
    QCOMPARE(ToStrings::StrADIF(head, wert, typ), expected);
}

// Tag names match in any ASCII letter case. The value is read from after ">" up to the next "<" or
// the end of the line and then trimmed, and the declared length is never used. The first matching
// tag wins.
void TestToStringsAdif::findeWertADIF_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("orig");
    QTest::addColumn<QString>("expected");

    const QString lower = u"<call:6>dl1abc <qso_date:8>20200420 <eor>"_qs;
    QTest::newRow("any case of tag") << u"CALL"_qs << lower << QString() << u"dl1abc"_qs;
    // The value is cut from the line that was searched, so an upper-cased line gives an
    // upper-cased value.
    QTest::newRow("upper-cased line") << u"CALL"_qs << lower.toUpper() << QString() << u"DL1ABC"_qs;
    QTest::newRow("lower-case name") << u"qso_date"_qs << lower << QString() << u"20200420"_qs;
    QTest::newRow("missing field") << u"TIME_ON"_qs << lower << QString() << QString();
    QTest::newRow("value to end of line") << u"CALL"_qs << u"<CALL:6>DL1ABC"_qs << QString() << u"DL1ABC"_qs;
    QTest::newRow("trailing blanks") << u"CALL"_qs << u"<CALL:6> DL1ABC  "_qs << QString() << u"DL1ABC"_qs;
    // The tag declares 3 characters, but the whole "DL1ABC" is returned because reading stops only
    // at the next "<".
    QTest::newRow("length ignored") << u"CALL"_qs << u"<CALL:3>DL1ABC <MODE:2>CW"_qs << QString()
                                    << u"DL1ABC"_qs;
    QTest::newRow("last field of line")
        << u"MODE"_qs << u"<CALL:3>DL1ABC <MODE:2>CW"_qs << QString() << u"CW"_qs;
    QTest::newRow("missing >") << u"CALL"_qs << u"<QSO_DATE:8>20200420 <CALL:6"_qs << QString() << u"L:6"_qs;
    QTest::newRow("data type skipped")
        << u"QSO_DATE"_qs << u"<QSO_DATE:8:D>20200420 <EOR>"_qs << QString() << u"20200420"_qs;
    QTest::newRow("first occurrence wins")
        << u"CALL"_qs << u"<CALL:4>AAAA <CALL:4>BBBB"_qs << QString() << u"AAAA"_qs;
    // Reading stops at the first "<" even inside a value whose declared length is 5, leaving "a".
    QTest::newRow("value cut at <") << u"COMMENT"_qs << u"<COMMENT:5>a<b c <EOR>"_qs << QString() << u"a"_qs;
    // The "<" and ":" belong to the tag, so a name inside another is not found.
    QTest::newRow("not in STATION_CALLSIGN")
        << u"CALL"_qs << u"<STATION_CALLSIGN:6>DL1XYZ <OPERATOR:6>DL1OPR <CALL:6>DL1ABC <EOR>"_qs << QString()
        << u"DL1ABC"_qs;
    QTest::newRow("not in SUBMODE") << u"MODE"_qs << u"<SUBMODE:3>FT4 <MODE:4>MFSK"_qs << QString()
                                    << u"MFSK"_qs;
    QTest::newRow("not in MY_DXCC") << u"DXCC"_qs << u"<MY_DXCC:3>230 <DXCC:3>291"_qs << QString()
                                    << u"291"_qs;
    QTest::newRow("not FREQ_RX") << u"FREQ"_qs << u"<FREQ_RX:6>14.074 <FREQ:6>14.075"_qs << QString()
                                 << u"14.075"_qs;
    QTest::newRow("not QSL_RCVD_VIA")
        << u"QSL_RCVD"_qs << u"<QSL_RCVD_VIA:1>B <QSL_RCVD:1>Y"_qs << QString() << u"Y"_qs;
    QTest::newRow("only the longer name")
        << u"QSL_RCVD"_qs << u"<QSL_RCVD_VIA:1>B <EOR>"_qs << QString() << QString();
    // The first character is the Kelvin sign, which full Unicode case folding would map to k; only
    // a to z are folded, so the tag does not match "KEY".
    QTest::newRow("only letters a-z folded") << u"KEY"_qs << u"<\u212AEY:1>x"_qs << QString() << QString();
    // Searched in one copy, cut from the other.
    QTest::newRow("cut from original") << u"CALL"_qs << u"<CALL:6>DL1ABC <NAME:4>HANS"_qs
                                       << u"<call:6>dl1abc <name:4>Hans"_qs << u"dl1abc"_qs;
    // When orig is too short to hold the found positions, the result is empty.
    QTest::newRow("original too short")
        << u"NAME"_qs << u"<CALL:6>DL1ABC <NAME:4>HANS"_qs << u"<c"_qs << QString();
    QTest::newRow("empty line") << u"CALL"_qs << QString() << QString() << QString();
    // An empty name matches a tag of the form "<:", so its value is still found.
    QTest::newRow("empty name") << QString() << u"<:3>abc"_qs << QString() << u"abc"_qs;
    QTest::newRow("lone <") << u"CALL"_qs << u"<"_qs << QString() << QString();
}

void TestToStringsAdif::findeWertADIF() {
    QFETCH(QString, name);
    QFETCH(QString, line);
    QFETCH(QString, orig);
    QFETCH(QString, expected);
    QCOMPARE(ToStrings::FindeWertADIF(name, line, orig), expected);
}

// Writes five fields as F0 to F4 and reads them back as f0 to f4, so the round trip also crosses
// letter case. The empty value, written as "<F2:0> ", reads back as empty.
void TestToStringsAdif::writtenFieldsReadBack() {
    const QStringList values{u"DL1ABC"_qs, u" SSB "_qs, QString(), u"Hans Müller"_qs, u"14.074"_qs};
    QString record;
    for (qsizetype i = 0; i < values.size(); ++i) {
        record += ToStrings::StrADIF(QString(u"F" + QString::number(i)), values.at(i));
    }
    record += u"<EOR>";
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Reading never restores the blanks that writing trimmed, so the expected value is the
        // trimmed input, for example " SSB " becomes "SSB".
        QCOMPARE(ToStrings::FindeWertADIF(QString(u"f" + QString::number(i)), record),
                 ToStrings::trim(values.at(i)));
    }
}

// In a real log whose values hold no "<", the value found must be exactly
// the one its declared length gives.
void TestToStringsAdif::realLogAgreesWithDeclaredLengths() {
    const auto file = TextFile::read(test::testDataPath(u"adif/stevenmburns-wsjtx-logs__wsjtx_log.adi"_qs));
    QVERIFY(file.has_value());
    int records = 0;
    for (const QString& line : file->lines) {
        // Only lines that contain an end-of-record tag count as records, which skips the header
        // and any blank lines.
        if (!line.contains(u"<eor>", Qt::CaseInsensitive)) {
            continue;
        }
        ++records;
        // Both the regular expression and FindeWertADIF work on the same upper-cased copy, so the
        // upper-case names match tags written in any case.
        const QString upper = line.toUpper();
        for (const QString& name : {u"CALL"_qs, u"MODE"_qs, u"QSO_DATE"_qs, u"FREQ"_qs, u"BAND"_qs,
                                    u"OPERATOR"_qs, u"GRIDSQUARE"_qs}) {
            // The capture is the declared length. Cutting that many characters after ">" and
            // trimming gives the value the ADIF length defines, which is then compared with what
            // FindeWertADIF finds without using the length.
            const QRegularExpression tag(u"<" + name + u":(\\d+)>");
            const QRegularExpressionMatch match = tag.match(upper);
            // A field absent from the record yields an empty expectation, the same as
            // FindeWertADIF returns for a missing tag.
            const QString declared = match.hasMatch()
                                         ? upper.mid(match.capturedEnd(), match.captured(1).toInt()).trimmed()
                                         : QString();
            QCOMPARE(ToStrings::FindeWertADIF(name, upper), declared);
        }
        // Every record in this log carries a call.
        QVERIFY(!ToStrings::FindeWertADIF(u"CALL", upper).isEmpty());
    }
    // More than 500 records proves that the file was really read and split into lines, so the loop
    // above was not passing vacuously.
    QVERIFY(records > 500);
}

QTEST_GUILESS_MAIN(TestToStringsAdif)
#include "test_tostrings_adif.moc"
