// SPDX-License-Identifier: GPL-3.0-or-later
#include "printshell.h"
#include "recordingdialogs.h"
#include "tomessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace corvina;

// Registers the dialog kind with Qt's meta-type system, so a QTest data column can hold it and
// QFETCH can read it back.
Q_DECLARE_METATYPE(corvina::TMsgDlgType)

namespace {

// Records what would be shown and answers at once when the dialog blocks,
// later (through answer) when not.
std::unique_ptr<test::RecordingDialogs> recordingService() {
    auto service = std::make_unique<test::RecordingDialogs>();
    service->timing = test::RecordingDialogs::Timing::NonBlockingLater;
    return service;
}

// Runs `handeln` on the first message box that shows while the event loop
// runs, be it blocking (exec) or not (open).
void beimNaechstenDialog(std::function<void(QMessageBox*)> handeln) {
    // The timer lives on the heap because this helper returns before any dialog exists. Its checks
    // run from whatever event loop turns next, including the loop of a blocking exec(), so a
    // blocking box can be answered from inside its own loop.
    auto* timer = new QTimer;
    // Polls every 5 ms until a visible message box appears; the polling stops at the first one
    // found.
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, handeln = std::move(handeln)] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box && box->isVisible()) {
                // Stopping and scheduling deletion before the handler runs means the handler fires
                // once, even if it spins the event loop itself. deleteLater defers the delete, so
                // the lambda now running is not destroyed under itself.
                timer->stop();
                timer->deleteLater();
                handeln(box);
                return;
            }
        }
    });
    timer->start();
}

// Returns the first visible top-level message box, or nullptr. Tests use nullptr to show that
// every box has closed, and a QPointer on the result to see a box being deleted.
QMessageBox* offeneBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// Captions are sorted so that comparisons do not depend on the order in which the platform style
// lays out the buttons.
QStringList buttonTexte(const QMessageBox* box) {
    QStringList texte;
    for (QAbstractButton* b : box->buttons()) {
        texte.append(b->text());
    }
    texte.sort();
    return texte;
}

} // namespace

// The first group of slots sends ToMessages through a recording dialog service and checks each
// request it builds. The group from echteFrage_data on uses a default-built ToMessages, which puts
// real QMessageBox widgets on screen.
class TestToMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void captions();
    void dialogeJeArt_data();
    void dialogeJeArt();
    void frageAntwortErreichtCallback_data();
    void frageAntwortErreichtCallback();
    void frageOhneCallbackZeigtSich();
    void frageNichtBlockierendAntwortetSpaeter();
    void hinweisBlockiertNieUndStelltModusZurueck();
    void hinweisErgebnisWennSofortBeantwortet_data();
    void hinweisErgebnisWennSofortBeantwortet();
    void modusZurueckAuchBeiFehler();

    void echteFrage_data();
    void echteFrage();
    void echterHinweisNichtBlockierend();
    void echterFehlerText();
    void frageUeberOffenemHinweis();
    void echteFrageBild();
};

// Checks the fixed German captions, and the button text the box service gives each result code.
void TestToMessages::captions() {
    ToMessages m(recordingService());
    QCOMPARE(m.caEingabe, u"Eingabedaten unvollst\u00e4ndig!"_qs);
    QCOMPARE(m.caUngueltig, u"Ung\u00fcltige Daten!"_qs);
    QCOMPARE(TMessageBoxService::buttonText(mrYes), u"Ja"_qs);
    QCOMPARE(TMessageBoxService::buttonText(mrNo), u"Nein"_qs);
    QCOMPARE(TMessageBoxService::buttonText(mrCancel), u"Abbrechen"_qs);
    QCOMPARE(TMessageBoxService::buttonText(mrOK), u"OK"_qs);
}

using Aufruf = std::function<void(ToMessages&)>;
// Registered so that each data row can carry the ToMessages call it makes.
Q_DECLARE_METATYPE(Aufruf)

void TestToMessages::dialogeJeArt_data() {
    // Each row pairs one ToMessages call with the single request it must produce: kind, full text,
    // button codes in order, default code, and whether the request blocks.
    QTest::addColumn<Aufruf>("aufruf");
    QTest::addColumn<TMsgDlgType>("art");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<int>("vorgabe");
    QTest::addColumn<bool>("blockiert");

    const auto frage = TMsgDlgType::Confirmation;
    const auto info = TMsgDlgType::Information;
    QTest::newRow("question default yes") << Aufruf([](ToMessages& m) {
        // Heading and text are joined by a blank line: "Corvina" + "\r\n\r\n" + "App beenden?".
        // The first argument "X" does not show up in the text.
        m.zqJaNeinFrage(u"X"_qs, u"Corvina"_qs, u"App beenden?"_qs, true, {});
    }) << frage << u"Corvina\r\n\r\nApp beenden?"_qs
                                          << QList<int>{mrYes, mrNo} << mrYes << true;
    // false makes No the default, and the trailing true adds Cancel as a third button after Yes
    // and No.
    QTest::newRow("question default no with cancel")
        << Aufruf([](ToMessages& m) { m.zqJaNeinFrage({}, u"H"_qs, u"Q"_qs, false, {}, true); }) << frage
        << u"H\r\n\r\nQ"_qs << QList<int>{mrYes, mrNo, mrCancel} << mrNo << true;
    // This variant has no heading, so the text begins with the separator. Neither position value,
    // 400 nor 20, shows up in the request.
    QTest::newRow("question at a position")
        << Aufruf([](ToMessages& m) { m.zqJaNeinFragePos(u"QSO l\u00f6schen?"_qs, 400, 20, {}); }) << frage
        << u"\r\n\r\nQSO l\u00f6schen?"_qs << QList<int>{mrYes, mrNo} << mrYes << true;
    // A note never blocks, even under the PlatformDefault presentation in which questions do
    // block.
    QTest::newRow("note") << Aufruf([](ToMessages& m) {
        m.zqHinweis(u"Import"_qs, u"Import"_qs, u"12 QSOs"_qs, true);
    }) << info << u"Import\r\n\r\n12 QSOs"_qs
                          << QList<int>{mrOK} << mrOK << false;
    QTest::newRow("note without heading")
        << Aufruf([](ToMessages& m) { m.zqHinweis({}, {}, u"QSO gespeichert"_qs); }) << info
        << u"\r\n\r\nQSO gespeichert"_qs << QList<int>{mrOK} << mrOK << false;
    // zqWeiter builds exactly the same request as a note, and its first argument does not show up
    // in the text either.
    QTest::newRow("note to go on looks like a note")
        << Aufruf([](ToMessages& m) { m.zqWeiter(u"EMail"_qs, u"Import"_qs, u"12 QSOs"_qs, false); }) << info
        << u"Import\r\n\r\n12 QSOs"_qs << QList<int>{mrOK} << mrOK << false;
    QTest::newRow("done") << Aufruf([](ToMessages& m) { m.zqFertig(u"Export"_qs, u"fertig"_qs); }) << info
                          << u"Export\r\n\r\nfertig"_qs << QList<int>{mrOK} << mrOK << false;
    // Warnings block, unlike notes, and use the caption constant as their heading.
    QTest::newRow("warning") << Aufruf([](ToMessages& m) { m.zqAchtung(m.caEingabe, u"Call fehlt"_qs); })
                             << TMsgDlgType::Warning
                             << u"Eingabedaten unvollst\u00e4ndig!\r\n\r\nCall fehlt"_qs << QList<int>{mrOK}
                             << mrOK << true;
    // A lone error message is passed on unchanged: no separator, and the markup stays in the text.
    QTest::newRow("error alone") << Aufruf([](ToMessages& m) { m.zqFehler(u"Datei <b>x</b> fehlt"_qs); })
                                 << TMsgDlgType::Error << u"Datei <b>x</b> fehlt"_qs << QList<int>{mrOK}
                                 << mrOK << true;
    // Only the first argument becomes the text; the other two do not show up in it.
    QTest::newRow("error with info") << Aufruf([](ToMessages& m) {
        m.zqFehlerInfo(u"Fehler"_qs, u"Info"_qs, u"https://x"_qs);
    }) << TMsgDlgType::Error << u"Fehler"_qs
                                     << QList<int>{mrOK} << mrOK << true;
}

void TestToMessages::dialogeJeArt() {
    QFETCH(Aufruf, aufruf);
    QFETCH(TMsgDlgType, art);
    QFETCH(QString, text);
    QFETCH(QList<int>, buttons);
    QFETCH(int, vorgabe);
    QFETCH(bool, blockiert);

    auto service = recordingService();
    // The raw pointer is taken before the unique_ptr moves into ToMessages. It stays usable while
    // m, which now holds the service, is alive.
    test::RecordingDialogs* aufzeichner = service.get();
    ToMessages m(std::move(service));
    aufruf(m);
    QCOMPARE(aufzeichner->shown.size(), 1);
    const auto& a = aufzeichner->shown.constFirst();
    QCOMPARE(a.anfrage.kind, art);
    QCOMPARE(a.anfrage.text, text);
    QCOMPARE(a.anfrage.buttons, buttons);
    QCOMPARE(a.anfrage.defaultButton, vorgabe);
    QCOMPARE(a.blocking, blockiert);
    // A call that chooses its own blocking mode leaves the presentation where it was.
    QCOMPARE(m.presentation(), TDialogPresentation::PlatformDefault);
}

void TestToMessages::frageAntwortErreichtCallback_data() {
    QTest::addColumn<int>("antwort");
    QTest::newRow("yes") << mrYes;
    QTest::newRow("no") << mrNo;
    QTest::newRow("cancel") << mrCancel;
}

void TestToMessages::frageAntwortErreichtCallback() {
    QFETCH(int, antwort);
    auto service = recordingService();
    // The blocking question takes this queued answer before zqJaNeinFrage returns.
    service->queuedAnswers = {antwort};
    ToMessages m(std::move(service));
    QList<int> erhalten;
    // The trailing true adds a Cancel button, which is what makes the mrCancel row a valid answer.
    QVERIFY(m.zqJaNeinFrage(
        {}, u"Corvina"_qs, u"App beenden?"_qs, true, [&](int r) { erhalten.append(r); }, true));
    // Blocking: the answer is there when the call returns.
    QCOMPARE(erhalten, QList<int>{antwort});
}

void TestToMessages::frageOhneCallbackZeigtSich() {
    auto service = recordingService();
    test::RecordingDialogs* aufzeichner = service.get();
    ToMessages m(std::move(service));
    // Even with an empty callback the question is shown once, and the call reports true.
    QVERIFY(m.zqJaNeinFrage({}, u"H"_qs, u"Q"_qs, true, {}));
    QCOMPARE(aufzeichner->shown.size(), 1);
}

void TestToMessages::frageNichtBlockierendAntwortetSpaeter() {
    auto service = recordingService();
    test::RecordingDialogs* aufzeichner = service.get();
    ToMessages m(std::move(service));
    // Under NonBlocking the question returns while still open; its callback stays empty until the
    // recorder delivers an answer.
    m.setPresentation(TDialogPresentation::NonBlocking);
    QList<int> erhalten;
    QVERIFY(m.zqJaNeinFrage({}, u"Corvina"_qs, u"App beenden?"_qs, true, [&](int r) { erhalten.append(r); }));
    QVERIFY(erhalten.isEmpty());
    QVERIFY(!aufzeichner->shown.constFirst().blocking);
    // The late answer goes straight to the callback that was passed with the question.
    aufzeichner->answer(mrYes);
    QCOMPARE(erhalten, QList<int>{mrYes});
}

void TestToMessages::hinweisBlockiertNieUndStelltModusZurueck() {
    auto service = recordingService();
    test::RecordingDialogs* aufzeichner = service.get();
    ToMessages m(std::move(service));
    // Even with Blocking set, the note is shown non-blocking and returns false, because no answer
    // exists yet. The caller's mode is still in place afterwards.
    m.setPresentation(TDialogPresentation::Blocking);
    QVERIFY(!m.zqHinweis({}, u"H"_qs, u"T"_qs));
    QVERIFY(!aufzeichner->shown.constFirst().blocking);
    QCOMPARE(m.presentation(), TDialogPresentation::Blocking);
    // The late answer lands in state the note shares with the service.
    aufzeichner->answer(mrOK);
    // The next question blocks again.
    m.zqJaNeinFrage({}, u"H"_qs, u"Q"_qs, true, {});
    // The late note answer has not changed the mode: a question made afterwards blocks again.
    QVERIFY(aufzeichner->shown.constLast().blocking);
}

void TestToMessages::hinweisErgebnisWennSofortBeantwortet_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<bool>("ergebnis");
    QTest::newRow("ok") << mrOK << true;
    QTest::newRow("yes") << mrYes << true;
    QTest::newRow("cancel") << mrCancel << false;
    // 3 is a code other than OK, Yes or Cancel; only OK and Yes count as a positive result.
    QTest::newRow("other code leaves it") << 3 << false;
}

void TestToMessages::hinweisErgebnisWennSofortBeantwortet() {
    QFETCH(int, antwort);
    QFETCH(bool, ergebnis);
    // A platform whose notes block although asked not to: the answer is in
    // before the call returns, and the note reports it.
    auto service = std::make_unique<test::RecordingDialogs>();
    // Here the recorder keeps its own default timing, not NonBlockingLater. Both answer fields get
    // the same code, so the result is the same whichever path the note takes.
    service->otherAnswer = antwort;
    service->questionAnswer = antwort;
    ToMessages m(std::move(service));
    QCOMPARE(m.zqHinweis({}, u"H"_qs, u"T"_qs), ergebnis);
    // zqWeiter reports the immediate answer exactly as zqHinweis does.
    QCOMPARE(m.zqWeiter({}, u"H"_qs, u"T"_qs), ergebnis);
}

void TestToMessages::modusZurueckAuchBeiFehler() {
    auto service = recordingService();
    // With fail set the service throws std::runtime_error. The check after the throw shows that
    // the presentation is restored even when the exception leaves zqHinweis.
    service->fail = true;
    ToMessages m(std::move(service));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, m.zqHinweis({}, u"H"_qs, u"T"_qs));
    QCOMPARE(m.presentation(), TDialogPresentation::PlatformDefault);
}

void TestToMessages::echteFrage_data() {
    QTest::addColumn<bool>("vorgabe");
    QTest::addColumn<bool>("mitCancel");
    QTest::addColumn<QString>("klick"); // button caption, or "Enter" / "Escape"
    QTest::addColumn<int>("erwartet");
    // Return picks the default button. Escape gives Cancel when a Cancel button exists, and No
    // otherwise.
    QTest::newRow("enter answers yes") << true << false << u"Enter"_qs << mrYes;
    QTest::newRow("enter answers no") << false << false << u"Enter"_qs << mrNo;
    QTest::newRow("click Ja") << false << false << u"Ja"_qs << mrYes;
    QTest::newRow("click Nein") << true << false << u"Nein"_qs << mrNo;
    QTest::newRow("click Abbrechen") << true << true << u"Abbrechen"_qs << mrCancel;
    QTest::newRow("escape with cancel") << true << true << u"Escape"_qs << mrCancel;
    QTest::newRow("escape without cancel is no") << true << false << u"Escape"_qs << mrNo;
}

void TestToMessages::echteFrage() {
    QFETCH(bool, vorgabe);
    QFETCH(bool, mitCancel);
    QFETCH(QString, klick);
    QFETCH(int, erwartet);

    ToMessages m;
    QString text;
    QStringList buttons;
    QString vorgabeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The handler must be in place before the call, because zqJaNeinFrage waits in exec(). The
    // polling timer fires inside that nested loop.
    beimNaechstenDialog([&](QMessageBox* box) {
        text = box->text();
        buttons = buttonTexte(box);
        vorgabeText = box->defaultButton() ? box->defaultButton()->text() : QString();
        icon = box->icon();
        for (QAbstractButton* b : box->buttons()) {
            QVERIFY2(b->height() >= 40 && b->width() >= 40, qPrintable(b->text())); // a finger's size
        }
        if (klick == u"Enter"_qs) {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (klick == u"Escape"_qs) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            // Clicks each button whose caption matches; a caption that matches nothing clicks
            // nothing.
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == klick) {
                    b->click();
                }
            }
        }
    });
    QList<int> erhalten;
    QVERIFY(m.zqJaNeinFrage(
        u"Corvina"_qs, u"Corvina"_qs, u"App beenden?"_qs, vorgabe, [&](int r) { erhalten.append(r); },
        mitCancel));
    // exec(): the answer arrived before the call returned.
    QCOMPARE(erhalten, QList<int>{erwartet});
    QCOMPARE(text, u"Corvina\r\n\r\nApp beenden?"_qs);
    QStringList erwarteteButtons{u"Ja"_qs, u"Nein"_qs};
    if (mitCancel) {
        erwarteteButtons.append(u"Abbrechen"_qs);
    }
    erwarteteButtons.sort();
    QCOMPARE(buttons, erwarteteButtons);
    // The default button follows vorgabe: "Ja" when true, "Nein" when false.
    QCOMPARE(vorgabeText, vorgabe ? u"Ja"_qs : u"Nein"_qs);
    QCOMPARE(icon, QMessageBox::Question);
    // After the answer no box is left on screen.
    QVERIFY(!offeneBox());
}

void TestToMessages::echterHinweisNichtBlockierend() {
    ToMessages m;
    // false, because the note returns unanswered and stays open.
    QVERIFY(!m.zqHinweis(u"Import"_qs, u"Import"_qs, u"3 QSOs importiert"_qs));
    // The call has returned while the note is still on screen.
    QPointer<QMessageBox> box = offeneBox();
    QVERIFY(box);
    QCOMPARE(box->text(), u"Import\r\n\r\n3 QSOs importiert"_qs);
    QCOMPARE(box->icon(), QMessageBox::Information);
    QCOMPARE(buttonTexte(box), QStringList{u"OK"_qs});
    QCOMPARE(box->defaultButton()->text(), u"OK"_qs);
    // Clicking OK closes the note. QTRY_VERIFY then waits until the QPointer turns null, which
    // happens once the box has been deleted.
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!box); // released once closed
    QCOMPARE(m.presentation(), TDialogPresentation::PlatformDefault);
}

void TestToMessages::echterFehlerText() {
    ToMessages m;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;
    beimNaechstenDialog([&](QMessageBox* box) {
        text = box->text();
        format = box->textFormat();
        buttons = buttonTexte(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    // zqFehler blocks, so the handler set up above reads the box and presses Return inside its
    // loop.
    m.zqFehler(u"Datei <b>logbuch.csv</b> nicht gefunden"_qs);
    QCOMPARE(text, u"Datei <b>logbuch.csv</b> nicht gefunden"_qs);
    // A file name is shown as it is, never read as markup.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(buttons, QStringList{u"OK"_qs});
}

void TestToMessages::frageUeberOffenemHinweis() {
    // A real main window gives the question a possible parent other than the note.
    QWidget fenster;
    fenster.resize(400, 300);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    ToMessages m;
    m.zqHinweis({}, u"Import"_qs, u"fertig"_qs);
    QPointer<QMessageBox> hinweis = offeneBox();
    QVERIFY(hinweis);
    hinweis->activateWindow();
    // The note is made the active window, so the test shows that the question still does not take
    // the active note as its parent.
    QTRY_COMPARE(QApplication::activeWindow(), hinweis.data());
    QWidget* eltern = nullptr;
    beimNaechstenDialog([&](QMessageBox*) {
        // The note is found first; the question is the active modal one.
        auto* frage = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(frage && frage != hinweis);
        eltern = frage->parentWidget();
        frage->button(QMessageBox::Yes)->click();
    });
    QList<int> erhalten;
    m.zqJaNeinFrage({}, u"Corvina"_qs, u"App beenden?"_qs, true, [&](int r) { erhalten.append(r); });
    QCOMPARE(erhalten, QList<int>{mrYes});
    // The question's parent is the main window, not the active note.
    QCOMPARE(eltern, &fenster);
    // Closes the note by hand, because nothing else answers it.
    hinweis->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!hinweis);
}

void TestToMessages::echteFrageBild() {
    ToMessages m;
    // NonBlocking lets the call return while the box is still open, so the box can be captured.
    m.setPresentation(TDialogPresentation::NonBlocking);
    m.zqJaNeinFrage({}, u"QSO l\u00f6schen"_qs, u"Soll das QSO mit DL1ABC gel\u00f6scht werden?"_qs, false,
                    {}, true);
    QPointer<QMessageBox> box = offeneBox();
    QVERIFY(box);
    // The box must be exposed before grab(), or the image would not show its painted content.
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // The image is only saved for a person to look at; nothing in the test checks it.
    box->grab().save(u"/tmp/corvina_tomessages_frage.png"_qs);
    // The trailing true added Cancel, but No is clicked here. QTRY_VERIFY waits until the box has
    // been deleted.
    box->button(QMessageBox::No)->click();
    QTRY_VERIFY(!box);
}

QTEST_MAIN(TestToMessages)
#include "test_tomessages.moc"
