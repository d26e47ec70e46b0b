// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsorecord.h"

#include "qsozeilenfelder.h"
#include "tostrings.h"

#include <algorithm>

namespace corvina {
namespace {

using FeldZeiger = QString QsoRecord::*;

// The members in column order.
constexpr std::array<FeldZeiger, kQsoSpalten> kFelder = {
    &QsoRecord::call, &QsoRecord::datum,     &QsoRecord::utc,      &QsoRecord::mode, &QsoRecord::freq,
    &QsoRecord::dxcc, &QsoRecord::rstr,      &QsoRecord::name,     &QsoRecord::qth,  &QsoRecord::loc,
    &QsoRecord::dok,  &QsoRecord::bemerkung, &QsoRecord::meinCall, &QsoRecord::qsl,
};

} // namespace

const QString& QsoRecord::feld(int spalte) const {
    static const QString kLeer;
    if (spalte < 1 || spalte > kQsoSpalten) {
        return kLeer;
    }
    return this->*kFelder[static_cast<std::size_t>(spalte - 1)];
}

QString* QsoRecord::feldZumSchreiben(int spalte) {
    if (spalte < 1 || spalte > kQsoSpalten) {
        return nullptr;
    }
    return &(this->*kFelder[static_cast<std::size_t>(spalte - 1)]);
}

QsoRecord QsoRecord::ausZeile(QStringView line) {
    const QsoZeilenFelder felder(line);
    QsoRecord record;
    for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
        *record.feldZumSchreiben(spalte) = felder[spalte].toString();
    }
    return record;
}

QsoSchluessel QsoSchluessel::ausZeile(QStringView line) {
    const QsoZeilenFelder felder(line, kQsoSchluesselSpalten);
    QsoSchluessel schluessel;
    for (int spalte = 1; spalte <= kQsoSchluesselSpalten; ++spalte) {
        schluessel.texte[static_cast<std::size_t>(spalte - 1)] = felder[spalte].toString();
    }
    return schluessel;
}

QsoSchluessel QsoSchluessel::ausRecord(const QsoRecord& record) {
    QsoSchluessel schluessel;
    for (int spalte = 1; spalte <= kQsoSchluesselSpalten; ++spalte) {
        schluessel.texte[static_cast<std::size_t>(spalte - 1)] = record.feld(spalte);
    }
    return schluessel;
}

bool QsoSchluessel::passtZu(QStringView line) const {
    const QsoZeilenFelder felder(line, kQsoSchluesselSpalten);
    for (int spalte = 1; spalte <= kQsoSchluesselSpalten; ++spalte) {
        if (felder[spalte] != texte[static_cast<std::size_t>(spalte - 1)]) {
            return false;
        }
    }
    return true;
}

QsoSpaltenwahl QsoSpaltenwahl::alle() {
    QsoSpaltenwahl wahl;
    for (int spalte = SpalteRSTr; spalte <= SpalteMeinCall; ++spalte) {
        wahl.mit(static_cast<QsoSpalte>(spalte));
    }
    return wahl;
}

QsoSpaltenwahl& QsoSpaltenwahl::mit(QsoSpalte spalte) {
    if (spalte >= 1 && spalte <= kQsoSpalten) {
        bits_ |= 1u << spalte;
    }
    return *this;
}

bool QsoSpaltenwahl::enthaelt(int spalte) const {
    if (spalte >= 1 && spalte <= kQsoSchluesselSpalten) {
        return true;
    }
    return spalte >= 1 && spalte <= kQsoSpalten && (bits_ & (1u << spalte)) != 0;
}

QString OhneZeilenumbruch(QStringView text) {
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            ergebnis.append(u' ');
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            continue;
        }
        ergebnis.append(c);
    }
    return ergebnis;
}

QString BereinigeFeld(QStringView text) {
    // Nearly every value is clean: one pass proves it and spares the copies.
    if (std::none_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() < 0x20 || c == u';' || c == u'"'; })) {
        return text.toString();
    }
    QString feld = ToStrings::strErsetze(text, u";", u",");
    feld = ToStrings::strErsetze(feld, u"\"", u"'");
    feld = OhneZeilenumbruch(feld);
    // A NUL ends the line for many readers, an ESC sequence would take over
    // the terminal that lists the logbook: no C0 control character is stored.
    // DEL stays: it acts on no terminal, and as a blank at the end of a field
    // it would be trimmed on reading, so the line built again from the stored
    // QSO would differ from the stored line.
    for (QChar& c : feld) {
        if (c.unicode() < 0x20) {
            c = u' ';
        }
    }
    return feld;
}

QString BaueQSOZeile(const QsoRecord& record) {
    QString zeile;
    for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
        if (spalte > 1) {
            zeile += u';';
        }
        zeile += BereinigeFeld(record.feld(spalte));
    }
    return zeile;
}

QString BaueGeaenderteZeile(QStringView gespeicherteZeile, const QsoRecord& eingabe,
                            const QsoSpaltenwahl& uebernehmen) {
    const QsoRecord gespeichert = QsoRecord::ausZeile(gespeicherteZeile);
    QsoRecord neu = gespeichert;
    for (int spalte = 1; spalte < SpalteQSL; ++spalte) {
        if (uebernehmen.enthaelt(spalte)) {
            *neu.feldZumSchreiben(spalte) = eingabe.feld(spalte);
        }
    }
    const QString neueZeile = BaueQSOZeile(neu);
    // An unchanged QSO keeps its line as it stands (an imported line keeps its
    // extra field, so the import still knows it as present).
    if (neueZeile == BaueQSOZeile(gespeichert)) {
        return gespeicherteZeile.toString();
    }
    return neueZeile;
}

qsizetype FindeQSOZeile(const QStringList& lines, const std::optional<QsoSchluessel>& schluessel) {
    if (!schluessel) {
        return -1;
    }
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (schluessel->passtZu(lines.at(i))) {
            return i;
        }
    }
    return -1;
}

} // namespace corvina
