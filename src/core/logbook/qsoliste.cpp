// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsoliste.h"

#include "qsozeilenfelder.h"
#include "regularfile.h"
#include "textfile.h"
#include "tfilebasess.h"
#include "tobaender.h"
#include "todates.h"
#include "utf8bytes.h"
#include "windows1252.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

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
qsizetype kodiertLaenge(QStringView text, bool& nichtAscii) {
    qsizetype laenge = text.size();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            nichtAscii = true;
            laenge += u < 0x800 ? 1 : 2;
        }
    }
    return laenge;
}

char* kodiere(char* ziel, QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *ziel++ = static_cast<char>(u);
        } else if (u < 0x800) {
            *ziel++ = static_cast<char>(0xC0 | (u >> 6));
            *ziel++ = static_cast<char>(0x80 | (u & 0x3F));
        } else {
            *ziel++ = static_cast<char>(0xE0 | (u >> 12));
            *ziel++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *ziel++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return ziel;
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
int laengeBytes(qsizetype laenge) {
    int n = 1;
    for (auto rest = static_cast<quint64>(laenge); rest >= 0x80; rest >>= 7) {
        ++n;
    }
    return n;
}

char* schreibeLaenge(char* ziel, qsizetype laenge) {
    auto rest = static_cast<quint64>(laenge);
    while (rest >= 0x80) {
        *ziel++ = static_cast<char>(0x80 | (rest & 0x7F));
        rest >>= 7;
    }
    *ziel++ = static_cast<char>(rest);
    return ziel;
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

// The day of a date in "dd.mm.yyyy". Nearly every line holds its date in just
// this shape, so its digits are read here; any other shape goes through the
// date reader.
int tagVon(QStringView datum) {
    const auto ziffer = [&](qsizetype i) { return int(datum[i].unicode()) - '0'; };
    const auto istZiffer = [&](qsizetype i) { return unsigned(ziffer(i)) <= 9; };
    if (datum.size() == 10 && datum[2] == u'.' && datum[5] == u'.' && istZiffer(0) && istZiffer(1) &&
        istZiffer(3) && istZiffer(4) && istZiffer(6) && istZiffer(7) && istZiffer(8) && istZiffer(9)) {
        return ToDates::DMYtoDate(ziffer(0) * 10 + ziffer(1), ziffer(3) * 10 + ziffer(4),
                                  ((ziffer(6) * 10 + ziffer(7)) * 10 + ziffer(8)) * 10 + ziffer(9));
    }
    return ToDates::DateStringToDate(datum, u"dd.mm.yyyy");
}

} // namespace

// The band and the class are functions of the frequency and mode texts alone,
// and a logbook repeats those texts line after line: the last results are
// kept in a small table indexed by a hash of the text.
class QsoListe::Merker {
public:
    template <typename Rechne> quint8 wert(QStringView text, const Rechne& rechne) {
        if (text.size() > kLaenge) {
            return rechne(text);
        }
        quint32 hash = 2166136261u;
        for (const QChar c : text) {
            hash = (hash ^ c.unicode()) * 16777619u;
        }
        Platz& platz = plaetze_[hash % plaetze_.size()];
        if (platz.laenge == text.size() && QStringView(platz.text.data(), platz.laenge) == text) {
            return platz.wert;
        }
        platz.wert = rechne(text);
        platz.laenge = static_cast<quint8>(text.size());
        std::copy(text.begin(), text.end(), platz.text.begin());
        return platz.wert;
    }

private:
    static constexpr qsizetype kLaenge = 14;
    struct Platz {
        std::array<QChar, kLaenge> text{};
        quint8 laenge = 0xFF; // no text yet
        quint8 wert = 0;
    };
    std::array<Platz, 509> plaetze_{};
};

QString QsoListe::RohText::alsText() const {
    return ascii ? QString::fromLatin1(daten, laenge) : dekodiere(daten, laenge);
}

QsoListe::QsoListe(QsoKlassierung klassierung) : klassierung_(std::move(klassierung)) {}

QsoListe::Status QsoListe::lese(const QString& pfad, QString* fehler) {
    if (!TFileBaseSS::fileexists(pfad)) {
        return Status::KeinLogbuch;
    }
    const auto scheitern = [&](const QString& grund) {
        if (fehler != nullptr) {
            *fehler = grund;
        }
        return Status::LesenFehlgeschlagen;
    };
    QFile datei;
    QString grund;
    if (!openRegularFile(datei, pfad, &grund)) {
        return scheitern(grund);
    }
    // One read into one buffer. Not a mapping: another program appending to
    // the logbook may cut a torn line off in place, and a mapped page beyond
    // the new end would kill the program.
    const QByteArray gelesen = datei.readAll();
    if (datei.error() != QFileDevice::NoError) {
        return scheitern(datei.errorString());
    }
    QByteArrayView bytes = gelesen;
    qsizetype marke = 0;
    const TextEncoding kodierung = TextFile::detectEncoding(bytes, &marke);
    if (kodierung == TextEncoding::Utf16LeBom || kodierung == TextEncoding::Utf16BeBom) {
        return leseZeilenweise(pfad, fehler);
    }
    bytes = bytes.sliced(marke);

    // In these encodings a line break is the byte of CR or LF and nothing
    // else, so the lines are cut from the bytes before they are decoded.
    const char* const anfang = bytes.data();
    const char* const ende = anfang + bytes.size();
    // Lines ended by a CR alone are rare: the LFs tell how many rows to expect.
    const auto zeilen = static_cast<qsizetype>(std::count(anfang, ende, '\n')) + 1;
    QsoListe neu(klassierung_);
    // The kept texts are a part of each line, plus their lengths.
    neu.texte_.reserve(std::min<qint64>(bytes.size() + 4 * zeilen + 64, std::numeric_limits<quint32>::max()));
    neu.anfang_.reserve(static_cast<std::size_t>(zeilen + 1));
    neu.merkmale_.reserve(static_cast<std::size_t>(zeilen + 1));
    auto merker = std::make_unique<Merker[]>(2);
    QString zeile;
    for (const char* p = anfang; p < ende;) {
        const char* bruch = p;
        while (bruch < ende && *bruch != '\n' && *bruch != '\r') {
            ++bruch;
        }
        zeile.resize(0);
        const QByteArrayView teil(p, bruch - p);
        if (kodierung == TextEncoding::Windows1252) {
            Windows1252::decodeAppend(teil, zeile);
        } else {
            Utf8Bytes::decodeAppend(teil, zeile, true);
        }
        if (!neu.anhaengen(zeile, merker.get())) {
            return scheitern(QStringLiteral("zu gro\u00df"));
        }
        p = bruch + (bruch + 1 < ende && bruch[0] == '\r' && bruch[1] == '\n' ? 2 : 1);
    }
    neu.squeeze();
    swap(neu);
    return Status::Gelesen;
}

QsoListe::Status QsoListe::leseZeilenweise(const QString& pfad, QString* fehler) {
    TextLineReader reader;
    if (!reader.open(pfad)) {
        if (fehler != nullptr) {
            *fehler = reader.errorString();
        }
        return Status::LesenFehlgeschlagen;
    }
    QsoListe neu(klassierung_);
    auto merker = std::make_unique<Merker[]>(2);
    QString line;
    while (reader.readLine(line)) {
        if (!neu.anhaengen(line, merker.get())) {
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
    return anhaengen(line, nullptr);
}

bool QsoListe::anhaengen(QStringView line, Merker* merker) {
    // Every character takes at most three bytes and its length prefix a few.
    if (quint64(texte_.size()) + quint64(line.size()) * 3 + 64 >= std::numeric_limits<quint32>::max()) {
        return false;
    }
    const QsoZeilenFelder felder(line, SpalteBemerkung);
    Merkmale m;
    std::array<qsizetype, kGehalteneSpalten.size()> laengen{};
    qsizetype bedarf = 0;
    for (std::size_t platz = 0; platz < kGehalteneSpalten.size(); ++platz) {
        bool nichtAscii = false;
        laengen[platz] = kodiertLaenge(felder[kGehalteneSpalten[platz]], nichtAscii);
        bedarf += laengeBytes(laengen[platz]) + laengen[platz];
        if (nichtAscii) {
            m.nichtAscii = static_cast<quint16>(m.nichtAscii | (1u << platz));
        }
    }
    const qsizetype alt = texte_.size();
    if (texte_.capacity() < alt + bedarf) {
        texte_.reserve(std::max(alt + bedarf, alt + alt / 2));
    }
    texte_.resize(alt + bedarf);
    char* ziel = texte_.data() + alt;
    for (std::size_t platz = 0; platz < kGehalteneSpalten.size(); ++platz) {
        ziel = schreibeLaenge(ziel, laengen[platz]);
        ziel = kodiere(ziel, felder[kGehalteneSpalten[platz]]);
    }
    anfang_.push_back(static_cast<quint32>(alt));

    const auto band = [this](QStringView freq) {
        const QChar b = klassierung_.band ? klassierung_.band(freq) : standardBand(freq);
        return b.unicode() < 0x80 ? static_cast<quint8>(b.unicode()) : quint8(' ');
    };
    const auto klasse = [this](QStringView mode) {
        const QChar k = klassierung_.modusKlasse(mode);
        return k.unicode() < 0x80 ? static_cast<quint8>(k.unicode()) : quint8(0);
    };
    const QStringView freq = felder[SpalteFreq];
    m.band = merker != nullptr ? merker[0].wert(freq, band) : band(freq);
    if (klassierung_.modusKlasse) {
        const QStringView mode = felder[SpalteMode];
        m.modusKlasse = merker != nullptr ? merker[1].wert(mode, klasse) : klasse(mode);
    }
    m.tag = tagVon(felder[SpalteDatum]);
    merkmale_.push_back(m);
    return true;
}

bool QsoListe::ersetze(qsizetype zeile, QStringView line) {
    if (zeile < 0 || zeile >= size() || !anhaengen(line, nullptr)) {
        return false;
    }
    const auto i = static_cast<std::size_t>(zeile);
    anfang_[i] = anfang_.back();
    merkmale_[i] = merkmale_.back();
    anfang_.pop_back();
    merkmale_.pop_back();
    return true;
}

void QsoListe::entferne(qsizetype zeile) {
    if (zeile < 0 || zeile >= size()) {
        return;
    }
    anfang_.erase(anfang_.begin() + zeile);
    merkmale_.erase(merkmale_.begin() + zeile);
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
