#pragma once

#include "tscreen.h"

class QCheckBox;
class QLabel;

namespace corvina {

class TBildZeile;

// The export screen "QSOs exportieren": the award file for the award manager
// or an ADIF file for other logging programs.
class ExportScreen : public TScreen {
    Q_OBJECT

public:
    explicit ExportScreen(QWidget* parent = nullptr);

    // The toolbar action "Exportdatei erstellen" (also F12).
    void ExportAusfuehren();
    // The picture follows the height of the screen.
    void LayoutQSOExportResize();

    QLabel* lTextdateiExport = nullptr;
    QLabel* Label11 = nullptr;
    QCheckBox* cbExportTextdatei = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* cbExportADIFDatei = nullptr;
    QCheckBox* switchExportTextdatei = nullptr;
    QCheckBox* switchExportADIFDatei = nullptr;
    TBildZeile* bild = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace corvina
