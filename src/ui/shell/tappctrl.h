// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QListWidget;
class QPropertyAnimation;

namespace corvina {

class TTopToolBar;

// A back function: with `bez` false it goes back one step; with `bez` true it
// only reports in `sbez` the caption the back button shall carry for what is
// open now. The result tells whether there was something to go back from.
using TVKBackFunc = std::function<bool(bool bez, QString& sbez)>;

// The work a wait overlay covers; it receives nothing useful (null) and must
// remove the overlay with LayoutDisableAniIndikator when it has finished.
using TAniProc = std::function<void(QObject*)>;

// Dynamic property naming the look of a label or button ("heading", "detail",
// "escape", "done", "speed"): the layout rules pick controls by it.
inline constexpr char kStyleProperty[] = "corvinaStyle";
// Item data role of a list item that is a group heading.
inline constexpr int kListHeadingRole = Qt::UserRole + 100;

// A running activity indicator (a turning ring).
class TAniIndikator : public QWidget {
    Q_OBJECT

public:
    explicit TAniIndikator(QWidget* parent = nullptr);
    bool running() const { return timerId_ != 0; }
    void setRunning(bool running);

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int timerId_ = 0;
    int angle_ = 0;
};

// Layout and navigation helpers shared by both windows. One instance for the
// whole run.
class TAppCtrl : public QObject {
    Q_OBJECT

public:
    TAppCtrl() = default;

    // Makes `l` fill its parent and shows it, then asks `VKBack` for the back
    // caption and shows it on the toolbar. `szurueck` and `anim` are accepted
    // for the callers' sake and not used.
    void OpenMaxLayout(QWidget* l, TTopToolBar* toolbar, const QString& szurueck, bool anim,
                       const TVKBackFunc& VKBack);
    // Closes `l`: with `anim` it slides out to the right first.
    void CloseMaxLayout(QWidget* l, TTopToolBar* toolbar, bool anim, const TVKBackFunc& VKBack);
    void VKBackAnzeigen(TTopToolBar* toolbar, const QString& szurueck);

    // A layout that is sliding out keeps its own position until the slide ends.
    bool isSliding(const QWidget* l) const;
    static void fillParent(QWidget* l);

    void StartMitAniIndikator(QWidget* parent, const TAniProc& proc, const QString& swarte);
    void LayoutDisableAniIndikator(QWidget* layout);
    void LayoutDisableTimer(QWidget* /*layout*/) {}

    // Back bar of a screen (0) or of a selection box (1); 2 puts it at the bottom.
    static void LayoutPanelZurueck(QWidget* tp, int GrossKleinUebernehmen);
    // Section headings of the information and data screens.
    void LayoutHilfe(QWidget* l);
    void LayoutListBox(QListWidget* li, bool MitHeader);
    void ListBoxKlickVerhalten(QListWidget* /*li*/) {}
    void AnpassungToolbar(QWidget* /*toolbar*/) {}

    // The program version as four numbers joined by dots.
    static QString GetAppVersion();

    // The base font size is that of an ordinary label; fonts are multiples of it.
    static double baseFontSize();
    static void setFontFactor(QWidget* w, double factor, bool bold = false);
    // Text (and lines) of `w` and its children in `colour`, in every state. A
    // palette rather than a style sheet: a sheet is parsed and matched per
    // widget, which the start pays for every label.
    static void setTextColour(QWidget* w, const QColor& colour);

    // A label in the heading style (blue, picked up by LayoutHilfe).
    static QWidget* makeHeadingLabel(const QString& text, QWidget* parent);

    QString VKBackBez;
    TVKBackFunc VKBack;
    QPointer<TTopToolBar> VKBackToolbar;
    QStringList tszurueck;

private:
    void stopSlide(const QWidget* l);
    void CloseMaxLayoutFertig(QWidget* l, TTopToolBar* toolbar, const TVKBackFunc& back);

    // The closing slide of each layout while it runs; it belongs to the layout.
    QHash<const QWidget*, QPointer<QPropertyAnimation>> slides_;
};

} // namespace corvina
