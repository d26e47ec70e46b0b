#pragma once

#include "tscreen.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace corvina {

// The information list "Hilfe & Info's": help, contact, privacy, imprint.
class InfoListeScreen : public TScreen {
    Q_OBJECT

public:
    static constexpr int kTagRole = Qt::UserRole + 1;

    explicit InfoListeScreen(QWidget* parent = nullptr);

    QListWidget* ListViewInfos = nullptr;

Q_SIGNALS:
    // An entry was clicked; `tag` selects the page (6 help, 7 contact,
    // 10 privacy, 11 imprint).
    void infoGewaehlt(int tag);
};

// One information page: a back bar and a white, scrollable text column.
class InfoSeite : public TScreen {
    Q_OBJECT

public:
    InfoSeite(const QString& name, const QString& title, QWidget* parent = nullptr);

    QVBoxLayout* spalte() const { return spalte_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // A heading in the heading style (laid out by the section-heading rule).
    QLabel* ueberschrift(const QString& text);
    // A body text.
    QLabel* text(const QString& text, const QString& name = QString());

private:
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* spalte_ = nullptr;
};

// The help page "Hilfe zum Thema" with the program version.
class HilfeSeite : public InfoSeite {
    Q_OBJECT

public:
    explicit HilfeSeite(QWidget* parent = nullptr);

    QLabel* lVersion = nullptr;
    QWidget* hilfeText = nullptr;
};

class KontaktSeite : public InfoSeite {
    Q_OBJECT

public:
    explicit KontaktSeite(QWidget* parent = nullptr);
};

class DatenschutzSeite : public InfoSeite {
    Q_OBJECT

public:
    explicit DatenschutzSeite(QWidget* parent = nullptr);

    QPlainTextEdit* MemoDatenschutz = nullptr;
};

class ImpressumSeite : public InfoSeite {
    Q_OBJECT

public:
    explicit ImpressumSeite(QWidget* parent = nullptr);
};

class TeilenSeite : public InfoSeite {
    Q_OBJECT

public:
    explicit TeilenSeite(QWidget* parent = nullptr);

    QPushButton* btnBewerten = nullptr;
    QPushButton* btnTeilen = nullptr;
    QPushButton* btnFeedback = nullptr;
};

} // namespace corvina
