// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "historyliste.h"
#include "historypopup.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace corvina {

// The kind of a history field. The first four are date and time kinds; the
// desktop has no date/time picker, so they behave as plain edits without a
// drop-down button.
enum class AppComboTyp {
    appcomboDatum,
    appComboZeit,
    appComboDatumUTC,
    appComboZeitUTC,
    appComboSonst,
    appComboEdit,
    appComboLabel,
};

// The on-screen keyboard a field asks for (an input-method hint on the desktop).
enum class TVirtualKeyboardType {
    Default,
    NumbersAndPunctuation,
    NumberPad,
    PhonePad,
    Alphabet,
    URL,
    EmailAddress,
    DecimalNumberPad,
};

// The settings of one history field: what the widget itself needs to be built.
struct TAppComboEinstellung {
    QString name{}; // objectName of the field, e.g. "comboeditFreq"
    AppComboTyp typ = AppComboTyp::appComboSonst;
    QString hint{};         // hint inside the empty edit
    QString ueberschrift{}; // title of the selection box; empty: none
    int maxWidth = 300;     // largest width of the selection box
    TVirtualKeyboardType keyboard = TVirtualKeyboardType::Default;
    QString filterChars{}; // characters that may be typed; empty: all
    bool textUpperCase = true;
    bool mitClear = false;
    int imageindex = 12; // "icon_loc_suchvorlage" of the main window's images
};

// The program's input field with history: a one-line edit with a hint, an
// optional clear button, a drop-down button and a selection box that covers
// the screen's content area and lists the values entered last (HistoryPopup).
// The values live in a history file (HistoryListe). The field fills the host
// area given to Init; its selection box is a child of the content area.
//
// Events are plain callbacks: a field tells the screen what happened only
// where the screen has set one, and the Return key hands the field over to
// DoExecute only when that is set.
class TAppComboBox : public QWidget {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;
    using TAppComboBoxDoChangeProc = std::function<void(QObject* sender, bool DoExecute)>;
    using TAppComboBoxDoItemClickProc = std::function<void(QObject* sender, QListWidgetItem* item)>;

    explicit TAppComboBox(QWidget* parent = nullptr);
    ~TAppComboBox() override;

    // Builds the field inside `allLayout` (the field becomes its child and
    // fills it); the selection box will cover `layoutInhalt`.
    void Init(QWidget* allLayout, QWidget* layoutInhalt, int MaxWidth, const QString& Ueberschrift,
              const QString& HintText, bool MitClear, bool TextUpperCase, int imageindex, AppComboTyp typ);
    // Init with a field's settings, plus name, keyboard and filter.
    void Init(const TAppComboEinstellung& einstellung, QWidget* allLayout, QWidget* layoutInhalt);
    // Moves the field into the host area `allLayout`, which it then fills.
    // A field built without one keeps its text and history until its screen
    // is built.
    void setHost(QWidget* allLayout);

    QString getText() const;
    void setText(const QString& s);

    // Remembers `Filename`; an existing file replaces the history. A missing
    // file leaves it as it is. False only when an existing file cannot be read.
    bool LoadFile(const QString& Filename, QString* error = nullptr);
    // Cuts the history to `maxanz` values and writes it; nothing without a
    // file name or without a history. False with `error` when writing failed.
    bool SaveFile(int maxanz, QString* error = nullptr);
    // Puts the current text at the front of the history.
    void AddText();
    void AddCommaText(const QString& commatext1, const QString& zwischenueberschrift,
                      const QString& commatext2);
    QString GetCommatext() const;

    void ResetFocus();
    // setFocus() (QWidget's) gives the focus to the edit: it is the focus proxy.

    void SetEnabled(bool b);
    bool getEnabled() const;
    // Font size in points for the edit, the label and the hint; 0 gives the
    // style's size back.
    void SetFontSize(double s);
    void setHintText(const QString& s);
    void SetEditVisible(bool b);
    void SetEditHeight(int h);
    void SetKeyboardType(TVirtualKeyboardType k);
    void SetReturnKeyType(Qt::EnterKeyType r);
    // Only these characters can be typed or set; empty: all.
    void SetFilterChar(const QString& s);

    // Whether the selection box is open.
    bool isPopupOpen() const;
    // The field's share of the back key: closes an open selection box (true);
    // otherwise takes the focus from the edit (false).
    bool vkback();
    void ZeigeAuswahl();
    void SchliesseAuswahl();

    // The icon shown at each value; the owner of the image list sets it for
    // `imageindex`. Without one the field draws its own search glyph.
    void setItemIcon(const QIcon& icon);

    // The controls, named as their objectName. Edit is null for a label field,
    // LLabel for every other kind; the selection box parts exist once it was
    // first opened or filled.
    QLineEdit* Edit() const;
    QLabel* LLabel() const { return label_; }
    QToolButton* Btn() const { return btn_; }
    QToolButton* BtnClear() const { return btnClear_; }
    // The hint drawn in the empty edit.
    QString hintText() const;
    HistoryPopup* layoutAuswahl() const { return popup_; }
    QFrame* layoutAuswahlInner() const;
    QListWidget* ListBoxAuswahl() const;
    QLabel* lnichtvorhanden() const;
    QWidget* LayoutInhalt() const { return inhalt_; }

    const HistoryListe& TSAuswahl() const { return auswahl_; }
    // Takes the list back as a save made off the window's thread left it
    // (SaveFile on a copy, which cuts it to its length).
    void uebernimmGespeicherteAuswahl(const HistoryListe& gespeichert);
    const QStringList& TSAuswahl2() const { return auswahl2_; }
    const QString& Zwischenueberschrift() const { return zwischenueberschrift_; }
    const QString& sUeberschrift() const { return ueberschrift_; }
    const QString& Filename() const { return auswahl_.Filename(); }
    AppComboTyp typ() const { return typ_; }
    int MaxWidth() const { return maxWidth_; }
    int imageindex() const { return imageindex_; }
    bool TextUpperCase() const { return upperCase_; }
    const QString& filterChars() const { return filter_; }
    static bool istDatumZeit(AppComboTyp typ);

    TNotifyEvent DoExecute;
    TAppComboBoxDoChangeProc DoChange;
    TAppComboBoxDoItemClickProc DoItemClick;
    TNotifyEvent DoEnter;
    TNotifyEvent DoExit;

protected:
private:
    friend class TAppComboEdit;

    void BaueAuswahl();
    void FuelleAuswahl();
    void OeffnePicker();

    void textGeaendert(const QString& text);
    void editBetreten();
    void editVerlassen();
    bool editTaste(QKeyEvent* event, bool losgelassen);
    void eintragGewaehlt(QListWidgetItem* item);
    QString normalisiere(const QString& text) const;
    void hinweisUndClearZeigen();
    void hinweisSchrift();
    QIcon eintragIcon() const;

    AppComboTyp typ_ = AppComboTyp::appComboSonst;
    QPointer<QWidget> host_;
    QPointer<QWidget> inhalt_;
    int maxWidth_ = 300;
    QString ueberschrift_;
    bool upperCase_ = false;
    int imageindex_ = -1;
    QString filter_;
    double fontSize_ = 0;
    bool mitClear_ = false;
    bool editSichtbar_ = true;

    HistoryListe auswahl_;
    QStringList auswahl2_;
    bool hatAuswahl2_ = false;
    QString zwischenueberschrift_;
    mutable QIcon itemIcon_;
    QString letzterText_;

    QWidget* inner_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QLabel* label_ = nullptr;
    QToolButton* btn_ = nullptr;
    QToolButton* btnClear_ = nullptr;

    QPointer<HistoryPopup> popup_;
};

} // namespace corvina
