// SPDX-License-Identifier: GPL-3.0-or-later
#include "entryfields.h"
#include "tappcombobox.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace corvina;

namespace {

// A content area with one host area in it, the way the entry screen gives
// them to its history fields.
struct Bildschirm {
    // Builds a window, a content area named LayoutInhalt that fills it, one host widget, and a
    // second line edit for focus to move to. The field is set up from the table entry with the
    // given name. For a name the table lacks, the host is simply named host and the field stays
    // uninitialised, so the test must call Init itself.
    explicit Bildschirm(const QString& feldname, QSize inhaltGroesse = QSize(480, 600)) {
        fenster.resize(inhaltGroesse);
        inhalt = new QWidget(&fenster);
        inhalt->setObjectName(u"LayoutInhalt"_qs);
        inhalt->setGeometry(QRect(QPoint(0, 0), inhaltGroesse));
        // Returns null for names not in the table, such as keins or eCall.
        const EntryField* e = entryField(feldname);
        host = new QWidget(inhalt);
        // The host takes the name that the table entry expects, so the field can be found by it as
        // on the real entry screen.
        host->setObjectName(e ? e->host : u"host"_qs);
        host->setGeometry(15, 70, 200, 40);
        anderes = new QLineEdit(inhalt);
        anderes->setObjectName(u"eCall"_qs);
        anderes->setGeometry(15, 15, 200, 40);
        // The field has no parent here; Init places it under the host, which aufbau checks with
        // findChild.
        feld = new TAppComboBox;
        if (e) {
            feld->Init(e->combo, host, inhalt);
        }
    }

    // Only tests that need focus, real mouse positions or a painted window call this; the others
    // work on hidden widgets.
    void zeigen() {
        fenster.show();
        // QVERIFY inside a helper returns only from the helper, so a failure here is still
        // reported but the test goes on.
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
    }

    QStringList ereignisse; // what the field raised, in order
    void mitschreiben() {
        // Each callback first checks that the sender is the expected inner widget, then records
        // one token. Tests compare the token list with an exact sequence, so order and count both
        // matter.
        feld->DoChange = [this](QObject* s, bool exec) {
            QVERIFY(s == feld->Edit());
            ereignisse.append(exec ? u"change:true"_qs : u"change:false"_qs);
        };
        feld->DoExecute = [this](QObject* s) {
            QVERIFY(s == feld->Edit());
            ereignisse.append(u"execute"_qs);
        };
        feld->DoEnter = [this](QObject* s) {
            // Entry via the drop-down button is told apart from entry via the edit by the sender,
            // which gives enter:btn versus enter.
            ereignisse.append(s == feld->Btn() ? u"enter:btn"_qs : u"enter"_qs);
        };
        feld->DoExit = [this](QObject*) { ereignisse.append(u"exit"_qs); };
        // The item text is appended, so a click on row CW records item:CW.
        feld->DoItemClick = [this](QObject* s, QListWidgetItem* item) {
            QVERIFY(s == feld->ListBoxAuswahl());
            ereignisse.append(u"item:"_qs + item->text());
        };
    }

    QWidget fenster;
    QWidget* inhalt = nullptr;
    QWidget* host = nullptr;
    QLineEdit* anderes = nullptr;
    TAppComboBox* feld = nullptr;
};

// Collects the visible row texts in order, headings included, so a whole list can be compared in
// one QCOMPARE.
QStringList listenTexte(const QListWidget* list) {
    QStringList texte;
    for (int i = 0; i < list->count(); ++i) {
        texte.append(list->item(i)->text());
    }
    return texte;
}

// Clicks at the centre of the row's visual rect. That rect is in viewport coordinates, so the
// click goes to the viewport and not to the list widget. A missing row fails the check and skips
// the click.
void klickeEintrag(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    QVERIFY(item);
    const QRect r = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

// Each slot builds its own Bildschirm, so no field, file or callback is shared between tests.
class TestTAppComboBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void felderTabelle();
    void aufbau_data();
    void aufbau();
    void filterUndGrossbuchstaben_data();
    void filterUndGrossbuchstaben();
    void aenderungMeldetDoChange();
    void zeilenumbruch_data();
    void zeilenumbruch();
    void returnFuehrtAus();
    void returnOhneDoExecuteBehaeltFokus();
    void fokusEreignisse();
    void auswahlOeffnenUndGroesse();
    void auswahlGroesse_data();
    void auswahlGroesse();
    void eintragKlickSetztTextUndSchliesst();
    void ueberschriftKlickTutNichts();
    void zurueckSchliesstAuswahl();
    void schliessenWege();
    void tastaturImAuswahlfeld();
    void historieModeBeispiel();
    void historieZehnWerteUndAnzeige();
    void ohneDateiWirdNichtsGeschrieben();
    void leererTextUndLabelFuegenNichtsHinzu();
    void kommatext();
    void deaktiviertAuchDieAuswahl();
    void sichtbarkeitUndHinweis();
    void loeschknopf();
    void schriftgroesse();
    void wahlNimmtSichSelbstAuf();
    void lebensdauer();
    void bild();
};

// Checks the nine table entries in their fixed order. Every one asks for capitals, has no clear
// button and uses image index 12. A few entries are checked in detail: filters, history file, host
// name, keyboard and headings.
void TestTAppComboBox::felderTabelle() {
    QStringList namen;
    for (const auto& f : entryFields()) {
        const TAppComboEinstellung& e = f.combo;
        namen.append(e.name);
        QVERIFY(e.textUpperCase);
        QVERIFY(!e.mitClear);
        QCOMPARE(e.imageindex, 12);
    }
    QCOMPARE(namen, (QStringList{u"comboeditFreq"_qs, u"comboeditMode"_qs, u"comboeditDXCC"_qs,
                                 u"comboeditDatum"_qs, u"comboeditUTC"_qs, u"comboeditLoc"_qs,
                                 u"comboeditDok"_qs, u"comboeditRSTr"_qs, u"comboeditMeinCall"_qs}));
    const auto* loc = entryField(u"comboeditLoc");
    QVERIFY(loc);
    // The locator filter includes x in both cases but not y. filterUndGrossbuchstaben relies on
    // this cut between x and y.
    QVERIFY(loc->combo.filterChars.contains(u'x') && loc->combo.filterChars.contains(u'X'));
    QVERIFY(!loc->combo.filterChars.contains(u'y') && !loc->combo.filterChars.contains(u'Y'));
    QCOMPARE(loc->historyFile, u"QLoc.txt"_qs);
    QCOMPARE(loc->host, u"LayoutLoc"_qs);
    const auto& freq = entryField(u"comboeditFreq")->combo;
    QCOMPARE(freq.filterChars, u"0123456789.,"_qs);
    QCOMPARE(freq.keyboard, TVirtualKeyboardType::DecimalNumberPad);
    QCOMPARE(freq.ueberschrift, u"zuletzt eingegebene QRG"_qs);
    const auto* call = entryField(u"comboeditMeinCall");
    QCOMPARE(call->combo.ueberschrift, u"Operator ausw\u00e4hlen"_qs);
    QCOMPARE(call->historyFile, u"meincall.txt"_qs);
    QVERIFY(call->combo.filterChars.endsWith(u" -/"_qs));
    QCOMPARE(entryField(u"comboeditDatum")->combo.typ, AppComboTyp::appComboDatumUTC);
    // eCall is the other line edit on the screen and has no table entry; Bildschirm depends on
    // that for its plain edit.
    QVERIFY(!entryField(u"eCall"));
}

void TestTAppComboBox::aufbau_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dropDown");
    QTest::addColumn<QString>("hint");
    // One row per table entry, named after the field. The expected hint is taken from the table
    // itself.
    for (const auto& f : entryFields()) {
        const TAppComboEinstellung& e = f.combo;
        // Only the date field lacks the drop-down: DXCC and UTC show one, with an empty list.
        QTest::newRow(qPrintable(e.name)) << e.name << (e.name != u"comboeditDatum"_qs) << e.hint;
    }
}

void TestTAppComboBox::aufbau() {
    QFETCH(QString, name);
    QFETCH(bool, dropDown);
    QFETCH(QString, hint);
    Bildschirm b(name);
    // Init gives the field the setting's name and makes it a child of the host.
    QCOMPARE(b.host->findChild<TAppComboBox*>(name), b.feld);
    QVERIFY(b.feld->Edit());
    QCOMPARE(b.feld->Edit()->objectName(), u"Edit"_qs);
    QCOMPARE(b.feld->findChild<QLineEdit*>(u"Edit"_qs), b.feld->Edit());
    // The Btn child exists even where it is hidden, so findChild does not return null for the date
    // field.
    QCOMPARE(b.feld->findChild<QToolButton*>(u"Btn"_qs)->isHidden(), !dropDown);
    QVERIFY(!b.feld->BtnClear());
    // The hint is drawn as the edit's placeholder, never as a value.
    QCOMPARE(b.feld->hintText(), hint);
    QVERIFY(b.feld->getText().isEmpty());
    // Both input-method hints are checked for every field, because all table entries ask for
    // capitals.
    QVERIFY(b.feld->Edit()->inputMethodHints() & Qt::ImhNoPredictiveText);
    QVERIFY(b.feld->Edit()->inputMethodHints() & Qt::ImhPreferUppercase);
    // The selection box comes into being on first need.
    QVERIFY(!b.feld->layoutAuswahl());
    QVERIFY(!b.feld->isPopupOpen());
    QVERIFY(b.feld->Filename().isEmpty());
}

// Each row types one string, then sets another, and expects both results joined with a bar.
// Example, frequency: a and the space are dropped from the typed text, giving 14.074,5, and x is
// dropped from the set text, giving 7,1.
void TestTAppComboBox::filterUndGrossbuchstaben_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("gesetzt");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("frequency") << u"comboeditFreq"_qs << u"14.07a4,5 "_qs << u"7,1x"_qs << u"14.074,5|7,1"_qs;
    // Both strings are upper-cased. x passes the filter and y and z do not, so jo31xy gives JO31X
    // and JN58yz gives JN58.
    QTest::newRow("locator stops at x")
        << u"comboeditLoc"_qs << u"jo31xy"_qs << u"JN58yz"_qs << u"JO31X|JN58"_qs;
    // The slash is dropped and the underscore kept.
    QTest::newRow("mode") << u"comboeditMode"_qs << u"ft8/psk_31"_qs << u"cw"_qs << u"FT8PSK_31|CW"_qs;
    // With no filter every character is kept, and upper-casing also turns a-umlaut into its
    // capital.
    QTest::newRow("dok without filter")
        << u"comboeditDok"_qs << u"b36!"_qs << u"x\u00e4"_qs << u"B36!|X\u00c4"_qs;
    // The slash is kept and the semicolon dropped.
    QTest::newRow("operator") << u"comboeditMeinCall"_qs << u"dl1abc/p"_qs << u"oe1x;"_qs
                              << u"DL1ABC/P|OE1X"_qs;
    QTest::newRow("rst") << u"comboeditRSTr"_qs << u"59+10db"_qs << u"5nn"_qs << u"59+10DB|5NN"_qs;
}

void TestTAppComboBox::filterUndGrossbuchstaben() {
    QFETCH(QString, name);
    QFETCH(QString, getippt);
    QFETCH(QString, gesetzt);
    QFETCH(QString, erwartet);
    Bildschirm b(name);
    // keyClicks sends one key event per character, so each character passes the filter on its own.
    QTest::keyClicks(b.feld->Edit(), getippt);
    const QString nachTippen = b.feld->getText();
    b.feld->setText(gesetzt);
    QCOMPARE(nachTippen + u'|' + b.feld->getText(), erwartet);
    // Text set on the edit itself passes the same rules.
    b.feld->Edit()->setText(gesetzt);
    QCOMPARE(b.feld->getText(), erwartet.section(u'|', 1));
}

// Every accepted character raises one DoChange with false. A filtered key raises nothing. setText
// raises exactly one change no matter how long the text is.
void TestTAppComboBox::aenderungMeldetDoChange() {
    Bildschirm b(u"comboeditFreq"_qs);
    b.mitschreiben();
    QTest::keyClicks(b.feld->Edit(), u"14"_qs);
    QCOMPARE(b.ereignisse, (QStringList{u"change:false"_qs, u"change:false"_qs}));
    b.ereignisse.clear();
    QTest::keyClick(b.feld->Edit(), Qt::Key_A); // dropped: no change
    QCOMPARE(b.feld->getText(), u"14"_qs);
    QVERIFY(b.ereignisse.isEmpty());
    b.feld->setText(u"7.074"_qs);
    QCOMPARE(b.ereignisse, QStringList{u"change:false"_qs});
}

// A pasted line feed never stays in the text. Each line feed that follows text raises an extra
// change with true, and a line feed with nothing before it raises one with false. Where the filter
// drops the line feed, only the single change for the insert remains.
void TestTAppComboBox::zeilenumbruch_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("eingefuegt");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ereignisse");
    const QString f = u"change:false"_qs;
    const QString t = u"change:true"_qs;
    QTest::newRow("value and line feed")
        << u"comboeditDok"_qs << u"b36\n"_qs << u"B36"_qs << QStringList{f, t};
    QTest::newRow("line feed alone") << u"comboeditDok"_qs << u"\n"_qs << QString() << QStringList{f, f};
    QTest::newRow("line feed inside")
        << u"comboeditUTC"_qs << u"12\n34"_qs << u"1234"_qs << QStringList{f, t};
    // Two line feeds after text give two true events after the first false one.
    QTest::newRow("two line feeds") << u"comboeditDok"_qs << u"a\nb\n"_qs << u"AB"_qs << QStringList{f, t, t};
    QTest::newRow("filter drops it") << u"comboeditFreq"_qs << u"14.074\n"_qs << u"14.074"_qs
                                     << QStringList{f};
}

// Inserting text through the edit's insert goes through the same path as pasting, unlike
// keyClicks, which goes key by key.
void TestTAppComboBox::zeilenumbruch() {
    QFETCH(QString, name);
    QFETCH(QString, eingefuegt);
    QFETCH(QString, text);
    QFETCH(QStringList, ereignisse);
    Bildschirm b(name);
    b.mitschreiben();
    b.feld->Edit()->insert(eingefuegt); // as pasting does
    QCOMPARE(b.feld->getText(), text);
    QCOMPARE(b.ereignisse, ereignisse);
}

// Return on a field that has a DoExecute handler moves the focus away and then calls the handler.
// The text keeps its upper-cased value.
void TestTAppComboBox::returnFuehrtAus() {
    Bildschirm b(u"comboeditMode"_qs);
    b.zeigen();
    b.mitschreiben();
    b.feld->setFocus();
    QVERIFY(b.feld->Edit()->hasFocus());
    QTest::keyClicks(b.feld->Edit(), u"cw"_qs);
    b.ereignisse.clear();
    // The events from typing were cleared just before, so only what Return raises is compared.
    QTest::keyClick(b.feld->Edit(), Qt::Key_Return);
    // The focus goes first (and with it the exit), then the input is confirmed.
    QCOMPARE(b.ereignisse, (QStringList{u"exit"_qs, u"execute"_qs}));
    QVERIFY(!b.feld->Edit()->hasFocus());
    QCOMPARE(b.feld->getText(), u"CW"_qs);
}

// mitschreiben is not called here, so DoExecute is unset; Return then leaves the focus in the
// edit.
void TestTAppComboBox::returnOhneDoExecuteBehaeltFokus() {
    Bildschirm b(u"comboeditDok"_qs);
    b.zeigen();
    b.feld->setFocus();
    QTest::keyClick(b.feld->Edit(), Qt::Key_Return);
    QVERIFY(b.feld->Edit()->hasFocus());
}

// Giving the field focus and then taking it raises enter and exit in that order.
void TestTAppComboBox::fokusEreignisse() {
    Bildschirm b(u"comboeditLoc"_qs);
    b.zeigen();
    b.mitschreiben();
    b.feld->setFocus();
    b.anderes->setFocus();
    QCOMPARE(b.ereignisse, (QStringList{u"enter"_qs, u"exit"_qs}));
    b.ereignisse.clear();
    // Pressing the drop-down button enters the field without taking the focus.
    QTest::mouseClick(b.feld->Btn(), Qt::LeftButton);
    QCOMPARE(b.ereignisse, QStringList{u"enter:btn"_qs});
    QVERIFY(b.feld->isPopupOpen());
    QVERIFY(b.anderes->hasFocus());
}

// The DXCC field has a drop-down but no values. Opening it shows the not-available label and a 350
// by 103 box centred in the content area. The overlay covers the whole content area.
void TestTAppComboBox::auswahlOeffnenUndGroesse() {
    Bildschirm b(u"comboeditDXCC"_qs);
    b.zeigen();
    QTest::mouseClick(b.feld->Btn(), Qt::LeftButton);
    QVERIFY(b.feld->isPopupOpen());
    QWidget* overlay = b.feld->layoutAuswahl();
    QCOMPARE(overlay->objectName(), u"layoutAuswahl"_qs);
    QCOMPARE(overlay->parentWidget(), b.inhalt);
    // The overlay is a child of the content area, not of the host, so it can dim the whole screen.
    QCOMPARE(overlay->geometry(), b.inhalt->rect());
    QCOMPARE(b.feld->ListBoxAuswahl()->objectName(), u"ListBoxAuswahl"_qs);
    QCOMPARE(b.feld->ListBoxAuswahl()->count(), 0);
    QVERIFY(b.feld->lnichtvorhanden()->isVisible());
    QCOMPARE(b.feld->lnichtvorhanden()->text(), u"keine Auswahlwerte"_qs);
    const QRect box = b.feld->layoutAuswahlInner()->geometry();
    // 103 is the height of an empty box in every case of auswahlGroesse.
    QCOMPARE(box.size(), QSize(350, 103));
    QCOMPARE(box.center(), b.inhalt->rect().center());

    b.feld->SchliesseAuswahl();
    b.feld->setText(u"dl"_qs);
    b.feld->AddText();
    b.feld->setText(u"oe"_qs);
    b.feld->AddText();
    b.feld->setText(u"hb9"_qs);
    b.feld->AddText();
    // Values added while the box is closed are there when it opens.
    b.feld->ZeigeAuswahl();
    // The newest added value comes first, so adding dl, oe, hb9 lists HB9, OE, DL, upper-cased.
    QCOMPARE(listenTexte(b.feld->ListBoxAuswahl()), (QStringList{u"HB9"_qs, u"OE"_qs, u"DL"_qs}));
    QVERIFY(b.feld->lnichtvorhanden()->isHidden());
    // Three rows give 208. Together with one row giving 118, this fits 73 plus 45 per row.
    QCOMPARE(b.feld->layoutAuswahlInner()->height(), 208);

    // The box follows the content area.
    b.inhalt->resize(300, 250);
    // After the resize the box is capped in both directions. At 300 by 250 it keeps its 208
    // height, because 250 minus 30 still allows it; at 300 by 200 it shrinks to 200 minus 30,
    // which is 170.
    QCOMPARE(overlay->size(), QSize(300, 250));
    QCOMPARE(b.feld->layoutAuswahlInner()->size(), QSize(300, 208));
    b.inhalt->resize(300, 200);
    QCOMPARE(b.feld->layoutAuswahlInner()->size(), QSize(300, 170));
}

// The rows fit these rules: height 73 plus 45 per row, with 103 when empty; at most the area
// height minus 30, never below zero; width at most the area width. Example: 15 rows would need
// 748, so 400 caps it at 370.
void TestTAppComboBox::auswahlGroesse_data() {
    QTest::addColumn<int>("eintraege");
    QTest::addColumn<QSize>("inhalt");
    QTest::addColumn<QSize>("box");
    QTest::newRow("empty") << 0 << QSize(480, 600) << QSize(350, 103);
    QTest::newRow("three") << 3 << QSize(480, 600) << QSize(350, 208);
    QTest::newRow("fifteen in 400") << 15 << QSize(480, 400) << QSize(350, 370);
    QTest::newRow("narrow area") << 1 << QSize(320, 600) << QSize(320, 118);
    // 20 minus 30 is negative, so the height becomes zero.
    QTest::newRow("tiny area") << 2 << QSize(100, 20) << QSize(100, 0);
}

// boxSize is called as a static function, with no widgets built, so the sizing rule can be checked
// on its own.
void TestTAppComboBox::auswahlGroesse() {
    QFETCH(int, eintraege);
    QFETCH(QSize, inhalt);
    QFETCH(QSize, box);
    QCOMPARE(HistoryPopup::boxSize(eintraege, 350, inhalt), box);
}

// Three values with no headings give three plain rows. Clicking row 1 sets CW, closes the box and
// raises the change before the item click.
void TestTAppComboBox::eintragKlickSetztTextUndSchliesst() {
    Bildschirm b(u"comboeditMode"_qs);
    b.zeigen();
    b.feld->AddCommaText(u"SSB,CW,FT8"_qs, QString(), QString());
    b.mitschreiben();
    b.feld->ZeigeAuswahl();
    QCOMPARE(listenTexte(b.feld->ListBoxAuswahl()), (QStringList{u"SSB"_qs, u"CW"_qs, u"FT8"_qs}));
    // Value rows carry an icon. Only the first row is checked.
    QVERIFY(!b.feld->ListBoxAuswahl()->item(0)->icon().isNull());
    klickeEintrag(b.feld->ListBoxAuswahl(), 1);
    QCOMPARE(b.feld->getText(), u"CW"_qs);
    QVERIFY(!b.feld->isPopupOpen());
    QCOMPARE(b.ereignisse, (QStringList{u"change:false"_qs, u"item:CW"_qs}));
}

// With a heading and a second list, the rows are the heading for earlier values, the first list,
// the given heading, then the second list, whose quoted entry loses its quotes. Clicking a heading
// row leaves the text empty and the box open.
void TestTAppComboBox::ueberschriftKlickTutNichts() {
    Bildschirm b(u"comboeditRSTr"_qs);
    b.zeigen();
    b.feld->AddCommaText(u"59,57"_qs, u"Vorschl\u00e4ge"_qs, u"599,\"5 9\""_qs);
    b.feld->ZeigeAuswahl();
    QListWidget* list = b.feld->ListBoxAuswahl();
    QCOMPARE(listenTexte(list), (QStringList{u"bisherige Werte"_qs, u"59"_qs, u"57"_qs, u"Vorschl\u00e4ge"_qs,
                                             u"599"_qs, u"5 9"_qs}));
    // Six rows counting both headings: 73 plus 270 gives 343.
    QCOMPARE(b.feld->layoutAuswahlInner()->height(), 73 + 6 * 45);
    klickeEintrag(list, 0);
    klickeEintrag(list, 3);
    QVERIFY(b.feld->isPopupOpen());
    QVERIFY(b.feld->getText().isEmpty());
    klickeEintrag(list, 5);
    QCOMPARE(b.feld->getText(), u"5 9"_qs);
    QVERIFY(!b.feld->isPopupOpen());
}

// vkback returns true only when it has something to undo. First it closes the box and keeps the
// focus, then it gives up the focus and returns false, and after that it returns false again.
void TestTAppComboBox::zurueckSchliesstAuswahl() {
    Bildschirm b(u"comboeditLoc"_qs);
    b.zeigen();
    b.feld->setFocus();
    b.feld->ZeigeAuswahl();
    QVERIFY(b.feld->isPopupOpen());
    // The back request closes the box and does nothing else.
    QVERIFY(b.feld->vkback());
    QVERIFY(!b.feld->isPopupOpen());
    QVERIFY(b.feld->Edit()->hasFocus());
    // Next: the focus leaves the edit; nothing to go back from in the field.
    QVERIFY(!b.feld->vkback());
    QVERIFY(!b.feld->Edit()->hasFocus());
    QVERIFY(!b.feld->vkback());
}

// Tests the three ways to close or keep the box: the close button, a press on the dimmed overlay
// outside the inner box, and a press inside the box, which keeps it open.
void TestTAppComboBox::schliessenWege() {
    Bildschirm b(u"comboeditDok"_qs);
    b.zeigen();
    b.feld->ZeigeAuswahl();
    auto* schliessen = b.feld->layoutAuswahlInner()->findChild<QToolButton*>(u"btnSchliessen"_qs);
    QVERIFY(schliessen);
    QTest::mouseClick(schliessen, Qt::LeftButton);
    QVERIFY(!b.feld->isPopupOpen());

    b.feld->ZeigeAuswahl();
    // A press on the dimmed area outside the box closes it ...
    QTest::mouseClick(b.feld->layoutAuswahl(), Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!b.feld->isPopupOpen());
    // ... a press inside the box does not.
    b.feld->ZeigeAuswahl();
    QWidget* box = b.feld->layoutAuswahlInner();
    // Near the bottom centre of the inner box, away from its close button.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() - 3));
    QVERIFY(b.feld->isPopupOpen());
}

// F4 and Alt+Down open the box and Escape closes it; all keys go to the edit, which keeps the
// focus. Two plain Down presses end on row 1.
void TestTAppComboBox::tastaturImAuswahlfeld() {
    Bildschirm b(u"comboeditMode"_qs);
    b.zeigen();
    b.feld->AddCommaText(u"SSB,CW,FT8"_qs, QString(), QString());
    b.mitschreiben();
    b.feld->setFocus();
    QTest::keyClick(b.feld->Edit(), Qt::Key_F4);
    QVERIFY(b.feld->isPopupOpen());
    QTest::keyClick(b.feld->Edit(), Qt::Key_Escape);
    QVERIFY(!b.feld->isPopupOpen());
    QTest::keyClick(b.feld->Edit(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(b.feld->isPopupOpen());
    QTest::keyClick(b.feld->Edit(), Qt::Key_Down);
    QTest::keyClick(b.feld->Edit(), Qt::Key_Down);
    b.ereignisse.clear();
    // Return in the open box acts like a click on the current row: change, then item, and no
    // execute.
    QTest::keyClick(b.feld->Edit(), Qt::Key_Return);
    // Return chooses the value; it does not confirm the input as well.
    QCOMPARE(b.feld->getText(), u"CW"_qs);
    QVERIFY(!b.feld->isPopupOpen());
    QCOMPARE(b.ereignisse, (QStringList{u"change:false"_qs, u"item:CW"_qs}));
    QVERIFY(b.feld->Edit()->hasFocus());
    // The next Return confirms.
    QTest::keyClick(b.feld->Edit(), Qt::Key_Return);
    QVERIFY(b.ereignisse.endsWith(u"execute"_qs));
}

// The history file holds SSB, Cw and FT8, one per CRLF line. Adding CW moves the stored spelling
// Cw to the front instead of adding a second entry. Saving writes the new order back with CRLF,
// and GetCommatext joins it with commas.
void TestTAppComboBox::historieModeBeispiel() {
    QTemporaryDir dir;
    const QString datei = QDir(dir.path()).filePath(u"QMode.txt"_qs);
    test::writeAll(datei, "SSB\r\nCw\r\nFT8\r\n");
    Bildschirm b(u"comboeditMode"_qs);
    QVERIFY(b.feld->LoadFile(datei));
    QCOMPARE(b.feld->Filename(), datei);
    b.feld->setText(u"CW"_qs);
    // Here the match ignores case and keeps the spelling that is already in the history.
    b.feld->AddText();
    QCOMPARE(b.feld->TSAuswahl().werte(), (QStringList{u"Cw"_qs, u"SSB"_qs, u"FT8"_qs}));
    QCOMPARE(listenTexte(b.feld->ListBoxAuswahl()), (QStringList{u"Cw"_qs, u"SSB"_qs, u"FT8"_qs}));
    QVERIFY(b.feld->SaveFile(10));
    QCOMPARE(test::readAll(datei), QByteArray("Cw\r\nSSB\r\nFT8\r\n"));
    QCOMPARE(b.feld->GetCommatext(), u"Cw,SSB,FT8"_qs);
}

void TestTAppComboBox::historieZehnWerteUndAnzeige() {
    QTemporaryDir dir;
    const QString datei = QDir(dir.path()).filePath(u"QFreq.txt"_qs);
    Bildschirm b(u"comboeditFreq"_qs);
    // The file does not exist yet; the return value is not checked here.
    b.feld->LoadFile(datei);
    for (int i = 1; i <= 11; ++i) {
        b.feld->setText(QString::number(i) + u".0"_qs);
        b.feld->AddText();
    }
    QCOMPARE(b.feld->ListBoxAuswahl()->count(), 11);
    QVERIFY(b.feld->SaveFile(10));
    // Ten CRLF pairs means ten lines.
    QCOMPARE(test::readAll(datei).count("\r\n"), 10);
    QVERIFY(test::readAll(datei).startsWith("11.0\r\n10.0\r\n"));
    // The box shows what the history holds now, not the value that was cut.
    QCOMPARE(b.feld->ListBoxAuswahl()->count(), 10);
    QVERIFY(!listenTexte(b.feld->ListBoxAuswahl()).contains(u"1.0"_qs));

    // Reloading (each opening of the entry screen) starts from the file, in
    // whatever letter case the name is given.
    Bildschirm wieder(u"comboeditFreq"_qs);
    // The name differs from the saved file only in letter case, yet LoadFile finds the ten saved
    // values.
    QVERIFY(wieder.feld->LoadFile(QDir(dir.path()).filePath(u"qfreq.TXT"_qs)));
    QCOMPARE(wieder.feld->TSAuswahl().size(), 10);
}

// Fields that have not loaded a file save with success and write nothing. A loaded but missing
// file with no values added still leaves the directory empty.
void TestTAppComboBox::ohneDateiWirdNichtsGeschrieben() {
    QTemporaryDir dir;
    for (const QString& name : {u"comboeditDatum"_qs, u"comboeditUTC"_qs, u"comboeditDXCC"_qs}) {
        Bildschirm b(name);
        b.feld->setText(u"12"_qs);
        b.feld->AddText();
        QVERIFY(b.feld->SaveFile(10));
    }
    // A history file that is missing at start and gets no value stays missing.
    Bildschirm dok(u"comboeditDok"_qs);
    QVERIFY(dok.feld->LoadFile(QDir(dir.path()).filePath(u"QDOK.txt"_qs)));
    QVERIFY(dok.feld->SaveFile(10));
    // Only the Dok field was pointed into this directory, so an empty list shows that nothing was
    // created for it.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(dok.feld->GetCommatext().isEmpty());
}

// AddText with empty text creates no history list and no box. A label field has no edit, a LLabel
// child instead, keeps its set text, ignores AddText and can still be disabled.
void TestTAppComboBox::leererTextUndLabelFuegenNichtsHinzu() {
    Bildschirm b(u"comboeditDok"_qs);
    b.feld->AddText();
    QVERIFY(!b.feld->TSAuswahl().hatListe());
    QVERIFY(!b.feld->layoutAuswahl());

    Bildschirm l(u"keins"_qs);
    l.feld->setObjectName(u"labelfeld"_qs);
    // The full Init overload is used because keins has no table entry.
    l.feld->Init(l.host, l.inhalt, 300, u"Titel"_qs, u"Hint"_qs, false, true, 12, AppComboTyp::appComboLabel);
    QVERIFY(!l.feld->Edit());
    QCOMPARE(l.feld->LLabel()->objectName(), u"LLabel"_qs);
    l.feld->setText(u"Nur lesen"_qs);
    QCOMPARE(l.feld->getText(), u"Nur lesen"_qs);
    // The label has a text, yet no history list is created.
    l.feld->AddText();
    QVERIFY(!l.feld->TSAuswahl().hatListe());
    l.feld->SetEnabled(false);
    QVERIFY(!l.feld->getEnabled());
}

// AddCommaText takes the values, an intermediate heading and a second comma list. GetCommatext
// returns the first list as given, quotes included.
void TestTAppComboBox::kommatext() {
    Bildschirm b(u"comboeditMode"_qs);
    QVERIFY(b.feld->GetCommatext().isEmpty());
    b.feld->AddCommaText(u"SSB,\"a b\""_qs, u"Z"_qs, u"x"_qs);
    QCOMPARE(b.feld->GetCommatext(), u"SSB,\"a b\""_qs);
    QCOMPARE(b.feld->TSAuswahl2(), QStringList{u"x"_qs});
    QCOMPARE(b.feld->Zwischenueberschrift(), u"Z"_qs);
    // Refilling replaces the list.
    b.feld->AddCommaText(u"CW"_qs, QString(), QString());
    // The second call replaces the first list; nothing from it stays in the box.
    QCOMPARE(listenTexte(b.feld->ListBoxAuswahl()), QStringList{u"CW"_qs});
}

// Disabling reaches the edit and the drop-down button, so a click on the button opens nothing
// until the field is enabled again.
void TestTAppComboBox::deaktiviertAuchDieAuswahl() {
    Bildschirm b(u"comboeditFreq"_qs);
    b.zeigen();
    b.feld->SetEnabled(false);
    QVERIFY(!b.feld->getEnabled());
    QVERIFY(!b.feld->Edit()->isEnabled());
    QTest::mouseClick(b.feld->Btn(), Qt::LeftButton);
    QVERIFY(!b.feld->isPopupOpen());
    b.feld->SetEnabled(true);
    QVERIFY(b.feld->getEnabled());
    QTest::mouseClick(b.feld->Btn(), Qt::LeftButton);
    QVERIFY(b.feld->isPopupOpen());
}

// SetEditVisible hides and shows the button together with the edit, except for the date field,
// whose button stays hidden. The hint only sets the placeholder and never the text.
void TestTAppComboBox::sichtbarkeitUndHinweis() {
    Bildschirm b(u"comboeditUTC"_qs);
    b.feld->SetEditVisible(false);
    QVERIFY(b.feld->Edit()->isHidden());
    QVERIFY(b.feld->Btn()->isHidden());
    b.feld->SetEditVisible(true);
    QVERIFY(!b.feld->Edit()->isHidden());
    QVERIFY(!b.feld->Btn()->isHidden());
    b.feld->setHintText(u"hh:mm"_qs);
    QCOMPARE(b.feld->Edit()->placeholderText(), u"hh:mm"_qs);
    QVERIFY(b.feld->getText().isEmpty());

    Bildschirm d(u"comboeditDatum"_qs);
    d.feld->SetEditVisible(false);
    d.feld->SetEditVisible(true);
    QVERIFY(d.feld->Btn()->isHidden()); // a date field never gets one
    d.feld->SetEditHeight(40);
    QCOMPARE(d.feld->Edit()->height(), 40);
}

// Init with the clear flag set and capitals off makes a BtnClear child. It is hidden while the
// text is empty and shown once there is text. A click on it empties the text, and the hint shows
// again.
void TestTAppComboBox::loeschknopf() {
    Bildschirm b(u"keins"_qs);
    // The drop-down button stays hidden for this plain edit type.
    b.feld->Init(b.host, b.inhalt, 300, u"Titel"_qs, u"Name"_qs, true, false, 12, AppComboTyp::appComboEdit);
    b.zeigen();
    QToolButton* clear = b.feld->BtnClear();
    QVERIFY(clear);
    QCOMPARE(clear->objectName(), u"BtnClear"_qs);
    QVERIFY(b.feld->Btn()->isHidden());
    QVERIFY(clear->isHidden());
    QTest::keyClicks(b.feld->Edit(), u"Meier"_qs); // no capitals asked for
    QCOMPARE(b.feld->getText(), u"Meier"_qs);
    QVERIFY(clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(b.feld->getText().isEmpty());
    QVERIFY(clear->isHidden());
    QCOMPARE(b.feld->Edit()->placeholderText(), u"Name"_qs);
}

// SetFontSize sets the edit's point size, and 0 returns it to the size it had at the start. The
// placeholder colour is checked against a fixed value.
void TestTAppComboBox::schriftgroesse() {
    Bildschirm b(u"comboeditFreq"_qs);
    const double basis = b.feld->Edit()->font().pointSizeF();
    b.feld->SetFontSize(basis * 1.3);
    QCOMPARE(b.feld->Edit()->font().pointSizeF(), basis * 1.3);
    QCOMPARE(b.feld->Edit()->palette().color(QPalette::PlaceholderText), QColor::fromRgba(0xFF808080));
    b.feld->SetFontSize(0);
    QCOMPARE(b.feld->Edit()->font().pointSizeF(), basis);
}

void TestTAppComboBox::wahlNimmtSichSelbstAuf() {
    // A screen that files the chosen value at once refills the list while
    // the list is still handling the click.
    Bildschirm b(u"comboeditMeinCall"_qs);
    b.zeigen();
    b.feld->AddCommaText(u"DL1ABC,DL2XYZ"_qs, QString(), QString());
    // Calling AddText from DoItemClick refills the list from inside the list's own click handling.
    // The test checks that this works and that the chosen value ends up first in both the history
    // and the list.
    b.feld->DoItemClick = [&b](QObject*, QListWidgetItem*) { b.feld->AddText(); };
    b.feld->ZeigeAuswahl();
    klickeEintrag(b.feld->ListBoxAuswahl(), 1);
    QCOMPARE(b.feld->TSAuswahl().werte(), (QStringList{u"DL2XYZ"_qs, u"DL1ABC"_qs}));
    QCOMPARE(listenTexte(b.feld->ListBoxAuswahl()), (QStringList{u"DL2XYZ"_qs, u"DL1ABC"_qs}));
}

// Deleting either side first must leave the other usable. Without a content area the field has no
// box and no list, but it still keeps history and vkback returns false. Deleting the field removes
// its box from the content area.
void TestTAppComboBox::lebensdauer() {
    // The content area goes first: the field lives on without a box.
    {
        auto host = std::make_unique<QWidget>();
        auto* inhalt = new QWidget;
        auto* feld = new TAppComboBox;
        // After Init the host owns the field, so the unique_ptr frees both at the end of the
        // block.
        feld->Init(entryField(u"comboeditDok")->combo, host.get(), inhalt);
        feld->ZeigeAuswahl();
        QVERIFY(feld->isPopupOpen());
        // Deleting the content area also deletes the box, and the field notices that the popup is
        // gone.
        delete inhalt;
        QVERIFY(!feld->isPopupOpen());
        QVERIFY(!feld->ListBoxAuswahl());
        // With no content area left, ZeigeAuswahl opens nothing.
        feld->ZeigeAuswahl();
        feld->setText(u"B36"_qs);
        feld->AddText();
        QCOMPARE(feld->TSAuswahl().werte(), QStringList{u"B36"_qs});
        QVERIFY(!feld->vkback());
    }
    // The field goes first: its box leaves the content area with it.
    {
        QWidget inhalt;
        auto* host = new QWidget(&inhalt);
        auto* feld = new TAppComboBox;
        feld->Init(entryField(u"comboeditDok")->combo, host, &inhalt);
        feld->ZeigeAuswahl();
        QVERIFY(inhalt.findChild<QWidget*>(u"layoutAuswahl"_qs));
        // Deleting the host deletes the field, and the field takes its box with it.
        delete host;
        QVERIFY(!inhalt.findChild<QWidget*>(u"layoutAuswahl"_qs));
        inhalt.resize(500, 500); // no field left to hear of it
    }
}

// Fills three values, opens the box with an empty text and saves a picture of the window; then it
// closes the box, sets one digit and saves a second picture. Only the open state is checked; the
// pictures are for looking at.
void TestTAppComboBox::bild() {
    Bildschirm b(u"comboeditRSTr"_qs, QSize(420, 420));
    b.zeigen();
    b.feld->setText(u"57"_qs);
    b.feld->AddText();
    b.feld->setText(u"599"_qs);
    b.feld->AddText();
    b.feld->setText(u"59"_qs);
    b.feld->AddText();
    b.feld->setText(QString());
    QTest::mouseClick(b.feld->Btn(), Qt::LeftButton);
    QVERIFY(b.feld->isPopupOpen());
    b.fenster.grab().save(u"/tmp/corvina_tappcombobox_auswahl.png"_qs);
    b.feld->SchliesseAuswahl();
    b.feld->setText(u"5"_qs);
    b.fenster.grab().save(u"/tmp/corvina_tappcombobox_feld.png"_qs);
}

// QTEST_MAIN creates the application object that the widget tests need before any Bildschirm is
// built.
QTEST_MAIN(TestTAppComboBox)
#include "test_tappcombobox.moc"
