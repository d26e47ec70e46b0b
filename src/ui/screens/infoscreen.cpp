#include "infoscreen.h"

#include "tappctrl.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvina {

namespace {

struct InfoEintrag {
    const char* text;
    int tag;
    const char* icon;
};

constexpr InfoEintrag kInfos[] = {
    {"Hilfe", 6, "ueber_48"},
    {"Kontakt", 7, "kontakt_48"},
    {"Datenschutz", 10, "datenschutz_48"},
    {"Impressum", 11, "impressum_48"},
};

} // namespace

InfoListeScreen::InfoListeScreen(QWidget* parent)
    : TScreen(QStringLiteral("LayoutInfos"), QStringLiteral("Hilfe & Info's"), parent) {
    ListViewInfos = new QListWidget(body());
    ListViewInfos->setObjectName(QStringLiteral("ListViewInfos"));
    ListViewInfos->setFrameShape(QFrame::NoFrame);
    ListViewInfos->setIconSize(QSize(48, 48));
    ListViewInfos->setStyleSheet(
        QStringLiteral("QListWidget { outline: 0; }"
                       "QListWidget::item { padding-left: 8px; }"
                       "QListWidget::item:selected { background: #dcefff; color: black; }"));
    for (const InfoEintrag& e : kInfos) {
        auto* item = new QListWidgetItem(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(e.icon))),
                                         QString::fromUtf8(e.text), ListViewInfos);
        item->setData(kTagRole, e.tag);
        item->setSizeHint(QSize(544, 54));
        QFont f = item->font();
        f.setPointSizeF(TAppCtrl::baseFontSize() * 1.2);
        item->setFont(f);
    }
    bodyLayout()->addWidget(ListViewInfos, 1);
    connect(ListViewInfos, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT infoGewaehlt(item->data(kTagRole).toInt()); });
}

InfoSeite::InfoSeite(const QString& name, const QString& title, QWidget* parent)
    : TScreen(name, title, parent) {
    scroll_ = new QScrollArea(body());
    scroll_->setObjectName(name + QStringLiteral("Scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inhalt = new QWidget(scroll_);
    inhalt->setObjectName(name + QStringLiteral("Text"));
    inhalt->setAutoFillBackground(true);
    QPalette pal = inhalt->palette();
    pal.setColor(QPalette::Window, Qt::white);
    inhalt->setPalette(pal);
    spalte_ = new QVBoxLayout(inhalt);
    spalte_->setContentsMargins(10, 10, 10, 10);
    spalte_->setSpacing(0);
    spalte_->addStretch(1);
    scroll_->setWidget(inhalt);
    bodyLayout()->addWidget(scroll_, 1);
}

QLabel* InfoSeite::ueberschrift(const QString& s) {
    auto* label = static_cast<QLabel*>(TAppCtrl::makeHeadingLabel(s, scroll_->widget()));
    label->setWordWrap(true);
    spalte_->insertWidget(spalte_->count() - 1, label);
    return label;
}

QLabel* InfoSeite::text(const QString& s, const QString& name) {
    auto* label = new QLabel(s, scroll_->widget());
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    spalte_->insertWidget(spalte_->count() - 1, label);
    return label;
}

HilfeSeite::HilfeSeite(QWidget* parent)
    : InfoSeite(QStringLiteral("layoutHilfe"), QStringLiteral("Hilfe zum Thema"), parent) {
    ueberschrift(QStringLiteral("\u00dcber Corvina"));
    lVersion = text(TAppCtrl::GetAppVersion(), QStringLiteral("lVersion"));
    lVersion->setAlignment(Qt::AlignRight);
    lVersion->setStyleSheet(QStringLiteral("color: #2f81f6;"));
    lVersion->setContentsMargins(0, 0, 0, 10);
    hilfeText = text(QStringLiteral(
        "Corvina ist eine App zum Erfassen von QSOs am PC und auf mobilen Ger\u00e4ten f\u00fcr das Stay at "
        "Home "
        "Diplom der SRAL und das STAY@HOME & STAYSAFE Zertifikat des EUDXCC. Sie ist f\u00fcr OMs gedacht, "
        "die wenig Erfahrung mit Logbuchprogrammen haben und schnell ein paar QSOs f\u00fcr den "
        "Award-Manager "
        "oder ein anderes Logprogramm erfassen m\u00f6chten, und f\u00fcr Nutzer anderer Logprogramme, die "
        "ihr "
        "Log importieren und sofort ausgewertet sehen m\u00f6chten. Die App ist auf Schnelligkeit und "
        "Einfachheit ausgelegt.\r\n\r\n"
        "Mit diesem Diplom werden Kontakte zu 100 oder mehr verschiedenen L\u00e4ndern (DXCC) in diesem "
        "Zeitraum gew\u00fcrdigt, zu denen mindestens f\u00fcnf (5)  *STAYHOME-Stationen geh\u00f6ren "
        "sollten."));
    hilfeText->setObjectName(QStringLiteral("lHilfeEinleitung"));
    ueberschrift(QStringLiteral("Eingabe von QSOs"));
    text(QStringLiteral(
        "Die Anwendung startet sofort mit dem QSO-Eingabefenster. Dieses Fenster besteht im oberen Teil aus "
        "den "
        "Eingabefeldern und im unteren Teil aus einer Zusammenfassung der bisher eingegeben Werte.\r\n"
        "Verschiedene Eingabefelder haben rechts einen Pfeil. Klickst Du auf diesen, so \u00f6ffnet sich "
        "eine "
        "Liste mit den 10 letzten Eingaben.\r\n"
        "Die Anwendung merkt sich die wesentlichen QSO-Angaben, so dass nach dem Speichern im n\u00e4chsten "
        "QSO "
        "bereits einige Angaben vorbesetzt sind. So kannst Du mehrere QSOs ganz schnell hintereinander "
        "eingeben. "
        "Im Optionenmen\u00fc findest Du einen Men\u00fcpunkt, um diese Vorgabewerte ebenfalls zu "
        "l\u00f6schen.\r\n"
        "Besonderheiten Calleingabe: Um im Call-Eingabefeld einen Schr\u00e4gstrich einzugeben f\u00fcr "
        "einen "
        "Landeskenner oder Rufzeichenzusatz, gen\u00fcgt die Bet\u00e4tigung der Leerzeichentaste.\r\n"
        "Besonderheiten Frequenzeingabe: Die Frequenz wird in MHz eingegeben, je nach Tastatur mit Komma "
        "oder "
        "Punkt.. \r\n\r\n"
        "Im unteren Bereich wird eine Zusammenfassung lt. Award-Ausschreibung angezeigt."));
    ueberschrift(QStringLiteral("weitere Funktionen"));
    text(QStringLiteral(
        "\u00dcber das Hauptmen\u00fc erreichst Du folgende weitere Funktionen:\r\n\r\n"
        "QSO-Liste: Hier kannst Du nach Klick auf einen Eintrag auf den i-Schalter klicken, um mehr "
        "Informationen zu dem QSO zu sehen. In der Schalterleiste befinden sich Schalter zum L\u00f6schen "
        "und "
        "\u00c4ndern eines QSOs\r\n\r\n"
        "Import / Export: Auf mobilen Ger\u00e4ten kannst Du die Exportdatei sofort per EMail versenden, "
        "beim PC "
        "liegt die Exportdatei auf dem Desktop. Du kannst eine Textdatei f\u00fcr den Veranstalter oder eine "
        "ADIF-Datei f\u00fcr ein anderes Logbuchprogramm erstellen. Beim Import werden nur die QSOs aus "
        "einer "
        "ADIF-Datei importiert, die f\u00fcr die Award- Antragstellung notwendig sind.\r\n\r\n"
        "Eingabe leeren: L\u00f6scht die Vorgabewerte in den QSO-Eingabefeldern.\r\n\r\n"
        "Eigene Angaben: F\u00fcllst Du diese aus, werden sie ebenfalls exportiert."));
}

KontaktSeite::KontaktSeite(QWidget* parent)
    : InfoSeite(QStringLiteral("layoutKontakt"), QStringLiteral("Kontakt"), parent) {
    ueberschrift(QStringLiteral("Postanschrift"));
    text(QString(), QStringLiteral("lKontaktAnschrift"));
    ueberschrift(QStringLiteral("Kundenbetreuung"));
    text(QString(), QStringLiteral("lKontaktBetreuung"));
}

DatenschutzSeite::DatenschutzSeite(QWidget* parent)
    : InfoSeite(QStringLiteral("layoutDatenschutz"), QStringLiteral("Datenschutz"), parent) {
    ueberschrift(QStringLiteral("Datenschutzerkl\u00e4rung"));
    MemoDatenschutz = new QPlainTextEdit(scrollArea()->widget());
    MemoDatenschutz->setObjectName(QStringLiteral("MemoDatenschutz"));
    MemoDatenschutz->setReadOnly(true);
    MemoDatenschutz->setMinimumHeight(300);
    spalte()->insertWidget(spalte()->count() - 1, MemoDatenschutz, 1);
}

ImpressumSeite::ImpressumSeite(QWidget* parent)
    : InfoSeite(QStringLiteral("layoutImpressum"), QStringLiteral("Impressum"), parent) {
    ueberschrift(QString())->setObjectName(QStringLiteral("lImpressumFirma"));
    text(QStringLiteral(
        "Inhaber der Applikation ist die folgende Gesellschaft, welche auch f\u00fcr den Inhalt "
        "verantwortlich ist.\r\n\r\nv.i.S.d.P.:"));
    text(QString(), QStringLiteral("lImpressumAngaben"));
}

TeilenSeite::TeilenSeite(QWidget* parent)
    : InfoSeite(QStringLiteral("layoutTeilen"), QStringLiteral("Teilen & Bewerten"), parent) {
    ueberschrift(QStringLiteral("Gef\u00e4llt Ihnen unsere App?"));
    btnBewerten = new QPushButton(QStringLiteral("Jetzt bewerten"), scrollArea()->widget());
    btnTeilen = new QPushButton(QStringLiteral("Teilen"), scrollArea()->widget());
    btnFeedback = new QPushButton(QStringLiteral("Feedback geben"), scrollArea()->widget());
    for (QPushButton* b : {btnBewerten, btnTeilen, btnFeedback}) {
        spalte()->insertWidget(spalte()->count() - 1, b);
    }
}

} // namespace corvina
