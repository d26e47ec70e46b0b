// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers for the toString overloads beside this file, which let a failing
// QCOMPARE of the project's own types print both values instead of only
// "Compared values are not the same". QTest finds an overload by
// argument-dependent lookup, so each lives in the namespace of its type.

#include <QString>
#include <QTest>

#include <cstddef>

namespace corvina::test {

// A text QTest prints and then frees.
inline char* printed(const QString& text) {
    return qstrdup(text.toUtf8().constData());
}

// The enumerator's name from `names` (in declaration order, starting at 0)
// with its number, so a list that fell behind its enum still shows the truth.
template <typename Enum, std::size_t N> char* printedEnum(Enum value, const char* const (&names)[N]) {
    const auto index = static_cast<long long>(value);
    if (index >= 0 && static_cast<std::size_t>(index) < N) {
        return printed(QString::fromLatin1(names[index]) + QStringLiteral(" (%1)").arg(index));
    }
    return printed(QString::number(index));
}

// The text in double quotes, its line breaks (part of many of the
// program's texts) written as \r and \n.
inline QString quoted(const QString& value) {
    QString text = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == u'\r') {
            text += QStringLiteral("\\r");
        } else if (c == u'\n') {
            text += QStringLiteral("\\n");
        } else {
            text += c;
        }
    }
    return text + u'"';
}

// `name="value"`, one field of a struct.
inline QString field(const char* name, const QString& value) {
    return QString::fromLatin1(name) + u'=' + quoted(value);
}

} // namespace corvina::test
