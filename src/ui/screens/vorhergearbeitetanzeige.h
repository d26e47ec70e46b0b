// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vorhergearbeitet.h"

#include <QLabel>

#include <functional>

class QLineEdit;

namespace corvina {

class TAppComboBox;

// Beside the call field of the entry screen: while the call is typed, how
// often it is logged and its last QSOs (band, mode, date), and "Doppelt"
// when the QSO being entered has the call, band and mode class of a logged
// one. It only informs: the save is not held up.
//
// The logbook is indexed on the first keystroke. A saved QSO joins the
// index as its one line; after a change, delete or import the file is read
// again at once, while that operation has the user waiting anyway, so a
// keystroke never waits for a read of a large logbook.
class VorherGearbeitetAnzeige : public QLabel {
    Q_OBJECT

public:
    // How many of the last QSOs are named.
    static constexpr int kLetzte = 3;

    VorherGearbeitetAnzeige(QLineEdit* call, TAppComboBox* freq, TAppComboBox* mode,
                            QWidget* parent = nullptr);

    // Where the logbook is and how its rows get band and class.
    void setLogbuch(std::function<QString()> pfad, QsoKlassierung klassierung);
    // A QSO was appended to the logbook as `line`.
    void angehaengt(QStringView line);
    // The logbook was rewritten (change, delete, import): read it again now.
    void logbuchGeaendert();
    // Shows what is logged with the call now typed.
    void aktualisiere();

private:
    QLineEdit* call_;
    TAppComboBox* freq_;
    TAppComboBox* mode_;
    std::function<QString()> pfad_;
    VorherGearbeitet index_;
    bool aktuell_ = false;
};

} // namespace corvina
