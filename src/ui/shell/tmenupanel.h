// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QVBoxLayout;

namespace corvina {

// The start page: header picture, award choice and the main menu. It is
// docked at the left of wide windows and lives in the drawer otherwise.
class TMenuPanel : public QWidget {
    Q_OBJECT

public:
    explicit TMenuPanel(QWidget* parent = nullptr);

    // Rows of the main menu; headings carry tag 0.
    enum Row {
        RowLogbuch = 0,
        RowQSOEingabe,
        RowQSOListe,
        RowAwardStand,
        RowAktionen,
        RowExport,
        RowImport,
        RowEingabeLeeren,
        RowEigeneAngaben,
        RowWeitere,
        RowHilfe
    };
    static constexpr int kTagRole = Qt::UserRole + 1;

    void setDocked(bool docked);
    bool docked() const { return docked_; }
    void setHeaderPicture(bool shown, int topMargin);
    // One choice per award a user has defined, below the two built-in ones
    // (button ids 2, 3, ... in the order given); replaces earlier ones.
    void setzeEigeneAwards(const QStringList& namen);
    // The position of the chosen user-defined award, or -1.
    int eigenerAward() const;

    QWidget* greyStrip = nullptr;
    QWidget* headerBand = nullptr;
    QWidget* headerPicture = nullptr;
    QLabel* lAward = nullptr;
    QRadioButton* rstayhome_h = nullptr;
    QRadioButton* rstayhome_s = nullptr;
    QButtonGroup* awardGroup = nullptr;
    QList<QRadioButton*> eigeneAwards;
    // The main menu list ("ListViewHauptmenue"), built when first asked for
    // or shown: in the closed drawer of a small display nobody sees it at the
    // start.
    QListWidget* menueListe();
    // Makes `row` the current and chosen row, now or when the list is built.
    void waehleZeile(int row);

    void setVisible(bool visible) override;

Q_SIGNALS:
    // A row of the main menu was clicked.
    void eintragGeklickt(QListWidgetItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fuegeAwardHinzu(QRadioButton* r, QVBoxLayout* layout, int id);
    QVBoxLayout* awardLayout_ = nullptr;
    void buildMenu();
    QListWidget* liste_ = nullptr;
    // The row waehleZeile chose while the list was not built.
    int gewaehlteZeile_ = RowQSOEingabe;
    // The rows' pictures, read when the panel is first shown: in the closed
    // drawer of a small display nobody sees them at the start.
    void setzeSymbole();
    bool symboleGesetzt_ = false;

    QVBoxLayout* column_ = nullptr;
    bool docked_ = false;
};

} // namespace corvina
