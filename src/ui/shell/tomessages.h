// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace corvina {

// Result codes that an answer callback receives.
inline constexpr int mrNone = 0;
inline constexpr int mrOK = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// Receives the result code of a closed dialog; may be empty (the answer is dropped).
using TInputCloseDialogProc = std::function<void(int modalResult)>;

enum class TMsgDlgType { Information, Warning, Error, Confirmation };

// How the dialog service presents a dialog. The platform default on the
// desktop is blocking.
enum class TDialogPresentation { PlatformDefault, NonBlocking, Blocking };

// Everything a message dialog shows.
struct TDialogAnfrage {
    TMsgDlgType kind = TMsgDlgType::Information;
    QString text;
    QList<int> buttons; // result codes of the buttons, in the order shown
    int defaultButton = mrOK;
};

// The platform's message dialog: shows one dialog and reports the answer.
// Tests put a recording service in its place.
class TDialogService {
public:
    virtual ~TDialogService() = default;
    // Blocking: returns after the dialog was closed and `antwort` has run.
    // Non-blocking: returns at once; `antwort` runs on the UI thread when the
    // user closes the dialog. `antwort` may be empty.
    virtual void zeige(const TDialogAnfrage& anfrage, bool blocking, TInputCloseDialogProc antwort) = 0;
};

// The real dialogs: a QMessageBox over the active window, German buttons,
// plain text (a heading or file name is never read as markup). Blocking
// dialogs run exec(), non-blocking ones open() and answer on finished.
class TMessageBoxService : public TDialogService {
public:
    void zeige(const TDialogAnfrage& anfrage, bool blocking, TInputCloseDialogProc antwort) override;

    // "Ja", "Nein", "Abbrechen", "OK" for the result codes of the buttons.
    static QString buttonText(int modalResult);
};

// The one facade through which the program shows notes, warnings, errors and
// yes/no questions. Questions are answered in their callback only: the call
// may return before the user has answered.
class ToMessages {
public:
    ToMessages();
    explicit ToMessages(std::unique_ptr<TDialogService> service);
    ~ToMessages();
    ToMessages(const ToMessages&) = delete;
    ToMessages& operator=(const ToMessages&) = delete;

    const QString caEingabe = QStringLiteral("Eingabedaten unvollst\u00e4ndig!");
    const QString caUngueltig = QStringLiteral("Ung\u00fcltige Daten!");

    // Yes/No (with Cancel when `MitCancel`); default Yes when `vorgabe`, else No.
    // `caption` is not shown. Always true.
    bool zqJaNeinFrage(const QString& caption, const QString& ueberschrift, const QString& frage,
                       bool vorgabe, TInputCloseDialogProc ACloseDialogProc, bool MitCancel = false);
    // A question without heading, default Yes; the position is not used.
    bool zqJaNeinFragePos(const QString& S, int x, int y, TInputCloseDialogProc ACloseDialogProc);

    // Notes: always non-blocking; true only when the note was already closed
    // with OK when the call returns. `caption` and `check` are not shown.
    bool zqHinweis(const QString& caption, const QString& ueberschrift, const QString& hinweis,
                   bool check = false);
    bool zqWeiter(const QString& caption, const QString& ueberschrift, const QString& hinweis,
                  bool check = false);
    void zqFertig(const QString& ueberschrift, const QString& hinweis);

    void zqAchtung(const QString& ueberschrift, const QString& hinweis);
    void zqFehler(const QString& fehler);
    // `titelinfo` and `infoort` (an information button's caption and target) are kept, not shown.
    void zqFehlerInfo(const QString& fehler, const QString& titelinfo, const QString& infoort);

    // The preferred presentation of the dialog service; only the notes change
    // it, and only for the time of their own call.
    TDialogPresentation presentation() const { return presentation_; }
    void setPresentation(TDialogPresentation mode) { presentation_ = mode; }
    // Whether a dialog shown now blocks.
    bool blockiert() const { return presentation_ != TDialogPresentation::NonBlocking; }

    TDialogService& dialogService() { return *service_; }
    void setDialogService(std::unique_ptr<TDialogService> service);

    // Heading, CR LF CR LF, body; an empty heading still gives both breaks.
    static QString verbinde(const QString& ueberschrift, const QString& text);

private:
    std::unique_ptr<TDialogService> service_;
    TDialogPresentation presentation_ = TDialogPresentation::PlatformDefault;
};

} // namespace corvina
