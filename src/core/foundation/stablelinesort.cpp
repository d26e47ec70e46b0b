// SPDX-License-Identifier: GPL-3.0-or-later
#include "stablelinesort.h"

#include "textorder.h"
#include "windows1252.h"

#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvina {
namespace {

// Copies `quelle` into the memory of `ziel` when it has room: the caller's
// line buffer then stays its own, and a pass over a million lines allocates
// nothing for them.
void kopiere(QString& ziel, const QString& quelle) {
    if (ziel.isDetached() && ziel.capacity() >= quelle.size()) {
        ziel.resize(quelle.size());
        std::copy_n(quelle.constData(), quelle.size(), ziel.data());
    } else {
        ziel = QString(quelle.constData(), quelle.size());
    }
}

// How much of a temporary file is written or read at a time: a call to the
// file per line costs more than the line.
constexpr qsizetype kBlock = 256 << 10;

// Appends `bytes` to the first `belegt` bytes of `block`, which has room
// for them: a copy, not QByteArray's general insert, for each of a million.
void haengeAn(QByteArray& block, qsizetype& belegt, const void* bytes, qsizetype n) {
    std::memcpy(block.data() + belegt, bytes, std::size_t(n));
    belegt += n;
}

// One sorted source of the merge: a temporary file of sorted lines, or a
// sorted list in memory.
struct Quelle {
    QTemporaryFile* datei = nullptr;
    const QStringList* liste = nullptr;
    qsizetype index = 0;
    QString kopf;
    bool hat = false;
    // The bytes of the file read ahead: those from `lesen` to `gefuellt`
    // are not yet taken.
    QByteArray puffer;
    qsizetype lesen = 0;
    qsizetype gefuellt = 0;
    bool lesefehler = false;

    // Makes `n` bytes ready at `lesen`: false when the file has fewer left,
    // with `lesefehler` when it could not be read.
    bool bereit(qsizetype n) {
        while (gefuellt - lesen < n) {
            const qsizetype rest = gefuellt - lesen;
            std::memmove(puffer.data(), puffer.constData() + lesen, std::size_t(rest));
            lesen = 0;
            gefuellt = rest;
            if (puffer.size() < std::max(n, kBlock)) {
                puffer.resize(std::max(n, kBlock));
            }
            const qint64 neu = datei->read(puffer.data() + gefuellt, puffer.size() - gefuellt);
            if (neu <= 0) {
                lesefehler = neu < 0;
                return false;
            }
            gefuellt += neu;
        }
        return true;
    }

    // Moves to the next line; false with `fehler` when the file cannot be read.
    bool weiter(QString& fehler) {
        if (liste) {
            hat = index < liste->size();
            if (hat) {
                kopf = liste->at(index++);
            }
            return true;
        }
        quint32 laenge = 0;
        if (bereit(sizeof laenge)) {
            std::memcpy(&laenge, puffer.constData() + lesen, sizeof laenge);
            lesen += qsizetype(sizeof laenge);
            const qsizetype bytes = qsizetype(laenge) * 2;
            if (bereit(bytes)) {
                kopf.resize(static_cast<qsizetype>(laenge));
                std::memcpy(kopf.data(), puffer.constData() + lesen, std::size_t(bytes));
                lesen += bytes;
                hat = true;
                return true;
            }
        } else if (!lesefehler && gefuellt == lesen) {
            hat = false;
            return true;
        }
        hat = false;
        fehler =
            QStringLiteral("Eine temporäre Datei der Sortierung ist nicht lesbar: ") + datei->errorString();
        return false;
    }
};

// Sorts the lines as sortTextStable does, with fewer costly comparisons:
// the first twelve characters of each line, when they are all ASCII, are
// taken once as two numbers whose order is the lines' order over those
// characters (letters made small, a short line filled with zeros, less than
// any character). Two lines whose numbers differ compare by them; the rest
// by compareText. Each line costs 16 bytes more while it is sorted, and a
// sort holds no more lines than the limit allows.
void sortiere(QStringList& lines) {
    constexpr quint32 kUngenau = 0x8000'0000U;
    struct Schluessel {
        quint64 vorn = 0;
        quint32 hinten = 0;
        // The line's index, with kUngenau when the numbers do not stand for
        // its first characters.
        quint32 index = 0;
    };
    std::vector<Schluessel> schluessel(std::size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Schluessel& k = schluessel[std::size_t(i)];
        k.index = static_cast<quint32>(i);
        const QString& line = lines.at(i);
        const qsizetype n = std::min<qsizetype>(line.size(), 12);
        const QChar* p = line.constData();
        std::array<uchar, 16> klein{};
        bool genau = true;
#if defined(__SSE2__)
        if (line.size() >= 16) {
            // Sixteen characters at once, as bytes in their order.
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
            // Only the first twelve count.
            const __m128i hoch = _mm_and_si128(_mm_or_si128(a, _mm_srli_si128(_mm_slli_si128(b, 8), 8)),
                                               _mm_set1_epi16(short(0xFF80)));
            genau = _mm_movemask_epi8(_mm_cmpeq_epi16(hoch, _mm_setzero_si128())) == 0xFFFF;
            const __m128i bytes = _mm_packus_epi16(a, b);
            const __m128i gross = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                                _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(klein.data()),
                             _mm_add_epi8(bytes, _mm_and_si128(gross, _mm_set1_epi8('a' - 'A'))));
        } else
#endif
        {
            for (qsizetype j = 0; j < n && genau; ++j) {
                const char16_t c = p[j].unicode();
                genau = c < 0x80;
                klein[std::size_t(j)] = static_cast<uchar>(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
            }
        }
        if (genau) {
            k.vorn = qFromBigEndian<quint64>(klein.data());
            k.hinten = qFromBigEndian<quint32>(klein.data() + 8);
        } else {
            k.index |= kUngenau;
        }
    }
    std::stable_sort(
        schluessel.begin(), schluessel.end(), [&lines](const Schluessel& a, const Schluessel& b) {
            if (((a.index | b.index) & kUngenau) == 0 && (a.vorn != b.vorn || a.hinten != b.hinten)) {
                return a.vorn != b.vorn ? a.vorn < b.vorn : a.hinten < b.hinten;
            }
            return compareText(lines.at(a.index & ~kUngenau), lines.at(b.index & ~kUngenau)) < 0;
        });
    // The lines to their places, a cycle of the permutation at a time: no
    // second list. A place done points to itself.
    for (std::size_t i = 0; i < schluessel.size(); ++i) {
        std::size_t von = schluessel[i].index & ~kUngenau;
        if (von == i) {
            continue;
        }
        QString erste = std::move(lines[qsizetype(i)]);
        std::size_t j = i;
        while (von != i) {
            lines[qsizetype(j)] = std::move(lines[qsizetype(von)]);
            schluessel[j].index = static_cast<quint32>(j);
            j = von;
            von = schluessel[j].index & ~kUngenau;
        }
        lines[qsizetype(j)] = std::move(erste);
        schluessel[j].index = static_cast<quint32>(j);
    }
}

} // namespace

struct StableLineSort::Daten {
    QString vorlage;
    qsizetype grenze = 0;
    QString fehler;

    // The first pass.
    QString letzte;
    // The same as bytes, when the passes take bytes: the first
    // letzteLaenge bytes of a buffer that only grows, so that taking a line
    // is a copy and no resize.
    QByteArray letzteBytes;
    qsizetype letzteLaenge = 0;

    QByteArrayView letzteAlsBytes() const { return {letzteBytes.constData(), letzteLaenge}; }
    void merkeBytes(QByteArrayView bytes) {
        if (bytes.size() > letzteBytes.size()) {
            letzteBytes.resize(std::max(2 * letzteBytes.size(), bytes.size()));
        }
        std::memcpy(letzteBytes.data(), bytes.data(), std::size_t(bytes.size()));
        letzteLaenge = bytes.size();
    }
    bool hatLetzte = false;
    qsizetype zeilen = 0;
    qsizetype ausser = 0;
    QStringList speicher;
    qsizetype speicherZeichen = 0;
    std::vector<std::unique_ptr<QTemporaryFile>> laeufe;

    // The second pass.
    QStringList weitere;
    Ausgabe ausgabe;
    Ausgabe eigene;
    // The runs in the order written, then the lines held, then the further
    // lines: of equal lines the one of the earlier source came first.
    std::vector<Quelle> quellen;
    // The source with the least line, or -1 when all are done.
    int kleinste = -1;
    // While `ausgabe` takes a line of `weitere`.
    bool gibtWeitere = false;
    qsizetype zeilen2 = 0;
    qsizetype ausser2 = 0;

    bool schreibeLauf() {
        sortiere(speicher);
        auto datei = std::make_unique<QTemporaryFile>(vorlage + QStringLiteral(".corvina-XXXXXX.tmp"));
        bool gut = datei->open();
        // Gathered a block at a time: a write per line costs more than the line.
        QByteArray block(kBlock, Qt::Uninitialized);
        qsizetype belegt = 0;
        const auto schreibe = [&] {
            gut = gut && datei->write(block.constData(), belegt) == belegt;
            belegt = 0;
        };
        for (qsizetype i = 0; gut && i < speicher.size(); ++i) {
            const QString& line = speicher.at(i);
            const auto laenge = static_cast<quint32>(line.size());
            const qsizetype noetig = qsizetype(sizeof laenge) + qsizetype(laenge) * 2;
            if (block.size() - belegt < noetig) {
                schreibe();
                if (block.size() < noetig) {
                    block.resize(noetig);
                }
            }
            haengeAn(block, belegt, &laenge, sizeof laenge);
            haengeAn(block, belegt, line.constData(), qsizetype(laenge) * 2);
        }
        schreibe();
        gut = gut && datei->flush();
        if (!gut) {
            fehler = QStringLiteral("Eine temporäre Datei der Sortierung konnte nicht geschrieben werden: ") +
                     datei->errorString();
            return false;
        }
        laeufe.push_back(std::move(datei));
        speicher.clear();
        speicherZeichen = 0;
        return true;
    }

    void findeKleinste() {
        kleinste = -1;
        for (int i = 0; i < static_cast<int>(quellen.size()); ++i) {
            if (quellen[i].hat &&
                (kleinste < 0 || compareText(quellen[i].kopf, quellen[kleinste].kopf) < 0)) {
                kleinste = i;
            }
        }
    }

    // A line of the first pass; `behalte` makes it the last line in order.
    template <typename Behalte> bool erste(const QString& line, Behalte behalte) {
        ++zeilen;
        if (!hatLetzte || compareText(line, letzte) >= 0) {
            behalte();
            hatLetzte = true;
            return true;
        }
        return halte(line);
    }

    // A line of the first pass out of order: held until the second.
    bool halte(const QString& line) {
        ++ausser;
        speicher.append(line);
        speicherZeichen += line.size() + 16;
        return speicherZeichen < grenze || schreibeLauf();
    }

    // A line of the second pass, the same way.
    template <typename Behalte> bool zweite(const QString& line, Behalte behalte) {
        if (!fehler.isEmpty()) {
            return false;
        }
        ++zeilen2;
        if (hatLetzte && compareText(line, letzte) < 0) {
            // Out of order: it comes from where the first pass put it.
            ++ausser2;
            return true;
        }
        behalte();
        hatLetzte = true;
        // Equal lines of the other sources came later in the file: only lesser
        // ones go first.
        while (kleinste >= 0 && compareText(quellen[kleinste].kopf, letzte) < 0) {
            if (!gibKleinste()) {
                return false;
            }
        }
        return eigene(letzte);
    }

    // Hands over the least line of the sources and moves that source on.
    bool gibKleinste() {
        Quelle& q = quellen[kleinste];
        gibtWeitere = q.liste == &weitere;
        const bool weiter = ausgabe(q.kopf);
        gibtWeitere = false;
        if (!weiter) {
            return false;
        }
        if (!q.weiter(fehler)) {
            return false;
        }
        findeKleinste();
        return true;
    }
};

StableLineSort::StableLineSort(QString vorlage, qsizetype grenze) : d_(std::make_unique<Daten>()) {
    d_->vorlage = std::move(vorlage);
    d_->grenze = grenze;
}

StableLineSort::~StableLineSort() = default;

bool StableLineSort::erste(const QString& line) {
    return d_->erste(line, [&] { kopiere(d_->letzte, line); });
}

bool StableLineSort::erste(QString&& line) {
    return d_->erste(line, [&] { d_->letzte.swap(line); });
}

bool StableLineSort::ersteWindows1252(QByteArrayView bytes) {
    ++d_->zeilen;
    if (!d_->hatLetzte || compareWindows1252(bytes, d_->letzteAlsBytes()) >= 0) {
        // Copied into the memory it has: a pass allocates nothing per line.
        d_->merkeBytes(bytes);
        d_->hatLetzte = true;
        return true;
    }
    // Held until the second pass, a line takes memory of its own size: a
    // decoded string would reserve room to grow, up to half as much again,
    // for every line the limit allows.
    QString line(bytes.size(), Qt::Uninitialized);
    line.resize(0);
    Windows1252::decodeAppend(bytes, line);
    return d_->halte(line);
}

void StableLineSort::beginne(QStringList weitere, Ausgabe ausgabe, Ausgabe eigene) {
    d_->weitere = std::move(weitere);
    d_->eigene = eigene ? std::move(eigene) : ausgabe;
    d_->ausgabe = std::move(ausgabe);
    d_->hatLetzte = false;
    sortiere(d_->speicher);
    for (const auto& lauf : d_->laeufe) {
        Quelle q;
        q.datei = lauf.get();
        d_->quellen.push_back(q);
    }
    for (const QStringList* liste : {&d_->speicher, &d_->weitere}) {
        Quelle q;
        q.liste = liste;
        d_->quellen.push_back(q);
    }
    for (std::size_t i = 0; i < d_->laeufe.size(); ++i) {
        if (!d_->laeufe[i]->seek(0)) {
            d_->fehler = d_->laeufe[i]->errorString();
            d_->quellen.clear();
            break;
        }
    }
    for (Quelle& q : d_->quellen) {
        if (!q.weiter(d_->fehler)) {
            d_->quellen.clear();
            break;
        }
    }
    d_->findeKleinste();
}

void StableLineSort::beginneWindows1252(QStringList weitere, Ausgabe ausgabe) {
    beginne(std::move(weitere), std::move(ausgabe));
}

bool StableLineSort::zweiteWindows1252(QByteArrayView bytes, bool& eigene) {
    Daten& d = *d_;
    eigene = false;
    if (!d.fehler.isEmpty()) {
        return false;
    }
    ++d.zeilen2;
    if (d.hatLetzte && compareWindows1252(bytes, d.letzteAlsBytes()) < 0) {
        ++d.ausser2;
        return true;
    }
    d.merkeBytes(bytes);
    d.hatLetzte = true;
    while (d.kleinste >= 0 && compareWithWindows1252(d.quellen[d.kleinste].kopf, bytes) < 0) {
        if (!d.gibKleinste()) {
            return false;
        }
    }
    eigene = true;
    return true;
}

bool StableLineSort::zweite(const QString& line) {
    return d_->zweite(line, [&] { kopiere(d_->letzte, line); });
}

bool StableLineSort::zweite(QString&& line) {
    return d_->zweite(line, [&] { d_->letzte.swap(line); });
}

bool StableLineSort::ende() {
    if (!d_->fehler.isEmpty()) {
        return false;
    }
    if (d_->zeilen2 != d_->zeilen || d_->ausser2 != d_->ausser) {
        d_->fehler = QStringLiteral("Die Datei hat sich während des Lesens verändert.");
        return false;
    }
    while (d_->kleinste >= 0) {
        if (!d_->gibKleinste()) {
            return false;
        }
    }
    return true;
}

bool StableLineSort::gibtWeitere() const {
    return d_->gibtWeitere;
}

qsizetype StableLineSort::zeilen() const {
    return d_->zeilen;
}

qsizetype StableLineSort::ausserOrdnung() const {
    return d_->ausser;
}

int StableLineSort::laeufe() const {
    return static_cast<int>(d_->laeufe.size());
}

QString StableLineSort::fehler() const {
    return d_->fehler;
}

} // namespace corvina
