// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awardauswertung.h"
#include "awardlistenfilter.h"
#include "staysafegitter.h"
#include "tscreen.h"

#include <QList>

class QButtonGroup;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace corvina {

// The screen "Award-Stand": what is worked and what is still missing for the
// chosen award, from the last evaluation. Every entry opens the QSO list
// filtered to it.
class AwardStandScreen : public TScreen {
    Q_OBJECT

public:
    explicit AwardStandScreen(QWidget* parent = nullptr);

    // Shows the progress of `award` as `stand` holds it; with `eigen`, that
    // of the user-defined award instead.
    void zeige(AwardWahl award, const AwardStand& stand,
               const std::optional<AwardDefinition>& eigen = std::nullopt);
    AwardWahl award() const { return award_; }
    // The short name of the user-defined award shown; empty for a built-in one.
    const QString& eigenerAward() const { return eigen_; }

    // Which stations the Stay @ Safe grid shows.
    void setGitterAuswahl(GitterAuswahl auswahl);
    GitterAuswahl gitterAuswahl() const { return auswahl_; }
    const StaysafeGitter& gitter() const { return gitter_; }

    // Stay @ Home and user-defined awards: the bars, and one list of
    // headings and entries.
    QProgressBar* pbDxcc = nullptr;
    QProgressBar* pbStationen = nullptr;
    QListWidget* lvStayhome = nullptr;
    // Stay @ Safe and user-defined awards that count stations per band and
    // mode class alone: the choice of stations, the count and the grid.
    QPushButton* btnAlle = nullptr;
    QPushButton* btnNurGearbeitete = nullptr;
    QPushButton* btnNurFehlende = nullptr;
    QLabel* lErgebnisZeilen = nullptr;
    QTableWidget* tabStaysafe = nullptr;
    // Said instead of the progress before the first evaluation.
    QLabel* lKeinStand = nullptr;

Q_SIGNALS:
    // The user tapped an entry: the list shall show the QSOs of `filter`,
    // under the caption `titel`.
    void filterGewuenscht(const corvina::AwardListenFilter& filter, const QString& titel);

private:
    void zeigeStayhome(const StayhomeFortschritt& f);
    void zeigeEigenen(const AllgemeinerFortschritt& f, const AwardDefinition& d);
    void zeigeStaysafe();
    // The rows of the list page.
    void listeLeeren();
    void ueberschrift(const QString& text);
    void eintrag(const QString& text, const AwardListenFilter& filter, const QString& titel);
    void dxccEintrag(const QString& text, const QString& dxcc);
    void callEintrag(const QString& text, const QString& call);
    void stayhomeGewaehlt(int zeile);
    void staysafeGewaehlt(int zeile, int spalte);

    QStackedWidget* seiten_ = nullptr;
    QWidget* seiteHome_ = nullptr;
    QWidget* seiteSafe_ = nullptr;
    QButtonGroup* auswahlGruppe_ = nullptr;
    AwardWahl award_ = AwardWahl::Stayhome;
    QString eigen_;
    GitterAuswahl auswahl_ = GitterAuswahl::Alle;
    std::optional<StaysafeFortschritt> safe_;
    StaysafeGitter gitter_;
    // The filter and caption of each row of the Stay @ Home list (none for a heading).
    QList<std::optional<std::pair<AwardListenFilter, QString>>> homeFilter_;
};

} // namespace corvina
