// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the reading of a logbook file: the whole-file and the line-by-line
// reader give the same lines and encoding; writing the lines back and reading
// them again loses nothing (whatever their characters, the encoding is chosen so
// that every one survives), and every line's fields agree between the field
// reader, the QSO record, the key that finds the line and the QSO list's
// compact rows; a QSO line built from a record reads back as the same line.

#include "qsoliste.h"
#include "qsorecord.h"
#include "qsozeilenfelder.h"
#include "textfile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace corvina;

namespace {

// Names the broken rule by its line before the fuzzer reports the abort.
void requireAt(bool condition, int line) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_logbuch: rule of line %d broken\n", line);
        std::abort();
    }
}
#define require(condition) requireAt((condition), __LINE__)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TextLines gelesen = TextFile::decode(bytes);

    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    TextLineReader leser;
    require(leser.open(&puffer));
    QStringList zeilen;
    QString naechste;
    while (leser.readLine(naechste)) {
        zeilen.append(naechste);
    }
    require(!leser.hasError());
    require(leser.encoding() == gelesen.encoding);
    require(zeilen == gelesen.lines);

    TextEncoding geschrieben = gelesen.encoding;
    const QByteArray neu = TextFile::encode(gelesen.lines, geschrieben);
    require(TextFile::decode(neu).lines == gelesen.lines);

    QsoListe liste;
    for (const QString& zeile : gelesen.lines) {
        liste.anhaengen(zeile);
        const QsoZeilenFelder felder(zeile);
        const QsoRecord record = QsoRecord::ausZeile(zeile);
        const QsoSchluessel schluessel = QsoSchluessel::ausZeile(zeile);
        require(schluessel.passtZu(zeile));
        require(schluessel == QsoSchluessel::ausRecord(record));
        require(liste.schluessel(liste.size() - 1) == schluessel);
        for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
            require(felder[spalte] == record.feld(spalte));
        }
        const QString gebaut = BaueQSOZeile(record);
        require(!gebaut.contains(u'\r') && !gebaut.contains(u'\n'));
        require(BaueQSOZeile(QsoRecord::ausZeile(gebaut)) == gebaut);
    }
    require(liste.size() == gelesen.lines.size());
    return 0;
}
