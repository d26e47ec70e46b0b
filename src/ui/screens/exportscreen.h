// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "adifexport.h"
#include "tscreen.h"

#include <functional>

class QCheckBox;
class QLabel;

namespace corvina {

class TBildZeile;
class ToMessages;

// The export screen "QSOs exportieren": the award file for the award manager
// or an ADIF file for other logging programs.
class ExportScreen : public TScreen {
    Q_OBJECT

public:
    // The folder the export files go to, and whether it is the desktop.
    struct Zielordner {
        QString pfad;
        bool desktop = true;
    };

    ExportScreen(ToMessages& messages, QWidget* parent = nullptr);

    // What the export needs from the content window: data directory, chosen
    // award, the summary text as shown, award settings. The target folder is
    // the screen's own business.
    void setEingabeQuelle(std::function<ExportEingabe()> quelle) { eingabeQuelle_ = std::move(quelle); }
    // Replaces the source of the desktop folder (tests pass a temporary one).
    void setDesktopQuelle(std::function<QString()> quelle) { desktopQuelle_ = std::move(quelle); }

    // The desktop folder; the home folder when the desktop folder does not
    // exist (a system without a desktop), so the file lands where the user
    // finds it and the note says where.
    Zielordner zielordner() const;

    // The toolbar action "Exportdatei erstellen" (also F12): the award file
    // when its box is checked, else the general ADIF export; then the note.
    ExportErgebnis ExportAusfuehren();
    // The note of a finished export, naming the folder when it is not the desktop.
    static AdifHinweis ExportMeldung(const ExportErgebnis& ergebnis, const Zielordner& ziel);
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

private:
    ToMessages& messages_;
    std::function<ExportEingabe()> eingabeQuelle_;
    std::function<QString()> desktopQuelle_;
};

} // namespace corvina
