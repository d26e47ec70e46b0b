// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardstandscreen.h"

#include "dragscroll.h"
#include "tobaender.h"
#include "tostrings.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace corvina {

namespace {

// Every row and button a finger must hit is at least this high.
constexpr int kZielHoehe = 44;
// Default width in pixels of each grid column, applied through the horizontal header's default
// section size.
constexpr int kSpaltenBreite = 64;

// Background of a grid cell that holds a mark for a worked station and band; the totals cells stay
// white because they are bold.
const QColor kGearbeitet(0xD8, 0xF0, 0xDC);
// Background of the heading rows in the list page, so that headings stand apart from the entries
// that can be tapped.
const QColor kUeberschrift(0xF2, 0xF2, 0xF2);

// Counts are shown with no decimals, e.g. 42 becomes "42".
QString zahl(qint64 n) {
    return ToStrings::Str(n, 0);
}

QString bandName(QChar code) {
    const QString name = ToBaender::Code2BandName(code, true);
    return name.trimmed().isEmpty() ? QStringLiteral("???") : name;
}

// The bar is kZielHoehe - 10 = 34 pixels high at least, and its text is centred.
QProgressBar* balken(QWidget* parent, const QString& name) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setMinimumHeight(kZielHoehe - 10);
    bar->setTextVisible(true);
    bar->setAlignment(Qt::AlignCenter);
    return bar;
}

// An award without a goal shows the count alone, on a full bar.
void setzeBalken(QProgressBar* bar, const QString& text, qint64 wert, int ziel) {
    // QProgressBar takes int, so a count above the int maximum is capped for range and value,
    // while the text keeps the real count. Example: goal 100 and 130 worked give the range 0..100,
    // the value 100 and the text "DXCC 130/100". Without a goal, 7 worked give the range 0..7 and
    // the value 7. With 0 worked the maximum stays 1, so the range is 0..1 and the bar is empty.
    const int n = static_cast<int>(std::min<qint64>(wert, std::numeric_limits<int>::max()));
    bar->setRange(0, ziel > 0 ? ziel : std::max(n, 1));
    bar->setValue(ziel > 0 ? std::min(n, ziel) : n);
    bar->setFormat(ziel > 0 ? QString(text + u' ' + zahl(wert) + u'/' + zahl(ziel))
                            : QString(text + u' ' + zahl(wert)));
}

// The button can be checked and is kZielHoehe high. Its style sheet draws it as an outline and
// fills it when checked, which makes the active choice of the button group visible.
QPushButton* auswahlKnopf(const QString& text, const QString& name, QWidget* parent) {
    auto* knopf = new QPushButton(text, parent);
    knopf->setObjectName(name);
    knopf->setCheckable(true);
    knopf->setMinimumHeight(kZielHoehe);
    knopf->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #19a3ff; border-radius: 4px; "
                                        "padding: 4px 12px; background: white; color: #19a3ff; }"
                                        "QPushButton:checked { background: #19a3ff; color: white; }"));
    return knopf;
}

// Builds one list row from fixed-width fields: the key padded or cut to `breite`, the call to 13
// and the band to 5, with date and mode after them. The list's monospaced font makes these fields
// line up as columns. An empty key shows as "(leer)".
QString qsoZeile(const StayhomeFortschritt::Eintrag& e, int breite) {
    const QString schluessel = e.schluessel.isEmpty() ? QStringLiteral("(leer)") : e.schluessel;
    return ToStrings::PadCut(schluessel, breite, true) + u' ' + ToStrings::PadCut(e.qso.call, 13, true) +
           u' ' + e.qso.datum + u' ' + ToStrings::PadCut(e.qso.band, 5, true) + u' ' + e.qso.mode;
}

} // namespace

// Builds both pages in one stacked widget: the list page for Stay @ Home and most user-defined
// awards, and the grid page for Stay @ Safe. The label lKeinStand sits above them, and zeige picks
// which page and which of the two is visible.
AwardStandScreen::AwardStandScreen(QWidget* parent)
    : TScreen(QStringLiteral("LayoutAwardStand"), QStringLiteral("Award-Stand"), parent) {
    btnZurueck()->setObjectName(QStringLiteral("btnAwardStandZurueck"));

    lKeinStand = new QLabel(QStringLiteral("Noch kein Award-Stand: das Logbuch ist leer."), body());
    lKeinStand->setObjectName(QStringLiteral("lKeinStand"));
    lKeinStand->setWordWrap(true);
    lKeinStand->setContentsMargins(12, 12, 12, 12);
    bodyLayout()->addWidget(lKeinStand);

    seiten_ = new QStackedWidget(body());
    // The stretch factor 1 gives the pages all the height the label leaves.
    bodyLayout()->addWidget(seiten_, 1);

    // Stay @ Home
    seiteHome_ = new QWidget(seiten_);
    auto* home = new QVBoxLayout(seiteHome_);
    home->setContentsMargins(10, 10, 10, 0);
    home->setSpacing(8);
    pbDxcc = balken(seiteHome_, QStringLiteral("pbDxcc"));
    pbStationen = balken(seiteHome_, QStringLiteral("pbStationen"));
    home->addWidget(pbDxcc);
    home->addWidget(pbStationen);
    // Each row of this list has an entry at the same index in homeFilter_; stayhomeGewaehlt relies
    // on that when it maps a tapped row to its filter.
    lvStayhome = new QListWidget(seiteHome_);
    lvStayhome->setObjectName(QStringLiteral("lvStayhome"));
    lvStayhome->setFrameShape(QFrame::NoFrame);
    lvStayhome->setUniformItemSizes(true);
    lvStayhome->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The style hint lets Qt fall back to any monospaced font when the named one is missing, which
    // keeps the qsoZeile fields aligned.
    QFont fest(QStringLiteral("Courier New"));
    fest.setStyleHint(QFont::Monospace);
    lvStayhome->setFont(fest);
    enableDragScrolling(lvStayhome);
    home->addWidget(lvStayhome, 1);
    connect(lvStayhome, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { stayhomeGewaehlt(lvStayhome->row(item)); });
    seiten_->addWidget(seiteHome_);

    // Stay @ Safe
    seiteSafe_ = new QWidget(seiten_);
    auto* safe = new QVBoxLayout(seiteSafe_);
    safe->setContentsMargins(10, 10, 10, 0);
    safe->setSpacing(8);
    auto* knoepfe = new QHBoxLayout();
    knoepfe->setSpacing(6);
    btnAlle = auswahlKnopf(QStringLiteral("alle"), QStringLiteral("btnAlle"), seiteSafe_);
    btnNurGearbeitete =
        auswahlKnopf(QStringLiteral("nur gearbeitete"), QStringLiteral("btnNurGearbeitete"), seiteSafe_);
    btnNurFehlende =
        auswahlKnopf(QStringLiteral("nur fehlende"), QStringLiteral("btnNurFehlende"), seiteSafe_);
    // The group's button ids are the GitterAuswahl values, so idClicked can cast the id straight
    // back. Checking btnAlle matches the initial auswahl_ of GitterAuswahl::Alle.
    auswahlGruppe_ = new QButtonGroup(this);
    auswahlGruppe_->addButton(btnAlle, static_cast<int>(GitterAuswahl::Alle));
    auswahlGruppe_->addButton(btnNurGearbeitete, static_cast<int>(GitterAuswahl::NurGearbeitete));
    auswahlGruppe_->addButton(btnNurFehlende, static_cast<int>(GitterAuswahl::NurFehlende));
    btnAlle->setChecked(true);
    for (QPushButton* knopf : {btnAlle, btnNurGearbeitete, btnNurFehlende}) {
        knoepfe->addWidget(knopf);
    }
    knoepfe->addStretch(1);
    safe->addLayout(knoepfe);
    lErgebnisZeilen = new QLabel(seiteSafe_);
    lErgebnisZeilen->setObjectName(QStringLiteral("lErgebnisZeilen"));
    lErgebnisZeilen->setWordWrap(true);
    safe->addWidget(lErgebnisZeilen);
    tabStaysafe = new QTableWidget(seiteSafe_);
    tabStaysafe->setObjectName(QStringLiteral("tabStaysafe"));
    tabStaysafe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabStaysafe->setSelectionMode(QAbstractItemView::SingleSelection);
    tabStaysafe->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tabStaysafe->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // All grid rows have the fixed height kZielHoehe, so they are large enough to tap.
    tabStaysafe->verticalHeader()->setDefaultSectionSize(kZielHoehe);
    tabStaysafe->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabStaysafe->horizontalHeader()->setDefaultSectionSize(kSpaltenBreite);
    tabStaysafe->horizontalHeader()->setMinimumHeight(kZielHoehe);
    enableDragScrolling(tabStaysafe);
    safe->addWidget(tabStaysafe, 1);
    // A tap on a cell selects its station and band. A tap on a row header passes -1 as the column,
    // which selects the station on all bands.
    connect(tabStaysafe, &QTableWidget::cellClicked, this,
            [this](int zeile, int spalte) { staysafeGewaehlt(zeile, spalte); });
    connect(tabStaysafe->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int zeile) { staysafeGewaehlt(zeile, -1); });
    connect(auswahlGruppe_, &QButtonGroup::idClicked, this,
            [this](int id) { setGitterAuswahl(static_cast<GitterAuswahl>(id)); });
    seiten_->addWidget(seiteSafe_);
}

// Three cases decide the page: a user-defined award, Stay @ Home, or Stay @ Safe. In each case
// lKeinStand and the pages are shown exactly opposite to each other, depending on whether a
// progress exists.
void AwardStandScreen::zeige(AwardWahl award, const AwardStand& stand,
                             const std::optional<AwardDefinition>& eigen) {
    award_ = award;
    // eigen_ stays empty for a built-in award, which is how eigenerAward tells the two kinds
    // apart.
    eigen_ = eigen ? eigen->kurzname : QString();
    if (eigen) {
        // Only the progress of this award: another one's would be shown under its name.
        std::optional<AllgemeinerFortschritt> f = stand.eigenerFortschritt();
        // Example: the definition "ABC" is shown, but the stand holds the progress of "XYZ"; the
        // progress is dropped, and the screen says that there is no progress yet.
        if (f && f->kurzname != eigen->kurzname) {
            f.reset();
        }
        lKeinStand->setVisible(!f);
        seiten_->setVisible(f.has_value());
        // Stations per band and mode class alone read best as the grid.
        if (f && f->jeBand && !eigen->dxcc) {
            seiten_->setCurrentWidget(seiteSafe_);
            // The progress is kept in safe_ because setGitterAuswahl later rebuilds the grid from
            // it without another call to zeige.
            safe_ = f->jeBand;
            zeigeStaysafe();
        } else {
            seiten_->setCurrentWidget(seiteHome_);
            // Without a progress, an empty one is passed so the bars and lists are reset, even
            // though the pages are hidden.
            zeigeEigenen(f ? *f : AllgemeinerFortschritt{}, *eigen);
        }
    } else if (award == AwardWahl::Stayhome) {
        seiten_->setCurrentWidget(seiteHome_);
        const std::optional<StayhomeFortschritt>& f = stand.stayhomeFortschritt();
        lKeinStand->setVisible(!f);
        seiten_->setVisible(f.has_value());
        zeigeStayhome(f ? *f : StayhomeFortschritt{});
    } else {
        seiten_->setCurrentWidget(seiteSafe_);
        // safe_ may be empty; zeigeStaysafe then builds the grid from an empty progress, so a grid
        // from an earlier call does not remain.
        safe_ = stand.staysafeFortschritt();
        lKeinStand->setVisible(!safe_);
        seiten_->setVisible(safe_.has_value());
        zeigeStaysafe();
    }
}

// The list and homeFilter_ are always cleared together, which keeps their indices aligned.
void AwardStandScreen::listeLeeren() {
    lvStayhome->clear();
    homeFilter_.clear();
}

// A heading can be neither selected nor checked, and its nullopt entry in homeFilter_ makes
// stayhomeGewaehlt ignore a tap on it.
void AwardStandScreen::ueberschrift(const QString& text) {
    auto* item = new QListWidgetItem(text, lvStayhome);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(kUeberschrift);
    QFont schrift = lvStayhome->font();
    schrift.setBold(true);
    item->setFont(schrift);
    item->setSizeHint(QSize(0, kZielHoehe));
    homeFilter_.append(std::nullopt);
}

// The item and its filter are appended at the same index; the caption is the title the QSO list
// shows for that filter.
void AwardStandScreen::eintrag(const QString& text, const AwardListenFilter& filter, const QString& titel) {
    auto* item = new QListWidgetItem(text, lvStayhome);
    item->setSizeHint(QSize(0, kZielHoehe));
    homeFilter_.append(std::make_pair(filter, titel));
}

void AwardStandScreen::dxccEintrag(const QString& text, const QString& dxcc) {
    AwardListenFilter filter;
    filter.dxcc = dxcc;
    eintrag(text, filter, QStringLiteral("DXCC ") + dxcc);
}

void AwardStandScreen::callEintrag(const QString& text, const QString& call) {
    AwardListenFilter filter;
    filter.call = call;
    eintrag(text, filter, QStringLiteral("Call ") + call);
}

// The goals are 100 DXCC and 5 stations. The section for QSOs without a valid DXCC appears only
// when it has entries; every other heading appears even with a count of 0.
void AwardStandScreen::zeigeStayhome(const StayhomeFortschritt& f) {
    pbDxcc->show();
    pbStationen->show();
    setzeBalken(pbDxcc, QStringLiteral("DXCC"), f.anzahlDxcc(), 100);
    setzeBalken(pbStationen, QStringLiteral("STAYHOME-Stationen"), f.anzahlStationen(), 5);

    listeLeeren();
    ueberschrift(QStringLiteral("Gearbeitete DXCC (") + zahl(f.dxcc.size()) + u')');
    for (const StayhomeFortschritt::Eintrag& e : f.dxcc) {
        dxccEintrag(qsoZeile(e, 6), e.schluessel);
    }
    if (!f.ohneGueltigesDxcc.isEmpty()) {
        ueberschrift(QStringLiteral("ohne g\u00fcltiges DXCC (") + zahl(f.ohneGueltigesDxcc.size()) + u')');
        for (const StayhomeFortschritt::Eintrag& e : f.ohneGueltigesDxcc) {
            dxccEintrag(qsoZeile(e, 6), e.schluessel);
        }
    }
    ueberschrift(QStringLiteral("Fehlende DXCC (") + zahl(f.dxccFehlt.size()) + u')');
    // A missing DXCC has no QSO, so its text serves both as the row and as the filter value.
    for (const QString& text : f.dxccFehlt) {
        dxccEintrag(text, text);
    }
    ueberschrift(QStringLiteral("Gearbeitete STAYHOME-Stationen (") + zahl(f.stationen.size()) + u')');
    for (const StayhomeFortschritt::Eintrag& e : f.stationen) {
        callEintrag(qsoZeile(e, 13), e.schluessel);
    }
    ueberschrift(QStringLiteral("Fehlende STAYHOME-Stationen (") + zahl(f.stationenFehlt.size()) + u')');
    for (const QString& station : f.stationenFehlt) {
        callEintrag(station, station);
    }
}

// Each bar is shown only when the definition counts what it measures, but both bars are still
// filled.
void AwardStandScreen::zeigeEigenen(const AllgemeinerFortschritt& f, const AwardDefinition& d) {
    pbDxcc->setVisible(d.dxcc);
    pbStationen->setVisible(d.zaehltStationen());
    setzeBalken(pbDxcc, QStringLiteral("DXCC"), f.dxcc.size(), d.dxccZiel);
    // Per band and mode class the goal is one of result rows, as the summary counts them.
    if (f.jeBand) {
        setzeBalken(pbStationen, QStringLiteral("QSOs"), f.jeBand->ergebnisZeilen, d.stationenZiel);
    } else {
        setzeBalken(pbStationen, QStringLiteral("Stationen"), f.stationen.size(), d.stationenZiel);
    }

    listeLeeren();
    if (d.dxcc) {
        ueberschrift(QStringLiteral("Gearbeitete DXCC (") + zahl(f.dxcc.size()) + u')');
        for (const StayhomeFortschritt::Eintrag& e : f.dxcc) {
            dxccEintrag(qsoZeile(e, 6), e.schluessel);
        }
        ueberschrift(QStringLiteral("Fehlende DXCC (") + zahl(f.dxccFehlt.size()) + u')');
        for (const QString& text : f.dxccFehlt) {
            dxccEintrag(text, text);
        }
    }
    // An award without a station count ends after the DXCC sections, so the list has no station
    // headings.
    if (!d.zaehltStationen()) {
        return;
    }
    ueberschrift(QStringLiteral("Gearbeitete Stationen (") + zahl(f.stationen.size()) + u')');
    if (f.jeBand) {
        // Each station and band cell becomes its own row, filtered to that call on that band, and
        // shows the mode classes worked there.
        for (const StaysafeFortschritt::Zelle& z : f.jeBand->zellen) {
            AwardListenFilter filter;
            filter.call = z.station;
            filter.band = z.band;
            eintrag(ToStrings::PadCut(z.station, 13, true) + u' ' +
                        ToStrings::PadCut(bandName(z.band), 5, true) + u' ' + z.klassen,
                    filter, QStringLiteral("Call ") + z.station + u' ' + bandName(z.band));
        }
    } else {
        for (const StayhomeFortschritt::Eintrag& e : f.stationen) {
            callEintrag(qsoZeile(e, 13), e.schluessel);
        }
    }
    ueberschrift(QStringLiteral("Fehlende Stationen (") + zahl(f.stationenFehlt.size()) + u')');
    for (const QString& station : f.stationenFehlt) {
        callEintrag(station, station);
    }
}

// The matching button is checked here as well, so a call from code and a tap leave the buttons in
// the same state; then the grid is rebuilt.
void AwardStandScreen::setGitterAuswahl(GitterAuswahl auswahl) {
    auswahl_ = auswahl;
    if (QAbstractButton* knopf = auswahlGruppe_->button(static_cast<int>(auswahl))) {
        knopf->setChecked(true);
    }
    zeigeStaysafe();
}

// Builds gitter_ from safe_ and the current choice, then fills the table with one extra column and
// one extra row for the totals. gitter_ is kept, because staysafeGewaehlt maps tapped cells back
// through it.
void AwardStandScreen::zeigeStaysafe() {
    gitter_ = BaueStaysafeGitter(safe_ ? *safe_ : StaysafeFortschritt{}, auswahl_);
    const StaysafeGitter& g = gitter_;
    lErgebnisZeilen->setText(QStringLiteral("Ergebnis-Zeilen: ") + zahl(g.summe) +
                             QStringLiteral(" \u2013 Stationen gearbeitet: ") + zahl(g.gearbeitet) + u'/' +
                             zahl(g.stationen));

    const int spalten = static_cast<int>(g.baender.size());
    const int zeilen = static_cast<int>(g.zeilen.size());
    // clear() removes the items and header labels of the previous grid before the table is
    // resized.
    tabStaysafe->clear();
    tabStaysafe->setColumnCount(spalten + 1);
    tabStaysafe->setRowCount(zeilen + 1);
    QStringList koepfe;
    for (QChar band : g.baender) {
        koepfe.append(bandName(band));
    }
    koepfe.append(QStringLiteral("Summe"));
    tabStaysafe->setHorizontalHeaderLabels(koepfe);

    // Totals cells are bold and have no colour. Other cells are coloured only when they have text,
    // so an empty cell marks a missing station and band.
    auto zelle = [this](int zeile, int spalte, const QString& text, bool fett) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        if (!text.isEmpty() && !fett) {
            item->setBackground(kGearbeitet);
        }
        if (fett) {
            QFont schrift = item->font();
            schrift.setBold(true);
            item->setFont(schrift);
        }
        tabStaysafe->setItem(zeile, spalte, item);
    };
    QStringList stationen;
    // Each row must hold at least one cell for every band column, because at() is used for each
    // column index.
    for (int z = 0; z < zeilen; ++z) {
        const StaysafeGitter::Zeile& zeile = g.zeilen.at(z);
        stationen.append(zeile.station);
        for (int s = 0; s < spalten; ++s) {
            zelle(z, s, zeile.zellen.at(s), false);
        }
        zelle(z, spalten, zahl(zeile.summe), true);
    }
    // The last row header labels the row of column totals.
    stationen.append(QStringLiteral("Summe"));
    for (int s = 0; s < spalten; ++s) {
        zelle(zeilen, s, zahl(g.spaltenSummen.at(s)), true);
    }
    zelle(zeilen, spalten, zahl(g.summe), true);
    tabStaysafe->setVerticalHeaderLabels(stationen);
}

void AwardStandScreen::stayhomeGewaehlt(int zeile) {
    // A row outside the list or a heading row carries no filter, so nothing is emitted.
    if (zeile < 0 || zeile >= homeFilter_.size() || !homeFilter_.at(zeile)) {
        return;
    }
    const auto& [filter, titel] = *homeFilter_.at(zeile);
    Q_EMIT filterGewuenscht(filter, titel);
}

void AwardStandScreen::staysafeGewaehlt(int zeile, int spalte) {
    // The totals row belongs to no station.
    if (zeile < 0 || zeile >= gitter_.zeilen.size()) {
        return;
    }
    AwardListenFilter filter;
    filter.call = gitter_.zeilen.at(zeile).station;
    QString titel = QStringLiteral("Call ") + *filter.call;
    // The totals column has the index baender.size(), and the row header passes -1; both fall
    // outside this range, so no band filter is set. Example: bands 80m and 40m, column 1 selects
    // 40m, column 2 selects the station on all bands.
    if (spalte >= 0 && spalte < gitter_.baender.size()) {
        filter.band = gitter_.baender.at(spalte);
        titel += u' ' + bandName(*filter.band);
    }
    Q_EMIT filterGewuenscht(filter, titel);
}

} // namespace corvina
