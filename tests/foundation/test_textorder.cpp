// SPDX-License-Identifier: GPL-3.0-or-later
#include "textorder.h"

#include <QTest>

using namespace corvina;

class TestTextOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void orderIgnoresCase();
    void stableForEqualTexts();
    void sortedListLeavesOutDuplicates();
    void sortedListFromAnyOrder_data();
    void sortedListFromAnyOrder();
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
        QVERIFY(list.contains(text.toUpper()));
    }
}

QTEST_GUILESS_MAIN(TestTextOrder)
#include "test_textorder.moc"
