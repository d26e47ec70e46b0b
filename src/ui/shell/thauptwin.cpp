// SPDX-License-Identifier: GPL-3.0-or-later
#include "thauptwin.h"

#include "sharedicon.h"
#include "tappctrl.h"
#include "tdrawer.h"
#include "tmenupanel.h"
#include "tomessages.h"
#include "tscreenss.h"
#include "ttoptoolbar.h"

#include "tsvgbild.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Kept outside the namespace because Q_INIT_RESOURCE must be used at global scope. It registers
// the built-in icon resource so that the ":/icons/..." paths resolve.
static void initCorvinaIcons() {
    Q_INIT_RESOURCE(corvina_icons);
}

namespace corvina {

// messages_ and screen_ are held by reference and must outlive the window. The icons are
// registered before FormCreate reads them. By default, terminate_ quits the application after the
// user confirms closing.
Thauptwin::Thauptwin(ToMessages& messages, const TScreenSS& screen, QWidget* parent)
    : QWidget(parent), messages_(messages), screen_(screen) {
    initCorvinaIcons();
    setObjectName(QStringLiteral("hauptwin"));
    setWindowTitle(QStringLiteral("Corvina"));
    setMinimumSize(320, 400);
    terminate_ = [] { QCoreApplication::quit(); };
    FormCreate();
}

Thauptwin::~Thauptwin() {
    // Removes the application-wide filter installed in FormCreate, so later events are no longer
    // routed to a destroyed window.
    qApp->removeEventFilter(this);
    // The screens go before the window that hosts them.
    content_.reset();
}

// Builds the tree: layoutHaupt_ fills the window and is the part moved up for the on-screen
// keyboard. It holds the content host with its logo placeholder, the toolbar and the menu panel.
// The drawer comes last because the first layout pass in DoScale needs both the drawer and the
// panel.
void Thauptwin::FormCreate() {
    layoutHaupt_ = new QWidget(this);
    layoutHaupt_->setObjectName(QStringLiteral("LayoutHaupt"));
    layoutHaupt_->setAutoFillBackground(true);
    QPalette pal = layoutHaupt_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    layoutHaupt_->setPalette(pal);

    dummylabel_ = new QLabel(QStringLiteral("dummy"), layoutHaupt_);
    dummylabel_->setObjectName(QStringLiteral("dummylabel"));
    dummylabel_->hide();

    contentHost_ = new QWidget(layoutHaupt_);
    contentHost_->setObjectName(QStringLiteral("LayoutInhalt"));

    placeholder_ = new QWidget(contentHost_);
    placeholder_->setObjectName(QStringLiteral("LayoutQSOEingabeVorschau"));
    auto* placeholderLayout = new QVBoxLayout(placeholder_);
    auto* logo = new TSvgBild(QStringLiteral(":/icons/corvina.svg"), placeholder_);
    logo->setFixedSize(96, 96);
    placeholderLayout->addStretch(1);
    placeholderLayout->addWidget(logo, 0, Qt::AlignCenter);
    placeholderLayout->addStretch(1);

    // The toolbar's optional parts start hidden; LayoutHauptResize then shows the drawer and back
    // buttons as the window's arrangement asks.
    toolbar_ = new TTopToolBar(layoutHaupt_);
    toolbar_->MasterButton->hide();
    toolbar_->BtnZurueck->hide();
    toolbar_->lzurueck->hide();
    toolbar_->lQSOanz->hide();
    toolbar_->ToolBtns(QString(), QString());
    connect(toolbar_->MasterButton, &QToolButton::clicked, this, &Thauptwin::openDrawer);
    connect(toolbar_->BtnZurueck, &QToolButton::clicked, this, &Thauptwin::btnvkbackClick);
    connect(toolbar_->ToolBtn1, &QPushButton::clicked, this, &Thauptwin::ToolBtn1Click);
    connect(toolbar_->ToolBtn2, &QPushButton::clicked, this, &Thauptwin::ToolBtn2Click);

    menuPanel_ = new TMenuPanel(layoutHaupt_);
    connect(menuPanel_, &TMenuPanel::eintragGeklickt, this, &Thauptwin::ListViewHauptmenueItemClick);
    // Only the toggle to checked reacts. A change of choice that also unchecks the previous button
    // therefore triggers one award update, not two.
    connect(menuPanel_->awardGroup, &QButtonGroup::idToggled, this, [this](int /*id*/, bool checked) {
        if (checked) {
            rstayhome_sChange();
        }
    });

    // The drawer is a child of the window, not of layoutHaupt_, so the keyboard offset never moves
    // it.
    drawer_ = new TDrawer(this);
    DoScale();
    // Hidden again after the first layout pass; the LayoutHauptResize in ShowWin shows it once
    // more if the panel is docked.
    menuPanel_->hide();
    TAppCtrl::setFontFactor(toolbar_->lQSOanz, 0.8);
    selectMenuRow(TMenuPanel::RowQSOEingabe);

    // Repeating, but TimerShowTimer stops it at the first timeout. The net effect is a single
    // ShowWin about 100 ms after the first show.
    TimerShow = new QTimer(this);
    TimerShow->setObjectName(QStringLiteral("TimerShow"));
    TimerShow->setInterval(100);
    TimerShow->setSingleShot(false);
    connect(TimerShow, &QTimer::timeout, this, &Thauptwin::TimerShowTimer);

    // The filter sees key releases of every widget in the application; eventFilter keeps only
    // those belonging to this window.
    qApp->installEventFilter(this);
    QInputMethod* im = QGuiApplication::inputMethod();
    connect(im, &QInputMethod::keyboardRectangleChanged, this, &Thauptwin::keyboardGeometryChanged);
    connect(im, &QInputMethod::visibleChanged, this, &Thauptwin::keyboardGeometryChanged);
    // Focus moves inside other windows are ignored.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
        if (now != nullptr && now->window() == this) {
            FormFocusChanged();
        }
    });
}

void Thauptwin::DoScale() {
    ascale = 1.0; // the global scale of the user interface, never changed
    drawer_->hide();
    placeMainLayout();
}

// --- Start ------------------------------------------------------------------

void Thauptwin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // showinit makes only the first show start the timer.
    if (!showinit) {
        showinit = true;
        TimerShow->start();
    }
}

void Thauptwin::TimerShowTimer() {
    TimerShow->stop();
    ShowWin();
}

void Thauptwin::ShowWin() {
    // Content is made once, on the first call that has a factory and no content yet.
    const bool neu = !content_ && contentFactory_;
    if (neu) {
        content_ = contentFactory_(*this);
        if (content_ && content_->contentArea() != nullptr) {
            // Decided once, at creation. On a small screen the content area is placed in
            // layoutHaupt_ itself, at full width below the toolbar; otherwise it goes into
            // contentHost_. Later resizes keep that choice.
            contentInMainLayout_ = layout::isSmallScreen(screen_.size());
            QWidget* area = content_->contentArea();
            area->setParent(contentInMainLayout_ ? layoutHaupt_ : contentHost_);
            area->show();
        }
    }
    LayoutHauptResize();
    if (content_) {
        // Every screen is hidden first, so the entry screen is the only one shown at start.
        content_->HideAll();
        content_->StartQSOEingabe();
    }
    // The logo placeholder goes away after the first ShowWin, even when no content could be made.
    placeholder_->hide();
    if (neu && content_) {
        // The entry screen is painted before the jobs that wait behind the
        // start (the content window starts the award's pass over the logbook
        // once it is on the screen).
        repaint();
        content_->AktualisiereStayhome(false);
    }
    if (neu) {
        // The icon is no part of the window's picture: read after its first paint.
        setWindowIcon(sharedIcon(QStringLiteral(":/icons/corvina.svg")));
    }
}

// --- Layout -----------------------------------------------------------------

void Thauptwin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeMainLayout();
    // With an on-screen keyboard up, the platform places caret and keyboard
    // anew when the focus is handed back.
    if (QGuiApplication::inputMethod()->isVisible()) {
        if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && focus->window() == this) {
            focus->clearFocus();
            focus->setFocus();
        }
    }
}

void Thauptwin::placeMainLayout() {
    // The layout stays shifted up by scrollY_, so a keyboard offset survives resizes; the drawer
    // always covers the whole window.
    layoutHaupt_->setGeometry(0, -scrollY_, width(), height());
    drawer_->setGeometry(rect());
    LayoutHauptResize();
}

void Thauptwin::LayoutHauptResize() {
    const QSize size = layoutHaupt_->size();
    geometry_ = layout::mainGeometry(size);
    const bool docked = geometry_.arrangement == layout::Arrangement::Landscape;

    menuPanel_->setHeaderPicture(geometry_.headerPictureVisible, geometry_.headerPictureTopMargin);
    if (docked) {
        // setParent leaves the panel hidden; the show at the end of this method brings it back.
        if (menuPanel_->parentWidget() != layoutHaupt_) {
            menuPanel_->setParent(layoutHaupt_);
        }
        // A docked panel makes the drawer pointless, so an open drawer is closed.
        drawer_->close();
        menuPanel_->setGeometry(geometry_.menuPanel);
    } else if (menuPanel_->parentWidget() != drawer_->sheet) {
        // setPanel shows the panel only if the drawer is open at that moment.
        drawer_->setPanel(menuPanel_);
    }
    menuPanel_->setDocked(docked);

    toolbar_->setGeometry(geometry_.toolbar);
    toolbar_->setDrawerButtonShown(geometry_.drawerButtonVisible);
    toolbar_->setBackButtonLeftMargin(geometry_.backButtonLeftMargin);
    switch (geometry_.backButton) {
    case layout::MainGeometry::BackButton::Hidden:
        toolbar_->setBackButtonShown(false);
        toolbar_->lzurueck->hide();
        break;
    case layout::MainGeometry::BackButton::ShownIfCaptionRemembered:
        // The back button appears only if the toolbar still remembers a caption from the back
        // chain.
        toolbar_->setBackButtonShown(!toolbar_->rememberedBackCaption().isEmpty());
        break;
    case layout::MainGeometry::BackButton::Unchanged:
        break;
    }

    contentHost_->setGeometry(geometry_.content);
    placeholder_->setGeometry(contentHost_->rect());
    if (content_ && content_->contentArea() != nullptr) {
        QWidget* area = content_->contentArea();
        if (contentInMainLayout_) {
            // Full width, below the toolbar, in layoutHaupt_'s own coordinates; the height is
            // clamped at 0 for windows shorter than the toolbar.
            area->setGeometry(0, layout::kToolbarHeight, size.width(),
                              std::max(0, size.height() - layout::kToolbarHeight));
        } else {
            area->setGeometry(contentHost_->rect());
        }
    }
    // In the closed drawer the panel waits hidden until the drawer opens.
    if (docked || drawer_->isVisible()) {
        menuPanel_->show();
    }
    // The toolbar is raised last so that the content area and the panel, which may be reparented
    // later, never cover it.
    toolbar_->raise();
}

// --- Toolbar, menu and award choice -----------------------------------------

void Thauptwin::ToolBtns(const QString& s1, const QString& s2) {
    toolbar_->ToolBtns(s1, s2);
}

void Thauptwin::setBackButtonShown(bool shown) {
    toolbar_->setBackButtonShown(shown);
}

void Thauptwin::setQsoAnzahl(const QString& text) {
    toolbar_->lQSOanz->setText(text);
}

void Thauptwin::setQsoAnzahlShown(bool shown) {
    toolbar_->lQSOanz->setVisible(shown);
}

void Thauptwin::setToolBtn2Enabled(bool enabled) {
    toolbar_->ToolBtn2->setEnabled(enabled);
}

TAward Thauptwin::aktuellerAward() const {
    // Two choices only: the rstayhome_s button checked means StaySafe, anything else means
    // StayHome.
    return menuPanel_->rstayhome_s->isChecked() ? TAward::StaySafe : TAward::StayHome;
}

void Thauptwin::setzeEigeneAwards(const QStringList& namen) {
    menuPanel_->setzeEigeneAwards(namen);
}

int Thauptwin::eigenerAward() const {
    return menuPanel_->eigenerAward();
}

void Thauptwin::selectMenuRow(int row) {
    menuPanel_->waehleZeile(row);
}

int Thauptwin::selectedMenuRow() const {
    QListWidget* liste = menuPanel_->menueListe();
    const QList<QListWidgetItem*> selected = liste->selectedItems();
    // Returns -1 when no row is selected; otherwise the first selected row.
    return selected.isEmpty() ? -1 : liste->row(selected.first());
}

void Thauptwin::openDrawer() {
    // The master button opens the drawer only while the panel lives in it. In the docked
    // arrangement the panel is part of the main layout, so nothing happens.
    if (menuPanel_->parentWidget() == drawer_->sheet) {
        drawer_->open();
    }
}

void Thauptwin::closeDrawer() {
    drawer_->close();
}

bool Thauptwin::drawerOpen() const {
    return drawer_->isOpen();
}

void Thauptwin::ListViewHauptmenueItemClick(QListWidgetItem* item) {
    if (item != nullptr) {
        // The item's kTagRole data selects the action; data that is not a number reads as 0 and
        // falls to the default case.
        MenueAktion(item->data(TMenuPanel::kTagRole).toInt());
    }
}

void Thauptwin::MenueAktion(int tag) {
    // Menu clicks before the content exists are ignored.
    if (!content_) {
        return;
    }
    if (QWidget* area = content_->contentArea()) {
        area->show();
    }
    switch (tag) {
    case 1:
        content_->StartQSOEingabe();
        break;
    case 2:
        content_->StartQSOListe();
        break;
    case 3:
        content_->StartExport();
        break;
    case 4:
        content_->StartImport();
        break;
    case 5:
        content_->ShowEigDaten();
        break;
    case 6:
        content_->ShowInfos();
        break;
    case 7:
        content_->ShowAwardStand();
        break;
    case 8:
        // Clearing acts on the entry screen, so the user sees what is cleared.
        content_->StartQSOEingabe();
        content_->LeereQSOEingabe();
        break;
    default:
        break;
    }
}

void Thauptwin::ToolBtn1Click() {
    if (content_) {
        content_->ToolBtn1click();
    }
}

void Thauptwin::ToolBtn2Click() {
    if (content_) {
        content_->ToolBtn2click();
    }
}

void Thauptwin::btnvkbackClick() {
    QString caption;
    // Goes back one step; the caption that comes out is not needed here.
    VKBack(false, caption);
}

void Thauptwin::rstayhome_sChange() {
    if (!content_) {
        return;
    }
    content_->AktualisiereStayhome(false);
}

// --- Back chain and keys -----------------------------------------------------

bool Thauptwin::VKBack(bool bez, QString& sbez) {
    sbez.clear();
    drawer_->slidesOverContent = true;
    if (content_ && content_->VKBack(bez, sbez)) {
        return true;
    }
    if (!bez) {
        close();
    }
    // Cleared again so that no caption left over from the content's failed attempt is returned.
    sbez.clear();
    return true;
}

bool Thauptwin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeated releases are skipped, so holding a key triggers its action once; a handled
        // key is consumed.
        if (!key->isAutoRepeat() && FormKeyUp(key->key())) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool Thauptwin::FormKeyUp(int key) {
    if (key == Qt::Key_Back) {
        // While the on-screen keyboard is visible the key is not handled and passes on unchanged.
        if (!QGuiApplication::inputMethod()->isVisible()) {
            QString caption;
            return VKBack(false, caption);
        }
        return false;
    }
    // F12 does the same as the second toolbar button.
    if (key == Qt::Key_F12) {
        ToolBtn2Click();
        return true;
    }
    return false;
}

// --- Closing ------------------------------------------------------------------

void Thauptwin::closeEvent(QCloseEvent* event) {
    // The first request is refused and turned into a question. If the answer comes back within
    // askClose, closeantwort is already set and the close goes ahead right here. inCloseEvent_
    // tells the answer not to call close() again from inside this event.
    if (!closeantwort) {
        event->ignore();
        if (closeFrageOffen_) {
            return; // the question is on screen already
        }
        inCloseEvent_ = true;
        askClose();
        inCloseEvent_ = false;
        if (!closeantwort) {
            return;
        }
    }
    DoFormClose();
    event->accept();
}

void Thauptwin::askClose() {
    closeFrageOffen_ = true;
    // A "no" resets the state. A "yes" that arrives later calls close() itself: closeEvent then
    // sees closeantwort set, DoFormClose returns at once because formClosed_ is set, and the event
    // is accepted. terminate_ runs after that.
    auto answer = [this](int result) {
        closeFrageOffen_ = false;
        if (result != mrYes) {
            closeantwort = false;
            return;
        }
        closeantwort = true;
        DoFormClose();
        if (!inCloseEvent_) {
            close();
        }
        if (terminate_) {
            terminate_();
        }
    };
    messages_.zqJaNeinFrage(QString(), QStringLiteral("Corvina"), QStringLiteral("App beenden?"), true,
                            answer, false);
}

void Thauptwin::DoFormClose() {
    // formClosed_ limits the work to one run, since both the answer and closeEvent call this
    // method.
    if (formClosed_) {
        return;
    }
    formClosed_ = true;
    if (content_) {
        content_->DoFormClose();
    }
}

// --- On-screen keyboard -------------------------------------------------------

void Thauptwin::keyboardGeometryChanged() {
    QInputMethod* im = QGuiApplication::inputMethod();
    // The keyboard counts as shown only with a non-empty rectangle. The hide path runs only if
    // bounds were stored, so repeated signals while the keyboard is down do nothing.
    if (im->isVisible() && !im->keyboardRectangle().isEmpty()) {
        FormVirtualKeyboardShown(im->keyboardRectangle().toRect());
    } else if (!FKBBounds.isEmpty()) {
        FormVirtualKeyboardHidden();
    }
}

void Thauptwin::FormVirtualKeyboardShown(const QRect& keyboard) {
    // Stored in this window's coordinates, with the keyboard's size kept; the offset is then
    // worked out again for the focused field.
    FKBBounds = QRect(mapFromGlobal(keyboard.topLeft()), keyboard.size());
    FormFocusChanged();
}

void Thauptwin::FormVirtualKeyboardHidden() {
    FKBBounds = QRect();
    FNeedOffset = false;
    resetKeyboardOffset();
}

// Only a focused QLineEdit of this window, with a keyboard up, can shift the layout. Its rectangle
// is taken back to the unshifted layout by adding scrollY_: an edit seen at y 500 while shifted by
// 100 counts as y 600. A positive offset from keyboardOffset moves the layout up by that amount;
// anything else resets the shift.
void Thauptwin::FormFocusChanged() {
    FNeedOffset = false;
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus->window() == this && qobject_cast<QLineEdit*>(focus) != nullptr &&
        !FKBBounds.isEmpty()) {
        QRect edit(focus->mapTo(this, QPoint(0, 0)), focus->size());
        edit.translate(0, scrollY_);
        const int offset = layout::keyboardOffset(edit, FKBBounds);
        if (offset > 0) {
            FNeedOffset = true;
            scrollY_ = offset;
            layoutHaupt_->move(0, -scrollY_);
            return;
        }
    }
    resetKeyboardOffset();
}

void Thauptwin::resetKeyboardOffset() {
    // Nothing to move when neither the stored offset nor the layout is shifted.
    if (scrollY_ == 0 && layoutHaupt_->y() == 0) {
        return;
    }
    scrollY_ = 0;
    layoutHaupt_->move(0, 0);
}

} // namespace corvina
