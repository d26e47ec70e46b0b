// SPDX-License-Identifier: GPL-3.0-or-later
#include "historypopup.h"

#include "dragscroll.h"
#include "historyfieldlook.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace corvina {

namespace {

constexpr int kListeUnten = 20; // bottom margin of the selection list
constexpr int kNichtVorhandenUnten = 17;
constexpr int kLeerZusatz = 30; // room for "keine Auswahlwerte"
constexpr int kBoxRand = 5;
constexpr int kAbstandZumRand = 30; // the box never comes closer to the area's height
// Item data role that marks heading rows; it sits above Qt::UserRole, clear of Qt's own roles.
constexpr int kRolleUeberschrift = Qt::UserRole + 1;

// Rows never given this role hold an invalid QVariant, which converts to false, so only rows
// marked by fill count as headings.
bool istUeberschrift(const QListWidgetItem* item) {
    return item->data(kRolleUeberschrift).toBool();
}

} // namespace

HistoryPopup::HistoryPopup(QWidget* contentArea, const QString& title, int maxWidth)
    : QWidget(contentArea), maxWidth_(maxWidth) {
    setObjectName(QStringLiteral("layoutAuswahl"));
    hide();
    // Resizes of the content area reach eventFilter, which keeps the layer covering it; the filter
    // on the box below lets eventFilter lay out the box's children whenever placeBox changes its
    // size.
    contentArea->installEventFilter(this);

    box_ = new QFrame(this);
    box_->setObjectName(QStringLiteral("layoutAuswahlInner"));
    box_->setAutoFillBackground(true);
    QPalette weiss = box_->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    weiss.setColor(QPalette::Base, Qt::white);
    weiss.setColor(QPalette::WindowText, Qt::black);
    weiss.setColor(QPalette::Text, Qt::black);
    box_->setPalette(weiss);
    box_->setFrameShape(QFrame::NoFrame);
    box_->installEventFilter(this);

    list_ = new QListWidget(box_);
    list_->setObjectName(QStringLiteral("ListBoxAuswahl"));
    list_->setFrameShape(QFrame::NoFrame);
    // The list never takes focus: keyboard stepping goes through selectNeighbour, called from
    // outside.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setIconSize(QSize(24, 24));
    list_->setMouseTracking(true);
    // With the default FingerOrMouse a left-button drag scrolls the list, so rows here are only
    // clicked, never dragged.
    enableDragScrolling(list_);
    list_->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"
                                        "QListWidget::item { padding-left: 5px; padding-right: 15px; }"));
    // choose ignores heading rows, which still emit itemClicked because they keep
    // Qt::ItemIsEnabled.
    connect(list_, &QListWidget::itemClicked, this, &HistoryPopup::choose);

    emptyNote_ = new QLabel(QStringLiteral("keine Auswahlwerte"), box_);
    emptyNote_->setObjectName(QStringLiteral("lnichtvorhanden"));
    emptyNote_->setWordWrap(false);
    emptyNote_->setAlignment(Qt::AlignCenter);
    // The note lies over the bottom of the list and the box, so clicks must pass through to them.
    emptyNote_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette grau = emptyNote_->palette();
    grau.setColor(QPalette::WindowText, historyHintColour());
    emptyNote_->setPalette(grau);

    titleBar_ = new QWidget(box_);
    titleBar_->setObjectName(QStringLiteral("TitelAuswahl"));
    titleBar_->setAutoFillBackground(true);
    QPalette blau = titleBar_->palette();
    blau.setColor(QPalette::Window, historyTitleColour());
    blau.setColor(QPalette::WindowText, Qt::white);
    blau.setColor(QPalette::ButtonText, Qt::white);
    titleBar_->setPalette(blau);
    titleLabel_ = new QLabel(title, titleBar_);
    titleLabel_->setObjectName(QStringLiteral("lUeberschrift"));
    titleLabel_->setWordWrap(false);
    QFont titelSchrift = titleLabel_->font();
    titelSchrift.setBold(true);
    titelSchrift.setPointSizeF(titelSchrift.pointSizeF() * 1.15);
    titleLabel_->setFont(titelSchrift);
    closeButton_ = new QToolButton(titleBar_);
    closeButton_->setObjectName(QStringLiteral("btnSchliessen"));
    closeButton_->setFocusPolicy(Qt::NoFocus);
    closeButton_->setAutoRaise(true);
    closeButton_->setIcon(historyCloseIcon());
    closeButton_->setIconSize(QSize(24, 24));
    closeButton_->setToolTip(QStringLiteral("Schlie\u00dfen"));
    // Closing this way hides the layer without calling onChosen.
    connect(closeButton_, &QToolButton::clicked, this, &QWidget::hide);
}

// Every row is kItemHoehe high, which boxSize relies on. Value rows carry `icon`; headings get
// only the enabled flag, so they cannot be selected, plus the role marker, bold text 1.3 times the
// list font and bottom alignment, which sets them against the values below.
void HistoryPopup::fill(const QList<Row>& rows, bool hasValues, const QIcon& icon) {
    list_->clear();
    for (const Row& row : rows) {
        if (!row.heading) {
            auto* item = new QListWidgetItem(icon, row.text, list_);
            item->setSizeHint(QSize(0, kItemHoehe));
            continue;
        }
        auto* item = new QListWidgetItem(row.text, list_);
        item->setSizeHint(QSize(0, kItemHoehe));
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(kRolleUeberschrift, true);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
        QFont f = list_->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        item->setFont(f);
    }
    // Driven by `hasValues`, not by an empty `rows`, so a list holding only headings can still
    // show the note.
    emptyNote_->setVisible(!hasValues);
    // The row count may have changed, so the box is sized again.
    placeBox();
}

void HistoryPopup::open() {
    // The layer must cover the parent before placeBox, which centres the box in the layer's own
    // size.
    setGeometry(parentWidget()->rect());
    placeBox();
    // Clearing both selection and current item lets selectNeighbour start from an end of the list.
    list_->clearSelection();
    list_->setCurrentItem(nullptr);
    list_->scrollToTop();
    show();
    raise();
}

// With nothing selected, direction 1 starts from -1 and tries row 0 first, while -1 starts from n
// and tries the last row. Example: rows [heading, a, b] with a selected and direction -1: row 0 is
// a heading, the loop leaves the list and a stays selected.
void HistoryPopup::selectNeighbour(int direction) {
    const int n = list_->count();
    int row = selectedItem() ? list_->currentRow() : (direction > 0 ? -1 : n);
    for (row += direction; row >= 0 && row < n; row += direction) {
        QListWidgetItem* item = list_->item(row);
        if (!istUeberschrift(item)) {
            list_->setCurrentItem(item);
            item->setSelected(true);
            list_->scrollToItem(item);
            return;
        }
    }
}

// The current item can remain set after its selection is cleared, so both must hold.
QListWidgetItem* HistoryPopup::selectedItem() const {
    QListWidgetItem* item = list_->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

// Title bar, box margin, bottom list margin and rows, capped 30 below the area's height. Example:
// 3 rows give 5 + 20 + 48 + 135 = 208; 0 rows give 73 + 30 = 103; in an area 150 high 3 rows get
// min(208, 120) = 120 and the list scrolls.
QSize HistoryPopup::boxSize(int rows, int maxWidth, QSize area) {
    int hoehe = kBoxRand + kListeUnten + kTitelHoehe + rows * kItemHoehe;
    if (rows == 0) {
        hoehe += kLeerZusatz;
    }
    hoehe = std::max(0, std::min(hoehe, area.height() - kAbstandZumRand));
    const int breite = std::max(0, std::min(maxWidth, area.width()));
    return {breite, hoehe};
}

// Centred in the layer with integer halves; the box's resize reaches eventFilter, which lays out
// its children.
void HistoryPopup::placeBox() {
    const QSize groesse = boxSize(list_->count(), maxWidth_, size());
    box_->setGeometry((width() - groesse.width()) / 2, (height() - groesse.height()) / 2, groesse.width(),
                      groesse.height());
}

// Example w = 400: the close button is the square from x 342 to 390, the label runs from 10 to
// 332, the list fills the space between the title bar and the 20-pixel bottom margin, and the
// note's bottom stays 17 above the box's bottom.
void HistoryPopup::layoutBox() {
    const int w = box_->width();
    const int h = box_->height();
    titleBar_->setGeometry(0, 0, w, kTitelHoehe);
    closeButton_->setGeometry(w - 10 - kTitelHoehe, 0, kTitelHoehe, kTitelHoehe);
    titleLabel_->setGeometry(10, 0, std::max(0, w - 30 - kTitelHoehe), kTitelHoehe);
    list_->setGeometry(0, kTitelHoehe, w, std::max(0, h - kTitelHoehe - kListeUnten));
    const QSize lh = emptyNote_->sizeHint();
    emptyNote_->setGeometry((w - lh.width()) / 2, h - kNichtVorhandenUnten - lh.height(), lh.width(),
                            lh.height());
    // Raised above the list, which it overlaps.
    emptyNote_->raise();
}

// The layer is hidden before onChosen runs.
void HistoryPopup::choose(QListWidgetItem* item) {
    if (!item || istUeberschrift(item)) {
        return;
    }
    hide();
    if (onChosen) {
        onChosen(item);
    }
}

void HistoryPopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The box paints its own white through autoFillBackground; the rest of the layer stays dimmed.
    p.fillRect(rect(), QColor(0, 0, 0, 77)); // black at opacity 0.3
}

void HistoryPopup::mousePressEvent(QMouseEvent* event) {
    // A press outside the box closes it, as users expect from a pop-up.
    if (!box_->geometry().contains(event->position().toPoint())) {
        // Accepted so the press does not pass on to the content area under the layer.
        event->accept();
        hide();
        return;
    }
    QWidget::mousePressEvent(event);
}

// Only resizes are acted on, and the base filter is returned, so no event is swallowed.
bool HistoryPopup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == parentWidget()) {
            // placeBox reads size(), so the layer's geometry has to be updated first.
            setGeometry(parentWidget()->rect());
            placeBox();
        } else if (watched == box_) {
            layoutBox();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvina
