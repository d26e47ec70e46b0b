// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxcclabels.h"
#include "dxccprefixtabelle.h"
#include "printawards.h"
#include "testsupport.h"
#include "textorder.h"

#include <QDir>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace corvina;

// The tables given to setLines hold two kinds of line. A plain line's first three characters are
// the key, and the rest is the answer; "OH2OH" answers "OH" for calls starting OH2. A line
// starting with "=" holds an exact call ("=CALL;TEXT") or a longer prefix ("=PREFIX*;TEXT"), with
// the answer after the ";".
class TestDxccPrefixTabelle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void prefixZuCall_data();
    void prefixZuCall();
    void notFoundLeavesPrefixAlone();
    void emptyTableFindsNothing();
    void copyOutlivesTheOriginal();
    void manySpecialEntries();
    void answerOfTheKeyAlone_data();
    void answerOfTheKeyAlone();
    void prefixZuDxccNummer_data();
    void prefixZuDxccNummer();
    void labelsOutsideTheTable();
    void entitiesAndCurrentEntities();
    void loadEncodings_data();
    void loadEncodings();
    void loadFindsNameInOtherCase();
    void loadMissingAndUnreadable();
    void shippedTableIsWellFormed();
    void shippedTableKnowsWellKnownCalls_data();
    void shippedTableKnowsWellKnownCalls();

private:
    // CORVINA_SHIPPED_DATA_DIR comes from the build as a string literal, so the path is joined at
    // compile time.
    static QString shippedTablePath() { return QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat"); }
};

void TestDxccPrefixTabelle::prefixZuCall_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("prefix");

    // "W1AK" has the key W1A and answers "K". "DL/DL" has a stroke as the third key character.
    // "3D2" is a key alone and answers the empty text.
    const QStringList table{u"DL1DL"_qs, u"OH2OH"_qs, u"EA8EA8"_qs, u"W1AK"_qs, u"DL/DL"_qs, u"3D2"_qs};
    QTest::newRow("key of a long call") << table << u"OH2STAYHOME"_qs << true << u"OH"_qs;
    // The key is just the call's first three characters, here "EA8". The stroke matters only when
    // it falls inside those three, as in the next row.
    QTest::newRow("portable call: the part before the stroke")
        << table << u"EA8/DL1ABC"_qs << true << u"EA8"_qs;
    QTest::newRow("stroke inside the key") << table << u"DL/OH2ABC"_qs << true << u"DL"_qs;
    QTest::newRow("call of exactly three characters") << table << u"W1A"_qs << true << u"K"_qs;
    QTest::newRow("entry of only a key gives an empty prefix") << table << u"3D2ABC"_qs << true << QString();
    QTest::newRow("unknown key between entries") << table << u"DL2ABC"_qs << false << QString();
    QTest::newRow("key after the last entry") << table << u"ZZ9ZZ"_qs << false << QString();
    QTest::newRow("key before the first entry") << table << u"1AA"_qs << false << QString();
    // The key is found while ignoring case, but the entry must then match exactly, so a lower-case
    // call fails.
    QTest::newRow("lower case finds the entry but not exactly")
        << table << u"oh2stayhome"_qs << false << QString();
    QTest::newRow("mixed case") << table << u"Oh2ABC"_qs << false << QString();

    // A call shorter than a key only matches an entry that is exactly the call.
    QTest::newRow("short call, no entry of its own") << table << u"DL"_qs << false << QString();
    QTest::newRow("one character") << table << u"W"_qs << false << QString();
    QTest::newRow("short call with an entry of its own")
        << QStringList{u"DL"_qs, u"DL1DL"_qs} << u"DL"_qs << true << QString();
    // An empty table line is an entry whose key is empty, so the empty call finds it and gets an
    // empty answer.
    QTest::newRow("empty call, empty line in the table")
        << QStringList{QString(), u"DL1DL"_qs} << QString() << true << QString();
    QTest::newRow("empty call") << table << QString() << false << QString();

    // Several entries share a key: the one that sorts first wins, in any file order.
    QTest::newRow("several entries per key")
        << QStringList{u"DL1DL"_qs, u"DL1DA"_qs} << u"DL1ABC"_qs << true << u"DA"_qs;
    // "dl1da" sorts first ignoring case. It is the one consulted, and since it is not exactly
    // "DL1", nothing is found.
    QTest::newRow("several entries, lower-case one sorts first")
        << QStringList{u"DL1DL"_qs, u"dl1da"_qs} << u"DL1ABC"_qs << false << QString();
    QTest::newRow("several entries, lower-case one sorts later")
        << QStringList{u"DL1DA"_qs, u"dl1dl"_qs} << u"DL1ABC"_qs << true << u"DA"_qs;

    // "=" lines go beyond the three characters: an exact call first, then the
    // longest longer prefix, then the key.
    const QStringList mehr{u"UA9RA-AS"_qs,    u"=UA9F*;RA-EU"_qs, u"=UA9FL*;RA-AS"_qs,
                           u"4U1I"_qs,        u"=4U1ITU;4U1I"_qs, u"=4U2STAYHOME;OE"_qs,
                           u"=VP2E*;VP2E"_qs, u"=VP2M*;VP2M"_qs,  u"=UA9FIT;RA-AS"_qs,
                           u"=BAD"_qs,        u"=XX*"_qs};
    QTest::newRow("exact call") << mehr << u"4U2STAYHOME"_qs << true << u"OE"_qs;
    QTest::newRow("exact call before the key") << mehr << u"4U1ITU"_qs << true << u"4U1I"_qs;
    // No exact call or "*" prefix covers 4U1ABC, so the plain line "4U1I" answers with "I".
    QTest::newRow("other calls of the key") << mehr << u"4U1ABC"_qs << true << u"I"_qs;
    // "4U1ITU/P" is not the exact call "4U1ITU", so the key answers.
    QTest::newRow("an exact call is exact") << mehr << u"4U1ITU/P"_qs << true << u"I"_qs;
    QTest::newRow("longer prefix") << mehr << u"UA9FAB"_qs << true << u"RA-EU"_qs;
    // "UA9FLA" starts with both UA9F and UA9FL, and the longer one, RA-AS, wins.
    QTest::newRow("longest prefix wins") << mehr << u"UA9FLA"_qs << true << u"RA-AS"_qs;
    QTest::newRow("exact call before prefixes") << mehr << u"UA9FIT"_qs << true << u"RA-AS"_qs;
    // A "*" prefix also matches a call of exactly its length: VP2E matches "=VP2E*".
    QTest::newRow("a prefix of exactly its length") << mehr << u"VP2E"_qs << true << u"VP2E"_qs;
    // "=" lines give no key of their own: VP2 has no plain line, so VP2XYZ is not found.
    QTest::newRow("key without a line of its own") << mehr << u"VP2XYZ"_qs << false << QString();
    QTest::newRow("lines without a text are no prefixes") << mehr << u"XX1AB"_qs << false << QString();
    QTest::newRow("exact lines match exactly") << mehr << u"vp2eaa"_qs << false << QString();
    // Suffixes and portable prefixes are part of the call: only its start counts.
    const QStringList portabel{u"DL1DL"_qs, u"EA8EA8"_qs, u"=DL1AB*;DB"_qs, u"=DL1ABCDE;DC"_qs};
    QTest::newRow("portable suffix") << portabel << u"DL1XY/P"_qs << true << u"DL"_qs;
    QTest::newRow("maritime mobile") << portabel << u"DL1ZZ/MM"_qs << true << u"DL"_qs;
    QTest::newRow("portable prefix") << portabel << u"EA8/DL1ZZ"_qs << true << u"EA8"_qs;
    QTest::newRow("longer prefix, with suffix") << portabel << u"DL1ABC/P"_qs << true << u"DB"_qs;
    QTest::newRow("exact call with suffix is no exact call")
        << portabel << u"DL1ABCDE/P"_qs << true << u"DB"_qs;
    QTest::newRow("exact call among longer prefixes") << portabel << u"DL1ABCDE"_qs << true << u"DC"_qs;
    // Of "=" entries for the same call or prefix, the one that sorts first answers.
    const QStringList doppelt{u"=DL1ABC;DZ"_qs, u"=DL1ABC;DA"_qs, u"=DL1XY*;DY"_qs, u"=DL1XY*;DB"_qs};
    QTest::newRow("first of equal calls") << doppelt << u"DL1ABC"_qs << true << u"DA"_qs;
    QTest::newRow("first of equal prefixes") << doppelt << u"DL1XYZ"_qs << true << u"DB"_qs;
    // Calls are sorted out by the start of the "=" entries: every kind of start still finds its entry.
    const QStringList anfaenge{u"=2MT;G"_qs, u"=AB;X"_qs,       u"=dl7abc;DA"_qs,
                               u"DL7DL"_qs,  u"=EA8XY*;EA9"_qs, u"EA8EA8"_qs};
    QTest::newRow("exact call of a key's length") << anfaenge << u"2MT"_qs << true << u"G"_qs;
    QTest::newRow("exact call shorter than a key") << anfaenge << u"AB"_qs << true << u"X"_qs;
    // One "=" entry beginning beyond ASCII: no call is sorted out by its start.
    const QStringList fremderAnfang{u"=ÖL1XYZ;OE"_qs, u"=2MT;G"_qs, u"2MTAAA"_qs};
    QTest::newRow("exact call beginning beyond ASCII") << fremderAnfang << u"ÖL1XYZ"_qs << true << u"OE"_qs;
    QTest::newRow("exact call beside one beginning beyond ASCII")
        << fremderAnfang << u"2MT"_qs << true << u"G"_qs;
    // The lower-case "=dl7abc" does not match DL7ABC, which falls back to the key DL7 and gets
    // "DL".
    QTest::newRow("exact entries stay exact in case") << anfaenge << u"DL7ABC"_qs << true << u"DL"_qs;
    QTest::newRow("longer prefix among starts") << anfaenge << u"EA8XYZ"_qs << true << u"EA9"_qs;
    QTest::newRow("key without any \"=\" entry") << anfaenge << u"EA8ABC"_qs << true << u"EA8"_qs;

    // Keys outside ASCII fold by the full Unicode rules: the table is searched.
    const QStringList fremd{u"DL1DL"_qs, u"ÖL1OE"_qs, u"\u212AL1K"_qs, u"KL1KL"_qs};
    QTest::newRow("key outside ASCII") << fremd << u"ÖL1ABC"_qs << true << u"OE"_qs;
    QTest::newRow("ASCII key in a table with others") << fremd << u"DL1ABC"_qs << true << u"DL"_qs;
    QTest::newRow("Kelvin sign folds like K: the first entry of the key")
        << fremd << u"KL1ABC"_qs << false << QString();
    // A three-character call is its own key: "DL1" takes the answer of "DL1DL", not of the shorter
    // line "DL".
    QTest::newRow("key longer than the entries' keys")
        << QStringList{u"DL1DL"_qs, u"DL"_qs} << u"DL1"_qs << true << u"DL"_qs;
}

// Each row runs twice, once with a QString result and once with a QStringView into the table. A
// lookup that finds nothing leaves the view as it was.
void TestDxccPrefixTabelle::prefixZuCall() {
    QFETCH(QStringList, lines);
    QFETCH(QString, call);
    QFETCH(bool, found);
    QFETCH(QString, prefix);

    DxccPrefixTabelle table;
    table.setLines(lines);
    QString result;
    QCOMPARE(table.PrefixZuCall(call, result), found);
    QCOMPARE(result, prefix);
    // The view into the table says the same, and stays as it was when nothing is found.
    const QString vorher = u"EA8"_qs;
    QStringView ansicht = vorher;
    QCOMPARE(table.PrefixZuCall(call, ansicht), found);
    QCOMPARE(ansicht.toString(), found ? prefix : vorher);
}

void TestDxccPrefixTabelle::notFoundLeavesPrefixAlone() {
    // The entry screen keeps the DXCC field when nothing is found.
    DxccPrefixTabelle table;
    table.setLines({u"DL1DL"_qs});
    QString prefix = u"EA8"_qs;
    QVERIFY(!table.PrefixZuCall(u"DL2ABC", prefix));
    QCOMPARE(prefix, u"EA8"_qs);
    QVERIFY(table.PrefixZuCall(u"DL1ABC", prefix));
    QCOMPARE(prefix, u"DL"_qs);
}

// An empty table answers no call, not even the empty one, and writes nothing to the result.
void TestDxccPrefixTabelle::emptyTableFindsNothing() {
    DxccPrefixTabelle table;
    QString prefix;
    for (const QString& call : {u"DL1ABC"_qs, u"D"_qs, QString()}) {
        QVERIFY2(!table.PrefixZuCall(call, prefix), qPrintable(call));
    }
    QVERIFY(prefix.isEmpty());
}

void TestDxccPrefixTabelle::copyOutlivesTheOriginal() {
    // Copies share the table's text: one loaded anew or gone must leave the
    // other's look-ups as they were.
    DxccPrefixTabelle kopie;
    {
        DxccPrefixTabelle table;
        table.setLines({u"=DL1ABC;DA"_qs, u"=DL1XY*;DB"_qs, u"DL1DL"_qs});
        kopie = table;
        table.setLines({u"DL1XX"_qs});
        QString prefix;
        QVERIFY(table.PrefixZuCall(u"DL1ABC", prefix));
        // After the reload, DL1ABC is answered from "DL1XX", while the copy still has the old
        // lines.
        QCOMPARE(prefix, u"XX"_qs);
    }
    const QList<std::pair<QString, QString>> erwartet{
        {u"DL1ABC"_qs, u"DA"_qs}, {u"DL1XYZ"_qs, u"DB"_qs}, {u"DL1ZZZ"_qs, u"DL"_qs}};
    for (const auto& [call, erwartetesPrefix] : erwartet) {
        QString prefix;
        QVERIFY2(kopie.PrefixZuCall(call, prefix), qPrintable(call));
        QCOMPARE(prefix, erwartetesPrefix);
    }
    // size() counts table lines, here the three lines set before the copy.
    QCOMPARE(kopie.size(), 3);
}

// 700 rounds make 1400 "=" entries. A call such as K5ABD has neither an exact entry nor a plain
// line for its key K5A, so it is not found.
void TestDxccPrefixTabelle::manySpecialEntries() {
    // The "=" entries' indexes grow past their first size and keep every
    // entry findable, calls and prefixes of every start alike.
    QStringList lines;
    for (int i = 0; i < 700; ++i) {
        const QString nummer = QString::number(i);
        lines << QString(u"=K"_qs + nummer + u"ABC;C"_qs + nummer)
              << QString(u"=W"_qs + nummer + u"XYZ*;P"_qs + nummer);
    }
    DxccPrefixTabelle table;
    table.setLines(lines);
    for (int i = 0; i < 700; ++i) {
        const QString nummer = QString::number(i);
        QString prefix;
        QVERIFY(table.PrefixZuCall(QString(u"K"_qs + nummer + u"ABC"_qs), prefix));
        QCOMPARE(prefix, u"C"_qs + nummer);
        QVERIFY(table.PrefixZuCall(QString(u"W"_qs + nummer + u"XYZQ"_qs), prefix));
        QCOMPARE(prefix, u"P"_qs + nummer);
        QVERIFY(!table.PrefixZuCall(QString(u"K"_qs + nummer + u"ABD"_qs), prefix));
    }
}

// nurSchluessel says whether the answer depends on the first three characters alone. That is false
// for DL1, which "=" entries start with, and for calls shorter than a key or starting outside
// ASCII. It is true for DL2, for DL3, which is missing from the table, and for lower-case calls.
void TestDxccPrefixTabelle::answerOfTheKeyAlone_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("nurSchluessel");

    // "=" entries begin with DL1: every call of that start may be one of them.
    QTest::newRow("exact call") << u"DL1ABC"_qs << true << u"DA"_qs << false;
    QTest::newRow("longer prefix") << u"DL1XYZ"_qs << true << u"DB"_qs << false;
    QTest::newRow("key of an = entry") << u"DL1ZZZ"_qs << true << u"DL"_qs << false;
    QTest::newRow("plain key") << u"DL2ABC"_qs << true << u"DL"_qs << true;
    QTest::newRow("key the table lacks") << u"DL3ABC"_qs << false << QString() << true;
    QTest::newRow("lower case finds nothing") << u"dl2abc"_qs << false << QString() << true;
    QTest::newRow("shorter than a key") << u"DL"_qs << false << QString() << false;
    QTest::newRow("start outside ASCII") << u"\u00d6L2ABC"_qs << false << QString() << false;
}

void TestDxccPrefixTabelle::answerOfTheKeyAlone() {
    // An import keeps an answer by the call's first three characters only
    // where the table says every call of that start gets it.
    QFETCH(QString, call);
    QFETCH(bool, found);
    QFETCH(QString, prefix);
    QFETCH(bool, nurSchluessel);

    DxccPrefixTabelle table;
    table.setLines({u"=DL1ABC;DA"_qs, u"=DL1XY*;DB"_qs, u"DL1DL"_qs, u"DL2DL"_qs});
    QStringView ansicht;
    // Starting from the opposite value shows that PrefixZuCall writes the flag in every case.
    bool alleinDurchSchluessel = !nurSchluessel;
    QCOMPARE(table.PrefixZuCall(call, ansicht, alleinDurchSchluessel), found);
    QCOMPARE(ansicht.toString(), prefix);
    QCOMPARE(alleinDurchSchluessel, nurSchluessel);
    if (nurSchluessel) {
        // Another call of the same start gets the same answer.
        QStringView andere;
        // Where the key alone decides, any other call with the same first three characters, such
        // as "DL2QQ", must get the same answer.
        QCOMPARE(table.PrefixZuCall(QString(call.first(3) + u"QQ"_qs), andere), found);
        QCOMPARE(andere.toString(), prefix);
    }
}

// Only unsigned ASCII digits, with optional leading blanks and leading zeros, are read as a
// number. Signs, decimal points, commas, a "$", a trailing blank, a blank inside and non-ASCII
// digits all give an empty label. Codes with no label, outside 1 to the highest code, or too large
// to read, also give an empty label.
void TestDxccPrefixTabelle::prefixZuDxccNummer_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("230 Germany") << u"230"_qs << u"DL"_qs;
    QTest::newRow("first code") << u"1"_qs << u"VE"_qs;
    QTest::newRow("last code") << u"522"_qs << u"Z6"_qs;
    QTest::newRow("label with a mark") << u"15"_qs << u"RA-AS"_qs;
    QTest::newRow("five-character label") << u"228"_qs << u"HK0SB"_qs;
    QTest::newRow("344 North Korea") << u"344"_qs << u"P5"_qs;
    QTest::newRow("433 keeps its old label") << u"433"_qs << u"P5"_qs;
    QTest::newRow("leading zero") << u"0230"_qs << u"DL"_qs;
    QTest::newRow("leading blanks") << u"  230"_qs << u"DL"_qs;
    QTest::newRow("73 has no label") << u"73"_qs << QString();
    QTest::newRow("0") << u"0"_qs << QString();
    QTest::newRow("523 just outside") << u"523"_qs << QString();
    QTest::newRow("600") << u"600"_qs << QString();
    // The digits do not wrap round to a small code; a number this large gives no label.
    QTest::newRow("huge number") << u"99999999999999999999230"_qs << QString();
    QTest::newRow("1.5") << u"1.5"_qs << QString();
    QTest::newRow("decimal point after a code") << u"230.0"_qs << QString();
    QTest::newRow("comma") << u"23,0"_qs << QString();
    QTest::newRow("dollar") << u"$E6"_qs << QString();
    QTest::newRow("sign") << u"-230"_qs << QString();
    QTest::newRow("plus") << u"+230"_qs << QString();
    QTest::newRow("trailing blank") << u"230 "_qs << QString();
    QTest::newRow("blank inside") << u"2 30"_qs << QString();
    QTest::newRow("abc") << u"abc"_qs << QString();
    QTest::newRow("only blanks") << u"   "_qs << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("arabic-indic digits") << u"\u0662\u0663\u0660"_qs << QString();
}

void TestDxccPrefixTabelle::prefixZuDxccNummer() {
    QFETCH(QString, value);
    QFETCH(QString, prefix);
    QCOMPARE(DxccPrefixTabelle::PrefixZuDxccNummer(value), prefix);
}

// label() returns empty for any code outside 1..kHighestCode, including int's extreme values.
// Within the range, 403 codes have a label of at most five characters with no surrounding blanks.
void TestDxccPrefixTabelle::labelsOutsideTheTable() {
    QCOMPARE(DxccLabels::label(0), QString());
    QCOMPARE(DxccLabels::label(-230), QString());
    QCOMPARE(DxccLabels::label(DxccLabels::kHighestCode + 1), QString());
    QCOMPARE(DxccLabels::label(std::numeric_limits<int>::max()), QString());
    QCOMPARE(DxccLabels::label(std::numeric_limits<int>::min()), QString());

    int labelled = 0;
    for (int code = 1; code <= DxccLabels::kHighestCode; ++code) {
        const QString label = DxccLabels::label(code);
        QVERIFY(label.size() <= 5);
        QCOMPARE(label.trimmed(), label);
        labelled += label.isEmpty() ? 0 : 1;
    }
    QCOMPARE(labelled, 403);
}

// istEntity ignores letter case, but a label must match whole: "RA" and "DL " are not entities.
void TestDxccPrefixTabelle::entitiesAndCurrentEntities() {
    // A text is an entity when it is a label, in any letter case; nothing else is.
    for (const char* ja : {"DL", "dl", "RA-AS", "3y/b", "VQ9A", "P5"}) {
        QVERIFY2(DxccLabels::istEntity(QString::fromLatin1(ja)), ja);
    }
    for (const char* nein : {"", " ", "DL1", "369", "RA", "DL ", "OH-"}) {
        QVERIFY2(!DxccLabels::istEntity(QString::fromLatin1(nein)), nein);
    }
    // The 340 entities of today: deleted ones (VQ9A, DLDM, the old PJ2-) left
    // out; P5 stays, for North Korea carries it still.
    const QStringList aktuell = DxccLabels::aktuelleLabels();
    QCOMPARE(aktuell.size(), 340);
    for (const char* label : {"DL", "P5", "PJ2", "RA-AS", "Z6"}) {
        QVERIFY2(aktuell.contains(QString::fromLatin1(label)), label);
    }
    for (const char* label : {"VQ9A", "DLDM", "PJ2-", "A1", "ZS9"}) {
        QVERIFY2(!aktuell.contains(QString::fromLatin1(label)), label);
    }
    // aktuelleLabels is in compareText order.
    QVERIFY(std::is_sorted(aktuell.cbegin(), aktuell.cend(),
                           [](const QString& a, const QString& b) { return compareText(a, b) < 0; }));
}

// The same text is given in four encodings: Windows-1252 without a mark, and UTF-8, UTF-16 LE and
// UTF-16 BE each with their marks. Lines end in CR LF, LF or a lone CR, and "\r\r" leaves an empty
// line between two breaks.
void TestDxccPrefixTabelle::loadEncodings_data() {
    QTest::addColumn<QByteArray>("bytes");

    // Every line is an entry: the empty line, the line of garbage and the key
    // of three characters too; "dl1dl" equals "DL1DL" ignoring case and is
    // left out. Line breaks of all three kinds, the last line without one.
    const QString text = QStringLiteral(
        "DL1DL\r\nOH2OH\ndl1dl\r\rgarbage \u00e4\u00f6\u00fc \u20ac#;\r\nW1AK\nDL2\r\nDL1DA\r\nZZZ\u00c4");
    QTest::newRow("windows-1252") << QByteArray("DL1DL\r\nOH2OH\ndl1dl\r\rgarbage \xe4\xf6\xfc \x80#;\r\n"
                                                "W1AK\nDL2\r\nDL1DA\r\nZZZ\xc4");
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QStringEncoder utf16le(QStringEncoder::Utf16LE);
    QTest::newRow("utf-16 le with mark") << QByteArray("\xFF\xFE") + QByteArray(utf16le(text));
    QStringEncoder utf16be(QStringEncoder::Utf16BE);
    QTest::newRow("utf-16 be with mark") << QByteArray("\xFE\xFF") + QByteArray(utf16be(text));
}

void TestDxccPrefixTabelle::loadEncodings() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"p.dat"_qs);
    test::writeAll(path, bytes);

    DxccPrefixTabelle table;
    QString error;
    QCOMPARE(table.load(path, &error), DxccPrefixTabelle::LoadResult::Loaded);
    QVERIFY(error.isEmpty());
    // The entries come back sorted ignoring case. The empty line is first, "DL1DA" comes before
    // "DL1DL", and the duplicate "dl1dl" is gone.
    QCOMPARE(table.eintraege(), (QStringList{QString(), u"DL1DA"_qs, u"DL1DL"_qs, u"DL2"_qs,
                                             u"garbage \u00e4\u00f6\u00fc \u20ac#;"_qs, u"OH2OH"_qs,
                                             u"W1AK"_qs, u"ZZZ\u00c4"_qs}));

    QString prefix;
    // DL1DA is the first entry for the key DL1, so it answers "DA". The call "gar" is exactly the
    // key of the garbage line and gets the rest of that line, blanks and punctuation included.
    QVERIFY(table.PrefixZuCall(u"DL1ABC", prefix));
    QCOMPARE(prefix, u"DA"_qs);
    QVERIFY(table.PrefixZuCall(u"W1AW", prefix));
    QCOMPARE(prefix, u"K"_qs);
    QVERIFY(table.PrefixZuCall(u"DL2XYZ", prefix));
    QCOMPARE(prefix, QString());
    QVERIFY(table.PrefixZuCall(u"gar", prefix));
    QCOMPARE(prefix, u"bage \u00e4\u00f6\u00fc \u20ac#;"_qs);
    QVERIFY(table.PrefixZuCall(u"ZZZ", prefix));
    QCOMPARE(prefix, u"\u00c4"_qs);
}

// Only "P.DAT" exists, yet loading "p.dat" finds it, so the file name's letter case is looked up
// leniently.
void TestDxccPrefixTabelle::loadFindsNameInOtherCase() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    test::writeAll(dir.filePath(u"P.DAT"_qs), "DL1DL\r\n");

    DxccPrefixTabelle table;
    QCOMPARE(table.load(dir.filePath(u"p.dat"_qs)), DxccPrefixTabelle::LoadResult::Loaded);
    QString prefix;
    QVERIFY(table.PrefixZuCall(u"DL1ABC", prefix));
    QCOMPARE(prefix, u"DL"_qs);

    // A file of the exact name is preferred over one that differs in case.
    test::writeAll(dir.filePath(u"p.dat"_qs), "DL1DA\r\n");
    QCOMPARE(table.load(dir.filePath(u"p.dat"_qs)), DxccPrefixTabelle::LoadResult::Loaded);
    QCOMPARE(table.eintraege(), QStringList{u"DL1DA"_qs});
}

// A missing file or folder gives Missing, and the earlier lines are dropped even so.
void TestDxccPrefixTabelle::loadMissingAndUnreadable() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DxccPrefixTabelle table;
    table.setLines({u"DL1DL"_qs});

    // Loading again replaces what was there, also when there is nothing to load.
    QCOMPARE(table.load(dir.filePath(u"p.dat"_qs)), DxccPrefixTabelle::LoadResult::Missing);
    QVERIFY(table.isEmpty());
    QCOMPARE(table.load(dir.filePath(u"no such folder/p.dat"_qs)), DxccPrefixTabelle::LoadResult::Missing);

    table.setLines({u"DL1DL"_qs});
    // A folder named p.dat exists but cannot be read as a file. This gives Unreadable with an
    // error text, and the table is emptied.
    QVERIFY(QDir(dir.path()).mkdir(u"p.dat"_qs));
    QString error;
    QCOMPARE(table.load(dir.filePath(u"p.dat"_qs), &error), DxccPrefixTabelle::LoadResult::Unreadable);
    QVERIFY(!error.isEmpty());
    QVERIFY(table.isEmpty());
}

void TestDxccPrefixTabelle::shippedTableIsWellFormed() {
    const QByteArray bytes = test::readAll(shippedTablePath());
    QVERIFY(!bytes.isEmpty());
    // The program's own file convention: Windows-1252 without mark, CR LF after every line.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE") &&
            !bytes.startsWith("\xFE\xFF"));
    QVERIFY(bytes.endsWith("\r\n"));
    // Equal counts of CR LF, CR and LF mean there is no lone CR and no lone LF in the file.
    QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));

    // Every prefix text is a label of the number table, so a QSO typed by hand
    // and an imported one count as the same entity; and every key is there once.
    QSet<QString> labels;
    for (int code = 1; code <= DxccLabels::kHighestCode; ++code) {
        labels.insert(DxccLabels::label(code));
    }
    labels.remove(QString());

    DxccPrefixTabelle table;
    QCOMPARE(table.load(shippedTablePath()), DxccPrefixTabelle::LoadResult::Loaded);
    // One entry per CR LF, so no line was dropped as empty or as a duplicate.
    QCOMPARE(table.size(), bytes.count("\r\n"));
    // The file is in the program's order already, so loading it needs no sort.
    QCOMPARE(table.eintraege(), QString::fromLatin1(bytes).split(u"\r\n"_qs, Qt::SkipEmptyParts));
    QSet<QString> keys;
    for (const QString& line : table.eintraege()) {
        if (line.startsWith(u'=')) {
            // "=CALL;TEXT" or "=PREFIX*;TEXT", with a label too.
            const qsizetype trenner = line.indexOf(u';');
            // The separator must come after at least one character following "=", and the text
            // after it must be a known label.
            QVERIFY2(trenner > 1 && labels.contains(line.mid(trenner + 1)), qPrintable(line));
            continue;
        }
        // Plain lines are longer than the key, so each has a label. Keys are upper case and appear
        // once, so no second line can hide behind the first of its key.
        QVERIFY2(line.size() > 3, qPrintable(line));
        const QString key = line.left(3);
        QVERIFY2(key == key.toUpper(), qPrintable(line));
        QVERIFY2(!keys.contains(key), qPrintable(line));
        keys.insert(key);
        QVERIFY2(labels.contains(line.mid(3)), qPrintable(line));
    }
}

void TestDxccPrefixTabelle::shippedTableKnowsWellKnownCalls_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("Germany") << u"DL1ABC"_qs << u"DL"_qs;
    QTest::newRow("Finland, special station") << u"OH2STAYHOME"_qs << u"OH"_qs;
    QTest::newRow("USA") << u"W1AW"_qs << u"K"_qs;
    QTest::newRow("USA, two-letter prefix") << u"KD9XYZ"_qs << u"K"_qs;
    QTest::newRow("Australia") << u"VK2ABC"_qs << u"VK"_qs;
    QTest::newRow("Hawaii") << u"KH6ABC"_qs << u"KH6"_qs;
    QTest::newRow("Alaska") << u"KL7ABC"_qs << u"KL7"_qs;
    QTest::newRow("Japan") << u"JA1XYZ"_qs << u"JA"_qs;
    QTest::newRow("England") << u"G4ABC"_qs << u"G"_qs;
    QTest::newRow("Scotland") << u"GM3ABC"_qs << u"GM"_qs;
    QTest::newRow("France") << u"F5XYZ"_qs << u"F"_qs;
    QTest::newRow("Italy") << u"IK2ABC"_qs << u"I"_qs;
    QTest::newRow("Spain") << u"EA4ABC"_qs << u"EA"_qs;
    QTest::newRow("Canary Islands, portable") << u"EA8/DL1ABC"_qs << u"EA8"_qs;
    QTest::newRow("European Russia") << u"UA3ABC"_qs << u"RA-EU"_qs;
    QTest::newRow("Asiatic Russia") << u"UA9ABC"_qs << u"RA-AS"_qs;
    QTest::newRow("Ukraine") << u"UR5ABC"_qs << u"UR"_qs;
    QTest::newRow("Brazil") << u"PY2ABC"_qs << u"PY"_qs;
    QTest::newRow("New Zealand") << u"ZL1ABC"_qs << u"ZL"_qs;
    QTest::newRow("Switzerland") << u"HB9ABC"_qs << u"HB9"_qs;
    QTest::newRow("Croatia") << u"9A1AA"_qs << u"9A"_qs;
    QTest::newRow("North Korea") << u"P5ABC"_qs << u"P5"_qs;
    // What three characters cannot tell.
    QTest::newRow("Vienna, special station") << u"4U2STAYHOME"_qs << u"OE"_qs;
    QTest::newRow("ITU Geneva") << u"4U1ITU"_qs << u"4U1I"_qs;
    QTest::newRow("UN New York") << u"4U1UN"_qs << u"4U1U"_qs;
    QTest::newRow("Anguilla") << u"VP2EAA"_qs << u"VP2E"_qs;
    QTest::newRow("Montserrat") << u"VP2MXY"_qs << u"VP2M"_qs;
    QTest::newRow("British Virgin Islands") << u"VP2VI"_qs << u"VP2V"_qs;
    QTest::newRow("South Georgia") << u"VP0GA"_qs << u"VP8G"_qs;
    QTest::newRow("Scarborough Reef") << u"BS7H"_qs << u"BS7"_qs;
    QTest::newRow("European Russia within UA9") << u"UA9FIT"_qs << u"RA-EU"_qs;
    QTest::newRow("Scotland, exact call") << u"2O1MIC"_qs << u"GM"_qs;
}

void TestDxccPrefixTabelle::shippedTableKnowsWellKnownCalls() {
    // The table is static, so the shipped file is loaded once, on the first row, and kept for the
    // rows that follow.
    static DxccPrefixTabelle table;
    if (table.isEmpty()) {
        QCOMPARE(table.load(shippedTablePath()), DxccPrefixTabelle::LoadResult::Loaded);
    }
    QFETCH(QString, call);
    QFETCH(QString, prefix);
    QString result;
    QVERIFY(table.PrefixZuCall(call, result));
    QCOMPARE(result, prefix);
}

QTEST_GUILESS_MAIN(TestDxccPrefixTabelle)
#include "test_dxccprefixtabelle.moc"
