// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "einzellaeufer.h"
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
// The logbook is indexed on a worker thread as soon as its place is known,
// so neither the start nor a keystroke waits for a read of a large logbook;
// until the index is there the label stays empty. A saved QSO joins the
// index as its one line; a change, delete or import has the file read again
// the same way, the old index shown meanwhile.
//
// The text keeps to the room beside the call field: one line, cut with
// "…" where it is too long, the whole of it in the tooltip.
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
    // Whether the index holds the logbook (no read is running), for tests.
    bool bereit() const { return aktuell_ && !leser_.beschaeftigt(); }
    // The whole text, as rich text, however much of it is shown.
    const QString& volltext() const { return volltext_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Reads the logbook into a new index on a worker thread; while one read
    // runs, a second is queued behind it.
    void starteLesen();
    // Shows `rest` after the mark "Doppelt" (when `doppelt`), cut to the width there is.
    void zeige(bool doppelt, const QString& rest);
    void kuerze();

    QLineEdit* call_;
    TAppComboBox* freq_;
    TAppComboBox* mode_;
    std::function<QString()> pfad_;
    QsoKlassierung klassierung_;
    VorherGearbeitet index_;
    bool aktuell_ = false;
    bool doppelt_ = false;
    QString rest_;
    QString volltext_;
    // Declared last: it waits for a read still running before the rest goes.
    EinzelLaeufer leser_{QThread::LowPriority};
};

} // namespace corvina
