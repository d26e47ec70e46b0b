// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tscreen.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace corvina {

class TWebSS;

// The data of the publisher that the contact page, the imprint and the
// privacy statement show. They are settings (organisation "Velmora",
// application "Corvina", group "Info"; per user, then system-wide), so the
// one who ships the program fills them in without a new build. A value that
// is not set shows as not on file rather than as an invented address.
struct InfoDaten {
    QString Herausgeber;
    QString Anschrift; // lines separated by "\n" or "|"
    QString Telefon;
    QString Sprechzeiten;
    QString Fax;
    QString EMail;
    QString Webseite;
    QString Vertretung; // who represents the publisher
    QString Registereintrag;
    QString UStIdNr;

    // "Software\Velmora\Corvina\Info"; the value names are the member names.
    static QString schluesselPfad();
    static InfoDaten standard();
    // The settings, each missing value from standard().
    static InfoDaten lese();
};

// A text for a label in rich text: the value escaped, and a web or mail
// address made a link.
QString InfoVerweis(const QString& wert);

// The privacy statement of the program for the publisher `daten`.
QString Datenschutzerklaerung(const InfoDaten& daten);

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
    InfoSeite(const QString& name, const QString& title, TWebSS& web, QWidget* parent = nullptr);

    QVBoxLayout* spalte() const { return spalte_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // A heading in the heading style (laid out by the section-heading rule).
    QLabel* ueberschrift(const QString& text);
    // A body text.
    QLabel* text(const QString& text, const QString& name = QString());
    // A body text in rich text whose links open through the web service.
    QLabel* verweisText(const QString& html, const QString& name);
    // Opens a link or address through the web service; nothing for an empty one.
    void oeffne(const QString& ziel);

private:
    TWebSS& web_;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* spalte_ = nullptr;
};

// The help page "Hilfe zum Thema" with the program version.
class HilfeSeite : public InfoSeite {
    Q_OBJECT

public:
    explicit HilfeSeite(TWebSS& web, QWidget* parent = nullptr);

    // Opens the project's web site in the browser.
    void lwebseitehoClick();

    QLabel* lVersion = nullptr;
    QWidget* hilfeText = nullptr;
    // The link to the project's web site; hidden when none is on file.
    QLabel* lwebseiteho = nullptr;

private:
    QString webseite_;
};

class KontaktSeite : public InfoSeite {
    Q_OBJECT

public:
    explicit KontaktSeite(TWebSS& web, QWidget* parent = nullptr);

    QLabel* lKontaktAnschrift = nullptr;
    QLabel* lKontaktBetreuung = nullptr;
};

class DatenschutzSeite : public InfoSeite {
    Q_OBJECT

public:
    explicit DatenschutzSeite(TWebSS& web, QWidget* parent = nullptr);

    QPlainTextEdit* MemoDatenschutz = nullptr;
};

class ImpressumSeite : public InfoSeite {
    Q_OBJECT

public:
    explicit ImpressumSeite(TWebSS& web, QWidget* parent = nullptr);

    QLabel* lImpressumFirma = nullptr;
    QLabel* lImpressumAngaben = nullptr;
};

class TeilenSeite : public InfoSeite {
    Q_OBJECT

public:
    explicit TeilenSeite(TWebSS& web, QWidget* parent = nullptr);

    QPushButton* btnBewerten = nullptr;
    QPushButton* btnTeilen = nullptr;
    QPushButton* btnFeedback = nullptr;
};

} // namespace corvina
