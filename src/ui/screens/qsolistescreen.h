// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awardlistenfilter.h"
#include "einzellaeufer.h"
#include "logbuch.h"
#include "qsofilter.h"
#include "qsoliste.h"
#include "qsolisteansicht.h"
#include "qsolistemodell.h"
#include "tscreen.h"

#include <QStyledItemDelegate>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace corvina {

class QsoFilterLeiste;
class ToMessages;

// Draws a row of the QSO list: the six texts at their fixed offsets, the
// frequency left of the mode; the DXCC column only on a wide enough list.
class QsoListeDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void setDxccSichtbar(bool sichtbar) { dxccSichtbar_ = sichtbar; }
    bool dxccSichtbar() const { return dxccSichtbar_; }

private:
    bool dxccSichtbar_ = true;
};

// The QSO list "QSO-Liste": every logbook line as one row, with view,
// change and delete through the toolbar.
class QsoListeScreen : public TScreen {
    Q_OBJECT

public:
    // Horizontal offsets of the six columns (Text1 .. Text6) in a row and in
    // the header, from the row's text edge.
    static constexpr int kOffsetText[6] = {3, 100, 200, 320, 250, 385};
    // A list this wide or narrower leaves out the DXCC column.
    static constexpr int kDxccAbBreite = 350;

    // What a filter needs besides the rows: the band table, the reasons of
    // the last evaluation.
    struct FilterQuellen {
        const ToBaender* baender = nullptr;
        // The reasons of the last evaluation; none while they are being
        // worked out (`gruendeBereit` follows). Shared, never changed: the
        // filter reads them on the worker thread while a newer evaluation
        // may replace them.
        std::function<std::shared_ptr<const std::vector<QsoGruende>>()> gruende;
    };

    QsoListeScreen(ToMessages& messages, QWidget* parent = nullptr);

    void setDatenverzeichnis(const QString& verzeichnis) { datenverzeichnis_ = verzeichnis; }
    void setFilterQuellen(FilterQuellen quellen) { quellen_ = std::move(quellen); }
    void setKlassierung(QsoKlassierung klassierung) { modell_->setKlassierung(std::move(klassierung)); }

    // Shows only the QSOs of `filter`, with `titel` saying which; none shows
    // every QSO. The reason chosen in the list applies on top of it.
    void setFilter(std::optional<AwardListenFilter> filter, const QString& titel = {});
    // The filter applied now: the one set and the reason chosen.
    std::optional<AwardListenFilter> filter() const;
    // Every QSO again: no filter, no reason.
    void filterAufheben();
    // Applies the filter and the search strip to the rows read (after a fill
    // and on every change).
    void wendeFilterAn();
    // The reasons a filter waited for are there: it is applied again.
    void gruendeBereit();
    // A new evaluation replaced the reasons: a filter by reason is applied
    // again with those of the logbook as it is now.
    void gruendeVeraltet();
    // Sorts by the column of header `spalte` (1 to 6): a first click sorts
    // ascending, a second descending, a third goes back to file order.
    void kopfGeklickt(int spalte);

    // Brings the rows up to the logbook: nothing is read when they hold the
    // file as it is; a large logbook is read on a worker thread while the
    // list shows what it has and the note "Logbuch wird gelesen …". The
    // selected row keeps its place when it still exists, else the first row
    // is selected. No logbook: the note "Kein Logbuch." and the rows stay.
    void FuelleQSOListe();
    // The window wrote the logbook: an appended line or a rewrite (change,
    // delete) reaches the rows without reading the file.
    void logbuchGeschrieben(const std::optional<LogbuchAnhang>& anhang,
                            const std::optional<LogbuchNeuschrift>& neuschrift);
    // The logbook changed otherwise (an import): the rows are read again in
    // the background.
    void logbuchGeaendert();
    // Asks whether the selected QSO shall be deleted; LoescheQSO gets the answer.
    void QSOLoeschenFragen();
    // The answer to the delete question: on Yes the selected QSO goes and the
    // list is filled again.
    void LoescheQSO(int antwort);
    // The lines the last deletion wrote, once: the evaluation takes them
    // instead of reading the logbook again.
    std::optional<LogbuchNeuschrift> nimmNeuschrift() { return std::exchange(neuschrift_, std::nullopt); }

    // The selected row, -1 when none.
    int ausgewaehlteZeile() const;
    void waehleZeile(int zeile);
    // The six texts of the selected row; nothing when no row is selected.
    std::optional<QsoSchluessel> ausgewaehlt() const;
    // The logbook line of the selected row, -1 when none.
    qsizetype ausgewaehlteLogbuchZeile() const;
    // Every field of the selected QSO, read from its line of the logbook;
    // nothing when no row is selected or the line is no longer that QSO.
    std::optional<QsoRecord> ausgewaehlterRecord() const;
    // The same, handed to `fertig` on the window's thread: at once from a
    // small logbook, else read on a worker thread (the line may stand near
    // the end of a million). A newer request drops the answer to an older one.
    void leseAusgewaehltenRecord(std::function<void(const std::optional<QsoRecord>&)> fertig);
    // The logbook file of the list.
    QString logbuchPfad() const;

    QsoListeModel* modell() const { return modell_; }
    QsoListeDelegate* delegate() const { return delegate_; }

    QLabel* lLogbuchUeberschrift = nullptr;
    QLabel* llogbuchcall = nullptr;
    QToolButton* btnqsoansicht = nullptr;
    QLabel* lHinweis = nullptr;
    // "Logbuch wird gelesen …" while a read runs on the worker thread.
    QLabel* lLesen = nullptr;
    QWidget* ListViewLogbuchHeader = nullptr;
    QsoListeAnsicht* ListViewLogbuch = nullptr;
    // The filter bar: what the list is filtered to, the reason, and the way back to all.
    QWidget* filterLeiste = nullptr;
    QLabel* lFilter = nullptr;
    QComboBox* cbGrund = nullptr;
    QPushButton* btnFilterAufheben = nullptr;
    // Search, band, mode class and period, with the count shown.
    QsoFilterLeiste* suchLeiste = nullptr;

Q_SIGNALS:
    // The user asked for the view of the selected QSO.
    void ansichtGewuenscht();
    // The list was filled from a logbook of `anzahl` lines.
    void gefuellt(qsizetype anzahl);
    // A QSO was deleted from the logbook.
    void geloescht();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ToMessages& messages_;

    void ListViewLogbuchItemClick();
    // After the rows were read: heading, count, filter and the selected row.
    void nachDemLesen(int vorher);
    // Selects row `vorher` again when it still exists, else the first row.
    void waehleWieder(int vorher);
    // After the rows followed a write of the window: heading and count.
    void zeigeLogbuchAnzahl();
    // The selected row after the rows came back from the worker: the one
    // selected before, else the first.
    void waehleNachReset();
    // Scrolls to the selected row.
    void scrolleZurAuswahl();
    void passeSpaltenAn();
    void zeigeAnzahl();
    void zeigeSortierung();
    // The note "Logbuch wird gelesen …" while the rows or the reasons of a filter are on their way.
    void zeigeLesen();

    QsoListeModel* modell_ = nullptr;
    QsoListeDelegate* delegate_ = nullptr;
    std::array<QLabel*, 6> spaltenKoepfe_{}; // the column names, Text1 to Text6
    QString datenverzeichnis_;
    FilterQuellen quellen_;
    std::optional<AwardListenFilter> filter_;
    QString filterTitel_;
    std::optional<LogbuchNeuschrift> neuschrift_;
    // The row selected before the model last reset its rows.
    int reiheVorReset_ = -1;
    // The filter shows no rows until the reasons it needs are there.
    bool gruendeOffen_ = false;
    // Reads the line of a selected QSO from a large logbook.
    EinzelLaeufer zeilenLeser_;
};

} // namespace corvina
