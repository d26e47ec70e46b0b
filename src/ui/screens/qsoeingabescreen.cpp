// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsoeingabescreen.h"
#include "dragscroll.h"
#include "fieldframe.h"
#include "sharedicon.h"

#include "tappcombobox.h"
#include "tappctrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace corvina {

namespace {

// Title and two colours of one page; kSeiten holds one per page.
struct SeitenStil {
    const char* titel;
    QRgb leiste;  // colour of the page strip
    QRgb flaeche; // background of the page
};

constexpr SeitenStil kSeiten[] = {
    {"QSO-DATEN", 0xFF96C03B, 0xFFF1F7E4},
    {"GEGENSTATION", 0xFFF7AB0D, 0xFFFEF4E0},
    {"BEMERKUNGEN", 0xFF66A2D3, 0xFFE9F1F9},
};

// The index is the value of the Seite, so kSeiten must follow the order of the enum;
// zeigeSeitenkopf counts "Seite n von 3" from the same value.
const SeitenStil& stil(QsoEingabeScreen::Seite s) {
    return kSeiten[static_cast<int>(s)];
}

void setHintergrund(QWidget* w, QColor farbe) {
    // Without auto-fill the Window colour set below would not be painted behind the widget.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, farbe);
    w->setPalette(pal);
}

// Edits are frameless and 1.3 times the base font; the FieldFrame they are placed in gives them
// their box.
QLineEdit* neuesEdit(QWidget* parent, const QString& name, const QString& hint) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    edit->setFrame(false);
    TAppCtrl::setFontFactor(edit, 1.3);
    return edit;
}

// Captions of the QSO summary rows; each also becomes the key under which setZusammenfassung finds
// its value label.
const QStringList kQsoZeilen = {QStringLiteral("Call"), QStringLiteral("Freq.(MHz)"), QStringLiteral("Mode"),
                                QStringLiteral("DXCC"), QStringLiteral("Datum"),      QStringLiteral("UTC")};
// The key setOperatorCall looks up in zfWerte_.
const QString kOperatorZeile = QStringLiteral("Operator-Call");
// Text colours of the screen.
constexpr QRgb kBeschriftungGrau = 0xFF606060; // captions
constexpr QRgb kHinweisGrau = 0xFF808080;      // the hint in the empty remark
constexpr QRgb kLinienGrau = 0xFFD0D0D0;       // the separator line
constexpr QRgb kGruen = 0xFF026E32;            // headings
constexpr QRgb kFehltRot = 0xFFB00020;         // the operator call that is missing
// About 7 mm: the smallest a control a finger must hit may be.
constexpr int kFingerGroesse = 40;

} // namespace

// Only the page strip, the scroll area, the QSO-DATEN page and the summaries are built here; page
// geometry comes from LayoutQSOEingabe, not from layouts.
QsoEingabeScreen::QsoEingabeScreen(QWidget* parent)
    : TScreen(QStringLiteral("LayoutQSOEingabe"), QString(), parent) {
    // Page strip: only the title shows; the links and page symbols stay hidden.
    layoutQSOEingabeTop = new QWidget(body());
    layoutQSOEingabeTop->setObjectName(QStringLiteral("layoutQSOEingabeTop"));
    auto* strip = new QHBoxLayout(layoutQSOEingabeTop);
    lqsozurueck = new QLabel(QStringLiteral("zur\u00fcck"), layoutQSOEingabeTop);
    lqsozurueck->setObjectName(QStringLiteral("lqsozurueck"));
    lqsotitel = new QLabel(layoutQSOEingabeTop);
    lqsotitel->setObjectName(QStringLiteral("lqsotitel"));
    TAppCtrl::setTextColour(lqsotitel, Qt::white);
    lqsoweiter = new QLabel(QStringLiteral("weiter"), layoutQSOEingabeTop);
    lqsoweiter->setObjectName(QStringLiteral("lqsoweiter"));
    // The page switch stays visible on every size: with a mouse, by finger
    // and as the keyboard's Ctrl+PgUp/PgDn.
    auto seitenKnopf = [this](const QString& name, Qt::ArrowType pfeil, const QString& tipp) {
        auto* knopf = new QToolButton(layoutQSOEingabeTop);
        knopf->setObjectName(name);
        knopf->setArrowType(pfeil);
        knopf->setAutoRaise(true);
        // NoFocus keeps the page buttons out of the Tab ring built in setzeTabReihenfolge.
        knopf->setFocusPolicy(Qt::NoFocus);
        knopf->setMinimumSize(kFingerGroesse, kFingerGroesse);
        knopf->setToolTip(tipp);
        return knopf;
    };
    btnSeiteZurueck = seitenKnopf(QStringLiteral("btnSeiteZurueck"), Qt::LeftArrow,
                                  QStringLiteral("Vorige Seite (Strg+Bild auf)"));
    btnSeiteWeiter = seitenKnopf(QStringLiteral("btnSeiteWeiter"), Qt::RightArrow,
                                 QStringLiteral("N\u00e4chste Seite (Strg+Bild ab)"));
    lSeitenAnzeige = new QLabel(layoutQSOEingabeTop);
    lSeitenAnzeige->setObjectName(QStringLiteral("lSeitenAnzeige"));
    TAppCtrl::setTextColour(lSeitenAnzeige, Qt::white);
    connect(btnSeiteZurueck, &QToolButton::clicked, this, &QsoEingabeScreen::vorigeSeiteWaehlen);
    connect(btnSeiteWeiter, &QToolButton::clicked, this, &QsoEingabeScreen::naechsteSeiteWaehlen);
    for (auto [taste, ziel] : {std::pair{Qt::Key_PageUp, &QsoEingabeScreen::vorigeSeiteWaehlen},
                               std::pair{Qt::Key_PageDown, &QsoEingabeScreen::naechsteSeiteWaehlen}}) {
        auto* kurz = new QShortcut(QKeySequence(Qt::CTRL | taste), this);
        // WidgetWithChildrenShortcut makes Ctrl+PgUp/PgDn act only while the focus is inside this
        // screen.
        kurz->setContext(Qt::WidgetWithChildrenShortcut);
        connect(kurz, &QShortcut::activated, this, ziel);
    }
    strip->addWidget(lqsozurueck);
    strip->addWidget(btnSeiteZurueck);
    strip->addStretch(1);
    strip->addWidget(lqsotitel);
    strip->addSpacing(12);
    strip->addWidget(lSeitenAnzeige);
    strip->addStretch(1);
    strip->addWidget(btnSeiteWeiter);
    strip->addWidget(lqsoweiter);
    lqsozurueck->hide();
    lqsoweiter->hide();
    bodyLayout()->addWidget(layoutQSOEingabeTop);

    ListboxQSOEingabe = new QScrollArea(body());
    ListboxQSOEingabe->setObjectName(QStringLiteral("ListboxQSOEingabe"));
    ListboxQSOEingabe->setFrameShape(QFrame::NoFrame);
    // The content is not resized by the scroll area: LayoutQSOEingabe sets its size at the end,
    // and that size gives the scroll range.
    ListboxQSOEingabe->setWidgetResizable(false);
    ListboxQSOEingabe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fields inside take the focus; the scroll area is no stop of its own.
    ListboxQSOEingabe->setFocusPolicy(Qt::NoFocus);
    enableDragScrolling(ListboxQSOEingabe, DragBy::FingerOnly);
    // Created without a parent; setWidget makes the scroll area its owner.
    formularInhalt_ = new QWidget();
    formularInhalt_->setObjectName(QStringLiteral("ListboxQSOEingabeInhalt"));
    setHintergrund(formularInhalt_, Qt::white);
    ListboxQSOEingabe->setWidget(formularInhalt_);
    bodyLayout()->addWidget(ListboxQSOEingabe, 1);

    // Page "QSO-DATEN"
    liQSOQSODaten = new QWidget(formularInhalt_);
    liQSOQSODaten->setObjectName(QStringLiteral("liQSOQSODaten"));
    setHintergrund(liQSOQSODaten, QColor(stil(Seite::QSODaten).flaeche));
    // With an empty caption the frame itself is the host, so eCall goes straight into the frame's
    // row layout.
    QFrame* callRahmen = feldRahmen(liQSOQSODaten, QStringLiteral("LayoutCall"), QString(), nullptr);
    eCall = neuesEdit(callRahmen, QStringLiteral("eCall"), QStringLiteral("Call der Gegenstation"));
    callRahmen->layout()->addWidget(eCall);
    // Captioned frames get an inner area registered in hosts_, where a history field is placed
    // later by baueSeiten.
    feldRahmen(liQSOQSODaten, QStringLiteral("LayoutFreq"), QStringLiteral("Freq.:"), nullptr);
    feldRahmen(liQSOQSODaten, QStringLiteral("LayoutMode"), QStringLiteral("Mode:"), nullptr);
    feldRahmen(liQSOQSODaten, QStringLiteral("LayoutDXCC"), QStringLiteral("DXCC:"), nullptr);
    feldRahmen(liQSOQSODaten, QStringLiteral("LayoutDatum"), QStringLiteral("Datum:"), nullptr);
    feldRahmen(liQSOQSODaten, QStringLiteral("LayoutUTC"), QStringLiteral("UTC:"), nullptr);
    // The check boxes have no layout; LayoutQSOEingabe places them by geometry.
    cbUTC = new QCheckBox(QStringLiteral("UTC einsetzen"), liQSOQSODaten);
    cbUTC->setObjectName(QStringLiteral("cbUTC"));
    cbDeaktivieren =
        new QCheckBox(QStringLiteral("Eingabefelder \"Frequenz und Mode\" deaktivieren"), liQSOQSODaten);
    cbDeaktivieren->setObjectName(QStringLiteral("cbDeaktivieren"));

    // Pages "GEGENSTATION" and "BEMERKUNGEN": only their backgrounds now;
    // their fields are built when a page is first shown (baueSeiten).
    liQSOGegenstation = new QWidget(formularInhalt_);
    liQSOGegenstation->setObjectName(QStringLiteral("liQSOGegenstation"));
    setHintergrund(liQSOGegenstation, QColor(stil(Seite::Gegenstation).flaeche));
    liQSOBemerkung = new QWidget(formularInhalt_);
    liQSOBemerkung->setObjectName(QStringLiteral("liQSOBemerkung"));
    setHintergrund(liQSOBemerkung, QColor(stil(Seite::Bemerkungen).flaeche));

    // Summary heading with its separator line
    liQSOZFLinie = new QWidget(formularInhalt_);
    liQSOZFLinie->setObjectName(QStringLiteral("liQSOZFLinie"));
    // The heading stands in a gap in the middle of the separator line.
    auto* linie = new QHBoxLayout(liQSOZFLinie);
    linie->setSpacing(8);
    lqsoansicht = new QLabel(QStringLiteral("DETAILINFORMATIONEN"), liQSOZFLinie);
    lqsoansicht->setObjectName(QStringLiteral("lqsoansicht"));
    lqsoansicht->setAlignment(Qt::AlignCenter);
    TAppCtrl::setTextColour(lqsoansicht, kBeschriftungGrau);
    // Two lines, left and right, each with stretch 1 below, so the heading stays centred between
    // them.
    for (int i = 0; i < 2; ++i) {
        auto* strich = new QFrame(liQSOZFLinie);
        strich->setObjectName(i == 0 ? QStringLiteral("lineZFLinks") : QStringLiteral("lineZFRechts"));
        strich->setFrameShape(QFrame::HLine);
        TAppCtrl::setTextColour(strich, kLinienGrau);
        linien_.append(strich);
    }
    linie->addWidget(linien_[0], 1);
    linie->addWidget(lqsoansicht);
    linie->addWidget(linien_[1], 1);
    TAppCtrl::setFontFactor(lqsoansicht, 1.0);

    // zusammenfassungsBlock returns the heading and the edit button through its last two
    // arguments.
    liQSOZFQSODaten = zusammenfassungsBlock(QStringLiteral("liQSOZFQSODaten"), QStringLiteral("QSO-Daten"),
                                            kQsoZeilen, &lZFQSODaten, &btnEditQSODaten);
    btnEditQSODaten->setObjectName(QStringLiteral("btnEditQSODaten"));
    liQSOZFEigDaten =
        zusammenfassungsBlock(QStringLiteral("liQSOZFEigDaten"), QStringLiteral("Eigene Angaben"),
                              {kOperatorZeile}, &lZFEigDaten, &btnEditEigDaten);
    btnEditEigDaten->setObjectName(QStringLiteral("btnEditEigDaten"));
    connect(btnEditQSODaten, &QToolButton::clicked, this, &QsoEingabeScreen::ZeigeSeiteQSODaten);
    // The own-data button has no page on this screen; it only emits eigeneDatenGewuenscht.
    connect(btnEditEigDaten, &QToolButton::clicked, this, &QsoEingabeScreen::eigeneDatenGewuenscht);

    liZFStayhome = new QWidget(formularInhalt_);
    liZFStayhome->setObjectName(QStringLiteral("liZFStayhome"));
    auto* award = new QVBoxLayout(liZFStayhome);
    award->setContentsMargins(15, 10, 15, 10);
    lZFStayhome = new QLabel(QStringLiteral("Award-Zusammenfassung"), liZFStayhome);
    lZFStayhome->setObjectName(QStringLiteral("lZFStayhome"));
    TAppCtrl::setTextColour(lZFStayhome, kGruen);
    // A tap on the heading opens the award's progress.
    lZFStayhome->setMinimumHeight(kFingerGroesse);
    memostayhome = new QPlainTextEdit(liZFStayhome);
    memostayhome->setObjectName(QStringLiteral("memostayhome"));
    memostayhome->setReadOnly(true);
    memostayhome->setFrameShape(QFrame::NoFrame);
    // Base and Window both get the light grey, so the text area and its surround match.
    QPalette flaeche = memostayhome->palette();
    for (const QPalette::ColorRole rolle : {QPalette::Base, QPalette::Window}) {
        flaeche.setColor(rolle, QColor(0xFFF7F7F7u));
    }
    memostayhome->setPalette(flaeche);
    enableDragScrolling(memostayhome, DragBy::FingerOnly);
    award->addWidget(lZFStayhome);
    award->addWidget(memostayhome, 1);

    // The group headings are 1.4 times the base size, the summary heading 1.0.
    for (QLabel* kopf : {lZFQSODaten, lZFEigDaten, lZFStayhome}) {
        TAppCtrl::setFontFactor(kopf, 1.4);
    }
    // Laid out once the content area gives the screen its size.
    zeigeSeitenkopf(Seite::QSODaten);
}

void QsoEingabeScreen::baueSeiten() {
    // Runs once: later calls return at once, so LayoutQSOEingabe may call it on every layout.
    if (seitenGebaut()) {
        return;
    }
    // Page "GEGENSTATION"
    QFrame* nameRahmen = feldRahmen(liQSOGegenstation, QStringLiteral("LayoutName"), QString(), nullptr);
    eName = neuesEdit(nameRahmen, QStringLiteral("eName"), QStringLiteral("Name"));
    nameRahmen->layout()->addWidget(eName);
    QFrame* qthRahmen = feldRahmen(liQSOGegenstation, QStringLiteral("LayoutQTH"), QString(), nullptr);
    eQTH = neuesEdit(qthRahmen, QStringLiteral("eQTH"), QStringLiteral("QTH"));
    qthRahmen->layout()->addWidget(eQTH);
    feldRahmen(liQSOGegenstation, QStringLiteral("LayoutRSTr"), QStringLiteral("RSTr:"), nullptr);
    feldRahmen(liQSOGegenstation, QStringLiteral("LayoutLoc"), QStringLiteral("Loc:"), nullptr);
    feldRahmen(liQSOGegenstation, QStringLiteral("LayoutDOK"), QStringLiteral("DOK:"), nullptr);

    // Page "BEMERKUNGEN"
    MemoBemerkung = new QPlainTextEdit(liQSOBemerkung);
    MemoBemerkung->setObjectName(QStringLiteral("MemoBemerkung"));
    // The remark is one line of the logbook: Tab moves on instead of typing a tab.
    MemoBemerkung->setTabChangesFocus(true);
    // The hint sits on the viewport and lets mouse events pass, so a click on it still reaches the
    // text.
    lMemoHinweis = new QLabel(QStringLiteral("Bemerkungen zum QSO eingeben"), MemoBemerkung->viewport());
    lMemoHinweis->setObjectName(QStringLiteral("lMemoHinweis"));
    TAppCtrl::setTextColour(lMemoHinweis, kHinweisGrau);
    lMemoHinweis->setAttribute(Qt::WA_TransparentForMouseEvents);
    lMemoHinweis->move(6, 6);

    // Children added to a page already on screen do not show by themselves.
    for (QWidget* seite : {liQSOGegenstation, liQSOBemerkung}) {
        if (seite->isVisible()) {
            for (QWidget* kind : seite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                kind->show();
            }
        }
    }
    // The history fields of these pages have waited without a host so far.
    if (felder_.freq != nullptr) {
        for (const EntryField& e : entryFields()) {
            // slot is a pointer to a member of HistoryFields, so each entry picks its own combo
            // box from felder_.
            TAppComboBox* feld = felder_.*e.slot;
            QWidget* host = hosts_.value(e.host);
            // Fields whose host is missing or already their parent are left alone.
            if (host != nullptr && feld->parentWidget() != host) {
                feld->setHost(host);
            }
        }
        setzeTabReihenfolge(felder_);
    }
    Q_EMIT seitenNeuGebaut();
}

QFrame* QsoEingabeScreen::feldRahmen(QWidget* seite, const QString& name, const QString& caption,
                                     QWidget** host) {
    auto* rahmen = new FieldFrame(seite);
    rahmen->setObjectName(caption.isEmpty() ? name : QStringLiteral("Rahmen") + name.mid(6));
    setRahmenFarbe(rahmen, Qt::white);
    auto* zeile = new QHBoxLayout(rahmen);
    zeile->setContentsMargins(6, 0, 2, 0);
    zeile->setSpacing(4);
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, rahmen);
        label->setObjectName(QStringLiteral("lCaption") + name.mid(6));
        TAppCtrl::setTextColour(label, kBeschriftungGrau);
        zeile->addWidget(label);
        auto* bereich = new QWidget(rahmen);
        bereich->setObjectName(name);
        zeile->addWidget(bereich, 1);
        // hosts_ maps the layout name to the area that will hold the history field.
        hosts_.insert(name, bereich);
        if (host != nullptr) {
            *host = bereich;
        }
    } else {
        hosts_.insert(name, rahmen);
    }
    // rahmen_ is keyed by the same name for setze in LayoutQSOEingabe, setFreqModeDeaktiviert and
    // rahmenFarbe.
    rahmen_.insert(name, rahmen);
    return rahmen;
}

// Builds one summary block: a heading row with an edit button, then one caption and bold value per
// entry of zeilen.
QWidget* QsoEingabeScreen::zusammenfassungsBlock(const QString& name, const QString& ueberschrift,
                                                 const QStringList& zeilen, QLabel** kopf,
                                                 QToolButton** edit) {
    auto* block = new QWidget(formularInhalt_);
    block->setObjectName(name);
    auto* spalte = new QVBoxLayout(block);
    spalte->setContentsMargins(15, 6, 15, 6);
    spalte->setSpacing(2);
    auto* kopfzeile = new QHBoxLayout();
    *kopf = new QLabel(ueberschrift, block);
    TAppCtrl::setTextColour(*kopf, kGruen);
    *edit = new QToolButton(block);
    (*edit)->setIcon(sharedIcon(QStringLiteral(":/icons/edit_48.svg")));
    (*edit)->setIconSize(QSize(26, 26));
    (*edit)->setAutoRaise(true);
    (*edit)->setMinimumSize(kFingerGroesse, kFingerGroesse);
    (*edit)->setToolTip(QStringLiteral("Bearbeiten"));
    kopfzeile->addWidget(*kopf);
    kopfzeile->addStretch(1);
    kopfzeile->addWidget(*edit);
    spalte->addLayout(kopfzeile);
    for (const QString& zeile : zeilen) {
        auto* row = new QHBoxLayout();
        auto* caption = new QLabel(zeile, block);
        TAppCtrl::setTextColour(caption, kBeschriftungGrau);
        auto* wert = new QLabel(block);
        // Dots, brackets and dashes are removed from the name: "Freq.(MHz)" becomes "lZFFreqMHz"
        // and "Operator-Call" becomes "lZFOperatorCall".
        wert->setObjectName(QStringLiteral("lZF") + QString(zeile)
                                                        .remove(QLatin1Char('.'))
                                                        .remove(QLatin1Char('('))
                                                        .remove(QLatin1Char(')'))
                                                        .remove(QLatin1Char('-')));
        wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = wert->font();
        f.setBold(true);
        wert->setFont(f);
        row->addWidget(caption);
        row->addStretch(1);
        row->addWidget(wert);
        spalte->addLayout(row);
        // The key is the caption unchanged, as kQsoZeilen and kOperatorZeile spell it.
        zfWerte_.insert(zeile, wert);
    }
    spalte->addStretch(1);
    return block;
}

void QsoEingabeScreen::setRahmenFarbe(QFrame* rahmen, QColor farbe) {
    // Only a FieldFrame is painted, but every frame keeps the colour as a property for
    // rahmenFarbe.
    if (auto* feld = dynamic_cast<FieldFrame*>(rahmen)) {
        feld->setBackground(farbe);
    }
    rahmen->setProperty("rahmenFarbe", farbe);
}

void QsoEingabeScreen::setFreqModeDeaktiviert(bool deaktiviert) {
    // Switched-off fields melt into the page; active ones stand out white.
    const QColor farbe = deaktiviert ? QColor(stil(Seite::QSODaten).flaeche) : QColor(Qt::white);
    // Only the Mode and Freq frames change; a name not in rahmen_ is skipped.
    for (const QString& name : {QStringLiteral("LayoutMode"), QStringLiteral("LayoutFreq")}) {
        if (QFrame* rahmen = rahmen_.value(name)) {
            setRahmenFarbe(rahmen, farbe);
        }
    }
}

QColor QsoEingabeScreen::rahmenFarbe(const QString& name) const {
    const QFrame* rahmen = rahmen_.value(name);
    if (rahmen == nullptr) {
        // An unknown name gives an invalid QColor.
        return {};
    }
    return rahmen->property("rahmenFarbe").value<QColor>();
}

void QsoEingabeScreen::setZusammenfassung(const QString& zeile, const QString& wert) {
    // A caption with no value label is ignored.
    if (QLabel* label = zfWerte_.value(zeile)) {
        label->setText(wert);
    }
}

QString QsoEingabeScreen::zusammenfassung(const QString& zeile) const {
    const QLabel* label = zfWerte_.value(zeile);
    return label != nullptr ? label->text() : QString();
}

void QsoEingabeScreen::setOperatorCall(const QString& call) {
    // The label is not tested for null: the constructor always creates the Operator-Call row.
    QLabel* label = zfWerte_.value(kOperatorZeile);
    // Blanks count as missing: "  " shows the red notice just as an empty call does.
    const bool fehlt = call.trimmed().isEmpty();
    label->setText(fehlt ? QStringLiteral("fehlt \u2013 bitte eintragen") : call);
    label->setToolTip(
        fehlt ? QStringLiteral("Das eigene Rufzeichen unter \u201eEigene QSO-Angaben\u201c eintragen")
              : QString());
    // Without a colour of its own the value takes its block's again.
    if (fehlt) {
        TAppCtrl::setTextColour(label, kFehltRot);
    } else {
        label->setPalette(QPalette());
    }
}

// The font is set only once, on the first call, and kept for later texts.
void QsoEingabeScreen::setAwardText(const QString& text) {
    // The fixed-width font is asked for with the first text, not when the
    // screen is built: where the family is not installed, finding its stand-in
    // costs the start several milliseconds, and an empty summary looks the
    // same in any font. Set before the text, the text is laid out once.
    if (!awardSchriftGesetzt_) {
        memostayhome->setFont(QFont(QStringLiteral("Courier New")));
        awardSchriftGesetzt_ = true;
    }
    memostayhome->setPlainText(text);
}

void QsoEingabeScreen::setEditButtonsShown(bool shown) {
    btnEditQSODaten->setVisible(shown);
    btnEditEigDaten->setVisible(shown);
}

void QsoEingabeScreen::setTrennlinieShown(bool shown) {
    for (QFrame* strich : linien_) {
        strich->setVisible(shown);
    }
}

void QsoEingabeScreen::setzeTabReihenfolge(const HistoryFields& f) {
    felder_ = f;
    // Call, the five history edits and the two check boxes come first, eight in all; with built
    // pages six more follow, and the edit buttons and award memo close the list, so it holds 11 or
    // 17 widgets.
    tabReihe_ = {eCall,           f.freq->Edit(), f.mode->Edit(), f.dxcc->Edit(),
                 f.datum->Edit(), f.utc->Edit(),  cbUTC,          cbDeaktivieren};
    // Pages not built yet are not shown either: Tab passes them as it passes hidden ones.
    if (seitenGebaut()) {
        tabReihe_ << eName << eQTH << f.rstr->Edit() << f.loc->Edit() << f.dok->Edit() << MemoBemerkung;
    }
    tabReihe_ << btnEditQSODaten << btnEditEigDaten << memostayhome;
    // Each widget is chained to the next, giving Qt the same order that focusNextPrevChild walks
    // as a ring.
    for (qsizetype i = 1; i < tabReihe_.size(); ++i) {
        setTabOrder(tabReihe_.at(i - 1), tabReihe_.at(i));
    }
}

bool QsoEingabeScreen::focusNextPrevChild(bool next) {
    // The entry is a ring: past its last control Tab comes back to the call,
    // so a QSO is typed round after round without leaving the form.
    QWidget* fokus = QApplication::focusWidget();
    // Focus outside the list, or with no visible and enabled candidate, falls through to the base
    // class.
    const qsizetype index = tabReihe_.indexOf(fokus);
    if (index >= 0) {
        const qsizetype n = tabReihe_.size();
        for (qsizetype schritt = 1; schritt < n; ++schritt) {
            // Stepping wraps modulo n: with 17 entries and focus on memostayhome (16), Tab goes to
            // (16 + 1) % 17 = 0, eCall; Shift+Tab from 0 goes to (0 + 16) % 17 = 16.
            QWidget* kandidat = tabReihe_.at((index + (next ? schritt : n - schritt)) % n);
            if (kandidat->isVisible() && kandidat->isEnabled()) {
                kandidat->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                // Scrolls the list so the newly focused control is not left outside the viewport.
                ListboxQSOEingabe->ensureWidgetVisible(kandidat);
                return true;
            }
        }
    }
    return TScreen::focusNextPrevChild(next);
}

// --- Pages --------------------------------------------------------------------

void QsoEingabeScreen::ZeigeSeiteQSODaten() {
    zeigeSeite(Seite::QSODaten);
}

void QsoEingabeScreen::ZeigeSeiteGegenstation() {
    zeigeSeite(Seite::Gegenstation);
}

void QsoEingabeScreen::ZeigeSeiteBemerkungen() {
    zeigeSeite(Seite::Bemerkungen);
}

void QsoEingabeScreen::zeigeSeite(Seite seite) {
    // Focus inside this screen is dropped first, so it does not stay on a field of the page about
    // to be hidden.
    if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && isAncestorOf(focus)) {
        focus->clearFocus();
    }
    zeigeSeitenkopf(seite);
    // Relayout opens the chosen page, building pages first when needed, and then the list scrolls
    // back to its top.
    LayoutQSOEingabe();
    ListboxQSOEingabe->verticalScrollBar()->setValue(0);
}

void QsoEingabeScreen::zeigeSeitenkopf(Seite seite) {
    seite_ = seite;
    lqsotitel->setText(QString::fromLatin1(stil(seite).titel));
    lSeitenAnzeige->setText(QStringLiteral("Seite %1 von 3").arg(static_cast<int>(seite) + 1));
    setHintergrund(layoutQSOEingabeTop, QColor(stil(seite).leiste));
}

void QsoEingabeScreen::lqsozurueckClick() {
    // Backwards the ring runs QSO-DATEN to BEMERKUNGEN to GEGENSTATION and back to QSO-DATEN.
    switch (seite_) {
    case Seite::QSODaten:
        ZeigeSeiteBemerkungen();
        break;
    case Seite::Bemerkungen:
        ZeigeSeiteGegenstation();
        break;
    case Seite::Gegenstation:
        ZeigeSeiteQSODaten();
        break;
    }
    // Unlike zeigeSeite, this clears focus anywhere in the same window, not just inside the
    // screen.
    if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && focus->window() == window()) {
        focus->clearFocus();
    }
}

void QsoEingabeScreen::lqsoweiterClick() {
    // Forwards the ring runs QSO-DATEN to GEGENSTATION to BEMERKUNGEN and back.
    switch (seite_) {
    case Seite::QSODaten:
        ZeigeSeiteGegenstation();
        break;
    case Seite::Gegenstation:
        ZeigeSeiteBemerkungen();
        break;
    case Seite::Bemerkungen:
        ZeigeSeiteQSODaten();
        break;
    }
}

void QsoEingabeScreen::vorigeSeiteWaehlen() {
    // The page change clears the focus, so the first field of the new page is then given it.
    lqsozurueckClick();
    fokusAufErstesFeld();
}

void QsoEingabeScreen::naechsteSeiteWaehlen() {
    lqsoweiterClick();
    fokusAufErstesFeld();
}

void QsoEingabeScreen::fokusAufErstesFeld() {
    QWidget* erstes = seite_ == Seite::QSODaten       ? static_cast<QWidget*>(eCall)
                      : seite_ == Seite::Gegenstation ? static_cast<QWidget*>(eName)
                                                      : static_cast<QWidget*>(MemoBemerkung);
    // ansichtOffen_ is tested first, so erstes is only dereferenced while the view is closed; a
    // disabled field is not focused.
    if (!ansichtOffen_ && erstes->isEnabled()) {
        erstes->setFocus(Qt::ShortcutFocusReason);
    }
}

// --- Layout -------------------------------------------------------------------

QWidget* QsoEingabeScreen::formular() const {
    // The whole scroll area is what gets lent out, pages and summaries with it.
    return ListboxQSOEingabe;
}

bool QsoEingabeScreen::formularVerliehen() const {
    // Lent means the scroll area has another parent than body().
    return ListboxQSOEingabe->parentWidget() != body();
}

void QsoEingabeScreen::formularZurueck() {
    // Does nothing when the form is at home, so a second call is harmless.
    if (!formularVerliehen()) {
        return;
    }
    ListboxQSOEingabe->setParent(body());
    bodyLayout()->addWidget(ListboxQSOEingabe, 1);
    ListboxQSOEingabe->show();
    ansichtOffen_ = false;
    setEditButtonsShown(true);
    setTrennlinieShown(true);
    // The edit buttons and the separator come back with the form, and the layout is redone for the
    // closed view.
    LayoutQSOEingabe();
}

void QsoEingabeScreen::resizeEvent(QResizeEvent* event) {
    TScreen::resizeEvent(event);
    LayoutQSOEingabe();
}

void QsoEingabeScreen::LayoutQSOEingabe() {
    // A call made while the layout is running returns at once; the Guard clears the flag on every
    // way out.
    if (inResizeQSOEingabe_) {
        return;
    }
    inResizeQSOEingabe_ = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{inResizeQSOEingabe_};

    // The size of inhalt_ is used when one is set, else the screen's own size.
    const QSize bereich = inhalt_ != nullptr ? inhalt_->size() : size();
    geometrie_ = layout::entryGeometry({bereich.width(), bereich.height(), ansichtOffen_, aendernqso});
    const layout::EntryGeometry& e = geometrie_;
    // Pages are built only when they are about to be seen: side by side, or a page other than
    // QSO-DATEN open.
    if (e.sideBySide || (!ansichtOffen_ && seite_ != Seite::QSODaten)) {
        baueSeiten();
    }

    // Page strip: pages side by side need no switch between them.
    layoutQSOEingabeTop->setVisible(!e.sideBySide);
    layoutQSOEingabeTop->setFixedHeight(e.pageStripHeight);
    layoutQSOEingabeTop->layout()->setContentsMargins(e.pageStripMargin, 0, e.pageStripMargin, 0);
    // The title's font factor follows the width of the area.
    const layout::PageStrip strip = layout::pageStrip(bereich.width());
    TAppCtrl::setFontFactor(lqsotitel, strip.titleFactor, true);

    // Fields inside the pages
    auto setze = [this](const QString& name, const QRect& r) {
        // Frames not yet built, such as LayoutName before baueSeiten, are simply skipped.
        if (QFrame* rahmen = rahmen_.value(name)) {
            rahmen->setGeometry(r);
        }
    };
    setze(QStringLiteral("LayoutCall"), e.call);
    setze(QStringLiteral("LayoutFreq"), e.freq);
    setze(QStringLiteral("LayoutMode"), e.mode);
    setze(QStringLiteral("LayoutDXCC"), e.dxcc);
    setze(QStringLiteral("LayoutDatum"), e.datum);
    setze(QStringLiteral("LayoutUTC"), e.utc);
    cbUTC->setGeometry(e.cbUTC);
    cbDeaktivieren->setGeometry(e.cbDeaktivieren);
    setze(QStringLiteral("LayoutName"), e.name);
    setze(QStringLiteral("LayoutQTH"), e.qth);
    setze(QStringLiteral("LayoutRSTr"), e.rstr);
    setze(QStringLiteral("LayoutLoc"), e.loc);
    setze(QStringLiteral("LayoutDOK"), e.dok);
    // MemoBemerkung and its hint exist only after baueSeiten.
    if (seitenGebaut()) {
        MemoBemerkung->setGeometry(e.memo);
        lMemoHinweis->adjustSize();
    }

    // Rows of the list, one below the other
    const int listenBreite = std::max(0, bereich.width() - 15);
    // Rows that fill the list stop at its right edge (the scroll bar lies beyond).
    const int seitenBreite = std::min(e.pageWidth, listenBreite - e.pageX);
    const int blockBreite = std::min(e.blockWidth, listenBreite - e.blockX);
    int y = 0;
    const Seite seiten[] = {Seite::QSODaten, Seite::Gegenstation, Seite::Bemerkungen};
    QWidget* seitenWidgets[] = {liQSOQSODaten, liQSOGegenstation, liQSOBemerkung};
    int ersteSeite = 0;
    if (e.sideBySide) {
        for (int i = 0; i < 3; ++i) {
            seitenWidgets[i]->setGeometry(e.pages[i]);
            seitenWidgets[i]->setVisible(true);
        }
        // Side by side, all three pages fill one band, and the rows below start at pageHeight.
        ersteSeite = e.pageHeight;
        y = e.pageHeight;
    } else {
        for (int i = 0; i < 3; ++i) {
            const bool offen = !ansichtOffen_ && seiten[i] == seite_;
            // Closed pages keep a height of 1 and are hidden: with GEGENSTATION open and a
            // pageHeight of 300, the pages lie at y 0, 1 and 301, and y ends at 302.
            const int h = offen ? e.pageHeight : 1;
            seitenWidgets[i]->setGeometry(e.pageX, y, seitenBreite, h);
            seitenWidgets[i]->setVisible(offen);
            if (i == 0) {
                // Only the first page's height is kept, 1 when it is closed, and it counts as the
                // rows above the award.
                ersteSeite = h;
            }
            y += h;
        }
    }

    liQSOZFLinie->setVisible(e.summariesShown);
    liQSOZFQSODaten->setVisible(e.summariesShown);
    liQSOZFEigDaten->setVisible(e.summariesShown);
    liQSOZFLinie->setGeometry(0, y, listenBreite, e.separatorHeight);
    // The line is centred: width 800 and lineWidth 400 give a left margin of 200 and a right
    // margin of 785 - 200 - 400 = 185.
    const int lineX = std::max(0, (bereich.width() - e.lineWidth) / 2);
    liQSOZFLinie->layout()->setContentsMargins(lineX, 0, std::max(0, listenBreite - lineX - e.lineWidth), 0);
    y += e.separatorHeight;

    const int qsoY = y;
    liQSOZFQSODaten->setGeometry(
        e.blockX, y, e.twoColumns ? blockBreite - e.ownSummaryInQsoBlock.width() - 10 : blockBreite,
        e.qsoSummaryHeight);
    y += e.qsoSummaryHeight;
    if (e.twoColumns && e.summariesShown) {
        liQSOZFEigDaten->setGeometry(e.blockX + e.ownSummaryInQsoBlock.x() + 10, qsoY,
                                     e.ownSummaryInQsoBlock.width() - 10, e.ownSummaryInQsoBlock.height());
    } else {
        liQSOZFEigDaten->setGeometry(e.blockX, y, blockBreite, e.ownSummaryHeight);
    }
    y += e.ownSummaryHeight;

    // Award summary: the rest of the list, at least 400 high.
    const int rowsAbove = ersteSeite + e.separatorHeight + e.qsoSummaryHeight + e.ownSummaryHeight;
    const int listHoehe = ListboxQSOEingabe->viewport()->height();
    // The award block's height comes from the viewport height and the rows above; y then grows by
    // it.
    const int awardHoehe = layout::awardSummaryHeight(listHoehe, rowsAbove);
    liZFStayhome->setGeometry(e.blockX, y, blockBreite, awardHoehe);
    y += awardHoehe;

    // This height sets how far the list can scroll, since the scroll area does not resize its
    // content itself.
    formularInhalt_->resize(listenBreite, y);
}

} // namespace corvina
