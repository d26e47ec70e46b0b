#include "historyliste.h"

#include "textorder.h"
#include "tfilebasess.h"

#include <QFileInfo>

namespace corvina {
namespace {

QString ohneZeilenumbruch(QString value) {
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

bool brauchtAnfuehrung(const QString& value) {
    if (value.isEmpty()) {
        return true;
    }
    for (const QChar c : value) {
        if (c.unicode() <= u' ' || c == u',' || c == u'"') {
            return true;
        }
    }
    return false;
}

bool istTrenner(QChar c) {
    return c.unicode() <= u' ';
}

} // namespace

bool HistoryListe::LoadFile(const QString& path, QString* error) {
    filename_ = findeDateiOhneGross(path);
    if (!QFileInfo::exists(filename_)) {
        // A new file starts without a byte-order mark.
        encoding_ = TextEncoding::Windows1252;
        return true;
    }
    auto gelesen = TextFile::read(filename_, error);
    if (!gelesen) {
        return false;
    }
    werte_ = std::move(gelesen->lines);
    encoding_ = gelesen->encoding;
    hatListe_ = true;
    return true;
}

bool HistoryListe::SaveFile(int maxanz, QString* error) {
    if (filename_.isEmpty() || !hatListe_) {
        return true;
    }
    const qsizetype behalten = std::max(maxanz, 0);
    if (werte_.size() > behalten) {
        werte_.resize(behalten);
    }
    // Another spelling of the name may have appeared since the load.
    filename_ = findeDateiOhneGross(filename_);
    TextEncoding geschrieben = encoding_;
    if (!TextFile::write(filename_, werte_, encoding_, error, &geschrieben)) {
        return false;
    }
    // A value that Windows-1252 cannot hold turned the file into UTF-8 with a
    // mark; later saves keep that.
    encoding_ = geschrieben;
    return true;
}

bool HistoryListe::AddText(const QString& text) {
    const QString wert = ohneZeilenumbruch(text);
    if (wert.isEmpty()) {
        return false;
    }
    hatListe_ = true;
    for (qsizetype i = 0; i < werte_.size(); ++i) {
        if (compareText(werte_.at(i), wert) == 0) {
            werte_.move(i, 0);
            return true;
        }
    }
    werte_.prepend(wert);
    return true;
}

void HistoryListe::setWerte(const QStringList& werte) {
    werte_.clear();
    werte_.reserve(werte.size());
    for (const QString& wert : werte) {
        werte_.append(ohneZeilenumbruch(wert));
    }
    hatListe_ = true;
}

QString HistoryListe::findeDateiOhneGross(const QString& path) {
    return path.isEmpty() ? path : TFileBaseSS::resolvePath(path);
}

QString listToCommaText(const QStringList& values) {
    QString out;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += QLatin1Char(',');
        }
        const QString& value = values.at(i);
        if (brauchtAnfuehrung(value)) {
            QString quoted = value;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            out += QLatin1Char('"') + quoted + QLatin1Char('"');
        } else {
            out += value;
        }
    }
    return out;
}

QStringList commaTextToList(QStringView text) {
    QStringList values;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto ueberspringeLeer = [&] {
        while (i < n && istTrenner(text[i])) {
            ++i;
        }
    };
    ueberspringeLeer();
    while (i < n) {
        QString value;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        value += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i];
                ++i;
            }
        } else {
            const qsizetype start = i;
            while (i < n && !istTrenner(text[i]) && text[i] != u',') {
                ++i;
            }
            value = text.sliced(start, i - start).toString();
        }
        values.append(value);
        ueberspringeLeer();
        if (i < n && text[i] == u',') {
            ++i;
            if (i == n) {
                values.append(QString());
            }
            ueberspringeLeer();
        }
    }
    return values;
}

} // namespace corvina
