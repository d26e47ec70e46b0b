// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing fields of separated lines: the reader behind every list
// file of the program (logbook, histories, prefix table), so the common plain
// line is read in one pass without allocating anything but the result.

#include "tostrings.h"

#include "tostrings_p.h"

#include <array>

namespace corvina {

using namespace tostrings_detail;

namespace {

enum class Dialect { Plain, QuotedSemicolon, QuotedComma };

// Decided once per line: a `";"` anywhere makes the quoted semicolon dialect,
// else a `","` the quoted comma dialect. Lines without any quote (nearly all)
// cost one vectorised scan.
Dialect dialectOf(QStringView s) {
    const qsizetype firstQuote = s.indexOf(u'"');
    if (firstQuote < 0) {
        return Dialect::Plain;
    }
    if (s.indexOf(u"\";\"", firstQuote) >= 0) {
        return Dialect::QuotedSemicolon;
    }
    if (s.indexOf(u"\",\"", firstQuote) >= 0) {
        return Dialect::QuotedComma;
    }
    return Dialect::Plain;
}

enum class Located {
    Missing,    // the line has no such column
    FoundEmpty, // the column exists but holds nothing to clean
    Field,      // `field` is the raw text of the column
};

struct RawField {
    Located state = Located::Missing;
    QStringView field;
};

// The text between semicolon Spalte-1 and the next one (or the end). One
// plain loop: fields are short, so a call per separator would cost more than
// it saves.
RawField plainField(int Spalte, QStringView s) {
    const char16_t* const begin = s.utf16();
    const char16_t* const end = begin + s.size();
    const char16_t* p = begin;
    for (int c = 1; c < Spalte; ++c) {
        while (p != end && *p != u';') {
            ++p;
        }
        if (p == end) {
            return {};
        }
        ++p;
    }
    const char16_t* fieldEnd = p;
    while (fieldEnd != end && *fieldEnd != u';') {
        ++fieldEnd;
    }
    return {Located::Field, s.sliced(p - begin, fieldEnd - p)};
}

// The quoted dialects: a field ends with the quote of `";` or `",`. In the
// semicolon variant a field that starts with a bare `;` is an unquoted empty
// field.
RawField quotedField(int Spalte, QStringView w, Dialect dialect) {
    const QStringView endMark =
        dialect == Dialect::QuotedSemicolon ? QStringView(u"\";") : QStringView(u"\",");
    const bool semicolon = dialect == Dialect::QuotedSemicolon;
    for (int c = 1;; ++c) {
        if (semicolon && w.startsWith(u';')) {
            if (c == Spalte) {
                return {};
            }
            w = w.sliced(1);
            continue;
        }
        const qsizetype p = w.indexOf(endMark);
        if (p < 0) {
            if (c < Spalte) {
                return {};
            }
            if (semicolon && w.contains(u';')) {
                return {Located::FoundEmpty, {}};
            }
            return {Located::Field, w};
        }
        if (c == Spalte) {
            return {Located::Field, w.first(p + 1)};
        }
        w = w.sliced(p + endMark.size());
    }
}

RawField locateField(int Spalte, QStringView s) {
    if (s.isEmpty() || Spalte < 1) {
        return {};
    }
    const Dialect dialect = dialectOf(s);
    return dialect == Dialect::Plain ? plainField(Spalte, s) : quotedField(Spalte, s, dialect);
}

// Blanks around the field and one pair of enclosing quotes (each removed on
// its own) go; what is inside stays.
QStringView cleanedField(QStringView field) {
    QStringView v = trimView(field);
    if (v.startsWith(u'"')) {
        v = v.sliced(1);
    }
    if (v.endsWith(u'"')) {
        v.chop(1);
    }
    return trimView(v);
}

QString finishField(const RawField& raw, bool& da, bool dotrim) {
    da = raw.state != Located::Missing;
    if (raw.state != Located::Field) {
        return {};
    }
    const QStringView cleaned = cleanedField(raw.field);
    // Without trimming, a leading blank of a longer field survives as one blank.
    if (!dotrim && !cleaned.isEmpty() && raw.field.startsWith(u' ') && trimView(raw.field).size() > 2) {
        return QLatin1Char(' ') + cleaned;
    }
    return cleaned.toString();
}

} // namespace

QString ToStrings::FindeWertCSVPrim(int Spalte, QStringView s, bool& da, bool dotrim) {
    return finishField(locateField(Spalte, s), da, dotrim);
}

QString ToStrings::FindeWertCSV(int Spalte, QStringView s, bool dotrim) {
    bool da = false;
    return finishField(locateField(Spalte, s), da, dotrim);
}

QStringView ToStrings::FindeWertCSVView(int Spalte, QStringView s, bool* da) {
    const RawField raw = locateField(Spalte, s);
    if (da) {
        *da = raw.state != Located::Missing;
    }
    return raw.state == Located::Field ? cleanedField(raw.field) : QStringView();
}

QString ToStrings::FindeWertCSVFast(int Spalte, QStringView s) {
    if (Spalte < 1) {
        return {};
    }
    return plainField(Spalte, s).field.toString();
}

// ---- Comma text: commas or blanks separate, double quotes group ---------------------------

QStringList ToStrings::commaTextToList(QStringView s) {
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto skipBlanks = [&] {
        while (i < n && s[i].unicode() <= 32) {
            ++i;
        }
    };
    skipBlanks();
    while (i < n) {
        QString field;
        if (s[i] == u'"') {
            ++i;
            while (i < n) {
                if (s[i] == u'"') {
                    if (i + 1 < n && s[i + 1] == u'"') {
                        field.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.append(s[i++]);
            }
        } else {
            const qsizetype start = i;
            while (i < n && s[i].unicode() > 32 && s[i] != u',') {
                ++i;
            }
            field = s.sliced(start, i - start).toString();
        }
        fields.append(field);
        skipBlanks();
        if (i < n && s[i] == u',') {
            ++i;
            if (i == n) {
                fields.append(QString()); // a comma at the end opens one more, empty field
            }
            skipBlanks();
        }
    }
    return fields;
}

QString ToStrings::listToCommaText(const QStringList& fields) {
    QString out;
    for (qsizetype k = 0; k < fields.size(); ++k) {
        if (k > 0) {
            out.append(u',');
        }
        const QString& f = fields.at(k);
        const bool quote = f.isEmpty() || std::any_of(f.begin(), f.end(), [](QChar c) {
                               return c.unicode() <= 32 || c == u',' || c == u'"';
                           });
        if (!quote) {
            out.append(f);
            continue;
        }
        out.append(u'"');
        for (const QChar c : f) {
            if (c == u'"') {
                out.append(u'"');
            }
            out.append(c);
        }
        out.append(u'"');
    }
    return out;
}

QString ToStrings::FindeWertComma(int Spalte, const QString& s) {
    TSCommaTemp = commaTextToList(s);
    if (Spalte < 1 || Spalte > TSCommaTemp.size()) {
        return {};
    }
    return TSCommaTemp.at(Spalte - 1);
}

void ToStrings::SetzeWertComma(int Spalte, const QString& wert, QString& s) {
    TSCommaTemp = commaTextToList(s);
    if (Spalte >= 1 && Spalte <= TSCommaTemp.size()) {
        TSCommaTemp[Spalte - 1] = wert;
    }
    s = listToCommaText(TSCommaTemp);
}

void ToStrings::SetzeWertCSV(int Spalte, const QString& wert, QString& s) {
    constexpr int kColumns = 100;
    if (Spalte < 1 || Spalte > kColumns) {
        return;
    }
    std::array<QString, kColumns> values;
    std::array<bool, kColumns> found{};
    for (int c = 1; c <= kColumns; ++c) {
        bool da = false;
        values[size_t(c - 1)] = FindeWertCSVPrim(c, s, da, true);
        found[size_t(c - 1)] = da;
    }
    values[size_t(Spalte - 1)] = wert;
    QString rebuilt;
    for (int c = 1; c <= kColumns; ++c) {
        if (c > Spalte && !found[size_t(c - 1)]) {
            break;
        }
        rebuilt.append(values[size_t(c - 1)]);
        rebuilt.append(u';');
    }
    s = rebuilt;
}

void ToStrings::Semikolon2Komma(QStringList& lines) {
    for (QString& line : lines) {
        line = QLatin1Char('"') + QString(line).replace(u';', QLatin1String("\",\"")) + QLatin1Char('"');
    }
}

void ToStrings::Komma2Semikolon(QStringList& lines) {
    for (QString& line : lines) {
        line.replace(QLatin1String("\",\""), QLatin1String(";"));
        if (!line.isEmpty()) {
            line.remove(0, 1);
        }
        const qsizetype p = line.indexOf(QLatin1String("\","));
        if (p >= 0) {
            line.replace(p, 2, QLatin1String(";"));
        }
    }
}

int ToStrings::GetIntCSV(int Spalte, QStringView s) {
    QString field = FindeWertCSV(Spalte, s, true);
    const qsizetype point = field.indexOf(u'.');
    if (point >= 0) {
        field.remove(point, 1);
    }
    if (field.contains(u',') || !IstZahl(field, false)) {
        return 0;
    }
    try {
        return StrToInt(field);
    } catch (const EConvertError&) {
        // "1 2" or "$" pass the loose number check but are no integer.
        return 0;
    }
}

double ToStrings::GetFloatCSV(int i, QStringView s) {
    QString field = FindeWertCSV(i, s, true);
    field.replace(u'.', u',');
    if (!IstZahl(field, false)) {
        return 0;
    }
    const qsizetype blank = field.indexOf(u' ');
    if (blank > 0) {
        field.truncate(blank);
    }
    try {
        return StrToFloat(field);
    } catch (const EConvertError&) {
        return 0;
    }
}

} // namespace corvina
