// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QToolButton>
#include <QWidget>

class QVBoxLayout;

namespace corvina {

// One full-size screen of the content window: a dark back bar with the
// screen's title on top (none for the entry screen) and a white body below.
// The screen fills the content area while it is open; the content window
// opens and closes it.
class TScreen : public QWidget {
    Q_OBJECT

public:
    // `name` is the layout's objectName, `title` the text of its back bar.
    TScreen(const QString& name, const QString& title, QWidget* parent = nullptr);

    QString title() const;
    // The back bar; null for a screen without title.
    QWidget* PanelZurueck() const { return panelZurueck_; }
    QLabel* titleLabel() const { return titleLabel_; }
    // The back button inside the bar; never shown (the toolbar goes back).
    QToolButton* btnZurueck() const { return btnZurueck_; }
    QWidget* body() const { return body_; }
    QVBoxLayout* bodyLayout() const { return bodyLayout_; }

private:
    QWidget* panelZurueck_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QToolButton* btnZurueck_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
};

// A picture that moves between the top of a screen and a strip at its left
// as the screen gets lower (export, import and own-data screens).
class TBildZeile : public QObject {
    Q_OBJECT

public:
    // Fills the body of `screen`: the strip at the left, and right of it a
    // column whose first row is the picture; the screen adds its controls
    // to `spalte`.
    TBildZeile(TScreen* screen, const QString& resource);
    // Applies a placement: the left strip or the top row of the given height.
    void setzen(bool links, int hoehe);

    QVBoxLayout* spalte = nullptr;
    QWidget* obereZeile = nullptr;
    QWidget* bildOben = nullptr;
    QWidget* linkeSpalte = nullptr;
};

} // namespace corvina
