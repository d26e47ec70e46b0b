#include "textorder.h"

#include <QTest>

using namespace corvina;

class TestTextOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void orderIgnoresCase();
    void stableForEqualTexts();
    void sortedListLeavesOutDuplicates();
};

void TestTextOrder::orderIgnoresCase() {
    QVERIFY(compareText(u"abc", u"ABD") < 0);
    QCOMPARE(compareText(u"dl1abc", u"DL1ABC"), 0);
    // Punctuation and digits by code, not by a locale: '/' (0x2F) before '0', ';' (0x3B) after '9'.
    QVERIFY(compareText(u"OH2STAYHOME/P", u"OH2STAYHOME;") < 0);
    QVERIFY(compareText(u"A60SH/1", u"A60SH/10") < 0);
}

void TestTextOrder::stableForEqualTexts() {
    QStringList lines{u"b"_qs, u"ABC;2"_qs, u"a"_qs, u"abc;2"_qs, u"Abc;2"_qs};
    sortTextStable(lines);
    QCOMPARE(lines, (QStringList{u"a"_qs, u"ABC;2"_qs, u"abc;2"_qs, u"Abc;2"_qs, u"b"_qs}));
}

void TestTextOrder::sortedListLeavesOutDuplicates() {
    SortedTextList list = SortedTextList::fromUnsorted({u"DL"_qs, u"dl"_qs, u"9A"_qs, u"OE"_qs});
    QCOMPARE(list.items(), (QStringList{u"9A"_qs, u"DL"_qs, u"OE"_qs}));
    QVERIFY(!list.add(u"oe"_qs));
    QVERIFY(list.add(u"F"_qs));
    QCOMPARE(list.items(), (QStringList{u"9A"_qs, u"DL"_qs, u"F"_qs, u"OE"_qs}));
    QCOMPARE(list.indexOf(u"f"), 2);
    QCOMPARE(list.indexOf(u"G"), -1);
}

QTEST_GUILESS_MAIN(TestTextOrder)
#include "test_textorder.moc"
