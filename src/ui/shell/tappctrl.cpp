// SPDX-License-Identifier: GPL-3.0-or-later
#include "tappctrl.h"

#include "layoutrules.h"
#include "ttoptoolbar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyledItemDelegate>
#include <QTimer>

#include <cmath>

namespace corvina {

namespace {

// The object name TWarteOverlay gives to every wait overlay.
const QString kOverlayName = QStringLiteral("corvinaWarteOverlay");

// The dimmed cover of a wait overlay: black at 40 % over everything, with a
// white band in the middle for the text and the indicator.
class TWarteOverlay : public QWidget {
public:
    TWarteOverlay(QWidget* parent, const QString& text) : QWidget(parent) {
        setObjectName(kOverlayName);
        label_ = new QLabel(text, this);
        label_->setObjectName(QStringLiteral("lWarten"));
        label_->setAlignment(Qt::AlignCenter);
        indikator_ = new TAniIndikator(this);
        indikator_->setObjectName(QStringLiteral("AniIndikator"));
        indikator_->setRunning(true);
    }

protected:
    // For a height of 600, the band runs from y 245 to 355. The label sits 20 higher, from 225 to
    // 335, and the 32-pixel indicator sits at 315 to 347, centred across.
    void resizeEvent(QResizeEvent* /*event*/) override {
        const QRect b = band();
        label_->setGeometry(0, b.y() - 20, width(), b.height());
        indikator_->setGeometry((width() - 32) / 2, b.y() + 70, 32, 32);
    }
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        // Alpha 102 of 255 is the 40 % darkening. The band is then painted opaque over it.
        p.fillRect(rect(), QColor(0, 0, 0, 102));
        p.fillRect(band(), Qt::white);
    }

private:
    // A band kBand pixels high, full width and centred vertically.
    QRect band() const { return {0, (height() - kBand) / 2, width(), kBand}; }
    static constexpr int kBand = 110;
    QLabel* label_ = nullptr;
    TAniIndikator* indikator_ = nullptr;
};

// Keeps a wait overlay as large as the area it covers.
class TOverlayFitter : public QObject {
public:
    // Parented to the overlay, so it is destroyed with it. The guarded pointer keeps it from
    // resizing an overlay that has already been deleted.
    TOverlayFitter(QWidget* overlay, QWidget* area) : QObject(overlay), overlay_(overlay) {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && overlay_ != nullptr) {
            overlay_->setGeometry(static_cast<QWidget*>(watched)->rect());
        }
        // Never consumes the event, so the area still handles its own resize.
        return false;
    }

private:
    QPointer<QWidget> overlay_;
};

// Margins of the selection lists: items 5 from the left and 15 from the right,
// group headings with extra room above.
class TListLayoutDelegate : public QStyledItemDelegate {
public:
    TListLayoutDelegate(QObject* parent, int headingTop)
        : QStyledItemDelegate(parent), headingTop_(headingTop) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        // Headings are pushed down by headingTop_ inside their cell. sizeHint adds the same
        // amount, so the text keeps its height.
        o.rect.adjust(5, isHeading(index) ? headingTop_ : 0, -15, 0);
        QStyledItemDelegate::paint(painter, o, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        if (isHeading(index)) {
            s.rheight() += headingTop_;
        }
        return s;
    }

private:
    // Heading rows are marked by a true value under kListHeadingRole.
    static bool isHeading(const QModelIndex& index) { return index.data(kListHeadingRole).toBool(); }
    int headingTop_;
};

} // namespace

// ---------------------------------------------------------------------------

TAniIndikator::TAniIndikator(QWidget* parent) : QWidget(parent) {
    // Mouse events pass through the indicator to whatever lies below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TAniIndikator::setRunning(bool running) {
    // A timerId_ of 0 means stopped, so starting twice still keeps only one timer.
    if (running && timerId_ == 0) {
        timerId_ = startTimer(60);
    } else if (!running && timerId_ != 0) {
        killTimer(timerId_);
        timerId_ = 0;
    }
}

void TAniIndikator::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves 3 pixels on each side for the 4-pixel pen. A 32 by 32 widget gives a side of 26 at
    // 3,3.
    const int side = std::min(width(), height()) - 6;
    const QRectF r((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    p.setPen(QPen(QColor(0xDD, 0xDD, 0xDD), 4));
    p.drawEllipse(r);
    p.setPen(QPen(QColor(0x19, 0xA3, 0xFF), 4, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arc angles in sixteenths of a degree, counter-clockwise. The negative start
    // turns the 100-degree blue arc clockwise as angle_ grows.
    p.drawArc(r, -angle_ * 16, 100 * 16);
}

void TAniIndikator::timerEvent(QTimerEvent* /*event*/) {
    // 30 degrees every 60 ms gives a full turn in 12 ticks, which is 720 ms.
    angle_ = (angle_ + 30) % 360;
    update();
}

// ---------------------------------------------------------------------------

bool TAppCtrl::isSliding(const QWidget* l) const {
    // A screen with no entry, or whose animation has been deleted, is not sliding.
    const QPropertyAnimation* slide = slides_.value(l);
    return slide != nullptr && slide->state() == QAbstractAnimation::Running;
}

void TAppCtrl::stopSlide(const QWidget* l) {
    // take removes the entry. Deleting the animation ends it without a finished signal, so its
    // handler no longer hides the screen.
    delete slides_.take(l).data();
}

void TAppCtrl::fillParent(QWidget* l) {
    if (l->parentWidget() != nullptr) {
        // Sizes the screen to cover its parent's whole area. A screen without a parent is left as
        // it is.
        l->setGeometry(l->parentWidget()->rect());
    }
}

void TAppCtrl::OpenMaxLayout(QWidget* l, TTopToolBar* toolbar, const QString& /*szurueck*/, bool /*anim*/,
                             const TVKBackFunc& back) {
    // A screen opened again while its closing slide still runs must not be
    // hidden by the end of that slide.
    stopSlide(l);
    fillParent(l);
    l->show();
    l->raise();
    QString caption;
    // The back callback fills caption, and the toolbar is updated only when it returns true.
    if (back && back(true, caption)) {
        VKBackAnzeigen(toolbar, caption);
    }
}

void TAppCtrl::CloseMaxLayout(QWidget* l, TTopToolBar* toolbar, bool anim, const TVKBackFunc& back) {
    stopSlide(l);
    if (!anim) {
        l->hide();
        QString caption;
        if (back && back(true, caption)) {
            VKBackAnzeigen(toolbar, caption);
        }
        return;
    }
    // The screen slides out to the right over 200 ms, from x 0 to its own width, at its current y.
    // The animation is a child of the screen and goes with it.
    auto* slide = new QPropertyAnimation(l, "pos", l);
    slides_.insert(l, slide);
    slide->setDuration(200);
    slide->setEasingCurve(QEasingCurve::OutCirc);
    slide->setStartValue(QPoint(0, l->y()));
    slide->setEndValue(QPoint(l->width(), l->y()));
    QPointer<TTopToolBar> bar(toolbar);
    // The handler drops the map entry before deleteLater, so isSliding turns false at once. The
    // toolbar is held by a guarded pointer and arrives as null if it was destroyed during the
    // slide; VKBackAnzeigen ignores a null toolbar.
    connect(slide, &QPropertyAnimation::finished, this, [this, l, bar, back, slide] {
        slides_.remove(l);
        slide->deleteLater();
        CloseMaxLayoutFertig(l, bar, back);
    });
    slide->start();
}

void TAppCtrl::CloseMaxLayoutFertig(QWidget* l, TTopToolBar* toolbar, const TVKBackFunc& back) {
    l->hide();
    // Moves the screen back to the origin, undoing the slide's offset, so the next OpenMaxLayout
    // shows it in place.
    l->move(0, 0);
    fillParent(l);
    // Only the end of a slide records the toolbar, the callback and the caption as the current
    // back target; the unanimated path does not.
    VKBackToolbar = toolbar;
    VKBack = back;
    QString caption;
    if (back && back(true, caption)) {
        VKBackBez = caption;
        VKBackAnzeigen(toolbar, caption);
    }
}

void TAppCtrl::VKBackAnzeigen(TTopToolBar* toolbar, const QString& szurueck) {
    if (szurueck.isEmpty() || toolbar == nullptr) {
        return;
    }
    toolbar->setBackCaption(szurueck);
    QWidget* win = toolbar->window();
    // Whether the button fits is decided from the window size and the caption. The window is
    // repainted only when that result changes.
    const bool shown = layout::backButtonShownFor(win->size(), szurueck);
    if (toolbar->backButtonShown() != shown) {
        toolbar->setBackButtonShown(shown);
        win->update();
    }
}

void TAppCtrl::StartMitAniIndikator(QWidget* parent, const TAniProc& proc, const QString& swarte) {
    // Deletes the timers that are direct children of parent before covering it.
    for (QTimer* timer : parent->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        delete timer;
    }
    auto* overlay = new TWarteOverlay(parent, swarte);
    // Kept hidden while its geometry is set, then raised above the parent's other children and
    // shown.
    overlay->hide();
    overlay->setGeometry(parent->rect());
    new TOverlayFitter(overlay, parent);
    overlay->raise();
    overlay->show();
    if (proc) {
        // proc runs at once, with a null sender, while the overlay is up.
        proc(nullptr);
    }
}

void TAppCtrl::LayoutDisableAniIndikator(QWidget* layout) {
    auto* indikator = layout->findChild<TAniIndikator*>();
    if (indikator == nullptr) {
        return;
    }
    QWidget* holder = indikator;
    // Walks up to the ancestor that is a direct child of layout, which is the overlay itself for
    // one made by StartMitAniIndikator, and deletes that whole subtree. Each call removes only the
    // first indicator found.
    while (holder->parentWidget() != nullptr && holder->parentWidget() != layout) {
        holder = holder->parentWidget();
    }
    delete holder;
}

void TAppCtrl::LayoutPanelZurueck(QWidget* tp, int GrossKleinUebernehmen) {
    int mode = GrossKleinUebernehmen;
    // Modes 3 and 4 are drawn as 0. Mode 1 gives a blue bar and any other mode a dark grey one.
    // Mode 2 marks a bottom bar with right-aligned labels that are not headings.
    if (mode == 3 || mode == 4) {
        mode = 0;
    }
    tp->setFixedHeight(layout::kToolbarHeight);
    tp->setProperty("corvinaBarBottom", mode == 2);
    QPalette pal = tp->palette();
    pal.setColor(QPalette::Window, mode == 1 ? QColor(0xFF19A3FFu) : QColor(0xFF3D3C3Cu));
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::white);
    tp->setPalette(pal);
    tp->setAutoFillBackground(true);

    // The children are collected before the old layout is deleted. Deleting a layout leaves its
    // widgets in place as children of tp.
    QList<QLabel*> labels = tp->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QList<QAbstractButton*> buttons =
        tp->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    delete tp->layout();
    auto* row = new QHBoxLayout(tp);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(0);
    for (QLabel* label : labels) {
        label->setWordWrap(false);
        label->setAlignment((mode == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (mode != 2) {
            label->setProperty(kStyleProperty, QStringLiteral("heading"));
            setFontFactor(label, 1.2);
        }
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(lp);
        row->addWidget(label);
    }
    row->addStretch(1);
    // Only some buttons are placed: "speed" buttons with text at 200 wide, and "escape", "done" or
    // textless buttons as back-button squares. Any other button stays a child of tp outside the
    // new row.
    for (QAbstractButton* button : buttons) {
        const QString look = button->property(kStyleProperty).toString();
        if (look == QStringLiteral("speed") && !button->text().isEmpty()) {
            button->setFixedSize(200, layout::kToolbarHeight);
        } else if (look == QStringLiteral("escape") || look == QStringLiteral("done") ||
                   button->text().isEmpty()) {
            button->setFixedSize(layout::kBackButtonSize, layout::kBackButtonSize);
        } else {
            continue;
        }
        button->setStyleSheet(QStringLiteral("color: white; background: transparent; border: none;"));
        row->addWidget(button);
    }
}

void TAppCtrl::LayoutHilfe(QWidget* l) {
    const QColor designed(0xFF2F81F6u);
    for (QLabel* label : l->findChildren<QLabel*>()) {
        // Only headings still in the colour makeHeadingLabel gives are changed. The new colour
        // differs from it, so calling this again skips labels already done.
        if (label->property(kStyleProperty).toString() != QStringLiteral("heading") ||
            label->palette().color(QPalette::WindowText) != designed) {
            continue;
        }
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(0xFF056AADu));
        label->setPalette(pal);
        // Sets the font to 1.6 times the base label size, not bold.
        setFontFactor(label, 1.6, false);
        label->setContentsMargins(0, 30, 0, 20);
    }
}

void TAppCtrl::LayoutListBox(QListWidget* li, bool /*MitHeader*/) {
    li->setContentsMargins(0, 0, 0, 20);
    QWidget* win = li->window();
    // Heading spacing follows the window size. A list without a window passes an empty size.
    const int top = layout::listHeadingTopMargin(win != nullptr ? win->size() : QSize(), 1.0);
    // The list's current delegate is deleted before the new one, a child of the list, takes its
    // place.
    delete li->itemDelegate();
    li->setItemDelegate(new TListLayoutDelegate(li, top));
    QFont heading = QApplication::font("QLabel");
    heading.setBold(true);
    // Label fonts may be set in points or in pixels. The factor goes to whichever is set, and a
    // pixel size is rounded.
    if (heading.pointSizeF() > 0) {
        heading.setPointSizeF(heading.pointSizeF() * 1.3);
    } else {
        heading.setPixelSize(static_cast<int>(std::lround(heading.pixelSize() * 1.3)));
    }
    // Only rows present now get the heading font; rows added later keep the list's font.
    for (int i = 0; i < li->count(); ++i) {
        QListWidgetItem* item = li->item(i);
        if (item->data(kListHeadingRole).toBool()) {
            item->setFont(heading);
        }
    }
    ListBoxKlickVerhalten(li);
}

QString TAppCtrl::GetAppVersion() {
    const QStringList parts = QStringLiteral(CORVINA_VERSION_STRING).split(QLatin1Char('.'));
    int n[4] = {0, 0, 0, 0};
    // Reads up to four dot-separated parts. Missing parts stay 0, and a part that is not a number
    // gives 0, so the result always has four numbers.
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        n[i] = parts.at(i).toInt();
    }
    return QStringLiteral("%1.%2.%3.%4").arg(n[0]).arg(n[1]).arg(n[2]).arg(n[3]);
}

double TAppCtrl::baseFontSize() {
    const QFont f = QApplication::font("QLabel");
    // Gives points when the font has them and pixels otherwise, as one number in whichever unit is
    // set.
    return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize();
}

void TAppCtrl::setFontFactor(QWidget* w, double factor, bool bold) {
    QFont f = QApplication::font("QLabel");
    if (f.pointSizeF() > 0) {
        f.setPointSizeF(f.pointSizeF() * factor);
    } else {
        f.setPixelSize(static_cast<int>(std::lround(f.pixelSize() * factor)));
    }
    // The font starts from the application's label font, not from w's own, and bold either sets or
    // clears boldness.
    f.setBold(bold);
    w->setFont(f);
}

void TAppCtrl::setTextColour(QWidget* w, const QColor& colour) {
    // Only these roles are set; the rest still comes from the parent.
    QPalette pal;
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        pal.setColor(role, colour);
    }
    w->setPalette(pal);
}

QWidget* TAppCtrl::makeHeadingLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty(kStyleProperty, QStringLiteral("heading"));
    QPalette pal = label->palette();
    // This is the colour LayoutHilfe looks for to recognise these headings.
    pal.setColor(QPalette::WindowText, QColor(0xFF2F81F6u));
    label->setPalette(pal);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace corvina
