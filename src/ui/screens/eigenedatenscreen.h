// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tscreen.h"

namespace corvina {

class TBildZeile;

// The own-data screen "Eigene QSO-Angaben": the operator call, a history
// field that the content window builds into `layoutMeinCall`.
class EigeneDatenScreen : public TScreen {
    Q_OBJECT

public:
    explicit EigeneDatenScreen(QWidget* parent = nullptr);

    void LayoutEigDatenResize();

    QWidget* layoutMeinCall = nullptr;
    TBildZeile* bild = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace corvina
