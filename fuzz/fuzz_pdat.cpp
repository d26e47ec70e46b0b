// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the prefix table: any file read as "p.dat" gives a sorted table
// without lines equal but for letter case. A lookup that finds something
// gives the text of a line that may answer for that call: an "=CALL;TEXT"
// line of the call itself, an "=PREFIX*;TEXT" line of a prefix of the call
// longer than a key, or a line whose first three characters are exactly the
// call's (the text after them). A call named by exactly one "=" line gets
// that line's text; a lookup that finds nothing leaves the prefix alone.

#include "dxccprefixtabelle.h"
#include "textfile.h"
#include "textorder.h"

#include <QByteArray>

#include <algorithm>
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

// Whether `line` may give `prefix` for `call`.
bool kannGeben(const QString& line, QStringView call, const QString& prefix) {
    const qsizetype trenner = line.indexOf(u';');
    if (line.startsWith(u'=') && trenner >= 2 && line.mid(trenner + 1) == prefix) {
        const QStringView text = QStringView(line).sliced(1, trenner - 1);
        if (text == call) {
            return true;
        }
        if (text.endsWith(u'*') && text.size() > kSchluessel + 1 && call.startsWith(text.chopped(1))) {
            return true;
        }
    }
    return QStringView(line).left(kSchluessel) == call.left(kSchluessel) && line.mid(kSchluessel) == prefix;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = TextFile::decode(bytes).lines;
    DxccPrefixTabelle tabelle;
    tabelle.setLines(lines);

    const QStringList eintraege = tabelle.eintraege();
    require(eintraege.size() <= lines.size());
    for (qsizetype i = 1; i < eintraege.size(); ++i) {
        require(compareText(eintraege.at(i - 1), eintraege.at(i)) < 0);
    }
    QStringList calls = {QStringLiteral("DL1ABC"), QStringLiteral("OH2BH"), QString(), QStringLiteral("A")};
    // Calls from the first lines are enough to reach every kind of line; each
    // lookup is checked against the whole table.
    for (const QString& line : lines.mid(0, 24)) {
        calls.append(line.left(kSchluessel) + QStringLiteral("XYZ"));
        calls.append(line.left(2));
        calls.append(line.mid(1, line.indexOf(u';') - 1));
    }
    for (const QString& call : std::as_const(calls)) {
        QString prefix = QStringLiteral("unverändert");
        if (!tabelle.PrefixZuCall(call, prefix)) {
            require(prefix == QStringLiteral("unverändert"));
            continue;
        }
        require(std::any_of(eintraege.begin(), eintraege.end(),
                            [&](const QString& line) { return kannGeben(line, call, prefix); }));
    }
    // A call that exactly one "=" line names gets that line's text.
    for (const QString& line : eintraege) {
        const qsizetype trenner = line.indexOf(u';');
        if (!line.startsWith(u'=') || trenner < 2 || line.at(trenner - 1) == u'*') {
            continue;
        }
        const QString call = line.mid(1, trenner - 1);
        const QString eigenerAnfang = u'=' + call + u';';
        const auto gleichbenannt =
            std::count_if(eintraege.begin(), eintraege.end(),
                          [&](const QString& other) { return other.startsWith(eigenerAnfang); });
        if (gleichbenannt == 1 && !call.contains(u';')) {
            QString prefix;
            require(tabelle.PrefixZuCall(call, prefix) && prefix == line.mid(trenner + 1));
        }
    }
    return 0;
}
