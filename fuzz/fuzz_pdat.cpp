// Fuzzes the prefix table: any file read as "p.dat" gives a sorted table
// without lines equal but for letter case, and the lookup of any call finds
// only an entry whose first three characters are exactly the call's, giving
// the text after them, and a call that finds nothing leaves the prefix as it
// was.

#include "dxccprefixtabelle.h"
#include "textfile.h"
#include "textorder.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace corvina;

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

constexpr qsizetype kSchluessel = 3;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = TextFile::decode(bytes).lines;
    DxccPrefixTabelle tabelle;
    tabelle.setLines(lines);

    const SortedTextList& eintraege = tabelle.tsprefixe();
    require(eintraege.size() <= lines.size());
    for (qsizetype i = 1; i < eintraege.size(); ++i) {
        require(compareText(eintraege.at(i - 1), eintraege.at(i)) < 0);
    }
    QStringList calls = {QStringLiteral("DL1ABC"), QStringLiteral("OH2BH"), QString(), QStringLiteral("A")};
    for (const QString& line : lines) {
        calls.append(line.left(kSchluessel) + QStringLiteral("XYZ"));
        calls.append(line.left(2));
    }
    for (const QString& call : std::as_const(calls)) {
        QString prefix = QStringLiteral("unverändert");
        const bool gefunden = tabelle.PrefixZuCall(call, prefix);
        if (!gefunden) {
            require(prefix == QStringLiteral("unverändert"));
            continue;
        }
        const QStringView schluessel = QStringView(call).left(kSchluessel);
        bool passt = false;
        for (qsizetype i = 0; i < eintraege.size() && !passt; ++i) {
            const QString& eintrag = eintraege.at(i);
            passt =
                QStringView(eintrag).left(kSchluessel) == schluessel && eintrag.mid(kSchluessel) == prefix;
        }
        require(passt);
    }
    return 0;
}
