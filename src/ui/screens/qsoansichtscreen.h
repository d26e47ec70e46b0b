// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awardfortschritt.h"
#include "qsorecord.h"
#include "tscreen.h"

#include <array>
#include <optional>

class QLabel;

namespace corvina {

// The read-only view "QSO-Ansicht" of the selected QSO: every field of its
// logbook line, the report, name, QTH, locator, DOK, remark and own call
// included, and whether it counts, above the body of the entry screen that
// it borrows while it is open (the summary and the award).
class QsoAnsichtScreen : public TScreen {
    Q_OBJECT

public:
    explicit QsoAnsichtScreen(QWidget* parent = nullptr);

    // Takes the borrowed form into the view.
    void nimmFormular(QWidget* formular);
    // Says for each award whether the QSO counts and why not; none when the
    // last evaluation does not know the QSO. `eigenerAward` names the chosen
    // user-defined award whose reason the QSO's carry.
    void zeigeGruende(const std::optional<QsoGruende>& gruende, const QString& eigenerAward = {});

    // Shows the fields of `qso`; nothing shows no fields.
    void zeigeQso(const std::optional<QsoRecord>& qso);
    // No fields yet, but "QSO wird gelesen …" until `zeigeQso`.
    void zeigeLesen();

    // The value labels of the fourteen fields, "lAnsicht" and the column's name.
    QLabel* wert(int spalte) const;

    QLabel* lGruende = nullptr;
    QLabel* lLesen = nullptr;

private:
    QWidget* felder_ = nullptr;
    std::array<QLabel*, kQsoSpalten> werte_{};
};

} // namespace corvina
