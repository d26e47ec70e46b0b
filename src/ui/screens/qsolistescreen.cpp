// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsolistescreen.h"
#include "ohnestillstand.h"

#include "dragscroll.h"
#include "logbuch.h"
#include "qsofilterleiste.h"
#include "qsolisteansicht.h"
#include "tappctrl.h"
#include "tomessages.h"
#include "tosetups.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace corvina {

namespace {

// Rows and header start their texts this far in from the list's edge.
constexpr int kEinzug = 10;
// Vertical offset of the texts in a data row and in the header row.
constexpr int kOffsetZeile = 8;
// Each header name sits this far down inside its label, and the label is the full header height,
// so the name lines up above its column's texts while the whole label can be clicked.
constexpr int kOffsetKopf = 18;
constexpr int kKopfHoehe = 44;
// The filter's controls are big enough for a finger.
constexpr int kFingerHoehe = 40;

const QString kListenTitel = QStringLiteral("QSO-Liste");
const QString kKeinLogbuch = QStringLiteral("Kein Logbuch.");
const QString kLiest = QStringLiteral("Logbuch wird gelesen \u2026");
const QString kLoeschenUeberschrift = QStringLiteral("QSO l\u00f6schen?");
const QString kLoeschenFrage = QStringLiteral("Soll das selektierte QSO aus der Liste gel\u00f6scht werden?");
// The six header names, in the same order as the model's roles Text1 to Text6; name `i` belongs to
// sort column `i + 1`, both in the header labels and in zeigeSortierung.
const char* const kSpaltenKopf[6] = {"Call", "Datum", "UTC", "Mode", "Freq", "DXCC"};

// The keys that act on a focused column name as a click does.
bool istSortierTaste(const QEvent* event) {
    // Only a key press counts; the release of the same key never triggers a second sort.
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    // The cast holds because the type was checked to be KeyPress just above.
    const int taste = static_cast<const QKeyEvent*>(event)->key();
    return taste == Qt::Key_Space || taste == Qt::Key_Return || taste == Qt::Key_Enter;
}

// The reasons the list can filter by, for each award.
struct GrundWahl {
    AwardWahl award;
    QsoGrund grund;
};
// The combo box stores each entry's position in this array as its data, and filter() maps that
// data back, so the order here must match the order in which the items were added.
constexpr GrundWahl kGruende[] = {
    {AwardWahl::Stayhome, QsoGrund::Zaehlt},
    {AwardWahl::Stayhome, QsoGrund::FruehererQso},
    {AwardWahl::Stayhome, QsoGrund::KeinDxcc},
    {AwardWahl::Staysafe, QsoGrund::Zaehlt},
    {AwardWahl::Staysafe, QsoGrund::FruehererQso},
    {AwardWahl::Staysafe, QsoGrund::KeineSonderstation},
    {AwardWahl::Staysafe, QsoGrund::AusserhalbZeitraum},
    {AwardWahl::Staysafe, QsoGrund::NichtBestaetigt},
    {AwardWahl::Staysafe, QsoGrund::ModeNichtGezaehlt},
};

// The reason the model or the logbook gave is put into the sentence shown to the user.
QString lesefehler(const QString& grund) {
    return QStringLiteral("Das Logbuch \"logbuch.csv\" konnte nicht gelesen werden (%1).").arg(grund);
}

// Right edge of column `spalte` (0 to 5): where the next column to its right begins.
int spaltenEnde(int spalte, int breite) {
    // Starts at the full width and takes the smallest offset to the right of this column. The last
    // column therefore runs to the edge. With offsets 0 and 100 and kEinzug 10, for example,
    // column 0 would end at 110.
    int ende = breite;
    for (int x : QsoListeScreen::kOffsetText) {
        if (x > QsoListeScreen::kOffsetText[spalte]) {
            ende = std::min(ende, x + kEinzug);
        }
    }
    return ende;
}

} // namespace

// --- Delegate ---------------------------------------------------------------------

void QsoListeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The pen and font set below would otherwise carry over to whatever the view paints next with
    // the same painter.
    painter->save();
    const QRect r = option.rect;
    const bool gewaehlt = (option.state & QStyle::State_Selected) != 0;
    // Selected rows get a fixed light fill; the others get the palette's base colour, so no row
    // keeps the previous fill.
    painter->fillRect(r, gewaehlt ? QColor(0xD6, 0xEB, 0xFB) : option.palette.base().color());
    painter->setPen(QColor(0xE4, 0xE4, 0xE4));
    // A one-pixel line along the bottom edge separates the rows; sizeHint adds that pixel to the
    // height.
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());

    painter->setFont(option.font);
    painter->setPen(option.palette.text().color());
    const QFontMetrics fm(option.font);
    const int y = r.top() + kOffsetZeile;
    // The sixth (DXCC) column is painted only while passeSpaltenAn has found the list wide enough.
    const int spalten = dxccSichtbar_ ? 6 : 5;
    for (int i = 0; i < spalten; ++i) {
        // Uses the same kEinzug plus column offset as the header labels, so each text stands under
        // its column's name.
        const int x = r.left() + kEinzug + QsoListeScreen::kOffsetText[i];
        // Four pixels short of where the next column starts, so a long text never touches its
        // neighbour.
        const int ende = r.left() + spaltenEnde(i, r.width()) - 4;
        // Role Text1 + i is the text of column i + 1.
        const QString text = index.data(QsoListeModel::Text1 + i).toString();
        // Long texts are cut with an ellipsis. The max(0, …) keeps the width from going negative
        // when the row is narrower than a column's offset.
        const QString gekuerzt = fm.elidedText(text, Qt::ElideRight, std::max(0, ende - x));
        painter->drawText(QRect(x, y, std::max(0, ende - x), fm.height()), Qt::AlignLeft | Qt::AlignTop,
                          gekuerzt);
    }
    painter->restore();
}

QSize QsoListeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& /*index*/) const {
    const QFontMetrics fm(option.font);
    // Wide enough for the start of the last column plus 80 pixels. High enough for one text line
    // with kOffsetZeile above and below, plus one pixel for the separator line.
    return {QsoListeScreen::kOffsetText[5] + kEinzug + 80, fm.height() + 2 * kOffsetZeile + 1};
}

// --- Screen ---------------------------------------------------------------------------

QsoListeScreen::QsoListeScreen(ToMessages& messages, QWidget* parent)
    : TScreen(QStringLiteral("LayoutLogbuch"), kListenTitel, parent), messages_(messages) {
    // The base screen's title label serves as the logbook heading; zeigeLogbuchAnzahl writes the
    // logbook's total count into it.
    lLogbuchUeberschrift = titleLabel();
    lLogbuchUeberschrift->setObjectName(QStringLiteral("lLogbuchUeberschrift"));
    btnZurueck()->setObjectName(QStringLiteral("btnLogbuchZurueck"));

    // Shows the call of the selected row (see ListViewLogbuchItemClick). The event filter turns a
    // click on it into ansichtGewuenscht, the same as the button does.
    llogbuchcall = new QLabel(PanelZurueck());
    llogbuchcall->setObjectName(QStringLiteral("llogbuchcall"));
    llogbuchcall->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    llogbuchcall->setStyleSheet(QStringLiteral("color: white;"));
    llogbuchcall->setCursor(Qt::PointingHandCursor);
    llogbuchcall->installEventFilter(this);
    btnqsoansicht = new QToolButton(PanelZurueck());
    btnqsoansicht->setObjectName(QStringLiteral("btnqsoansicht"));
    btnqsoansicht->setIcon(QIcon(QStringLiteral(":/icons/ueber_48.svg")));
    btnqsoansicht->setIconSize(QSize(28, 28));
    btnqsoansicht->setFixedSize(48, 48);
    btnqsoansicht->setAutoRaise(true);
    btnqsoansicht->setToolTip(QStringLiteral("QSO-Ansicht"));
    // The label and the button join the bar only when the panel's layout is a horizontal one.
    if (auto* bar = qobject_cast<QHBoxLayout*>(PanelZurueck()->layout())) {
        bar->addWidget(llogbuchcall);
        bar->addWidget(btnqsoansicht);
    }
    connect(btnqsoansicht, &QToolButton::clicked, this, &QsoListeScreen::ansichtGewuenscht);

    lHinweis =
        new QLabel(QStringLiteral("Werden mit dem Programm mehrere Awards ausgewertet, dann enth\u00e4lt "
                                  "diese Liste alle QSOs aller Awards."),
                   body());
    lHinweis->setObjectName(QStringLiteral("lLogbuchHinweis"));
    lHinweis->setWordWrap(true);
    lHinweis->setContentsMargins(10, 8, 10, 8);
    lHinweis->setStyleSheet(QStringLiteral("color: #606060;"));
    bodyLayout()->addWidget(lHinweis);

    filterLeiste = new QWidget(body());
    filterLeiste->setObjectName(QStringLiteral("LayoutLogbuchFilter"));
    auto* leiste = new QHBoxLayout(filterLeiste);
    leiste->setContentsMargins(10, 0, 10, 6);
    leiste->setSpacing(8);
    // The first item carries -1 as its data, meaning no reason filter. Every other item carries
    // its position in kGruende.
    cbGrund = new QComboBox(filterLeiste);
    cbGrund->setObjectName(QStringLiteral("cbGrund"));
    cbGrund->setMinimumHeight(kFingerHoehe);
    cbGrund->addItem(QStringLiteral("alle QSOs"), -1);
    for (int i = 0; i < static_cast<int>(std::size(kGruende)); ++i) {
        const GrundWahl& g = kGruende[i];
        const QString award = g.award == AwardWahl::Stayhome ? QStringLiteral("Stay @ Home: ")
                                                             : QStringLiteral("Stay @ Safe: ");
        cbGrund->addItem(award + QsoGrundText(g.grund), i);
    }
    lFilter = new QLabel(filterLeiste);
    lFilter->setObjectName(QStringLiteral("lFilter"));
    btnFilterAufheben = new QPushButton(QStringLiteral("alle zeigen"), filterLeiste);
    btnFilterAufheben->setObjectName(QStringLiteral("btnFilterAufheben"));
    btnFilterAufheben->setMinimumHeight(kFingerHoehe);
    leiste->addWidget(cbGrund, 1);
    leiste->addWidget(lFilter);
    leiste->addWidget(btnFilterAufheben);
    bodyLayout()->addWidget(filterLeiste);
    // activated fires only on a choice made by the user, so setCurrentIndex in filterAufheben does
    // not filter a second time.
    connect(cbGrund, &QComboBox::activated, this, [this] { wendeFilterAn(); });
    connect(btnFilterAufheben, &QPushButton::clicked, this, &QsoListeScreen::filterAufheben);

    suchLeiste = new QsoFilterLeiste(body());
    bodyLayout()->addWidget(suchLeiste);
    connect(suchLeiste, &QsoFilterLeiste::geaendert, this, [this] {
        // A new filter shows other rows: the first of them is selected.
        ListViewLogbuch->selectionModel()->clear();
        wendeFilterAn();
    });
    // The standard Find keys put the focus in the search field.
    auto* suchen = new QShortcut(QKeySequence::Find, this);
    connect(suchen, &QShortcut::activated, suchLeiste, &QsoFilterLeiste::fokussiereSuche);

    ListViewLogbuchHeader = new QWidget(body());
    ListViewLogbuchHeader->setObjectName(QStringLiteral("ListViewLogbuchHeader"));
    ListViewLogbuchHeader->setFixedHeight(kKopfHoehe);
    ListViewLogbuchHeader->setAutoFillBackground(true);
    QPalette pal = ListViewLogbuchHeader->palette();
    pal.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    ListViewLogbuchHeader->setPalette(pal);
    // One focusable label per column; spaltenKoepfe_ keeps them in column order so that
    // eventFilter can find the sort column of a clicked name.
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kSpaltenKopf[i]), ListViewLogbuchHeader);
        label->setObjectName(QStringLiteral("Text") + QString::number(i + 1));
        TAppCtrl::setFontFactor(label, 1.0, true);
        // The whole height of the header takes a finger; the name stands
        // where it always did, above the texts of its column.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setContentsMargins(0, kOffsetKopf, 0, 0);
        label->setMinimumSize(kKopfHoehe, kKopfHoehe);
        label->adjustSize();
        label->move(kEinzug + kOffsetText[i], 0);
        // A click on a column's name sorts by it; so do Space and Return on
        // the name Tab has reached.
        label->setCursor(Qt::PointingHandCursor);
        // StrongFocus lets Tab reach each name. istSortierTaste then turns Space or Return into a
        // sort.
        label->setFocusPolicy(Qt::StrongFocus);
        label->setStyleSheet(QStringLiteral("QLabel:focus { border-bottom: 3px solid #19a3ff; }"));
        label->setToolTip(QStringLiteral("Nach dieser Spalte sortieren (Klick, Leertaste oder Return)"));
        label->setAccessibleName(
            QStringLiteral("Spalte %1, sortieren").arg(QString::fromLatin1(kSpaltenKopf[i])));
        label->installEventFilter(this);
        spaltenKoepfe_[static_cast<std::size_t>(i)] = label;
    }
    bodyLayout()->addWidget(ListViewLogbuchHeader);

    // Hidden until zeigeLesen finds a read or the award reasons still pending.
    lLesen = new QLabel(kLiest, body());
    lLesen->setObjectName(QStringLiteral("lLogbuchLesen"));
    lLesen->setContentsMargins(10, 8, 10, 8);
    lLesen->setStyleSheet(QStringLiteral("color: #606060;"));
    lLesen->hide();
    bodyLayout()->addWidget(lLesen);

    modell_ = new QsoListeModel(this);
    // A reset clears the selection, so the row selected before it is kept. Both the end of a
    // background read and the end of an ordering select it again.
    connect(modell_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { reiheVorReset_ = ausgewaehlteZeile(); });
    // The count and the selection follow only a successful read. A failure is reported only while
    // the screen is visible, so a background read that fails out of sight stays silent and leaves
    // the old rows in place.
    connect(modell_, &QsoListeModel::gelesen, this, [this](QsoListe::Status status, const QString& fehler) {
        zeigeLesen();
        if (status == QsoListe::Status::Gelesen) {
            nachDemLesen(reiheVorReset_);
        } else if (isVisible()) {
            messages_.zqFehler(lesefehler(fehler));
        }
    });
    // A filter or sort done on the worker has just replaced the rows; the count and the selection
    // follow it here.
    connect(modell_, &QsoListeModel::geordnet, this, [this] {
        zeigeAnzahl();
        waehleNachReset();
    });
    delegate_ = new QsoListeDelegate(this);
    ListViewLogbuch = new QsoListeAnsicht(body());
    ListViewLogbuch->setObjectName(QStringLiteral("ListViewLogbuch"));
    ListViewLogbuch->setFrameShape(QFrame::NoFrame);
    ListViewLogbuch->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewLogbuch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewLogbuch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    enableDragScrolling(ListViewLogbuch);
    ListViewLogbuch->setModel(modell_);
    ListViewLogbuch->setItemDelegate(delegate_);
    ListViewLogbuch->passeZeilenhoeheAn();
    // Each change of the current row updates the call shown in the top bar.
    connect(ListViewLogbuch->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ListViewLogbuchItemClick(); });
    // A double click on a row opens its view, as the button does; a single click only selects.
    connect(ListViewLogbuch, &QAbstractItemView::doubleClicked, this, &QsoListeScreen::ansichtGewuenscht);
    // The list's Resize events reach passeSpaltenAn, which shows or hides the DXCC column.
    ListViewLogbuch->installEventFilter(this);
    bodyLayout()->addWidget(ListViewLogbuch, 1);
}

QString QsoListeScreen::logbuchPfad() const {
    // With no data directory set, the logbook is looked for in the process's current directory.
    return Logbuch(datenverzeichnis_.isEmpty() ? QDir::currentPath() : datenverzeichnis_).pfad();
}

void QsoListeScreen::zeigeLesen() {
    // The hint stays up while the model reads or while the award reasons the filter waits for have
    // not arrived.
    lLesen->setVisible(modell_->liest() || gruendeOffen_);
}

void QsoListeScreen::FuelleQSOListe() {
    // Taken before lade, because a read resets the model and loses the selection.
    const int vorher = ausgewaehlteZeile();
    QString fehler;
    switch (modell_->lade(logbuchPfad(), &fehler)) {
    case QsoListeModel::Laden::Aktuell:
        zeigeLogbuchAnzahl();
        return;
    case QsoListeModel::Laden::Gelesen:
        // A read done at once resets the rows, so the filter is applied again and the earlier row
        // selected.
        nachDemLesen(vorher);
        return;
    case QsoListeModel::Laden::Liest:
        // The rows come with the model's `gelesen`; until then the list
        // shows what it has.
        zeigeLesen();
        return;
    case QsoListeModel::Laden::KeinLogbuch:
        // No logbook leaves the rows as they were and only shows a notice.
        messages_.zqHinweis(QString(), kListenTitel, kKeinLogbuch);
        return;
    case QsoListeModel::Laden::LesenFehlgeschlagen:
        messages_.zqFehler(lesefehler(fehler));
        return;
    }
}

void QsoListeScreen::nachDemLesen(int vorher) {
    // The heading count comes first, then the filter (which may go on to the worker), then the
    // selection, which needs the filtered rows.
    zeigeLogbuchAnzahl();
    wendeFilterAn();
    waehleWieder(vorher);
}

// Selects by position in the view, not by logbook line. For example, an old row 5 with only 3 rows
// left selects row 0. The call label is cleared first, so an empty list shows no stale call.
void QsoListeScreen::waehleWieder(int vorher) {
    const int zeilen = modell_->rowCount();
    llogbuchcall->clear();
    if (vorher >= 0 && vorher < zeilen) {
        waehleZeile(vorher);
    } else if (zeilen > 0) {
        waehleZeile(0);
    }
    ListViewLogbuchItemClick();
}

void QsoListeScreen::zeigeLogbuchAnzahl() {
    // The logbook's full number of rows, not the filtered count; zeigeAnzahl shows both to the
    // search bar.
    const qsizetype anzahl = modell_->zeilen().size();
    lLogbuchUeberschrift->setText(LogbuchUeberschrift(anzahl));
    Q_EMIT gefuellt(anzahl);
    zeigeAnzahl();
}

void QsoListeScreen::waehleNachReset() {
    if (ausgewaehlteZeile() < 0 && modell_->rowCount() > 0) {
        // Only when the reset left nothing selected. The clamp keeps the old row in range: 7 with
        // four rows selects row 3, and -1 selects row 0.
        waehleZeile(std::clamp(reiheVorReset_, 0, modell_->rowCount() - 1));
    }
    ListViewLogbuchItemClick();
}

void QsoListeScreen::logbuchGeschrieben(const std::optional<LogbuchAnhang>& anhang,
                                        const std::optional<LogbuchNeuschrift>& neuschrift) {
    // An append or a known rewrite is followed row by row; anything else makes the model read the
    // logbook again.
    if (anhang) {
        modell_->angehaengt(*anhang);
    } else if (neuschrift) {
        modell_->umgeschrieben(*neuschrift);
    } else {
        modell_->logbuchGeaendert();
    }
    zeigeLesen();
    // While the model reads, the count would be stale; the gelesen signal updates it instead.
    if (!modell_->liest()) {
        zeigeLogbuchAnzahl();
    }
}

void QsoListeScreen::logbuchGeaendert() {
    modell_->logbuchGeaendert();
    zeigeLesen();
}

int QsoListeScreen::ausgewaehlteZeile() const {
    const QModelIndex aktuell = ListViewLogbuch->selectionModel()->currentIndex();
    // -1 when nothing is current, which logbuchZeile also maps to -1.
    return aktuell.isValid() ? aktuell.row() : -1;
}

void QsoListeScreen::waehleZeile(int zeile) {
    const QModelIndex index = modell_->index(zeile);
    // An out-of-range row gives an invalid index and selects nothing.
    if (!index.isValid()) {
        return;
    }
    ListViewLogbuch->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrolleZurAuswahl();
}

void QsoListeScreen::scrolleZurAuswahl() {
    if (const QModelIndex aktuell = ListViewLogbuch->currentIndex(); aktuell.isValid()) {
        ListViewLogbuch->scrollTo(aktuell);
    }
}

std::optional<QsoSchluessel> QsoListeScreen::ausgewaehlt() const {
    const qsizetype zeile = ausgewaehlteLogbuchZeile();
    // No selection, or a row outside the list, gives no key.
    if (zeile < 0) {
        return std::nullopt;
    }
    return modell_->zeilen().schluessel(zeile);
}

qsizetype QsoListeScreen::ausgewaehlteLogbuchZeile() const {
    return modell_->logbuchZeile(ausgewaehlteZeile());
}

namespace {

// Every field of line `index` of the logbook at `pfad` when that line still
// holds the QSO `schluessel`: the file may have changed since the list was filled.
std::optional<QsoRecord> leseRecord(const QString& pfad, qsizetype index, const QsoSchluessel& schluessel) {
    // The line is used only when it still matches the key of the listed QSO; a file changed since
    // filling gives nothing rather than another QSO's record.
    const std::optional<QString> line = LeseLogbuchZeile(pfad, index);
    if (!line || !schluessel.passtZu(*line)) {
        return std::nullopt;
    }
    return QsoRecord::ausZeile(*line);
}

} // namespace

std::optional<QsoRecord> QsoListeScreen::ausgewaehlterRecord() const {
    const std::optional<QsoSchluessel> schluessel = ausgewaehlt();
    if (!schluessel) {
        return std::nullopt;
    }
    return leseRecord(logbuchPfad(), ausgewaehlteLogbuchZeile(), *schluessel);
}

void QsoListeScreen::leseAusgewaehltenRecord(std::function<void(const std::optional<QsoRecord>&)> fertig) {
    const std::optional<QsoSchluessel> schluessel = ausgewaehlt();
    const QString pfad = logbuchPfad();
    // With no selection, or a logbook below the model's background threshold, the record is read
    // at once and `fertig` runs before this returns.
    if (!schluessel || QFileInfo(pfad).size() < modell_->hintergrundAbBytes()) {
        fertig(ausgewaehlterRecord());
        return;
    }
    zeilenLeser_.beantrage(
        [fertig = std::move(fertig), pfad, index = ausgewaehlteLogbuchZeile(), schluessel = *schluessel] {
            std::optional<QsoRecord> record = leseRecord(pfad, index, schluessel);
            return EinzelLaeufer::Abschluss([fertig, record = std::move(record)](bool neuestes) {
                // Only the newest request's callback runs; `fertig` of a read overtaken by a later
                // one is never called.
                if (neuestes) {
                    fertig(record);
                }
            });
        });
}

void QsoListeScreen::ListViewLogbuchItemClick() {
    const qsizetype zeile = ausgewaehlteLogbuchZeile();
    // Shows the selected line's column-1 text, or clears the label when no logbook line is
    // selected.
    llogbuchcall->setText(zeile >= 0 ? modell_->zeilen().text(zeile, 1) : QString());
}

void QsoListeScreen::setFilter(std::optional<AwardListenFilter> filter, const QString& titel) {
    filter_ = std::move(filter);
    // A title is kept only with a filter, so clearing the filter also hides its label.
    filterTitel_ = filter_ ? titel : QString();
    wendeFilterAn();
}

void QsoListeScreen::filterAufheben() {
    // Back to "alle QSOs" as well as clearing the award filter. setCurrentIndex fires no
    // activated, so the filter is applied once, from setFilter.
    cbGrund->setCurrentIndex(0);
    setFilter(std::nullopt);
}

std::optional<AwardListenFilter> QsoListeScreen::filter() const {
    std::optional<AwardListenFilter> filter = filter_;
    const int wahl = cbGrund->currentData().toInt();
    // The combo box's choice overrides award and reason. For example, item 4 carries data 3, and
    // kGruende[3] filters Stay @ Safe by Zaehlt even when no filter was set.
    if (wahl >= 0 && wahl < static_cast<int>(std::size(kGruende))) {
        if (!filter) {
            filter.emplace();
        }
        filter->award = kGruende[wahl].award;
        filter->grund = kGruende[wahl].grund;
    }
    return filter;
}

void QsoListeScreen::wendeFilterAn() {
    const std::optional<AwardListenFilter> f = filter();
    lFilter->setText(filterTitel_);
    lFilter->setVisible(!filterTitel_.isEmpty());
    btnFilterAufheben->setVisible(f.has_value());
    QsoFilter filter = suchLeiste->filter();
    // Cleared on each call and set again only while a needed reason list is still missing.
    gruendeOffen_ = false;
    // The award test is added only when a band source exists; without one the list is filtered by
    // the search bar alone.
    if (f && quellen_.baender != nullptr) {
        // Asked once per filtering; reasons not yet there are worked out on a
        // worker, and the filter comes again with them.
        std::shared_ptr<const std::vector<QsoGruende>> gruende =
            f->grund && quellen_.gruende ? quellen_.gruende() : nullptr;
        // True when a reason is filtered, a reason source exists and it had nothing yet;
        // gruendeBereit then applies the filter once more.
        gruendeOffen_ = f->grund && quellen_.gruende && gruende == nullptr;
        // Until the reasons arrive, the test runs against an empty reason vector.
        if (gruende == nullptr) {
            gruende = std::make_shared<const std::vector<QsoGruende>>();
        }
        // The lambda holds shared copies of the reasons and the bands, so a worker thread
        // filtering with it keeps them alive.
        filter.zusatz = [award = *f, gruende, baender = quellen_.baender](const QsoListe& liste,
                                                                          qsizetype zeile) {
            return AwardListenFilterPasst(award, liste, zeile, *gruende, *baender);
        };
    }
    // Called after gruendeOffen_ is set, so the reading hint matches the new state.
    zeigeLesen();
    modell_->setFilter(std::move(filter));
    zeigeAnzahl();
    // A filter that left nothing selected selects the first row shown, if there is one.
    if (ausgewaehlteZeile() < 0 && modell_->rowCount() > 0) {
        waehleZeile(0);
    }
    ListViewLogbuchItemClick();
}

void QsoListeScreen::gruendeBereit() {
    // Does nothing unless the last filtering was waiting for reasons.
    if (gruendeOffen_) {
        wendeFilterAn();
    }
}

void QsoListeScreen::gruendeVeraltet() {
    // Only a filter by reason depends on the reasons, so others are left alone.
    if (const std::optional<AwardListenFilter> f = filter(); f && f->grund) {
        wendeFilterAn();
    }
}

void QsoListeScreen::kopfGeklickt(int spalte) {
    // Each click on the same name cycles through ascending, descending and file order. A click on
    // another column starts at ascending.
    if (modell_->sortSpalte() != spalte) {
        modell_->sortiereNach(spalte, false);
    } else if (!modell_->absteigend()) {
        modell_->sortiereNach(spalte, true);
    } else {
        modell_->sortiereNach(0, false);
    }
    zeigeSortierung();
    // After a sort, the first row is selected and scrolled to.
    if (modell_->rowCount() > 0) {
        waehleZeile(0);
    }
    ListViewLogbuchItemClick();
}

void QsoListeScreen::zeigeAnzahl() {
    // Shown rows against all rows of the logbook.
    suchLeiste->setAnzahl(modell_->rowCount(), modell_->zeilen().size());
}

void QsoListeScreen::zeigeSortierung() {
    for (int i = 0; i < 6; ++i) {
        QLabel* kopf = spaltenKoepfe_[static_cast<std::size_t>(i)];
        QString text = QString::fromLatin1(kSpaltenKopf[i]);
        // Only the sorted column's name gets an arrow, down for descending and up for ascending;
        // adjustSize makes the longer text fit its label.
        if (modell_->sortSpalte() == i + 1) {
            text += modell_->absteigend() ? QStringLiteral(" \u25BC") : QStringLiteral(" \u25B2");
        }
        kopf->setText(text);
        kopf->adjustSize();
    }
}

void QsoListeScreen::passeSpaltenAn() {
    // The DXCC column shows only when the list is wider than kDxccAbBreite.
    const bool dxcc = ListViewLogbuch->width() > kDxccAbBreite;
    // Text6 - Text1 is 5, the sixth header label.
    spaltenKoepfe_[QsoListeModel::Text6 - QsoListeModel::Text1]->setVisible(dxcc);
    // The rows are repainted only when the column actually appears or disappears.
    if (delegate_->dxccSichtbar() != dxcc) {
        delegate_->setDxccSichtbar(dxcc);
        ListViewLogbuch->viewport()->update();
    }
}

bool QsoListeScreen::eventFilter(QObject* watched, QEvent* event) {
    // A click on the call label is taken here and goes no further.
    if (watched == llogbuchcall && event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT ansichtGewuenscht();
        return true;
    }
    // A release, or a sort key, on any watched object. Only the header labels are found in
    // spaltenKoepfe_.
    if (event->type() == QEvent::MouseButtonRelease || istSortierTaste(event)) {
        const auto kopf = std::find(spaltenKoepfe_.cbegin(), spaltenKoepfe_.cend(), watched);
        if (kopf != spaltenKoepfe_.cend()) {
            // Plus 1 because sort columns count from 1; 0 means file order.
            kopfGeklickt(static_cast<int>(kopf - spaltenKoepfe_.cbegin()) + 1);
            return true;
        }
    }
    // The list's resize is not consumed; it still reaches the base class.
    if (watched == ListViewLogbuch && event->type() == QEvent::Resize) {
        passeSpaltenAn();
    }
    return TScreen::eventFilter(watched, event);
}

void QsoListeScreen::QSOLoeschenFragen() {
    // The answer arrives later through the callback, so the deletion happens in LoescheQSO.
    messages_.zqJaNeinFrage(QString(), kLoeschenUeberschrift, kLoeschenFrage, true,
                            [this](int antwort) { LoescheQSO(antwort); });
}

void QsoListeScreen::LoescheQSO(int antwort) {
    // Any answer other than yes leaves the logbook untouched.
    if (antwort != mrYes) {
        return;
    }
    // The same directory fallback as logbuchPfad.
    Logbuch logbuch(datenverzeichnis_.isEmpty() ? QDir::currentPath() : datenverzeichnis_);
    const int vorher = ausgewaehlteZeile();
    // A deletion rewrites the whole logbook: off the window's thread. The
    // lines of an earlier deletion nobody took are stale once it is written;
    // they are freed there too, a million strings being no quick free.
    LogbuchErgebnis ergebnis;
    // The earlier rewrite is taken out here, so that after a successful save it can be released
    // inside the work below rather than on the window's thread.
    std::optional<LogbuchNeuschrift> frueher = std::exchange(neuschrift_, std::nullopt);
    fuehreAusOhneStillstand([&logbuch, &ergebnis, &frueher, schluessel = ausgewaehlt()] {
        ergebnis = logbuch.LoescheQSO(schluessel);
        if (ergebnis.gespeichert()) {
            frueher.reset();
        }
    });
    // When nothing was saved, the earlier rewrite is still valid and goes back.
    if (frueher) {
        neuschrift_ = std::move(frueher);
    }
    // A QSO gone from the file meanwhile needs no word; anything else that
    // kept the QSO in the logbook does.
    if (ergebnis.status == LogbuchErgebnis::Status::SchreibenFehlgeschlagen ||
        ergebnis.status == LogbuchErgebnis::Status::LesenFehlgeschlagen ||
        ergebnis.status == LogbuchErgebnis::Status::Gesperrt) {
        messages_.zqFehler(logbuch.meldung(ergebnis));
    }
    // The rewrite knows the line it removed: its row goes without a read.
    if (ergebnis.neuschrift) {
        // Removes the deleted line's row before FuelleQSOListe, which then finds the rows current.
        modell_->umgeschrieben(*ergebnis.neuschrift);
    }
    // Picks up any change the rewrite could not carry.
    FuelleQSOListe();
    // The row that moved into the deleted one's place, or the first.
    waehleWieder(vorher);
    // The rewrite is kept and geloescht is sent only when the logbook was actually written.
    if (ergebnis.gespeichert()) {
        neuschrift_ = ergebnis.neuschrift;
        Q_EMIT geloescht();
    }
}

} // namespace corvina
