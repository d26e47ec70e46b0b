// SPDX-License-Identifier: GPL-3.0-or-later
#include "tmenupanel.h"

#include "dragscroll.h"
#include "layoutrules.h"
#include "sharedicon.h"
#include "tappctrl.h"

#include "tsvgbild.h"
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvina {

namespace {

// One row of the menu table. Headings carry tag 0 and no icon. The tag is stored under kTagRole
// and is what the menu handler reads. The icon is a resource base name that setzeSymbole turns
// into ":/icons/<icon>.svg".
struct MenuRow {
    const char* text;
    bool heading;
    int tag;
    const char* icon;
};

// The row order must match TMenuPanel::Row, because rows are addressed by position (waehleZeile,
// setzeSymbole). Tags do not follow that order (Award-Stand is 7, Eingabe leeren is 8), so
// handlers must go by tag, not by row.
constexpr MenuRow kMenu[] = {
    {"Logbuch", true, 0, nullptr},
    {"QSO-Eingabe", false, 1, "edit_48"},
    {"QSO-Liste", false, 2, "liste_48"},
    {"Award-Stand", false, 7, "ueber_48"},
    {"Aktionen", true, 0, nullptr},
    {"Export", false, 3, "export_48"},
    {"Import", false, 4, "export_48"},
    {"Eingabe leeren", false, 8, "edit_48"},
    {"Eigene Angaben", false, 5, "eigenedaten_48"},
    {"Weitere", true, 0, nullptr},
    {"Hilfe & Infos", false, 6, "ueber_48"},
};

// The main menu list. A heading keeps the marker of the current area where
// it is: a click on it reaches the menu handler and changes no selection.
class THauptmenueListe : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // A press on a heading is swallowed, so the base class never makes it the current row and the
    // marker stays on the chosen area.
    void mousePressEvent(QMouseEvent* event) override {
        if (istUeberschrift(event)) {
            return;
        }
        QListWidget::mousePressEvent(event);
    }
    // The press was swallowed, so the click signal is emitted here by hand for a heading; the menu
    // handler still sees it while the selection stays put.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (QListWidgetItem* item = istUeberschrift(event)) {
            Q_EMIT itemClicked(item);
            return;
        }
        QListWidget::mouseReleaseEvent(event);
    }

private:
    // Returns the item under the cursor only when buildMenu marked it with kListHeadingRole;
    // normal rows and empty space give nullptr.
    QListWidgetItem* istUeberschrift(QMouseEvent* event) const {
        QListWidgetItem* item = itemAt(event->position().toPoint());
        return item != nullptr && item->data(kListHeadingRole).toBool() ? item : nullptr;
    }
};

} // namespace

// Builds the column top-down: grey strip, header picture band, award block. The menu list is added
// later by menueListe, so it lands last and takes the spare height.
TMenuPanel::TMenuPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelMenue"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);

    greyStrip = new QFrame(this);
    greyStrip->setObjectName(QStringLiteral("MenueStreifen"));
    greyStrip->setFixedHeight(layout::kMenuGreyStripHeight);
    greyStrip->setAutoFillBackground(true);
    QPalette strip = greyStrip->palette();
    strip.setColor(QPalette::Window, QColor(0xFFEEEEEEu));
    greyStrip->setPalette(strip);
    column_->addWidget(greyStrip);

    headerBand = new QWidget(this);
    headerBand->setObjectName(QStringLiteral("LayoutBild"));
    headerBand->setFixedHeight(layout::kHeaderPictureBandHeight);
    auto* bandLayout = new QVBoxLayout(headerBand);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    headerPicture = new TSvgBild(QStringLiteral(":/icons/award.svg"), headerBand);
    headerPicture->setObjectName(QStringLiteral("ImageAward"));
    headerPicture->setFixedSize(172, 160);
    bandLayout->addWidget(headerPicture, 0, Qt::AlignCenter);
    column_->addWidget(headerBand);

    auto* awardBlock = new QWidget(this);
    awardBlock->setObjectName(QStringLiteral("LayoutAward"));
    awardBlock->setFixedWidth(216);
    auto* awardLayout = new QVBoxLayout(awardBlock);
    awardLayout->setContentsMargins(0, 4, 0, 8);
    awardLayout->setSpacing(0);
    lAward = new QLabel(QStringLiteral("AWARD"), awardBlock);
    lAward->setObjectName(QStringLiteral("lAward"));
    TAppCtrl::setFontFactor(lAward, 1.0, true);
    TAppCtrl::setTextColour(lAward, QColor(0xFF026E32u));
    awardLayout->addWidget(lAward);
    rstayhome_h = new QRadioButton(QStringLiteral("Stay @ Home (SRAL)"), awardBlock);
    rstayhome_h->setObjectName(QStringLiteral("rstayhome_h"));
    rstayhome_s = new QRadioButton(QStringLiteral("Stay @ Safe (EUDXCC)"), awardBlock);
    rstayhome_s->setObjectName(QStringLiteral("rstayhome_s"));
    // Built-in awards get button ids 0 and 1; user-defined ones get 2 and up, which eigenerAward
    // relies on.
    awardGroup = new QButtonGroup(this);
    int id = 0;
    for (QRadioButton* r : {rstayhome_h, rstayhome_s}) {
        fuegeAwardHinzu(r, awardLayout, id++);
    }
    rstayhome_h->setChecked(true);
    // Kept so setzeEigeneAwards can append its buttons below the two built-in ones.
    awardLayout_ = awardLayout;
    column_->addWidget(awardBlock, 0, Qt::AlignHCenter);

    // Hides the grey strip and drops the right margin until the panel is docked.
    setDocked(false);
}

// Builds the list lazily on the first call; later calls return the same widget.
QListWidget* TMenuPanel::menueListe() {
    if (liste_ != nullptr) {
        return liste_;
    }
    liste_ = new THauptmenueListe(this);
    liste_->setObjectName(QStringLiteral("ListViewHauptmenue"));
    liste_->setFrameShape(QFrame::NoFrame);
    liste_->setIconSize(QSize(48, 48));
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    enableDragScrolling(liste_);
    liste_->setStyleSheet(QStringLiteral("QListWidget { background: white; outline: 0; }"
                                         "QListWidget::item { padding-left: 8px; }"
                                         "QListWidget::item:selected { background: #dcefff; color: black; }"
                                         "QListWidget::item:hover:!selected { background: #f2f2f2; }"));
    // Needs liste_ already set, because buildMenu uses it as the parent of each item.
    buildMenu();
    column_->addWidget(liste_, 1);
    // Passes list clicks on as the panel's own signal, headings included (see THauptmenueListe).
    connect(liste_, &QListWidget::itemClicked, this, &TMenuPanel::eintragGeklickt);
    return liste_;
}

// The row is also kept so that buildMenu can apply it if the list is built later.
void TMenuPanel::waehleZeile(int row) {
    gewaehlteZeile_ = row;
    if (liste_ != nullptr) {
        liste_->setCurrentRow(row);
    }
}

void TMenuPanel::setVisible(bool visible) {
    // Built before the panel is laid out for its first showing.
    if (visible) {
        // Builds the list before the base class shows the panel, so the first layout already
        // includes it.
        menueListe();
    }
    QWidget::setVisible(visible);
}

// Makes one item per kMenu entry. The font is the QLabel font scaled by 1.3: by point size when
// one is set, else by pixel size in integer steps (12 px gives 15 px). Headings get only
// ItemIsEnabled, so they cannot be selected, and they are 60 px tall against 54.
void TMenuPanel::buildMenu() {
    for (const MenuRow& row : kMenu) {
        auto* item = new QListWidgetItem(QString::fromUtf8(row.text), liste_);
        item->setData(kTagRole, row.tag);
        QFont f = QApplication::font("QLabel");
        if (f.pointSizeF() > 0) {
            f.setPointSizeF(f.pointSizeF() * 1.3);
        } else {
            f.setPixelSize(f.pixelSize() * 13 / 10);
        }
        if (row.heading) {
            f.setBold(true);
            item->setFont(f);
            item->setForeground(QColor(0xFF026E32u));
            item->setFlags(Qt::ItemIsEnabled);
            item->setSizeHint(QSize(0, 60));
            item->setData(kListHeadingRole, true);
        } else {
            item->setFont(f);
            item->setSizeHint(QSize(0, 54));
        }
    }
    // Applies the row chosen earlier through waehleZeile (RowQSOEingabe by default).
    liste_->setCurrentRow(gewaehlteZeile_);
}

// Runs once. The counter `zeile` gives the item position, so kMenu index i must be list row i.
// menueListe() builds the list first if needed.
void TMenuPanel::setzeSymbole() {
    if (symboleGesetzt_) {
        return;
    }
    symboleGesetzt_ = true;
    int zeile = 0;
    for (const MenuRow& row : kMenu) {
        if (row.icon != nullptr) {
            menueListe()->item(zeile)->setIcon(
                sharedIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(row.icon))));
        }
        ++zeile;
    }
}

void TMenuPanel::showEvent(QShowEvent* event) {
    setzeSymbole();
    QWidget::showEvent(event);
}

// Shows the strip only when docked. The 1 px right margin leaves room for the line paintEvent
// draws at width() - 1.
void TMenuPanel::setDocked(bool docked) {
    docked_ = docked;
    greyStrip->setVisible(docked);
    // Room for the line that closes the docked panel on its right.
    column_->setContentsMargins(0, 0, docked ? 1 : 0, 0);
    update();
}

// The band grows by `topMargin`, and the same margin pushes the picture down. For example,
// topMargin 20 gives kHeaderPictureBandHeight + 20 in height, with the picture 20 px lower.
void TMenuPanel::setHeaderPicture(bool shown, int topMargin) {
    headerBand->setVisible(shown);
    headerBand->setFixedHeight(layout::kHeaderPictureBandHeight + topMargin);
    headerBand->layout()->setContentsMargins(0, topMargin, 0, 0);
}

// The line is drawn after the base paint so the background does not cover it.
void TMenuPanel::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (docked_) {
        QPainter p(this);
        p.setPen(QColor(0xFFE2E1E1u));
        p.drawLine(width() - 1, 0, width() - 1, height());
    }
}

// Gives the choice a finger-sized height and a 16 px font, adds it to the exclusive group under
// `id`, and appends it to the award layout.
void TMenuPanel::fuegeAwardHinzu(QRadioButton* r, QVBoxLayout* layout, int id) {
    r->setFixedHeight(layout::kFingerSize);
    QFont f = r->font();
    f.setPixelSize(16);
    r->setFont(f);
    awardGroup->addButton(r, id);
    layout->addWidget(r);
}

void TMenuPanel::setzeEigeneAwards(const QStringList& namen) {
    // If a user-defined award is checked, the choice moves to the first built-in before the old
    // buttons are deleted, so a built-in award is still checked afterwards.
    if (eigenerAward() >= 0) {
        rstayhome_h->setChecked(true);
    }
    qDeleteAll(eigeneAwards);
    eigeneAwards.clear();
    for (const QString& name : namen) {
        // The parent is the award block, the same parent as the built-in choices.
        auto* r = new QRadioButton(name, rstayhome_h->parentWidget());
        r->setObjectName(QStringLiteral("rAward_") + QString::number(eigeneAwards.size()));
        // Ids follow the list order: two names give object names rAward_0 and rAward_1 and button
        // ids 2 and 3.
        fuegeAwardHinzu(r, awardLayout_, 2 + static_cast<int>(eigeneAwards.size()));
        eigeneAwards.append(r);
    }
}

// checkedId is -1 when nothing is checked. Ids 0 and 1 (built-in) also give -1, and id 3 gives 1.
int TMenuPanel::eigenerAward() const {
    const int id = awardGroup->checkedId();
    return id >= 2 ? id - 2 : -1;
}

} // namespace corvina
