// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "einzellaeufer.h"
#include "logbuch.h"
#include "qsofilter.h"
#include "qsoliste.h"
#include "textappend.h"

#include <QAbstractListModel>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace corvina {

// The rows of the QSO list as a model: one row per logbook line that passes
// the filter, in file order or sorted by a column, its six key texts under
// the roles Text1 to Text6 and its line index as the tag. The texts are held
// compactly (QsoListe) and a row of the view is only a line number, so a
// million rows stay light.
//
// The rows stay in memory with the stamp of the file they were read from:
// the window's own saves, changes and deletes are followed row by row, and
// the file is read again only when it changed otherwise (an import, another
// program). A large logbook is read, and a large list filtered or sorted, on
// a worker thread, so the window's thread never waits for a pass over a
// million rows; the view shows the rows it has until the new ones arrive.
// One worker runs at a time; what is asked meanwhile runs after it, the
// newest request only.
class QsoListeModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Rolle {
        Text1 = Qt::UserRole + 1, // Call
        Text2,                    // Datum
        Text3,                    // UTC
        Text4,                    // Mode
        Text5,                    // Freq
        Text6,                    // DXCC
        Tag,                      // index of the logbook line, from 0
    };

    // What became of a request for the logbook's rows.
    enum class Laden {
        Aktuell,             // the rows already are the logbook's: nothing read
        Gelesen,             // read now
        Liest,               // read on the worker thread: `gelesen` follows
        KeinLogbuch,         // no logbook file: the rows are unchanged
        LesenFehlgeschlagen, // unreadable: the rows are unchanged
    };

    explicit QsoListeModel(QObject* parent = nullptr);

    // Replaces the rows by those of the logbook file at `pfad`, read now. No
    // file or an unreadable one leaves the rows as they were.
    QsoListe::Status fuelle(const QString& pfad, QString* fehler = nullptr);
    // Brings the rows up to the logbook file at `pfad`: nothing to do when
    // they were read from the file as it is, read now when it is small, else
    // read on the worker thread.
    Laden lade(const QString& pfad, QString* fehler = nullptr);

    // The window appended a QSO as this line: its row joins the list.
    void angehaengt(const LogbuchAnhang& anhang);
    // The window rewrote the logbook (a change or a deletion): the one row
    // follows, or the logbook is read again when the rows did not know the
    // file as it was before.
    void umgeschrieben(const LogbuchNeuschrift& neuschrift);
    // The logbook changed in a way the rows cannot follow (an import): rows
    // held already are read again on the worker thread, others on the next
    // `lade`.
    void logbuchGeaendert();
    // Drops the rows, so that the next `lade` reads the logbook (not while
    // a worker runs).
    void vergiss();

    // Whether a read or an ordering is still on its way to the view.
    bool arbeitet() const { return arbeiter_.laeuft(); }
    // Whether the logbook is being read.
    bool liest() const { return (arbeiter_.laeuft() && arbeitLiest_) || lesenOffen_; }

    // From how many bytes of logbook a read, and from how many rows a filter
    // or a sort, runs on the worker thread; below that the pass is quicker
    // than the hand-over.
    void setHintergrundAb(qint64 bytes, qsizetype zeilen) {
        hintergrundAbBytes_ = bytes;
        hintergrundAbZeilen_ = zeilen;
    }
    qint64 hintergrundAbBytes() const { return hintergrundAbBytes_; }
    // How the rows read next get their band and mode class.
    void setKlassierung(QsoKlassierung klassierung) { klassierung_ = std::move(klassierung); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QsoListe& zeilen() const { return *zeilen_; }
    // The rows to be read on another thread: the model changes its own copy meanwhile.
    std::shared_ptr<const QsoListe> geteilteZeilen() const { return zeilen_; }
    // The stamp of the file the rows hold; none when they may differ from it.
    const std::optional<FileStamp>& stand() const { return stand_; }

    // Shows only the rows that pass `filter`, in the order chosen. A filter
    // with a further test must be safe to run on the worker thread.
    void setFilter(QsoFilter filter);
    // Sorts by column `spalte` (1 to 6); 0 goes back to file order.
    void sortiereNach(int spalte, bool absteigend);
    int sortSpalte() const { return sortSpalte_; }
    bool absteigend() const { return absteigend_; }

    // The logbook line shown in `reihe`; -1 outside.
    qsizetype logbuchZeile(int reihe) const;

Q_SIGNALS:
    // A read on the worker thread is done: the rows are the logbook's
    // (Gelesen), or the read failed with `fehler` and the rows stayed.
    void gelesen(QsoListe::Status status, const QString& fehler);
    // The worker's filter or sort has reached the view (after a reset).
    void geordnet();

private:
    struct Auftrag;
    struct Ergebnis;

    // Filters and sorts the rows again: now when that is quick, else on the
    // worker thread.
    void ordne();
    bool ordnenIstSchnell() const;
    // Starts the worker on what is asked, unless it runs already.
    void starte();
    void fertig(Ergebnis& e);
    // The rows, the window's own from now on (a worker may still read the old ones).
    QsoListe& eigeneZeilen();
    // The rows do not hold the file any more: read again (see logbuchGeaendert).
    void veraltet();
    // Whether `sichtbar_` is exactly the filtered and sorted rows.
    bool sichtbarGenau() const {
        return gezeigtZeilen_ == zeilenVersion_ && gezeigtOrdnung_ == ordnungVersion_;
    }

    QsoKlassierung klassierung_;
    std::shared_ptr<QsoListe> zeilen_;
    // The stamp of the file the rows hold; none when they may differ from it.
    std::optional<FileStamp> stand_;
    QString pfad_;
    QsoFilter filter_;
    int sortSpalte_ = 0;
    bool absteigend_ = false;
    // The logbook lines shown, in the order shown.
    std::vector<quint32> sichtbar_;

    // Every change of the rows and of the filter or sort counts up; the
    // versions `sichtbar_` was made for tell whether a worker's result is
    // still of use.
    quint64 zeilenVersion_ = 0;
    quint64 ordnungVersion_ = 0;
    quint64 gezeigtZeilen_ = 0;
    quint64 gezeigtOrdnung_ = 0;

    bool arbeitLiest_ = false;
    bool lesenOffen_ = false;
    bool ordnenOffen_ = false;

    qint64 hintergrundAbBytes_ = qint64(4) << 20;
    qsizetype hintergrundAbZeilen_ = 50000;

    // Declared last: it waits for a worker still running before the rest goes.
    EinzelLaeufer arbeiter_;
};

} // namespace corvina
