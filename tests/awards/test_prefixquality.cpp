// How often the shipped prefix table gives a call the same DXCC text as the
// DXCC number that real logging programs wrote into their ADIF records. The
// figure is quoted in tools/README.md; the misses are printed for it.

#include "dxccprefixtabelle.h"
#include "testsupport.h"

#include <QDir>
#include <QTest>

using namespace corvina;

namespace {

struct AdifRecord {
    QString call;
    QString dxcc;
};

// Just enough ADIF to read CALL and DXCC: <NAME:LENGTH[:TYPE]>VALUE, records
// ended by <EOR>, anything before <EOH> is header. Field lengths count bytes.
QList<AdifRecord> scanAdif(const QByteArray& bytes) {
    QList<AdifRecord> records;
    AdifRecord current;
    qsizetype position = 0;
    while ((position = bytes.indexOf('<', position)) >= 0) {
        const qsizetype close = bytes.indexOf('>', position);
        if (close < 0) {
            break;
        }
        const QByteArray tag = bytes.mid(position + 1, close - position - 1).toUpper();
        position = close + 1;
        const QList<QByteArray> parts = tag.split(':');
        const QByteArray& name = parts.at(0);
        if (name == "EOH") {
            current = {};
        } else if (name == "EOR") {
            records.append(current);
            current = {};
        } else if (parts.size() >= 2) {
            bool ok = false;
            const qsizetype length = parts.at(1).toLongLong(&ok);
            if (!ok || length < 0) {
                continue;
            }
            const QString value = QString::fromLatin1(bytes.mid(position, length)).trimmed();
            position += length;
            if (name == "CALL") {
                current.call = value.toUpper();
            } else if (name == "DXCC") {
                current.dxcc = value;
            }
        }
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
