// SPDX-License-Identifier: GPL-3.0-or-later
// How often the shipped prefix table gives a call the same DXCC text as the
// DXCC number that real logging programs wrote into their ADIF records. The
// figure is quoted in tools/README.md; the misses are printed for it.

#include "dxccprefixtabelle.h"
#include "printawards.h"
#include "testsupport.h"
#include "tostrings.h"

#include <QDir>
#include <QTest>

using namespace corvina;

namespace {

struct AdifRecord {
    QString call;
    QString dxcc;
};

// The records of an ADIF file with their CALL and DXCC values: the text after
// <EOH> (all of it when there is none) cut at every <EOR>.
QList<AdifRecord> scanAdif(const QByteArray& bytes) {
    const QString text = QString::fromLatin1(bytes);
    const qsizetype header = text.indexOf(u"<EOH>", 0, Qt::CaseInsensitive);
    const QStringView body = QStringView(text).sliced(header < 0 ? 0 : header + 5);
    QList<AdifRecord> records;
    const QList<QStringView> parts = body.split(u"<EOR>", Qt::KeepEmptyParts, Qt::CaseInsensitive);
    // The text after the last <EOR> is no record.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        records.append({ToStrings::FindeWertADIF(u"CALL", parts.at(i)).toUpper(),
                        ToStrings::FindeWertADIF(u"DXCC", parts.at(i))});
    }
    return records;
}

} // namespace

class TestPrefixQuality : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scanReadsFieldsAcrossLines();
    void shippedTableAgreesWithRealLogs();
};

void TestPrefixQuality::scanReadsFieldsAcrossLines() {
    const QList<AdifRecord> records =
        scanAdif("header <call:4>XXXX <eoh>\r\n<CALL:6>DL1ABC<dxcc:3:N>230\r\n<EOR>\n"
                 "<call:10:s>EA8/DL1ABC <QSO_DATE:8>20200420 <Dxcc:2>29 <eor><CALL:4>W1AW<EOR>");
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(0).call, u"DL1ABC"_qs);
    QCOMPARE(records.at(0).dxcc, u"230"_qs);
    QCOMPARE(records.at(1).call, u"EA8/DL1ABC"_qs);
    QCOMPARE(records.at(1).dxcc, u"29"_qs);
    QCOMPARE(records.at(2).dxcc, QString());
}

void TestPrefixQuality::shippedTableAgreesWithRealLogs() {
    DxccPrefixTabelle table;
    QCOMPARE(table.load(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat")),
             DxccPrefixTabelle::LoadResult::Loaded);

    const QDir folder(test::testDataPath(u"adif"_qs));
    const QStringList files =
        folder.entryList({u"*.adi"_qs, u"*.adif"_qs}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QVERIFY(!files.isEmpty());

    int compared = 0;
    int agreed = 0;
    for (const QString& file : files) {
        const QList<AdifRecord> records = scanAdif(test::readAll(folder.filePath(file)));
        int comparedHere = 0;
        for (const AdifRecord& record : records) {
            const QString expected = DxccPrefixTabelle::PrefixZuDxccNummer(record.dxcc);
            if (record.call.isEmpty() || expected.isEmpty()) {
                continue;
            }
            ++compared;
            ++comparedHere;
            QString prefix;
            if (table.PrefixZuCall(record.call, prefix) && prefix == expected) {
                ++agreed;
            } else {
                qInfo("miss: %s DXCC %s (%s), table: %s", qPrintable(record.call), qPrintable(record.dxcc),
                      qPrintable(expected), qPrintable(prefix));
            }
        }
        qInfo("%s: %d records with a labelled DXCC number", qPrintable(file), comparedHere);
    }

    const double rate = compared == 0 ? 0.0 : static_cast<double>(agreed) / compared;
    qInfo("prefix table agrees with the DXCC number in %d of %d records (%.2f %%)", agreed, compared,
          100.0 * rate);
    QVERIFY(compared >= 1000);
    QVERIFY2(rate >= 0.99, qPrintable(QStringLiteral("agreement %1").arg(rate)));
}

QTEST_GUILESS_MAIN(TestPrefixQuality)
#include "test_prefixquality.moc"
