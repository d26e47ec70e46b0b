// SPDX-License-Identifier: GPL-3.0-or-later
#include "tomessages.h"

#include "layoutrules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace corvina {
namespace {

// Codes without a standard button give NoButton, which zeige skips.
QMessageBox::StandardButton standardButtonFor(int modalResult) {
    switch (modalResult) {
    case mrOK:
        return QMessageBox::Ok;
    case mrCancel:
        return QMessageBox::Cancel;
    case mrYes:
        return QMessageBox::Yes;
    case mrNo:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

// Any other button gives mrNone, which antwortVon turns into cancelled.
int modalResultFor(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return mrOK;
    case QMessageBox::Cancel:
        return mrCancel;
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    default:
        return mrNone;
    }
}

// Error is shown with Qt's Critical icon. The return after the switch covers values outside the
// enum.
QMessageBox::Icon iconFor(TMsgDlgType kind) {
    switch (kind) {
    case TMsgDlgType::Information:
        return QMessageBox::Information;
    case TMsgDlgType::Warning:
        return QMessageBox::Warning;
    case TMsgDlgType::Error:
        return QMessageBox::Critical;
    case TMsgDlgType::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The answer of a closed box. A box closed without a button (its window
// closed while no button can stand for that) counts as cancelled, which no
// caller takes for a Yes.
int antwortVon(const QMessageBox& box) {
    // clickedButton is null when the box was closed without a button. A button with no mapped code
    // gives mrNone and also falls through to cancelled.
    if (QAbstractButton* button = box.clickedButton()) {
        const int code = modalResultFor(box.standardButton(button));
        if (code != mrNone) {
            return code;
        }
    }
    return mrCancel;
}

// Records the answer of a note, warning or error. The state is shared with the
// dialog service, so an answer arriving after the call has returned lands here
// and never in a released dialog object.
struct Antwortzustand {
    // Stays false until an OK or Yes arrives.
    bool aresult = false;
};

// The callback holds its own copy of the shared pointer, so the state lives as long as the dialog
// service keeps the callback. Codes other than OK, Yes, Cancel and No leave the value unchanged.
TInputCloseDialogProc merkeAntwort(const std::shared_ptr<Antwortzustand>& zustand) {
    return [zustand](int modalResult) {
        if (modalResult == mrOK || modalResult == mrYes) {
            zustand->aresult = true;
        } else if (modalResult == mrCancel || modalResult == mrNo) {
            zustand->aresult = false;
        }
    };
}

// The short-lived dialog objects of the facade: each holds the arguments of
// its operation and shows one dialog in Execute.

struct TJaNeinFrageWinCtrl {
    QString Ueberschrift;
    QString Frage;
    QString Caption;
    bool vorgabe = true;
    TInputCloseDialogProc ACloseDialogProc;
    bool mitcancel = false;

    void Init(const QString& caption, const QString& ueberschrift, const QString& frage, bool vorgabeJa,
              TInputCloseDialogProc proc, bool MitCancel) {
        Caption = caption;
        Ueberschrift = ueberschrift;
        Frage = frage;
        vorgabe = vorgabeJa;
        ACloseDialogProc = std::move(proc);
        mitcancel = MitCancel;
    }

    // Offers Yes and No, plus Cancel when asked for. The caption is not used. It returns true as
    // soon as the dialog is handed to the service, so the answer reaches the caller only through
    // ACloseDialogProc, blocking or not.
    bool Execute(ToMessages& messages) {
        TDialogAnfrage anfrage;
        anfrage.kind = TMsgDlgType::Confirmation;
        anfrage.text = ToMessages::verbinde(Ueberschrift, Frage);
        anfrage.buttons = {mrYes, mrNo};
        if (mitcancel) {
            anfrage.buttons.append(mrCancel);
        }
        anfrage.defaultButton = vorgabe ? mrYes : mrNo;
        messages.dialogService().zeige(anfrage, messages.blockiert(), ACloseDialogProc);
        return true;
    }
};

struct THinweisWinCtrl {
    QString caption;
    QString ueberschrift;
    QString hinweis;
    bool weiter = false;
    bool check = false;
    std::shared_ptr<Antwortzustand> zustand = std::make_shared<Antwortzustand>();

    void Init(const QString& aCaption, const QString& aUeberschrift, const QString& aHinweis, bool aWeiter,
              bool aCheck) {
        caption = aCaption;
        ueberschrift = aUeberschrift;
        hinweis = aHinweis;
        weiter = aWeiter;
        check = aCheck;
    }

    bool Execute(ToMessages& messages) {
        // A note never holds the program up; the mode is put back however the
        // call ends, so no other dialog sees the switch.
        struct ModusZurueck {
            ToMessages& messages;
            TDialogPresentation vorher;
            // Runs when Execute leaves by any path, exceptions included.
            ~ModusZurueck() { messages.setPresentation(vorher); }
        } zurueck{messages, messages.presentation()};
        messages.setPresentation(TDialogPresentation::NonBlocking);

        TDialogAnfrage anfrage;
        anfrage.kind = TMsgDlgType::Information;
        anfrage.text = ToMessages::verbinde(ueberschrift, hinweis);
        anfrage.buttons = {mrOK};
        anfrage.defaultButton = mrOK;
        messages.dialogService().zeige(anfrage, messages.blockiert(), merkeAntwort(zustand));
        // With TMessageBoxService a non-blocking dialog answers later, so this is false there; it
        // is true only if the service called back with OK before returning.
        return zustand->aresult;
    }
};

// Shows a dialog with OK alone in the presentation in force.
bool zeigeMitOk(ToMessages& messages, TMsgDlgType kind, const QString& text,
                const std::shared_ptr<Antwortzustand>& zustand) {
    // Blocks or not according to the presentation in force. When blocking, an OK makes this true,
    // while a box closed without a button counts as cancelled and gives false.
    TDialogAnfrage anfrage;
    anfrage.kind = kind;
    anfrage.text = text;
    anfrage.buttons = {mrOK};
    anfrage.defaultButton = mrOK;
    messages.dialogService().zeige(anfrage, messages.blockiert(), merkeAntwort(zustand));
    return zustand->aresult;
}

struct TAchtungWinCtrl {
    QString Ueberschrift;
    QString Hinweis;
    std::shared_ptr<Antwortzustand> zustand = std::make_shared<Antwortzustand>();

    void Init(const QString& ueberschrift, const QString& hinweis) {
        Ueberschrift = ueberschrift;
        Hinweis = hinweis;
    }
    bool Execute(ToMessages& messages) {
        return zeigeMitOk(messages, TMsgDlgType::Warning, ToMessages::verbinde(Ueberschrift, Hinweis),
                          zustand);
    }
};

struct TFehlerWinCtrl {
    QString Fehler;
    std::shared_ptr<Antwortzustand> zustand = std::make_shared<Antwortzustand>();

    void Init(const QString& fehler) { Fehler = fehler; }
    // Plain errors and errors with an info target show the same dialog: the error text alone, with
    // OK.
    bool Execute(ToMessages& messages) { return zeigeMitOk(messages, TMsgDlgType::Error, Fehler, zustand); }
};

struct TFehlerInfoWinCtrl {
    QString Fehler;
    QString Infobtn;
    QString Infoziel;
    std::shared_ptr<Antwortzustand> zustand = std::make_shared<Antwortzustand>();

    void Init(const QString& fehler, const QString& infobtn, const QString& infoziel) {
        Fehler = fehler;
        Infobtn = infobtn;
        Infoziel = infoziel;
    }
    bool Execute(ToMessages& messages) { return zeigeMitOk(messages, TMsgDlgType::Error, Fehler, zustand); }
};

} // namespace

// Other codes give an empty string; zeige never asks for them, since it skips codes without a
// standard button.
QString TMessageBoxService::buttonText(int modalResult) {
    switch (modalResult) {
    case mrYes:
        return QStringLiteral("Ja");
    case mrNo:
        return QStringLiteral("Nein");
    case mrCancel:
        return QStringLiteral("Abbrechen");
    case mrOK:
        return QStringLiteral("OK");
    default:
        return {};
    }
}

void TMessageBoxService::zeige(const TDialogAnfrage& anfrage, bool blocking, TInputCloseDialogProc antwort) {
    // Over the window the user works in; a note still open there is no owner,
    // since closing it would take this dialog and its answer along.
    QWidget* fenster = QApplication::activeWindow();
    // The walk can end at nullptr, and the box then has no parent.
    while (qobject_cast<QMessageBox*>(fenster)) {
        fenster = fenster->parentWidget();
    }
    // The QPointer becomes null if the parent window, and with it the box, is destroyed while exec
    // runs.
    QPointer<QMessageBox> box = new QMessageBox(fenster);
    box->setIcon(iconFor(anfrage.kind));
    box->setTextFormat(Qt::PlainText);
    box->setText(anfrage.text);
    // Buttons are added in the requested order; unknown codes are dropped.
    for (const int code : anfrage.buttons) {
        const QMessageBox::StandardButton standard = standardButtonFor(code);
        if (standard == QMessageBox::NoButton) {
            continue;
        }
        box->addButton(standard);
        box->button(standard)->setText(buttonText(code));
        // Answered by finger on a touch display too.
        box->button(standard)->setMinimumSize(2 * layout::kFingerSize, layout::kFingerSize);
    }
    // A default is set only when that button was added. For example, defaultButton mrNo with
    // buttons {mrOK} sets no default.
    if (const QMessageBox::StandardButton standard = standardButtonFor(anfrage.defaultButton);
        box->button(standard)) {
        box->setDefaultButton(standard);
    }

    // Blocking path: the answer is read and the box deleted before the callback runs, so the
    // callback never sees an open box.
    if (blocking) {
        box->exec();
        // The box goes with its window when that is destroyed while it is open.
        const int code = box ? antwortVon(*box) : mrCancel;
        // Deleting through a null QPointer does nothing.
        delete box;
        if (antwort) {
            antwort(code);
        }
        return;
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    QMessageBox* offen = box;
    // The box is the connection's context, so the connection ends when the box is deleted.
    QObject::connect(offen, &QDialog::finished, offen, [offen, antwort = std::move(antwort)](int) {
        if (antwort) {
            antwort(antwortVon(*offen));
        }
    });
    // open() returns at once; the answer arrives through finished.
    offen->open();
}

ToMessages::ToMessages() : ToMessages(std::make_unique<TMessageBoxService>()) {}

// A null service is replaced by the real one, so dialogService() always has an object to return.
ToMessages::ToMessages(std::unique_ptr<TDialogService> service) : service_(std::move(service)) {
    if (!service_) {
        service_ = std::make_unique<TMessageBoxService>();
    }
}

ToMessages::~ToMessages() = default;

void ToMessages::setDialogService(std::unique_ptr<TDialogService> service) {
    // The same rule as in the constructor: a null service brings back the message-box service.
    service_ = service ? std::move(service) : std::make_unique<TMessageBoxService>();
}

QString ToMessages::verbinde(const QString& ueberschrift, const QString& text) {
    // For example, verbinde("Fehler", "x") gives "Fehler\r\n\r\nx".
    return ueberschrift + QLatin1String("\r\n\r\n") + text;
}

// The callback is moved through to the dialog service, which is the only place the answer arrives.
bool ToMessages::zqJaNeinFrage(const QString& caption, const QString& ueberschrift, const QString& frage,
                               bool vorgabe, TInputCloseDialogProc ACloseDialogProc, bool MitCancel) {
    TJaNeinFrageWinCtrl ctrl;
    ctrl.Init(caption, ueberschrift, frage, vorgabe, std::move(ACloseDialogProc), MitCancel);
    return ctrl.Execute(*this);
}

bool ToMessages::zqJaNeinFragePos(const QString& S, int x, int y, TInputCloseDialogProc ACloseDialogProc) {
    Q_UNUSED(x)
    Q_UNUSED(y)
    return zqJaNeinFrage(QString(), QString(), S, true, std::move(ACloseDialogProc), false);
}

bool ToMessages::zqHinweis(const QString& caption, const QString& ueberschrift, const QString& hinweis,
                           bool check) {
    THinweisWinCtrl ctrl;
    ctrl.Init(caption, ueberschrift, hinweis, false, check);
    return ctrl.Execute(*this);
}

bool ToMessages::zqWeiter(const QString& caption, const QString& ueberschrift, const QString& hinweis,
                          bool check) {
    THinweisWinCtrl ctrl;
    ctrl.Init(caption, ueberschrift, hinweis, true, check);
    return ctrl.Execute(*this);
}

// Same non-blocking note as zqHinweis, with no caption and the result dropped.
void ToMessages::zqFertig(const QString& ueberschrift, const QString& hinweis) {
    THinweisWinCtrl ctrl;
    ctrl.Init(QString(), ueberschrift, hinweis, false, false);
    ctrl.Execute(*this);
}

// A warning, unlike a note, keeps the presentation in force, so it blocks by default.
void ToMessages::zqAchtung(const QString& ueberschrift, const QString& hinweis) {
    TAchtungWinCtrl ctrl;
    ctrl.Init(ueberschrift, hinweis);
    ctrl.Execute(*this);
}

void ToMessages::zqFehler(const QString& fehler) {
    TFehlerWinCtrl ctrl;
    ctrl.Init(fehler);
    ctrl.Execute(*this);
}

void ToMessages::zqFehlerInfo(const QString& fehler, const QString& titelinfo, const QString& infoort) {
    TFehlerInfoWinCtrl ctrl;
    ctrl.Init(fehler, titelinfo, infoort);
    ctrl.Execute(*this);
}

} // namespace corvina
