// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awardfortschritt.h"
#include "tscreen.h"

#include <optional>

class QLabel;

namespace corvina {

// The read-only view "QSO-Ansicht" of the selected QSO. It borrows the body
// of the entry screen while it is open.
class QsoAnsichtScreen : public TScreen {
    Q_OBJECT

public:
    explicit QsoAnsichtScreen(QWidget* parent = nullptr);

    // Takes the borrowed form into the view.
    void nimmFormular(QWidget* formular);
    // Says for each award whether the QSO counts and why not; none when the
    // last evaluation does not know the QSO.
    void zeigeGruende(const std::optional<QsoGruende>& gruende);

    QLabel* lGruende = nullptr;
};

} // namespace corvina
