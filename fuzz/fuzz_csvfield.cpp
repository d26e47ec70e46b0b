// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the field readers with arbitrary lines: the CSV reader in all three
// dialects against a plain word-for-word walk that copies text at every step,
// the allocation-free reader against the owning one, and the ADIF reader and
// cutters for crashes and for results that stay inside their input.

#include "tostrings.h"

#include <cstdint>
#include <cstdlib>

using corvina::ToStrings;

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

QString cleaned(const QString& field, bool dotrim) {
    const bool keepBlank = !dotrim && ToStrings::trim(field).size() > 2 && field.startsWith(u' ');
    QString v = ToStrings::trim(field);
    if (v.startsWith(u'"')) {
        v.remove(0, 1);
    }
    if (v.endsWith(u'"')) {
        v.chop(1);
    }
    v = ToStrings::trim(v);
    if (v.isEmpty()) {
        return {};
    }
    return keepBlank ? u' ' + v : v;
}

// The walk column by column, on copies, exactly as the field rules read.
QString referenceField(int column, QString w, bool& da, bool dotrim) {
    da = false;
    if (w.isEmpty() || column < 1) {
        return {};
    }
    QString mark = u";"_qs;
    bool quoted = false;
    bool semicolonDialect = false;
    if (w.contains(u"\";\"")) {
        mark = u"\";"_qs;
        quoted = true;
        semicolonDialect = true;
    } else if (w.contains(u"\",\"")) {
        mark = u"\","_qs;
        quoted = true;
    }
    for (int c = 1; c <= column; ++c) {
        if (semicolonDialect && w.startsWith(u';')) {
            if (c == column) {
                return {};
            }
            w.remove(0, 1);
            continue;
        }
        const qsizetype p = w.indexOf(mark);
        if (p < 0) {
            if (c < column) {
                return {};
            }
            da = true;
            if (semicolonDialect && w.contains(u';')) {
                return {};
            }
            return cleaned(w, dotrim);
        }
        if (c == column) {
            da = true;
            return cleaned(w.left(quoted ? p + 1 : p), dotrim);
        }
        w.remove(0, p + mark.size());
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const int column = static_cast<int>(data[0] % 24) - 2;
    const bool dotrim = (data[1] & 1) != 0;
    // Bytes as Latin-1 characters give quotes and separators a fair chance;
    // with the high bit of the second byte, as UTF-16 for the rest of Unicode.
    const auto* chars = reinterpret_cast<const char*>(data + 2);
    const auto length = static_cast<qsizetype>(size - 2);
    const QString line = (data[1] & 0x80) != 0
                             ? QString::fromUtf16(reinterpret_cast<const char16_t*>(chars), length / 2)
                             : QString::fromLatin1(chars, length);

    bool da = false;
    const QString field = ToStrings::FindeWertCSVPrim(column, line, da, dotrim);
    bool expectedDa = false;
    require(field == referenceField(column, line, expectedDa, dotrim));
    require(da == expectedDa);
    require(ToStrings::FindeWertCSV(column, line, dotrim) == field);

    bool viewDa = false;
    const QStringView view = ToStrings::FindeWertCSVView(column, line, &viewDa);
    require(viewDa == da);
    require(view == ToStrings::FindeWertCSVPrim(column, line, da, true));
    require(view.isEmpty() ||
            (view.data() >= line.data() && view.data() + view.size() <= line.data() + line.size()));

    const QString fast = ToStrings::FindeWertCSVFast(column, line);
    require(fast.size() <= line.size());

    const QString name = line.left(data[0] % 8);
    const QString value = ToStrings::FindeWertADIF(name, line, line.toLower());
    require(value.size() <= line.size());
    require(ToStrings::FindeWertADIF(name, line).size() <= line.size());
    require(ToStrings::FindeWertADIF(u"CALL", line, line.left(data[1] % 16)).size() <= line.size());
    const QString written = ToStrings::StrADIF(u"CALL", line);
    if (!line.contains(u'<')) {
        require(ToStrings::FindeWertADIF(u"call", written) == ToStrings::trim(line));
    }

    QString cut = line;
    ToStrings::strDelete1(cut, column * 3, static_cast<int>(data[1]) - 100);
    require(cut.size() <= line.size());
    require(ToStrings::strCopy1(line, column * 5, column * 7).size() <= line.size());
    require(ToStrings::strAb(line, name, dotrim).size() <= line.size());
    require(ToStrings::strBis(line, name, dotrim).size() <= line.size());
    require(ToStrings::strZwischen(line, column, name).size() <= line.size());
    require(ToStrings::strErsetze(line, name, u"").size() <= line.size());
    return 0;
}
