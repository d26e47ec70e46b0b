#pragma once

#include "tscreen.h"

class QLabel;
class QPushButton;

namespace corvina {

class TBildZeile;

// The import screen "QSOs aus ADIF-Datei importieren": one button that reads
// an ADIF file and keeps the QSOs that matter for the awards.
class ImportScreen : public TScreen {
    Q_OBJECT

public:
    explicit ImportScreen(QWidget* parent = nullptr);

    void LayoutQSOImportResize();

    QPushButton* btnImport = nullptr;
    QLabel* lImportText = nullptr;
    TBildZeile* bild = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace corvina
