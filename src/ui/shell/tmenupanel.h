// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QButtonGroup;
class QLabel;
class QListWidget;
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
        RowEigeneAngaben,
        RowWeitere,
        RowHilfe
    };
    static constexpr int kTagRole = Qt::UserRole + 1;

    void setDocked(bool docked);
    bool docked() const { return docked_; }
    void setHeaderPicture(bool shown, int topMargin);

    QWidget* greyStrip = nullptr;
    QWidget* headerBand = nullptr;
    QWidget* headerPicture = nullptr;
    QLabel* lAward = nullptr;
    QRadioButton* rstayhome_h = nullptr;
    QRadioButton* rstayhome_s = nullptr;
    QButtonGroup* awardGroup = nullptr;
    QListWidget* ListViewHauptmenue = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildMenu();

    QVBoxLayout* column_ = nullptr;
    bool docked_ = false;
};

} // namespace corvina
