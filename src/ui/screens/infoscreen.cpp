// SPDX-License-Identifier: GPL-3.0-or-later
#include "infoscreen.h"

#include "awardsettings.h"
#include "dragscroll.h"
#include "layoutrules.h"
#include "platformsettings.h"
#include "tappctrl.h"
#include "webss.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvina {

namespace {

// One entry of the information list: the text it shows, the tag it emits when clicked, and the
// base name of its icon resource.
struct InfoEintrag {
    const char* text;
    int tag;
    const char* icon;
};

// The array order is the list order. The tags are the values `infoGewaehlt` carries, so a
// receiver's page choice depends on them. Each icon name becomes ":/icons/<icon>.svg".
constexpr InfoEintrag kInfos[] = {
    {"Hilfe", 6, "ueber_48"},
    {"Kontakt", 7, "kontakt_48"},
    {"Datenschutz", 10, "datenschutz_48"},
    {"Impressum", 11, "impressum_48"},
};

// Stands in the imprint wherever a setting is empty. `lese` trims every value it reads, so a value
// of only blanks also ends up here.
const QString kNichtHinterlegt = QStringLiteral("nicht hinterlegt");

// Line breaks of a plain text for rich text.
QString alsHtml(const QString& text) {
    // Escaping comes first, so a "<" in the text stays visible, and the "<br>" inserted afterwards
    // stays markup. "\r\n" is replaced before "\n"; in the other order "a\r\nb" would keep a stray
    // "\r" before its "<br>". With this order it gives "a<br>b".
    QString html = text.toHtmlEscaped();
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

// The address lines of a setting: "|" or a line break between them.
QString anschriftZeilen(const QString& anschrift) {
    // "Hauptstr. 1|12345 Ort" becomes "Hauptstr. 1\n12345 Ort", which `alsHtml` then turns into
    // two lines separated by "<br>".
    QString zeilen = anschrift;
    zeilen.replace(QLatin1Char('|'), QLatin1Char('\n'));
    return zeilen;
}

// Returns the placeholder for an empty value. Callers escape the result themselves, except for the
// e-mail line, which goes through `InfoVerweis`.
QString oderNichtHinterlegt(const QString& wert) {
    return wert.isEmpty() ? kNichtHinterlegt : wert;
}

} // namespace

QString InfoDaten::schluesselPfad() {
    return QStringLiteral("Software\\Velmora\\Corvina\\Info");
}

// Only three fields get a default. All others stay empty, so the pages show them as not on file
// until a setting supplies them.
InfoDaten InfoDaten::standard() {
    InfoDaten d;
    d.Herausgeber = QStringLiteral("Corvina-Projekt");
    d.Registereintrag = QStringLiteral("keiner (kein eingetragenes Unternehmen)");
    d.UStIdNr = QStringLiteral("keine");
    return d;
}

// Starts from the defaults, so a missing setting keeps its default. A setting that exists replaces
// the default even when it trims to empty; the page then shows "nicht hinterlegt" in place of the
// default.
InfoDaten InfoDaten::lese() {
    InfoDaten d = standard();
    // Pairs each setting value name with the member it fills. The pointers aim into the local `d`,
    // and the table is used only while `d` lives.
    const std::pair<const char16_t*, QString*> felder[] = {
        {u"Herausgeber", &d.Herausgeber},
        {u"Anschrift", &d.Anschrift},
        {u"Telefon", &d.Telefon},
        {u"Sprechzeiten", &d.Sprechzeiten},
        {u"Fax", &d.Fax},
        {u"EMail", &d.EMail},
        {u"Webseite", &d.Webseite},
        {u"Vertretung", &d.Vertretung},
        {u"Registereintrag", &d.Registereintrag},
        {u"UStIdNr", &d.UStIdNr},
    };
    for (const auto& [name, ziel] : felder) {
        QString wert;
        // The target is written only when `readText` reports that the value exists. Otherwise
        // `wert` is ignored.
        if (PlatformSettings::readText(schluesselPfad(), QString::fromUtf16(name), wert)) {
            *ziel = wert.trimmed();
        }
    }
    return d;
}

QString InfoVerweis(const QString& wert) {
    const QString w = wert.trimmed();
    const bool web = w.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive) ||
                     w.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive);
    const bool mail = !web && w.contains(QLatin1Char('@')) && !w.contains(QLatin1Char(' ')) &&
                      !w.contains(QLatin1Char(':'));
    // Neither kind: the value is returned escaped, with no link.
    if (!web && !mail) {
        return w.toHtmlEscaped();
    }
    // The link target goes to the web service as it stands; a bare mail
    // address becomes a mail link there.
    return QStringLiteral("<a href=\"") + w.toHtmlEscaped() + QStringLiteral("\">") + w.toHtmlEscaped() +
           QStringLiteral("</a>");
}

// Builds one list item per `kInfos` entry and stores its tag under `kTagRole`. A click emits that
// tag, so the list itself opens no page.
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
        // Passing the list as the item's parent adds the item to it in array order.
        auto* item = new QListWidgetItem(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(e.icon))),
                                         QString::fromUtf8(e.text), ListViewInfos);
        item->setData(kTagRole, e.tag);
        item->setSizeHint(QSize(544, 54));
        QFont f = item->font();
        // Entries are drawn at 1.2 times the program's base font size.
        f.setPointSizeF(TAppCtrl::baseFontSize() * 1.2);
        item->setFont(f);
    }
    enableDragScrolling(ListViewInfos);
    // Stretch 1 lets the list take the body's free height.
    bodyLayout()->addWidget(ListViewInfos, 1);
    connect(ListViewInfos, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT infoGewaehlt(item->data(kTagRole).toInt()); });
}

// Sets up a resizable scroll area whose content widget holds a vertical column. The horizontal
// scroll bar is off, so word-wrapped labels wrap to the page width instead of widening it.
InfoSeite::InfoSeite(const QString& name, const QString& title, TWebSS& web, QWidget* parent)
    : TScreen(name, title, parent), web_(web) {
    scroll_ = new QScrollArea(body());
    scroll_->setObjectName(name + QStringLiteral("Scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    enableDragScrolling(scroll_);
    auto* inhalt = new QWidget(scroll_);
    inhalt->setObjectName(name + QStringLiteral("Text"));
    inhalt->setAutoFillBackground(true);
    QPalette pal = inhalt->palette();
    pal.setColor(QPalette::Window, Qt::white);
    inhalt->setPalette(pal);
    spalte_ = new QVBoxLayout(inhalt);
    spalte_->setContentsMargins(10, 10, 10, 10);
    spalte_->setSpacing(0);
    // This stretch stays the last item of the column. Every helper inserts at `count() - 1`, in
    // front of it, so the content sits at the top in insertion order.
    spalte_->addStretch(1);
    scroll_->setWidget(inhalt);
    bodyLayout()->addWidget(scroll_, 1);
}

// The heading is inserted before the closing stretch and wraps, so a long title does not widen the
// page.
QLabel* InfoSeite::ueberschrift(const QString& s) {
    auto* label = static_cast<QLabel*>(TAppCtrl::makeHeadingLabel(s, scroll_->widget()));
    label->setWordWrap(true);
    spalte_->insertWidget(spalte_->count() - 1, label);
    return label;
}

void InfoSeite::oeffne(const QString& ziel) {
    if (!ziel.isEmpty()) {
        web_.Go2Internet(ziel);
    }
}

// Builds the label through `text()`, so it gets the same parent, name, margin and place. It then
// switches the label to rich text. External links are off so that each clicked link reaches
// `oeffne` and the web service, not the desktop handler.
QLabel* InfoSeite::verweisText(const QString& html, const QString& name) {
    QLabel* label = text(QString(), name);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    // The label is the connection's context, so the connection goes away with the label.
    connect(label, &QLabel::linkActivated, label, [this](const QString& ziel) { oeffne(ziel); });
    return label;
}

// Every body text is a selectable, word-wrapping label. The object name is set only when one is
// given, which keeps unnamed texts unnamed.
QLabel* InfoSeite::text(const QString& s, const QString& name) {
    auto* label = new QLabel(s, scroll_->widget());
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room before the next heading.
    label->setContentsMargins(0, 0, 0, 10);
    spalte_->insertWidget(spalte_->count() - 1, label);
    return label;
}

// Builds in display order: heading, version, introduction with links, the right-aligned web site
// link, then the input help and the further functions.
HilfeSeite::HilfeSeite(TWebSS& web, QWidget* parent)
    : InfoSeite(QStringLiteral("layoutHilfe"), QStringLiteral("Hilfe zum Thema"), web, parent) {
    ueberschrift(QStringLiteral("\u00dcber Corvina"));
    lVersion = text(TAppCtrl::GetAppVersion(), QStringLiteral("lVersion"));
    lVersion->setAlignment(Qt::AlignRight);
    lVersion->setStyleSheet(QStringLiteral("color: #2f81f6;"));
    lVersion->setContentsMargins(0, 0, 0, 10);
    // Settings are read once, when the page is built. A later change appears only on a page built
    // afterwards.
    const InfoDaten daten = InfoDaten::lese();
    const AwardSettings award = AwardSettings::lese();
    // Kept for `lwebseitehoClick`, because the link label's own target is only a fixed marker.
    webseite_ = daten.Webseite;
    QString einleitung = alsHtml(QStringLiteral(
        "Corvina ist eine App zum Erfassen von QSOs am PC und auf mobilen Ger\u00e4ten f\u00fcr das Stay "
        "at Home Diplom der SRAL und das STAY@HOME & STAYSAFE Zertifikat des EUDXCC. Sie ist f\u00fcr "
        "OMs gedacht, die wenig Erfahrung mit Logbuchprogrammen haben und schnell ein paar QSOs f\u00fcr "
        "den Award-Manager oder ein anderes Logprogramm erfassen m\u00f6chten, und f\u00fcr Nutzer "
        "anderer Logprogramme, die ihr Log importieren und sofort ausgewertet sehen m\u00f6chten. Die "
        "App ist auf Schnelligkeit und Einfachheit ausgelegt."));
    // The sentence with the web site appears only when a web site is on file.
    if (!daten.Webseite.isEmpty()) {
        einleitung += QStringLiteral(" Neuigkeiten und weitere Informationen zu Corvina findest Du unter ") +
                      InfoVerweis(daten.Webseite) + QLatin1Char('.');
    }
    // The award links also go through `InfoVerweis`. A setting that starts with neither "http" nor
    // contains "@" therefore shows as plain text, and an empty one shows as nothing after its
    // caption.
    einleitung +=
        QStringLiteral("<br><br><b>Stay at Home Diplom der SRAL</b><br>") +
        alsHtml(
            QStringLiteral("Mit diesem Diplom werden Kontakte zu 100 oder mehr verschiedenen L\u00e4ndern "
                           "(DXCC) in diesem Zeitraum gew\u00fcrdigt, zu denen mindestens f\u00fcnf (5)  "
                           "*STAYHOME-Stationen geh\u00f6ren sollten.")) +
        QStringLiteral("<br>Ausschreibung: ") + InfoVerweis(award.LinkAusschreibungStayhome) +
        QStringLiteral("<br>Deutsche \u00dcbersetzung: ") +
        InfoVerweis(award.LinkAusschreibungStayhomeDeutsch) + QStringLiteral("<br>Award-Manager: ") +
        InfoVerweis(award.MailManagerStayhome) +
        QStringLiteral("<br><br><b>STAY@HOME &amp; STAYSAFE Zertifikat des EUDXCC</b><br>") +
        QStringLiteral("Ausschreibung (englisch): ") + InfoVerweis(award.LinkAusschreibungStaysafe) +
        QStringLiteral("<br>Ausschreibung (deutsch): ") + InfoVerweis(award.LinkAusschreibungStaysafeDeutsch);
    hilfeText = verweisText(einleitung, QStringLiteral("lHilfeEinleitung"));
    // Created directly rather than through `text()`, because it needs right alignment and no
    // wrapping.
    lwebseiteho = new QLabel(scrollArea()->widget());
    lwebseiteho->setObjectName(QStringLiteral("lwebseiteho"));
    lwebseiteho->setTextFormat(Qt::RichText);
    // The href "web" only makes the text clickable. The click handler ignores it.
    lwebseiteho->setText(QStringLiteral("<a href=\"web\" style=\"color:#2f81f6\">") +
                         daten.Webseite.toHtmlEscaped() + QStringLiteral("</a>"));
    lwebseiteho->setWordWrap(false);
    lwebseiteho->setContentsMargins(0, 4, 0, 10);
    lwebseiteho->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    lwebseiteho->setCursor(Qt::PointingHandCursor);
    // Hidden when no web site is on file, so no empty link takes up room.
    lwebseiteho->setVisible(!daten.Webseite.isEmpty());
    connect(lwebseiteho, &QLabel::linkActivated, this, [this](const QString&) { lwebseitehoClick(); });
    // Inserted before the closing stretch like the helpers do, but aligned to the right.
    spalte()->insertWidget(spalte()->count() - 1, lwebseiteho, 0, Qt::AlignRight);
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
        "Im Hauptmen\u00fc unter \u201eAktionen\u201c l\u00f6scht der Men\u00fcpunkt \u201eEingabe "
        "leeren\u201c diese Vorgabewerte (Dein eigenes Call bleibt).\r\n"
        "Besonderheiten Calleingabe: Um im Call-Eingabefeld einen Schr\u00e4gstrich einzugeben f\u00fcr "
        "einen "
        "Landeskenner oder Rufzeichenzusatz, gen\u00fcgt die Bet\u00e4tigung der Leerzeichentaste.\r\n"
        "Besonderheiten Frequenzeingabe: Die Frequenz wird in MHz eingegeben, je nach Tastatur mit Komma "
        "oder "
        "Punkt.. \r\n\r\n"
        "Im unteren Bereich wird eine Zusammenfassung lt. Award-Ausschreibung angezeigt."));
    ueberschrift(QStringLiteral("weitere Funktionen"));
    text(QStringLiteral(
        "Mit der Tastatur: Return springt ins n\u00e4chste Feld, Tab und Umschalt+Tab gehen der Reihe nach "
        "durch die Felder, Strg+Bild auf/ab wechselt die Seite der Eingabe, F12 speichert das QSO.\r\n\r\n"
        "\u00dcber das Hauptmen\u00fc erreichst Du folgende weitere Funktionen:\r\n\r\n"
        "QSO-Liste: Ein Klick auf einen Spaltenkopf sortiert nach dieser Spalte, ein zweiter absteigend, ein "
        "dritter stellt die Reihenfolge der Datei wieder her; mit der Tastatur gehst Du mit Tab auf den "
        "Spaltenkopf und dr\u00fcckst die Leertaste oder Return. Das Suchfeld (Strg+F) findet Call, Name, "
        "QTH "
        "oder Bemerkung, dazu filterst Du nach Band, Mode-Klasse und Award-Zeitraum. Nach Klick auf einen "
        "Eintrag zeigt der i-Schalter alle Angaben des QSOs und ob es f\u00fcr die Awards z\u00e4hlt. In der "
        "Schalterleiste befinden sich Schalter zum L\u00f6schen und \u00c4ndern eines QSOs.\r\n\r\n"
        "Award-Stand: Was f\u00fcr den gew\u00e4hlten Award gearbeitet ist und was noch fehlt. Auch ein "
        "Tipp auf die Zusammenfassung unter der Eingabe \u00f6ffnet ihn.\r\n\r\n"
        "Import / Export: Auf mobilen Ger\u00e4ten kannst Du die Exportdatei sofort per EMail versenden, "
        "beim PC liegt die Exportdatei auf dem Desktop. Du kannst eine Textdatei f\u00fcr den Veranstalter "
        "oder eine ADIF-Datei f\u00fcr ein anderes Logbuchprogramm erstellen. Beim Import werden nur die "
        "QSOs aus einer ADIF-Datei \u00fcbernommen, die f\u00fcr die Award-Antragstellung notwendig sind; "
        "warum ein QSO nicht \u00fcbernommen wurde, steht in \u201eimportbericht.txt\u201c im "
        "Datenverzeichnis.\r\n\r\n"
        "Eingabe leeren: L\u00f6scht die Vorgabewerte in den QSO-Eingabefeldern.\r\n\r\n"
        "Eigene Angaben: Dein Call und Deine Angaben f\u00fcr den Award-Antrag; f\u00fcllst Du sie aus, "
        "werden sie ebenfalls exportiert."));
}

void HilfeSeite::lwebseitehoClick() {
    oeffne(webseite_);
}

// Builds a postal address block and a support block. Both are rich text, so an e-mail address can
// be a link.
KontaktSeite::KontaktSeite(TWebSS& web, QWidget* parent)
    : InfoSeite(QStringLiteral("layoutKontakt"), QStringLiteral("Kontakt"), web, parent) {
    const InfoDaten d = InfoDaten::lese();
    ueberschrift(QStringLiteral("Postanschrift"));
    // The publisher comes first and falls back to the default of `standard()` when no setting
    // exists.
    QString anschrift = alsHtml(d.Herausgeber) + QStringLiteral("<br>");
    anschrift += d.Anschrift.isEmpty() ? QStringLiteral("Eine Postanschrift ist nicht hinterlegt.")
                                       : alsHtml(anschriftZeilen(d.Anschrift));
    lKontaktAnschrift = verweisText(anschrift, QStringLiteral("lKontaktAnschrift"));
    lKontaktAnschrift->setContentsMargins(0, 0, 0, 10);
    ueberschrift(QStringLiteral("Kundenbetreuung"));
    // Each line is added only when its value is set, and the office hours only together with a
    // phone number. For example, Telefon "0123" and Sprechzeiten "Mo-Fr" with no fax or mail give
    // "Telefon: 0123 (Mo-Fr)<br>".
    QString betreuung;
    if (!d.Telefon.isEmpty()) {
        betreuung += QStringLiteral("Telefon: ") + d.Telefon.toHtmlEscaped();
        if (!d.Sprechzeiten.isEmpty()) {
            betreuung += QStringLiteral(" (") + d.Sprechzeiten.toHtmlEscaped() + QLatin1Char(')');
        }
        betreuung += QStringLiteral("<br>");
    }
    if (!d.Fax.isEmpty()) {
        betreuung += QStringLiteral("Fax: ") + d.Fax.toHtmlEscaped() + QStringLiteral("<br>");
    }
    if (!d.EMail.isEmpty()) {
        betreuung += QStringLiteral("E-Mail: ") + InfoVerweis(d.EMail) + QStringLiteral("<br>");
    }
    // With no phone, fax or mail the block says so in a single sentence instead of staying empty.
    if (betreuung.isEmpty()) {
        betreuung = QStringLiteral("Telefon, Fax und E-Mail-Adresse sind nicht hinterlegt.<br>");
    }
    betreuung +=
        QStringLiteral("<br>Bitte haben Sie Verst\u00e4ndnis daf\u00fcr, dass wir f\u00fcr Fragen zu "
                       "den Funktionen der App keine Hotline anbieten. Die Bedienung beschreibt die "
                       "Seite \u201eHilfe\u201c.");
    lKontaktBetreuung = verweisText(betreuung, QStringLiteral("lKontaktBetreuung"));
}

// Shows the privacy statement in a read-only text edit that scrolls by itself. The edit is filled
// from `Datenschutzerklaerung` with the publisher data of the settings.
DatenschutzSeite::DatenschutzSeite(TWebSS& web, QWidget* parent)
    : InfoSeite(QStringLiteral("layoutDatenschutz"), QStringLiteral("Datenschutz"), web, parent) {
    ueberschrift(QStringLiteral("Datenschutzerkl\u00e4rung"));
    MemoDatenschutz = new QPlainTextEdit(scrollArea()->widget());
    MemoDatenschutz->setObjectName(QStringLiteral("MemoDatenschutz"));
    MemoDatenschutz->setReadOnly(true);
    MemoDatenschutz->setFrameShape(QFrame::NoFrame);
    MemoDatenschutz->setMinimumHeight(300);
    // Drag scrolling here follows only a finger, which leaves mouse drags free for selecting text.
    enableDragScrolling(MemoDatenschutz, DragBy::FingerOnly);
    MemoDatenschutz->setPlainText(Datenschutzerklaerung(InfoDaten::lese()));
    // The statement scrolls by itself and takes the rest of the page.
    QLayoutItem* ende = spalte()->takeAt(spalte()->count() - 1);
    delete ende;
    spalte()->addWidget(MemoDatenschutz, 1);
}

// The heading is the publisher's name, followed by a fixed text and the rich-text details.
ImpressumSeite::ImpressumSeite(TWebSS& web, QWidget* parent)
    : InfoSeite(QStringLiteral("layoutImpressum"), QStringLiteral("Impressum"), web, parent) {
    const InfoDaten d = InfoDaten::lese();
    lImpressumFirma = ueberschrift(d.Herausgeber);
    lImpressumFirma->setObjectName(QStringLiteral("lImpressumFirma"));
    text(QStringLiteral(
        "Inhaber der Applikation ist die folgende Gesellschaft, welche auch f\u00fcr den Inhalt "
        "verantwortlich ist.\r\n\r\nv.i.S.d.P.:"));
    QString angaben = alsHtml(d.Herausgeber) + QStringLiteral("<br>");
    // An empty address gives one "Anschrift: nicht hinterlegt" line. A set address is split into
    // lines by `anschriftZeilen`.
    angaben += d.Anschrift.isEmpty() ? QStringLiteral("Anschrift: ") + kNichtHinterlegt
                                     : alsHtml(anschriftZeilen(d.Anschrift));
    // Every value is escaped after the placeholder is substituted. Only the e-mail goes through
    // `InfoVerweis`, so it alone can become a link.
    angaben +=
        QStringLiteral("<br><br>Telefon: ") + oderNichtHinterlegt(d.Telefon).toHtmlEscaped() +
        QStringLiteral("<br>E-Mail: ") + (d.EMail.isEmpty() ? kNichtHinterlegt : InfoVerweis(d.EMail)) +
        QStringLiteral("<br><br>Vertreten durch: ") + oderNichtHinterlegt(d.Vertretung).toHtmlEscaped() +
        QStringLiteral("<br>Registereintrag: ") + oderNichtHinterlegt(d.Registereintrag).toHtmlEscaped() +
        QStringLiteral("<br>Umsatzsteuer-Identifikationsnummer: ") +
        oderNichtHinterlegt(d.UStIdNr).toHtmlEscaped() +
        QStringLiteral("<br><br>Die in dieser App genannten Marken- und Produktnamen sind Marken oder "
                       "eingetragene Marken ihrer jeweiligen Inhaber.");
    lImpressumAngaben = verweisText(angaben, QStringLiteral("lImpressumAngaben"));
}

// Places three finger-sized buttons in the text column. No click handler is connected here.
TeilenSeite::TeilenSeite(TWebSS& web, QWidget* parent)
    : InfoSeite(QStringLiteral("layoutTeilen"), QStringLiteral("Teilen & Bewerten"), web, parent) {
    ueberschrift(QStringLiteral("Gef\u00e4llt Ihnen unsere App?"));
    btnBewerten = new QPushButton(QStringLiteral("Jetzt bewerten"), scrollArea()->widget());
    btnTeilen = new QPushButton(QStringLiteral("Teilen"), scrollArea()->widget());
    btnFeedback = new QPushButton(QStringLiteral("Feedback geben"), scrollArea()->widget());
    for (QPushButton* b : {btnBewerten, btnTeilen, btnFeedback}) {
        // `layout::kFingerSize` is the minimum height, which keeps the buttons usable by touch.
        b->setMinimumHeight(layout::kFingerSize);
        spalte()->insertWidget(spalte()->count() - 1, b);
    }
}

} // namespace corvina
