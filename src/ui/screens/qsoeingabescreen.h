// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "entryfields.h"
#include "layoutrules.h"
#include "tscreen.h"

#include <QColor>
#include <QList>
#include <QMap>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QToolButton;

namespace corvina {

// The QSO entry screen (home): three input pages (QSO data, other station,
// remarks) under a coloured page strip, the summary of the QSO and of the own
// data below them, and the award summary at the bottom. The history fields
// are built into the host areas (`LayoutFreq`, ...) by the content window.
class QsoEingabeScreen : public TScreen {
    Q_OBJECT

public:
    enum class Seite { QSODaten, Gegenstation, Bemerkungen };

    explicit QsoEingabeScreen(QWidget* parent = nullptr);

    // --- Pages ---
    void ZeigeSeiteQSODaten();
    void ZeigeSeiteGegenstation();
    void ZeigeSeiteBemerkungen();
    Seite aktuelleSeite() const { return seite_; }
    // The back step of the entry screen: the previous page, round the three.
    void lqsozurueckClick();
    // The next page, round the three.
    void lqsoweiterClick();
    // Page switches the user asked for (buttons, Ctrl+PgUp/PgDn): the first
    // field of the new page takes the focus, so typing goes on there.
    void vorigeSeiteWaehlen();
    void naechsteSeiteWaehlen();

    // Tab walks the fields in the order they stand on the pages; the history
    // fields are built into the host areas after the screen, so the content
    // window calls this once they exist. The fields of pages not built yet
    // wait without a host; the screen puts them in when it builds the pages.
    void setzeTabReihenfolge(const HistoryFields& felder);

    // The pages "Gegenstation" and "Bemerkungen" are built when first shown
    // (or laid out side by side): the start needs only the first page. Until
    // then their fields are empty; code that writes into them builds them
    // first. Once built they stay.
    void baueSeiten();
    bool seitenGebaut() const { return eName != nullptr; }

    // --- Layout ---
    // The area whose size the layout follows (the content area of the content window).
    void setInhaltsbereich(QWidget* inhalt) { inhalt_ = inhalt; }
    // Lays the screen out for the current size of the content area.
    void LayoutQSOEingabe();
    const layout::EntryGeometry& geometrie() const { return geometrie_; }
    // The QSO view borrows the body (pages, summaries, award summary).
    QWidget* formular() const;
    bool formularVerliehen() const;
    void formularZurueck();
    void setAnsichtOffen(bool offen) { ansichtOffen_ = offen; }
    bool ansichtOffen() const { return ansichtOffen_; }

    // --- Summary ---
    void setZusammenfassung(const QString& zeile, const QString& wert);
    QString zusammenfassung(const QString& zeile) const;
    // The own call in the summary; while none is set, a reminder in its place,
    // since QSOs saved without it carry no operator call.
    void setOperatorCall(const QString& call);
    void setEditButtonsShown(bool shown);
    // The frames of the mode and frequency fields take the page's colour while
    // the two fields are switched off, white otherwise.
    void setFreqModeDeaktiviert(bool deaktiviert);
    // The background of the frame around the field in host area `name`.
    QColor rahmenFarbe(const QString& name) const;
    void setTrennlinieShown(bool shown);
    // The award summary's text, in its fixed-width font.
    void setAwardText(const QString& text);

    // Change mode: a QSO opened from the list is being changed.
    bool aendernqso = false;

    // Host area of each field (objectName, e.g. "LayoutFreq").
    QWidget* hostArea(const QString& name) const { return hosts_.value(name); }

    QWidget* layoutQSOEingabeTop = nullptr;
    QLabel* lqsotitel = nullptr;
    QLabel* lqsozurueck = nullptr;
    QLabel* lqsoweiter = nullptr;
    // The visible page switch: previous, "Seite n von 3", next.
    QToolButton* btnSeiteZurueck = nullptr;
    QLabel* lSeitenAnzeige = nullptr;
    QToolButton* btnSeiteWeiter = nullptr;
    QScrollArea* ListboxQSOEingabe = nullptr;
    QWidget* liQSOQSODaten = nullptr;
    QWidget* liQSOGegenstation = nullptr;
    QWidget* liQSOBemerkung = nullptr;
    QWidget* liQSOZFLinie = nullptr;
    QWidget* liQSOZFQSODaten = nullptr;
    QWidget* liQSOZFEigDaten = nullptr;
    QWidget* liZFStayhome = nullptr;
    QLineEdit* eCall = nullptr;
    QLineEdit* eName = nullptr;
    QLineEdit* eQTH = nullptr;
    QCheckBox* cbUTC = nullptr;
    QCheckBox* cbDeaktivieren = nullptr;
    QPlainTextEdit* MemoBemerkung = nullptr;
    QLabel* lMemoHinweis = nullptr;
    QLabel* lqsoansicht = nullptr;
    QLabel* lZFQSODaten = nullptr;
    QLabel* lZFEigDaten = nullptr;
    QLabel* lZFStayhome = nullptr;
    QToolButton* btnEditQSODaten = nullptr;
    QToolButton* btnEditEigDaten = nullptr;
    QPlainTextEdit* memostayhome = nullptr;

Q_SIGNALS:
    // The edit button of the own-data summary was pressed.
    void eigeneDatenGewuenscht();
    // The pages "Gegenstation" and "Bemerkungen" have just been built.
    void seitenNeuGebaut();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void zeigeSeite(Seite seite);
    // The page strip's title, count and colour for `seite`.
    void zeigeSeitenkopf(Seite seite);
    void fokusAufErstesFeld();
    static void setRahmenFarbe(QFrame* rahmen, QColor farbe);
    QFrame* feldRahmen(QWidget* seite, const QString& name, const QString& caption, QWidget** host);
    QWidget* zusammenfassungsBlock(const QString& name, const QString& ueberschrift,
                                   const QStringList& zeilen, QLabel** kopf, QToolButton** edit);

    QWidget* inhalt_ = nullptr;
    // The controls Tab walks, in screen order.
    QList<QWidget*> tabReihe_;
    HistoryFields felder_;
    QWidget* formularInhalt_ = nullptr;
    QList<QFrame*> linien_;
    QMap<QString, QWidget*> hosts_;
    QMap<QString, QFrame*> rahmen_;
    QMap<QString, QLabel*> zfWerte_;
    Seite seite_ = Seite::QSODaten;
    layout::EntryGeometry geometrie_;
    bool ansichtOffen_ = false;
    bool inResizeQSOEingabe_ = false;
    bool awardSchriftGesetzt_ = false;
};

} // namespace corvina
