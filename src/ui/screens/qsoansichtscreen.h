// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tscreen.h"

namespace corvina {

// The read-only view "QSO-Ansicht" of the selected QSO. It borrows the body
// of the entry screen while it is open.
class QsoAnsichtScreen : public TScreen {
    Q_OBJECT

public:
    explicit QsoAnsichtScreen(QWidget* parent = nullptr);

    // Takes the borrowed form into the view.
    void nimmFormular(QWidget* formular);
};

} // namespace corvina
