// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qsofilter.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace corvina {

// The strip above the QSO list that says which QSOs it shows: a search
// field and the choice of band, mode class and award period, with the count
// "N von M QSO". Every change is passed on at once; the list is fast enough
// to follow each keystroke.
class QsoFilterLeiste : public QWidget {
    Q_OBJECT

public:
    explicit QsoFilterLeiste(QWidget* parent = nullptr);

    // The filter the controls describe.
    QsoFilter filter() const;
    // Shows "gezeigt von alle QSO".
    void setAnzahl(qsizetype gezeigt, qsizetype alle);
    // Puts the cursor into the search field with its text selected.
    void fokussiereSuche();

    QLineEdit* eSuche = nullptr;
    QComboBox* cbBand = nullptr;
    QComboBox* cbModusKlasse = nullptr;
    QComboBox* cbZeitraum = nullptr;
    QLabel* lAnzahl = nullptr;

Q_SIGNALS:
    void geaendert();
};

} // namespace corvina
