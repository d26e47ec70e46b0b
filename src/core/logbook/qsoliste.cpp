// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsoliste.h"

#include "qsozeilenfelder.h"
#include "textfile.h"
#include "tfilebasess.h"
#include "tobaender.h"
#include "todates.h"

#include <array>
#include <limits>

namespace corvina {

namespace {

// The columns the rows keep, in the order of their texts in the buffer.
constexpr std::array<int, 9> kGehalteneSpalten{SpalteCall, SpalteDatum, SpalteUTC, SpalteMode,     SpalteFreq,
                                               SpalteDXCC, SpalteName,  SpalteQTH, SpalteBemerkung};

// Place of column `spalte` among the kept texts; -1 when it is not kept.
constexpr int platzVon(int spalte) {
    for (std::size_t i = 0; i < kGehalteneSpalten.size(); ++i) {
        if (kGehalteneSpalten[i] == spalte) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Texts are stored one UTF-16 unit at a time in the one-to-three-byte form
// of UTF-8 (a surrogate takes three bytes of its own). Unlike a conversion
// to real UTF-8 this keeps every unit, a lone surrogate from a damaged file
// included, so a row's key always finds its line again.
void kodiere(QByteArray& ziel, QStringView text, bool& nichtAscii) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            ziel.append(static_cast<char>(u));
        } else if (u < 0x800) {
            nichtAscii = true;
            ziel.append(static_cast<char>(0xC0 | (u >> 6)));
            ziel.append(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            nichtAscii = true;
            ziel.append(static_cast<char>(0xE0 | (u >> 12)));
            ziel.append(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            ziel.append(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
}

QString dekodiere(const char* daten, qsizetype laenge) {
    QString text;
    text.reserve(laenge);
    const auto* b = reinterpret_cast<const unsigned char*>(daten);
    for (qsizetype i = 0; i < laenge;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            text.append(QChar(char16_t(c)));
            i += 1;
        } else if (c < 0xE0) {
            text.append(QChar(char16_t(((c & 0x1F) << 6) | (b[i + 1] & 0x3F))));
            i += 2;
        } else {
            text.append(QChar(char16_t(((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F))));
            i += 3;
        }
    }
    return text;
}

// Each text is preceded by its length in bytes, seven bits a byte, the low
// bits first: one byte for any text shorter than 128 bytes.
void schreibeLaenge(QByteArray& ziel, qsizetype laenge) {
    auto rest = static_cast<quint64>(laenge);
    while (rest >= 0x80) {
        ziel.append(static_cast<char>(0x80 | (rest & 0x7F)));
        rest >>= 7;
    }
    ziel.append(static_cast<char>(rest));
}

qsizetype leseLaenge(const char*& p) {
    quint64 laenge = 0;
    int verschiebung = 0;
    for (;;) {
        const auto c = static_cast<unsigned char>(*p++);
        laenge |= quint64(c & 0x7F) << verschiebung;
        if (c < 0x80) {
            return static_cast<qsizetype>(laenge);
        }
        verschiebung += 7;
    }
}

QChar standardBand(QStringView freq) {
    static const ToBaender baender;
    return baender.FreqS2Code(freq);
}

} // namespace

QString QsoListe::RohText::alsText() const {
    return ascii ? QString::fromLatin1(daten, laenge) : dekodiere(daten, laenge);
}

QsoListe::QsoListe(QsoKlassierung klassierung) : klassierung_(std::move(klassierung)) {}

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
    QsoListe neu(klassierung_);
    QString line;
    while (reader.readLine(line)) {
        if (!neu.anhaengen(line)) {
            if (fehler != nullptr) {
                *fehler = QStringLiteral("zu gro\u00df");
            }
            return Status::LesenFehlgeschlagen;
        }
    }
    if (reader.hasError()) {
        if (fehler != nullptr) {
            *fehler = reader.errorString();
        }
        return Status::LesenFehlgeschlagen;
    }
    neu.squeeze();
    swap(neu);
    return Status::Gelesen;
}

bool QsoListe::anhaengen(QStringView line) {
    // Every character takes at most three bytes and its length prefix a few.
    if (quint64(texte_.size()) + quint64(line.size()) * 3 + 64 >= std::numeric_limits<quint32>::max()) {
        return false;
    }
    const QsoZeilenFelder felder(line, SpalteBemerkung);
    Merkmale m;
    anfang_.push_back(static_cast<quint32>(texte_.size()));
    QByteArray bytes;
    for (std::size_t platz = 0; platz < kGehalteneSpalten.size(); ++platz) {
        bytes.resize(0);
        bool nichtAscii = false;
        kodiere(bytes, felder[kGehalteneSpalten[platz]], nichtAscii);
        schreibeLaenge(texte_, bytes.size());
        texte_.append(bytes);
        if (nichtAscii) {
            m.nichtAscii = static_cast<quint16>(m.nichtAscii | (1u << platz));
        }
    }
    const QStringView freq = felder[SpalteFreq];
    const QChar band = klassierung_.band ? klassierung_.band(freq) : standardBand(freq);
    m.band = band.unicode() < 0x80 ? static_cast<quint8>(band.unicode()) : quint8(' ');
    if (klassierung_.modusKlasse) {
        const QChar klasse = klassierung_.modusKlasse(felder[SpalteMode]);
        m.modusKlasse = klasse.unicode() < 0x80 ? static_cast<quint8>(klasse.unicode()) : quint8(0);
    }
    m.tag = ToDates::DateStringToDate(felder[SpalteDatum], u"dd.mm.yyyy");
    merkmale_.push_back(m);
    return true;
}

void QsoListe::squeeze() {
    texte_.squeeze();
    anfang_.shrink_to_fit();
    merkmale_.shrink_to_fit();
}

void QsoListe::clear() {
    texte_.clear();
    anfang_.clear();
    merkmale_.clear();
}

void QsoListe::swap(QsoListe& other) noexcept {
    std::swap(klassierung_, other.klassierung_);
    texte_.swap(other.texte_);
    anfang_.swap(other.anfang_);
    merkmale_.swap(other.merkmale_);
}

bool QsoListe::haeltSpalte(int spalte) {
    return platzVon(spalte) >= 0;
}

QsoListe::RohText QsoListe::roh(qsizetype zeile, int spalte) const {
    const int platz = platzVon(spalte);
    if (zeile < 0 || zeile >= size() || platz < 0) {
        return {};
    }
    const char* p = texte_.constData() + anfang_[static_cast<std::size_t>(zeile)];
    for (int i = 0; i < platz; ++i) {
        p += leseLaenge(p);
    }
    RohText r;
    r.laenge = leseLaenge(p);
    r.daten = p;
    r.ascii = (merkmale_[static_cast<std::size_t>(zeile)].nichtAscii & (1u << platz)) == 0;
    return r;
}

std::array<QsoListe::RohText, 4> QsoListe::suchTexte(qsizetype zeile) const {
    std::array<RohText, 4> texte;
    if (zeile < 0 || zeile >= size()) {
        return texte;
    }
    const quint16 nichtAscii = merkmale_[static_cast<std::size_t>(zeile)].nichtAscii;
    const char* p = texte_.constData() + anfang_[static_cast<std::size_t>(zeile)];
    std::size_t n = 0;
    for (std::size_t platz = 0; platz < kGehalteneSpalten.size(); ++platz) {
        const qsizetype laenge = leseLaenge(p);
        const int spalte = kGehalteneSpalten[platz];
        if (spalte == SpalteCall || spalte == SpalteName || spalte == SpalteQTH ||
            spalte == SpalteBemerkung) {
            texte[n++] = RohText{p, laenge, (nichtAscii & (1u << platz)) == 0};
        }
        p += laenge;
    }
    return texte;
}

QString QsoListe::text(qsizetype zeile, int spalte) const {
    return roh(zeile, spalte).alsText();
}

QsoSchluessel QsoListe::schluessel(qsizetype zeile) const {
    QsoSchluessel s;
    for (int spalte = 1; spalte <= kQsoSchluesselSpalten; ++spalte) {
        s.texte[static_cast<std::size_t>(spalte - 1)] = text(zeile, spalte);
    }
    return s;
}

std::optional<QString> LeseLogbuchZeile(const QString& pfad, qsizetype index) {
    TextLineReader reader;
    if (index < 0 || !reader.open(pfad)) {
        return std::nullopt;
    }
    QString line;
    for (qsizetype i = 0; reader.readLine(line); ++i) {
        if (i == index) {
            return line;
        }
    }
    return std::nullopt;
}

std::optional<qsizetype> ZaehleLogbuchZeilen(const QString& pfad) {
    if (!TFileBaseSS::fileexists(pfad)) {
        return std::nullopt;
    }
    return TextFile::countLines(pfad);
}

} // namespace corvina
