// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsoliste.h"

#include "qsozeilenfelder.h"
#include "textfile.h"

#include "tfilebasess.h"
#include <limits>

namespace corvina {

QsoListe::Status QsoListe::lese(const QString& pfad, QString* fehler) {
    if (!TFileBaseSS::fileexists(pfad)) {
        return Status::KeinLogbuch;
    }
    TextLineReader reader;
    if (!reader.open(pfad)) {
        if (fehler != nullptr) {
            *fehler = reader.errorString();
        }
        return Status::LesenFehlgeschlagen;
    }
    QsoListe neu;
    QString line;
    while (reader.readLine(line)) {
        if (neu.texte_.size() + line.size() >= std::numeric_limits<quint32>::max()) {
            if (fehler != nullptr) {
                *fehler = QStringLiteral("zu gro\u00df");
            }
            return Status::LesenFehlgeschlagen;
        }
        neu.anhaengen(line);
    }
    if (reader.hasError()) {
        if (fehler != nullptr) {
            *fehler = reader.errorString();
        }
        return Status::LesenFehlgeschlagen;
    }
    neu.texte_.squeeze();
    neu.ende_.shrink_to_fit();
    swap(neu);
    return Status::Gelesen;
}

void QsoListe::anhaengen(QStringView line) {
    const QsoZeilenFelder felder(line, kQsoSchluesselSpalten);
    for (int spalte = 1; spalte <= kQsoSchluesselSpalten; ++spalte) {
        texte_.append(felder[spalte]);
        ende_.push_back(static_cast<quint32>(texte_.size()));
    }
}

void QsoListe::clear() {
    texte_.clear();
    ende_.clear();
}

void QsoListe::swap(QsoListe& other) noexcept {
    texte_.swap(other.texte_);
    ende_.swap(other.ende_);
}

QStringView QsoListe::text(qsizetype zeile, int spalte) const {
    if (zeile < 0 || zeile >= size() || spalte < 1 || spalte > kQsoSchluesselSpalten) {
        return {};
    }
    const auto index = static_cast<std::size_t>(zeile * kQsoSchluesselSpalten + spalte - 1);
    const qsizetype anfang = index == 0 ? 0 : qsizetype(ende_[index - 1]);
    return QStringView(texte_).sliced(anfang, qsizetype(ende_[index]) - anfang);
}

QsoSchluessel QsoListe::schluessel(qsizetype zeile) const {
    QsoSchluessel s;
    for (int spalte = 1; spalte <= kQsoSchluesselSpalten; ++spalte) {
        s.texte[static_cast<std::size_t>(spalte - 1)] = text(zeile, spalte).toString();
    }
    return s;
}

std::optional<qsizetype> ZaehleLogbuchZeilen(const QString& pfad) {
    if (!TFileBaseSS::fileexists(pfad)) {
        return std::nullopt;
    }
    return TextFile::countLines(pfad);
}

} // namespace corvina
