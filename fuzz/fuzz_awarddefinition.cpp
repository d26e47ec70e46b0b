// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the reader of award definitions, the JSON files users write: any
// bytes give either a definition or one message that names the file and a
// line of it. A definition that loads keeps every promise of the format (a
// short name of the allowed characters, a period in order, something that
// counts, result files that stay plain names in the data directory), and
// the general evaluation takes it: fed QSOs of its own stations and period,
// a line counts exactly when the award's test of that QSO says it does.

#include "awardallgemein.h"
#include "awarddefinitionleser.h"
#include "qsozeilenfelder.h"
#include "tobaender.h"
#include "todates.h"
#include "tomodi.h"

#include <QByteArray>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace corvina;

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

const QString kDatei = QStringLiteral("awards/fuzz.json");

void pruefeMeldung(const QByteArray& json, const QString& meldung) {
    const QString anfang = QStringLiteral("Award-Definition ") + kDatei + QStringLiteral(", Zeile ");
    require(meldung.startsWith(anfang));
    const qsizetype doppelpunkt = meldung.indexOf(u':', anfang.size());
    require(doppelpunkt > anfang.size());
    bool ok = false;
    const qint64 zeile =
        QStringView(meldung).sliced(anfang.size(), doppelpunkt - anfang.size()).toLongLong(&ok);
    require(ok && zeile >= 1 && zeile <= json.count('\n') + 1);
    require(meldung.size() > doppelpunkt + 2);
}

// QSOs the award may count: some of its stations, a call holding its word,
// one that is neither; on its first and last day and one day outside, in a
// few modes and with and without a confirmation.
QStringList qsos(const AwardDefinition& d) {
    QStringList calls = d.stationen.mid(0, 3);
    if (!d.stationsWort.isEmpty()) {
        calls.append(QStringLiteral("DL") + d.stationsWort.left(20) + QStringLiteral("/P"));
    }
    calls.append(QStringLiteral("K1ABC"));
    QStringList lines;
    const int tage[] = {d.von, d.bis, d.bis + 1};
    const char* const modi[] = {"CW", "FT8", "SSB"};
    int i = 0;
    for (const QString& call : std::as_const(calls)) {
        for (const int tag : tage) {
            const QString mode = QString::fromLatin1(modi[i % 3]);
            const QString qsl = i % 2 == 0 ? QStringLiteral("Y") : QStringLiteral("N");
            lines.append(call + u';' + ToDates::DateToDateString(tag, u"dd.mm.yyyy") +
                         QStringLiteral(";12:00;") + mode + QStringLiteral(";7,010;DL;;;;;;;;") + qsl + u';');
            ++i;
        }
    }
    return lines;
}

void pruefeDefinition(const AwardDefinition& d) {
    static const QRegularExpression kurzForm(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
    require(!d.name.isEmpty());
    require(kurzForm.match(d.kurzname).hasMatch());
    require(d.von > 0 && d.von <= d.bis);
    require(d.dxcc || d.zaehltStationen());
    require(d.dxccZiel >= 0 && d.stationenZiel >= 0);
    for (const auto& [datei, adif] : {std::pair{d.textDatei, false}, std::pair{d.adifDatei, true}}) {
        require(datei.isEmpty() || PruefeErgebnisDateiname(datei, adif, d.istEingebaut()).isEmpty());
    }
    require(d.textDatei.isEmpty() || d.textDatei.compare(d.adifDatei, Qt::CaseInsensitive) != 0);

    static const ToBaender baender;
    static const ToModi modi;
    const AwardPruefung pruefung(d, baender, modi);
    AllgemeineAuswertung auswertung(d, baender, modi);
    auswertung.sammleGruende();
    const QStringList lines = qsos(d);
    for (const QString& line : lines) {
        auswertung.zeile(line);
    }
    const std::vector<QsoGrund> gruende = auswertung.gruende();
    require(gruende.size() == static_cast<std::size_t>(lines.size()));
    qsizetype gezaehlt = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QsoZeilenFelder f(lines.at(i));
        const bool trifft =
            pruefung
                .pruefe(f[SpalteCall], ToDates::DateStringToDate(f[SpalteDatum], u"dd.mm.yyyy"), f[SpalteQSL],
                        f[SpalteMode], f[SpalteFreq], f[SpalteDXCC])
                .has_value();
        const QsoGrund grund = gruende[static_cast<std::size_t>(i)];
        require(trifft == (grund == QsoGrund::Zaehlt || grund == QsoGrund::FruehererQso));
        gezaehlt += grund == QsoGrund::Zaehlt ? 1 : 0;
    }
    const AllgemeineZahlen z = auswertung.zahlen();
    require(z.dxcc <= gezaehlt && z.stationen <= z.zeilen && z.zeilen <= gezaehlt);
    require(!auswertung.zusammenfassung(QStringLiteral("DK1AA")).isEmpty());
    require(auswertung.adif().value(0) == QStringLiteral("<EOH>"));
    require(auswertung.fortschritt().kurzname == d.kurzname);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray json =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString meldung;
    const std::optional<AwardDefinition> d = LeseAwardDefinition(json, kDatei, meldung);
    if (d) {
        require(meldung.isEmpty());
        pruefeDefinition(*d);
    } else {
        pruefeMeldung(json, meldung);
    }
    return 0;
}
