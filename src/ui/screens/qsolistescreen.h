#pragma once

#include "tscreen.h"

class QLabel;
class QListWidget;
class QToolButton;

namespace corvina {

// The QSO list "QSO-Liste": every logbook line as one row, with view,
// change and delete through the toolbar.
class QsoListeScreen : public TScreen {
    Q_OBJECT

public:
    explicit QsoListeScreen(QWidget* parent = nullptr);

    // Rebuilds the rows from the logbook (run behind the wait overlay).
    void FuelleQSOListe();

    QLabel* lLogbuchUeberschrift = nullptr;
    QLabel* llogbuchcall = nullptr;
    QToolButton* btnqsoansicht = nullptr;
    QLabel* lHinweis = nullptr;
    QWidget* ListViewLogbuchHeader = nullptr;
    QListWidget* ListViewLogbuch = nullptr;

Q_SIGNALS:
    // The user asked for the view of the selected QSO.
    void ansichtGewuenscht();
};

} // namespace corvina
