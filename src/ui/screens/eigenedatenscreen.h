// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awardsettings.h"
#include "tscreen.h"

#include <QList>

class QLabel;
class QLineEdit;

namespace corvina {

class TBildZeile;
class ToMessages;

// The own-data screen "Eigene QSO-Angaben": the operator call, a history
// field that the content window builds into `layoutMeinCall`, and the
// addresses of the award rules and managers, which are settings the user may
// need to fill in or correct.
class EigeneDatenScreen : public TScreen {
    Q_OBJECT

public:
    explicit EigeneDatenScreen(ToMessages& messages, QWidget* parent = nullptr);

    void LayoutEigDatenResize();

    // Shows the addresses as they are stored now.
    void ladeAdressen();
    // Stores the addresses as the fields hold them when one was changed
    // since it was loaded or stored; an error is told.
    void speichereAdressen();

    QLabel* lMeinCall = nullptr; // names the field, which shows no caption of its own
    QWidget* layoutMeinCall = nullptr;
    TBildZeile* bild = nullptr;

    // One edit per address, with the value it shows.
    struct Adressfeld {
        QString AwardSettings::*wert;
        QString beschriftung;
        QLineEdit* edit = nullptr;
    };
    const QList<Adressfeld>& adressen() const { return adressen_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ToMessages& messages_;
    QList<Adressfeld> adressen_;
};

} // namespace corvina
