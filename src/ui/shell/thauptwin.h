// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contentwindow.h"
#include "layoutrules.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QListWidgetItem;
class QTimer;

namespace corvina {

class TDrawer;
class TMenuPanel;
class TScreenSS;
class ToMessages;
class TTopToolBar;

// The one visible window: toolbar, start page with award choice and main
// menu, and the content area into which the content window's screens move
// about 100 ms after the first show.
class Thauptwin : public QWidget {
    Q_OBJECT

public:
    // Builds the content window when the main window is first shown.
    using ContentFactory = std::function<std::unique_ptr<ContentWindow>(Thauptwin&)>;

    // `messages` asks before closing; `screen` tells the display size that
    // decides where the screens go. Both outlive the window.
    Thauptwin(ToMessages& messages, const TScreenSS& screen, QWidget* parent = nullptr);
    ~Thauptwin() override;

    void setContentFactory(ContentFactory factory) { contentFactory_ = std::move(factory); }
    ContentWindow* content() const { return content_.get(); }
    // What runs once the user has confirmed closing (ends the event loop).
    void setTerminate(std::function<void()> terminate) { terminate_ = std::move(terminate); }

    // --- Navigation ---
    bool VKBack(bool bez, QString& sbez);
    void ToolBtns(const QString& s1, const QString& s2);
    void ShowWin();
    TAward aktuellerAward() const;
    // The awards users have defined, offered below the two built-in ones.
    void setzeEigeneAwards(const QStringList& namen);
    // The position of the chosen user-defined award among them, or -1.
    int eigenerAward() const;
    void selectMenuRow(int row);
    int selectedMenuRow() const;
    void openDrawer();
    void closeDrawer();
    bool drawerOpen() const;
    void setBackButtonShown(bool shown);
    void setQsoAnzahl(const QString& text);
    void setQsoAnzahlShown(bool shown);
    void setToolBtn2Enabled(bool enabled);
    TTopToolBar* toolbar() const { return toolbar_; }
    TMenuPanel* menuPanel() const { return menuPanel_; }
    TDrawer* drawer() const { return drawer_; }
    // The area the screens fill (the main layout under the toolbar on small displays).
    QWidget* contentHost() const { return contentHost_; }
    bool contentInMainLayout() const { return contentInMainLayout_; }

    // --- Start and end ---
    void DoFormClose();

    bool showinit = false;
    bool closeantwort = false;
    QTimer* TimerShow = nullptr;

    // --- Layout ---
    void DoScale();
    void LayoutHauptResize();
    layout::Arrangement arrangement() const { return geometry_.arrangement; }

    // The on-screen keyboard appeared at `keyboard` (global coordinates) or went away.
    void FormVirtualKeyboardShown(const QRect& keyboard);
    void FormVirtualKeyboardHidden();
    void FormFocusChanged();
    // How far the main layout is moved up for the keyboard.
    int scrollOffset() const { return scrollY_; }

    double ascale = 1.0;
    double altscale = 1.0;
    bool inResizeQSOEingabe = false;
    QRect FKBBounds;
    bool FNeedOffset = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void TimerShowTimer();
    void MenueAktion(int tag);
    void ListViewHauptmenueItemClick(QListWidgetItem* item);
    void ToolBtn1Click();
    void ToolBtn2Click();
    void btnvkbackClick();
    void rstayhome_sChange();
    bool FormKeyUp(int key);
    void askClose();
    void placeMainLayout();
    void resetKeyboardOffset();
    void keyboardGeometryChanged();

    std::unique_ptr<ContentWindow> content_;
    ContentFactory contentFactory_;
    std::function<void()> terminate_;
    ToMessages& messages_;
    const TScreenSS& screen_;

    QWidget* layoutHaupt_ = nullptr;
    TTopToolBar* toolbar_ = nullptr;
    TMenuPanel* menuPanel_ = nullptr;
    TDrawer* drawer_ = nullptr;
    QWidget* contentHost_ = nullptr;
    QWidget* placeholder_ = nullptr;
    QLabel* dummylabel_ = nullptr;
    layout::MainGeometry geometry_;
    bool contentInMainLayout_ = false;
    bool formClosed_ = false;
    bool inCloseEvent_ = false;
    bool closeFrageOffen_ = false;
    int scrollY_ = 0;
};

} // namespace corvina
