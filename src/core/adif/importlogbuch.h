// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textorder.h"

#include <QByteArrayView>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <set>
#include <vector>

namespace corvina {

// The logbook's side of the import's selection: what the logbook holds
// already (its lines, DXCC texts and STAYHOME calls) and the lines the import
// adds to it. The logbook's lines are told one by one and not kept: of each
// only a digest stays, 8 bytes, so a logbook of millions of lines costs
// little memory.
class ImportLogbuch {
public:
    ImportLogbuch() = default;
    // Tells every line of `logbuch` and keeps the list for logbuch().
    explicit ImportLogbuch(QStringList logbuch);

    // A line of the logbook.
    void zeile(const QString& line);
    // The same for a line of a Windows-1252 logbook given as its bytes: after
    // gruppenAus() it is not decoded.
    void zeileWindows1252(QByteArrayView bytes);
    // Lines of the logbook that between them hold every DXCC text and
    // STAYHOME call it has: zeile() then keeps only each line's digest.
    void gruppenAus(const std::map<qint64, QString>& zeilen);
    // The logbook has `anzahl` lines: the digests' table takes the size it
    // would grow to at once, and spares the copies of growing. Call before
    // the first line.
    void erwarteZeilen(qsizetype anzahl);

    // Notes the DXCC text as worked; true when neither the logbook nor a
    // line added before had it (ignoring case).
    bool neuesDxcc(const QString& dxcc);
    // The same for a STAYHOME call.
    bool neuerStayhomeCall(const QString& call);

    // Adds the line; false when the logbook or the lines added before hold
    // it already (ignoring case).
    bool fuegeHinzu(QString line);
    qsizetype hinzugefuegt() const;
    // The added lines, sorted.
    QStringList neueZeilen() const;

    // The lines of the list given to the constructor, sorted.
    const QStringList& zeilen() const { return logbuch_; }
    // Those and the added ones, sorted.
    QStringList logbuch() const;

private:
    struct KleinerOhneGross {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return compareText(a, b) < 0; }
    };
    using TextMenge = std::set<QString, KleinerOhneGross>;

    void kenne(QStringView line);
    // The same for the line's call and DXCC text.
    void kenne(QStringView call, QStringView dxcc);
    // The same for the bytes of a Windows-1252 line: only the two columns
    // it needs are decoded.
    void kenneWindows1252(QByteArrayView bytes);
    bool imLogbuch(const QString& line) const;
    // Takes the digest into the table a few lines later: its slot is fetched
    // from memory meanwhile. A table of millions of digests is far larger
    // than the caches, and waiting for each slot in turn cost more than
    // digesting the line.
    void merkeBald(quint64 digest);
    // Takes the digests still waiting: before the table is looked at.
    void merkeWartende();
    void merke(quint64 digest);

    // Memory for the digests' table. A table of millions of slots is read at
    // random: on the system's large pages, where it has them, a slot costs
    // no miss in the processor's table of addresses, and filling it costs a
    // few page faults instead of thousands.
    static void* holeTabellenSpeicher(std::size_t bytes);
    static void gibTabellenSpeicher(void* p, std::size_t bytes) noexcept;
    // A whole allocator, not one for quint64 alone: a standard library may
    // ask it for memory of its own bookkeeping types too.
    template <typename T> struct TabellenSpeicher {
        using value_type = T;
        TabellenSpeicher() = default;
        template <typename U>
        explicit(false) TabellenSpeicher(const TabellenSpeicher<U>& /*other*/) noexcept {}
        T* allocate(std::size_t n) { return static_cast<T*>(holeTabellenSpeicher(n * sizeof(T))); }
        void deallocate(T* p, std::size_t n) noexcept { gibTabellenSpeicher(p, n * sizeof(T)); }
        template <typename U> bool operator==(const TabellenSpeicher<U>& /*other*/) const noexcept {
            return true;
        }
    };
    using Tabelle = std::vector<quint64, TabellenSpeicher<quint64>>;

    QStringList logbuch_;
    // The digests of the logbook's lines, an open-addressing table (0 marks
    // an empty slot) at most three quarters full: a look-up reads a few
    // neighbouring slots, and a logbook of millions of lines costs at most
    // about three times the digests' own memory while the table grows.
    Tabelle digests_;
    qsizetype anzahlDigests_ = 0;
    // The digests merkeBald() has not yet taken, wartendeAnzahl_ of them
    // from the start.
    std::array<quint64, 16> wartende_{};
    std::size_t wartendeAnzahl_ = 0;
    bool gruppenBekannt_ = false;
    // A seed of its own per run: no file can be made to look like another.
    quint64 seed_ = QRandomGenerator::global()->generate64();
    // The added lines, none equal to a line of the logbook or to each other.
    TextMenge neu_;
    TextMenge dxccBekannt_;
    // DXCC texts of logbook lines met before, as they were spelt, each in
    // the slot its hash picks: most lines repeat one of a few dozen texts,
    // and finding it here costs less than the search ignoring case. A null
    // slot holds none.
    std::array<QString, 64> dxccGesehen_;
    // The call and DXCC text of a Windows-1252 line decoded, one after the
    // other, when they are too long for the stack: its memory serves every
    // such line.
    QString felder_;
    TextMenge stayhomeCallsBekannt_;
};

} // namespace corvina
