// SPDX-License-Identifier: GPL-3.0-or-later
// The ADIF field codec. The import calls FindeWertADIF for every field of
// every record, so the search runs over the line as given, comparing letters
// without regard to case, instead of building an upper-case copy first.

#include "tostrings.h"

#include "charblocks.h"
#include "tostrings_p.h"

namespace corvina {

using namespace tostrings_detail;

namespace {

char16_t asciiUpper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
}

// 0-based index of the first "<" + name + ":" in `line`, only a-z folded to
// A-Z (the same positions as searching an upper-cased copy).
qsizetype findTag(QStringView line, QStringView name) {
    const qsizetype tagLength = name.size() + 2;
    for (qsizetype p = line.indexOf(u'<'); p >= 0 && line.size() - p >= tagLength;
         p = line.indexOf(u'<', p + 1)) {
        if (line[p + tagLength - 1] != u':') {
            continue;
        }
        qsizetype k = 0;
        while (k < name.size() && asciiUpper(line[p + 1 + k].unicode()) == asciiUpper(name[k].unicode())) {
            ++k;
        }
        if (k == name.size()) {
            return p;
        }
    }
    return -1;
}

} // namespace

QString ToStrings::StrADIF(QStringView head, QStringView wert, QStringView typ) {
    const QStringView value = trimView(wert);
    QString field;
    field.reserve(head.size() + typ.size() + value.size() + 16);
    field += u'<';
    field += head;
    field += u':';
    field += QString::number(value.size());
    if (!typ.isEmpty()) {
        field += u':';
        field += typ;
    }
    field += u'>';
    field += value;
    field += u' ';
    return field;
}

QString ToStrings::FindeWertADIF(QStringView strADIFVarName, QStringView strLine, QStringView strLineorig) {
    const qsizetype tag = findTag(strLine, strADIFVarName);
    if (tag < 0) {
        return {};
    }
    const QStringView source = strLineorig.isEmpty() ? strLine : strLineorig;
    return WertADIFAbTag(source, tag, strADIFVarName.size()).toString();
}

QStringView ToStrings::WertADIFAbTag(QStringView line, qsizetype tagStart, qsizetype nameLength) {
    // The rest starts at the last letter of the name (or at the "<" for an
    // empty name), so the value is found after the length and ">".
    const qsizetype from = tagStart + std::max<qsizetype>(nameLength, 0);
    const QStringView rest = clampedMid(line, from, line.size());
    const qsizetype open = CharBlocks::indexOf(rest, u'<');
    const qsizetype close = CharBlocks::indexOf(rest, u'>');
    QStringView value;
    if (open >= 0 && (close < 0 || close < open)) {
        const qsizetype start = close < 0 ? 0 : close + 1;
        value = rest.sliced(start, open - start);
    } else {
        value = close < 0 ? rest : rest.sliced(close + 1);
    }
    return trimView(value);
}

} // namespace corvina
