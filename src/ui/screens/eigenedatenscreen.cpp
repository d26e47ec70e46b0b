// SPDX-License-Identifier: GPL-3.0-or-later
#include "eigenedatenscreen.h"

#include "dragscroll.h"
#include "fieldframe.h"
#include "layoutrules.h"
#include "tappctrl.h"
#include "tomessages.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace corvina {

// Builds one scrollable column: the operator-call caption and its frame, then a heading, a grey
// hint and one caption-and-edit pair for each award address. Every edit saves all addresses when
// its editing finishes.
EigeneDatenScreen::EigeneDatenScreen(ToMessages& messages, QWidget* parent)
    : TScreen(QStringLiteral("LayoutEigDaten"), QStringLiteral("Eigene QSO-Angaben"), parent),
      messages_(messages) {
    bild = new TBildZeile(this, QStringLiteral(":/icons/bild_eigenedaten.svg"));

    // The addresses make the page taller than a small landscape display.
    auto* scroll = new QScrollArea(body());
    scroll->setObjectName(QStringLiteral("scrollEigDaten"));
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget is stretched to the viewport's width, so the word-wrapped captions wrap
    // instead of widening the page; a horizontal bar is therefore never needed.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    enableDragScrolling(scroll, DragBy::FingerOnly);

    auto* inhalt = new QWidget(scroll);
    auto* column = new QVBoxLayout(inhalt);
    column->setContentsMargins(30, 10, 30, 10);
    lMeinCall = new QLabel(QStringLiteral("Operator-Call (eigenes Rufzeichen):"), inhalt);
    lMeinCall->setObjectName(QStringLiteral("lMeinCall"));
    column->addWidget(lMeinCall);
    // The frame stays empty here. The history field that entryFields() assigns to the host
    // "layoutMeinCall" is placed into it elsewhere, found by this object name.
    auto* frame = new FieldFrame(inhalt);
    frame->setObjectName(QStringLiteral("layoutMeinCall"));
    // The fixed row height and the width limit of 420 match the address edits below.
    frame->setFixedHeight(layout::kEntryRowHeight);
    frame->setMaximumWidth(420);
    layoutMeinCall = frame;
    column->addWidget(frame);

    column->addSpacing(16);
    column->addWidget(TAppCtrl::makeHeadingLabel(QStringLiteral("Adressen der Awards"), inhalt));
    auto* hinweis = new QLabel(QStringLiteral("Leer gelassen gilt die Vorgabe des Programms."), inhalt);
    hinweis->setWordWrap(true);
    hinweis->setStyleSheet(QStringLiteral("color: #606060;"));
    column->addWidget(hinweis);
    // Each entry pairs a pointer to a member of AwardSettings with its caption. The list order is
    // the order on screen. ladeAdressen and speichereAdressen read and write only through these
    // pointers, so a new address needs just a new entry here.
    adressen_ = {
        {&AwardSettings::LinkAusschreibungStayhome, QStringLiteral("Stay@Home: Ausschreibung")},
        {&AwardSettings::LinkAusschreibungStayhomeDeutsch,
         QStringLiteral("Stay@Home: deutsche \u00dcbersetzung der Ausschreibung")},
        {&AwardSettings::MailManagerStayhome, QStringLiteral("Stay@Home: E-Mail-Adresse des Award-Managers")},
        {&AwardSettings::LinkAusschreibungStaysafe, QStringLiteral("Stay@Safe: Ausschreibung")},
        {&AwardSettings::LinkAusschreibungStaysafeDeutsch,
         QStringLiteral("Stay@Safe: deutsche \u00dcbersetzung der Ausschreibung")},
        {&AwardSettings::MailManagerStaysafe, QStringLiteral("Stay@Safe: E-Mail-Adresse des Award-Managers")},
    };
    for (Adressfeld& feld : adressen_) {
        auto* label = new QLabel(feld.beschriftung, inhalt);
        label->setWordWrap(true);
        feld.edit = new QLineEdit(inhalt);
        feld.edit->setMaximumWidth(420);
        feld.edit->setMinimumHeight(40);
        feld.edit->setPlaceholderText(QStringLiteral("nicht hinterlegt (siehe Ausschreibung)"));
        label->setBuddy(feld.edit);
        column->addWidget(label);
        column->addWidget(feld.edit);
        // speichereAdressen returns early when no edit is modified, so leaving an untouched field
        // writes nothing.
        connect(feld.edit, &QLineEdit::editingFinished, this, &EigeneDatenScreen::speichereAdressen);
    }
    // The stretch keeps the fields at the top when the page is shorter than the viewport.
    column->addStretch(1);
    scroll->setWidget(inhalt);

    bild->spalte->addWidget(scroll, 1);
}

// Reads the stored settings afresh on each call. A value for which hinterlegt() is false is shown
// as an empty edit, so the placeholder appears instead.
void EigeneDatenScreen::ladeAdressen() {
    const AwardSettings werte = AwardSettings::lese();
    for (const Adressfeld& feld : std::as_const(adressen_)) {
        const QString& wert = werte.*feld.wert;
        feld.edit->setText(AwardSettings::hinterlegt(wert) ? wert : QString());
        // The loaded state counts as unmodified, so a later editingFinished writes only after the
        // user has changed something.
        feld.edit->setModified(false);
    }
}

void EigeneDatenScreen::speichereAdressen() {
    // A single modified edit is enough to write every address, not only the changed ones.
    const bool geaendert = std::any_of(adressen_.cbegin(), adressen_.cend(),
                                       [](const Adressfeld& feld) { return feld.edit->isModified(); });
    if (!geaendert) {
        return;
    }
    // Rereading the stored settings keeps every member that has no edit on this screen as it was.
    AwardSettings werte = AwardSettings::lese();
    for (const Adressfeld& feld : std::as_const(adressen_)) {
        werte.*feld.wert = feld.edit->text();
        // The flags are cleared before the result of the write is known. After a failed write, the
        // next editingFinished writes again only once an edit has been changed.
        feld.edit->setModified(false);
    }
    // Only a false return from schreibe produces the error message; success stays silent.
    if (!AwardSettings::schreibe(werte)) {
        messages_.zqFehler(QStringLiteral("Die Adressen der Awards konnten nicht gespeichert werden."));
    }
}

void EigeneDatenScreen::LayoutEigDatenResize() {
    // The picture's placement depends only on the screen's height.
    const layout::PicturePlacement p = layout::ownDataPicture(height());
    bild->setzen(p.leftColumn, p.topRowHeight);
}

void EigeneDatenScreen::resizeEvent(QResizeEvent* event) {
    // The base class handles the event first, then the picture is placed for the new size.
    TScreen::resizeEvent(event);
    LayoutEigDatenResize();
}

} // namespace corvina
