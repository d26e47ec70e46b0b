// SPDX-License-Identifier: GPL-3.0-or-later
#include "tappcombobox.h"

#include "historyfieldlook.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QValidator>

namespace corvina {

namespace {

// Maps the keyboard kind onto Qt's input-method hints. SetKeyboardType then adds the hints that
// hold for every field.
Qt::InputMethodHints tastaturHinweise(TVirtualKeyboardType k) {
    switch (k) {
    case TVirtualKeyboardType::Default:
        return Qt::ImhNone;
    case TVirtualKeyboardType::NumbersAndPunctuation:
        return Qt::ImhPreferNumbers;
    case TVirtualKeyboardType::NumberPad:
        return Qt::ImhDigitsOnly;
    case TVirtualKeyboardType::PhonePad:
        return Qt::ImhDialableCharactersOnly;
    case TVirtualKeyboardType::Alphabet:
        return Qt::ImhLatinOnly;
    case TVirtualKeyboardType::URL:
        return Qt::ImhUrlCharactersOnly;
    case TVirtualKeyboardType::EmailAddress:
        return Qt::ImhEmailCharactersOnly;
    case TVirtualKeyboardType::DecimalNumberPad:
        return Qt::ImhFormattedNumbersOnly;
    }
    // Reached only for a value outside the listed enumerators, which then asks for no particular
    // keyboard.
    return Qt::ImhNone;
}

// Drops what may not be typed and turns the rest into capitals as the user
// types or pastes, keeping the cursor behind the same character.
class TAppComboValidator : public QValidator {
public:
    TAppComboValidator(std::function<QString(const QString&)> normalisiere, QObject* parent)
        : QValidator(parent), normalisiere_(std::move(normalisiere)) {}

    // Always answers Acceptable, so the edit never refuses input; the text is corrected in place
    // instead. The cursor is placed by normalising only the text to its left: with filter
    // "0123456789", input "12a3" and the cursor at 3 (behind "a"), the left part "12a" becomes
    // "12", so the cursor goes to 2 and the text becomes "123".
    State validate(QString& input, int& pos) const override {
        const QString neu = normalisiere_(input);
        if (neu != input) {
            pos = static_cast<int>(normalisiere_(input.left(pos)).size());
            input = neu;
        }
        return Acceptable;
    }

private:
    // Calls back into the field's normalisiere, so a later SetFilterChar takes effect without a
    // new validator.
    std::function<QString(const QString&)> normalisiere_;
};

} // namespace

// The input line of a history field: hands keys and focus changes to the field
// and tells the on-screen keyboard what its return key does.
class TAppComboEdit : public QLineEdit {
public:
    TAppComboEdit(TAppComboBox* feld, QWidget* parent) : QLineEdit(parent), feld_(feld) {}

    // The input method is told to ask again only while the edit has the focus. Otherwise it reads
    // the stored type through inputMethodQuery the next time it asks.
    void setEnterKeyType(Qt::EnterKeyType typ) {
        enterKeyType_ = typ;
        if (hasFocus()) {
            QGuiApplication::inputMethod()->update(Qt::ImEnterKeyType);
        }
    }

    // Answers the return-key query from the stored type and leaves every other query to QLineEdit.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query == Qt::ImEnterKeyType) {
            return enterKeyType_;
        }
        return QLineEdit::inputMethodQuery(query);
    }

protected:
    // The field sees each key first. Only keys that editTaste does not take reach the edit's own
    // handling.
    void keyPressEvent(QKeyEvent* event) override {
        if (!feld_->editTaste(event, false)) {
            QLineEdit::keyPressEvent(event);
        }
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        if (!feld_->editTaste(event, true)) {
            QLineEdit::keyReleaseEvent(event);
        }
    }
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // A context menu or another window taking the keyboard for a moment
        // does not count as entering or leaving the field.
        if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
            feld_->editBetreten();
        }
    }
    // Leaving is reported after QLineEdit has handled the focus loss, with the same two exceptions
    // as entering.
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
            feld_->editVerlassen();
        }
    }

private:
    // The field that owns this edit. Init passes the field itself.
    TAppComboBox* feld_;
    Qt::EnterKeyType enterKeyType_ = Qt::EnterKeyDefault;
};

TAppComboBox::TAppComboBox(QWidget* parent) : QWidget(parent) {}

// popup_ is a guarded pointer, so data() is null once the box has gone with its content area, and
// the delete then does nothing.
TAppComboBox::~TAppComboBox() {
    // The selection box lives in the content area, which may outlive the field.
    delete popup_.data();
}

// True for the four date and time kinds. These get no drop-down button and, on the desktop, no
// picker.
bool TAppComboBox::istDatumZeit(AppComboTyp typ) {
    return typ == AppComboTyp::appcomboDatum || typ == AppComboTyp::appComboZeit ||
           typ == AppComboTyp::appComboDatumUTC || typ == AppComboTyp::appComboZeitUTC;
}

QLineEdit* TAppComboBox::Edit() const {
    return edit_;
}

// The settings are stored before anything is built, because SetKeyboardType below reads
// upperCase_. The outer row holds the stretching inner area and the optional clear button. The
// inner row holds the edit or label and the drop-down button.
void TAppComboBox::Init(QWidget* allLayout, QWidget* layoutInhalt, int MaxWidth, const QString& Ueberschrift,
                        const QString& HintText, bool MitClear, bool TextUpperCase, int imageindex,
                        AppComboTyp typ) {
    if (inner_) {
        return; // built once
    }
    typ_ = typ;
    host_ = allLayout;
    inhalt_ = layoutInhalt;
    maxWidth_ = MaxWidth;
    ueberschrift_ = Ueberschrift;
    upperCase_ = TextUpperCase;
    imageindex_ = imageindex;
    mitClear_ = MitClear;

    // Hosting comes first, so the field is a child of allLayout and in its layout before its own
    // controls exist. A null allLayout leaves the parent as it is.
    setHost(allLayout);

    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(10);
    inner_ = new QWidget(this);
    inner_->setObjectName(QStringLiteral("layoutInner"));
    zeile->addWidget(inner_, 1);
    auto* innen = new QHBoxLayout(inner_);
    innen->setContentsMargins(0, 0, 0, 0);
    innen->setSpacing(3);

    // A label field has no edit. Its text goes to the label unfiltered, and the field passes the
    // focus to no one.
    if (typ == AppComboTyp::appComboLabel) {
        label_ = new QLabel(inner_);
        label_->setObjectName(QStringLiteral("LLabel"));
        label_->setWordWrap(false);
        innen->addWidget(label_, 1);
        setFocusProxy(nullptr);
    } else {
        auto* edit = new TAppComboEdit(this, inner_);
        edit_ = edit;
        edit_->setObjectName(QStringLiteral("Edit"));
        innen->setContentsMargins(3, 0, 0, 0);
        innen->addWidget(edit_, 1);
        // The validator is a child of the edit and goes with it.
        edit_->setValidator(
            new TAppComboValidator([this](const QString& text) { return normalisiere(text); }, edit_));
        // A default that the settings overload of Init replaces right after. It already includes
        // the upper-case hint, since upperCase_ was set above.
        SetKeyboardType(TVirtualKeyboardType::URL);
        // Every change of the text, whether typed or set, goes through textGeaendert.
        connect(edit_, &QLineEdit::textChanged, this, &TAppComboBox::textGeaendert);
        setFocusProxy(edit_);

        // The hint is the edit's placeholder: drawn greyed, never taken for a value.
        edit_->setPlaceholderText(HintText);
        hinweisSchrift();
    }

    btn_ = new QToolButton(inner_);
    btn_->setObjectName(QStringLiteral("Btn"));
    btn_->setArrowType(Qt::DownArrow);
    // Wide enough for a fingertip; the field is as high as one.
    btn_->setFixedWidth(40);
    btn_->setFocusPolicy(Qt::NoFocus);
    btn_->setAutoRaise(true);
    btn_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    btn_->setToolTip(ueberschrift_);
    innen->addWidget(btn_);
    // On press, the screen hears DoEnter with the button as sender before the box opens.
    connect(btn_, &QToolButton::pressed, this, [this] {
        if (DoEnter) {
            DoEnter(btn_);
        }
        ZeigeAuswahl();
    });
    connect(btn_, &QToolButton::clicked, this, &TAppComboBox::ZeigeAuswahl);
    // SetEditVisible applies the same rule later: there is no drop-down for date/time kinds or for
    // plain edits.
    btn_->setVisible(!istDatumZeit(typ) && typ != AppComboTyp::appComboEdit);

    // The clear button sits in the outer row, beside the inner area, and stays hidden until
    // hinweisUndClearZeigen finds text.
    if (MitClear) {
        btnClear_ = new QToolButton(this);
        btnClear_->setObjectName(QStringLiteral("BtnClear"));
        btnClear_->setFixedWidth(32);
        btnClear_->setFocusPolicy(Qt::NoFocus);
        btnClear_->setAutoRaise(true);
        btnClear_->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
        btnClear_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        zeile->addWidget(btnClear_);
        btnClear_->hide();
        // Clearing goes through setText, so textGeaendert reports it as an ordinary change, with
        // DoChange(edit_, false).
        connect(btnClear_, &QToolButton::clicked, this, [this] { setText(QString()); });
    }
}

// A null host is ignored, and the field stays where it is.
void TAppComboBox::setHost(QWidget* allLayout) {
    if (allLayout == nullptr) {
        return;
    }
    host_ = allLayout;
    if (parentWidget() != allLayout) {
        setParent(allLayout);
    }
    // A host without a layout gets a margin-less row, so the field fills it.
    if (!allLayout->layout()) {
        auto* hostLayout = new QHBoxLayout(allLayout);
        hostLayout->setContentsMargins(0, 0, 0, 0);
    }
    allLayout->layout()->addWidget(this);
    // Qt hides a widget when setParent changes its parent, so the field is shown again here.
    show();
}

void TAppComboBox::Init(const TAppComboEinstellung& einstellung, QWidget* allLayout, QWidget* layoutInhalt) {
    // The name is set first, and the keyboard and filter last. This way they override the URL
    // keyboard that Init chooses, and the filter is applied to any text already present.
    setObjectName(einstellung.name);
    Init(allLayout, layoutInhalt, einstellung.maxWidth, einstellung.ueberschrift, einstellung.hint,
         einstellung.mitClear, einstellung.textUpperCase, einstellung.imageindex, einstellung.typ);
    SetKeyboardType(einstellung.keyboard);
    SetFilterChar(einstellung.filterChars);
}

// Upper case is applied first and the filter checked on the result, so with upper case on the
// filter must list capitals. With filter "ABC", "ab1" becomes "AB1" and then "AB".
QString TAppComboBox::normalisiere(const QString& text) const {
    QString s = upperCase_ ? text.toUpper() : text;
    if (!filter_.isEmpty()) {
        s.removeIf([this](QChar c) { return !filter_.contains(c); });
    }
    return s;
}

// Gives an empty string for a field that has neither control, that is, before Init.
QString TAppComboBox::getText() const {
    if (label_) {
        return label_->text();
    }
    return edit_ ? edit_->text() : QString();
}

// Label text is shown as given. Edit text passes the filter and upper case, the same as typing.
void TAppComboBox::setText(const QString& s) {
    if (label_) {
        label_->setText(s);
    } else if (edit_) {
        edit_->setText(normalisiere(s));
    }
}

void TAppComboBox::textGeaendert(const QString& text) {
    // Text the program set directly on the edit passes the same rules as typing.
    const QString erlaubt = normalisiere(text);
    // setText re-enters this method with the corrected text, and that nested call does the
    // reporting; this call stops here.
    if (erlaubt != text) {
        edit_->setText(erlaubt);
        return;
    }
    // A character that was dropped leaves the text as it was: no change.
    if (text == letzterText_) {
        return;
    }
    // Stored before the reports below, so a nested call caused by setText compares against the new
    // text.
    letzterText_ = text;
    hinweisUndClearZeigen();

    // Only the first line feed is removed here. The nested call from setText handles any further
    // one in the same way.
    const qsizetype zeilenumbruch = text.indexOf(QLatin1Char('\n'));
    if (zeilenumbruch >= 0) {
        // A pasted line feed confirms the input: the text without it is set
        // first (reported as an ordinary change), then the confirmation.
        QString verbunden = text;
        verbunden.remove(zeilenumbruch, 1);
        edit_->setText(verbunden);
        if (DoChange) {
            // The flag is true only when text is left after the line feed is removed, so a bare
            // line feed does not confirm.
            DoChange(edit_, !verbunden.isEmpty());
        }
        return;
    }
    if (DoChange) {
        DoChange(edit_, false);
    }
}

void TAppComboBox::hinweisUndClearZeigen() {
    // The clear button shows only while the edit is visible and holds text. Every text change and
    // SetEditVisible recompute this.
    const bool leer = getText().isEmpty();
    if (btnClear_) {
        btnClear_->setVisible(editSichtbar_ && !leer);
    }
}

void TAppComboBox::hinweisSchrift() {
    if (!edit_) {
        return;
    }
    // The placeholder takes the edit's font; the program's fields grey it like
    // the other hints, the detail style keeps the style's placeholder colour.
    QPalette pal = edit_->palette();
    // fontSize_ is non-zero only after SetFontSize has set a size.
    pal.setColor(QPalette::PlaceholderText,
                 fontSize_ != 0 ? historyHintColour()
                                : QGuiApplication::palette().color(QPalette::PlaceholderText));
    edit_->setPalette(pal);
}

void TAppComboBox::editBetreten() {
    // DoEnter takes precedence: a date or time field with DoEnter set never calls OeffnePicker.
    if (DoEnter) {
        DoEnter(edit_);
    } else if (istDatumZeit(typ_)) {
        OeffnePicker();
    }
}

void TAppComboBox::editVerlassen() {
    if (DoExit) {
        DoExit(edit_);
    }
}

void TAppComboBox::OeffnePicker() {
    // The desktop offers no date/time picker: date and time fields are plain edits.
}

bool TAppComboBox::editTaste(QKeyEvent* event, bool losgelassen) {
    const int key = event->key();
    const bool istReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (losgelassen) {
        // Return acts on the press, as in the plain edits: the release belongs
        // to the press that may have moved the focus here, and must not move it on.
        return istReturn;
    }

    // While the box is open, Escape, the arrows and Return steer it. Any other key is left to the
    // edit (false), so typing goes on.
    if (isPopupOpen()) {
        switch (key) {
        case Qt::Key_Escape:
            SchliesseAuswahl();
            return true;
        case Qt::Key_Down:
            popup_->selectNeighbour(1);
            return true;
        case Qt::Key_Up:
            popup_->selectNeighbour(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return with no selected row breaks out of the switch and is then treated below as a
            // Return on the edit.
            if (QListWidgetItem* item = popup_->selectedItem()) {
                popup_->hide();
                eintragGewaehlt(item);
                return true;
            }
            break;
        default:
            return false;
        }
    }
    // The focus is taken before DoExecute runs. An auto-repeated Return is consumed without any
    // action.
    if (istReturn && DoExecute) {
        // Held down, Return would run through the fields one by one.
        if (!event->isAutoRepeat()) {
            ResetFocus();
            DoExecute(edit_);
        }
        return true;
    }
    // The keyboard way to the drop-down, as with any combo box.
    const bool oeffnen =
        key == Qt::Key_F4 || (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier) != 0);
    // isHidden is true for a button hidden by its kind or by SetEditVisible, so F4 and Alt+Down
    // cannot open such a field.
    if (oeffnen && btn_ && !btn_->isHidden()) {
        ZeigeAuswahl();
        return true;
    }
    return false;
}

void TAppComboBox::ResetFocus() {
    if (edit_) {
        edit_->clearFocus();
    }
}

void TAppComboBox::SetEnabled(bool b) {
    if (label_) {
        label_->setEnabled(b);
    }
    if (edit_) {
        edit_->setEnabled(b);
    }
    // A disabled field must not change through its selection box either.
    if (btn_) {
        btn_->setEnabled(b);
    }
    if (btnClear_) {
        btnClear_->setEnabled(b);
    }
}

// A field with neither control counts as disabled.
bool TAppComboBox::getEnabled() const {
    if (label_) {
        return label_->isEnabled();
    }
    return edit_ && edit_->isEnabled();
}

void TAppComboBox::SetFontSize(double s) {
    fontSize_ = s;
    // Both controls go into one list as QWidget pointers so a single loop handles them. The one
    // this kind lacks is null and is skipped.
    for (QWidget* w : {static_cast<QWidget*>(edit_), static_cast<QWidget*>(label_)}) {
        if (!w) {
            continue;
        }
        if (s != 0) {
            QFont f = w->font();
            f.setPointSizeF(s);
            w->setFont(f);
        } else {
            w->setFont(QFont());
        }
    }
    // The placeholder colour depends on whether a size is set, so it is recomputed with every
    // change.
    hinweisSchrift();
}

QString TAppComboBox::hintText() const {
    return edit_ != nullptr ? edit_->placeholderText() : QString();
}

void TAppComboBox::setHintText(const QString& s) {
    if (edit_) {
        edit_->setPlaceholderText(s);
    }
}

void TAppComboBox::SetEditVisible(bool b) {
    // Stored so that later text changes keep the clear button hidden while the edit is hidden.
    editSichtbar_ = b;
    if (edit_) {
        edit_->setVisible(b);
    }
    if (btn_) {
        btn_->setVisible(b && !istDatumZeit(typ_) && typ_ != AppComboTyp::appComboEdit);
    }
    hinweisUndClearZeigen();
}

void TAppComboBox::SetEditHeight(int h) {
    if (edit_) {
        edit_->setFixedHeight(h);
    }
    if (label_) {
        label_->setFixedHeight(h);
    }
    // Keeps the whole field at least as high as its control.
    setMinimumHeight(h);
}

void TAppComboBox::SetKeyboardType(TVirtualKeyboardType k) {
    if (!edit_) {
        return;
    }
    // Predictive text is always off, whatever the kind.
    Qt::InputMethodHints hints = tastaturHinweise(k) | Qt::ImhNoPredictiveText;
    if (upperCase_) {
        hints |= Qt::ImhPreferUppercase;
    }
    edit_->setInputMethodHints(hints);
}

void TAppComboBox::SetReturnKeyType(Qt::EnterKeyType r) {
    // The cast holds because Init only ever sets edit_ to a TAppComboEdit. edit_ is null for a
    // label field.
    if (auto* edit = static_cast<TAppComboEdit*>(edit_)) {
        edit->setEnterKeyType(r);
    }
}

void TAppComboBox::SetFilterChar(const QString& s) {
    filter_ = s;
    if (edit_) {
        // Setting the current text again runs it through the new filter at once. textChanged fires
        // only if the text changes.
        setText(edit_->text());
    }
}

bool TAppComboBox::LoadFile(const QString& Filename, QString* error) {
    const bool ok = auswahl_.LoadFile(Filename, error);
    // The open box always shows the history as it is.
    FuelleAuswahl();
    return ok;
}

bool TAppComboBox::SaveFile(int maxanz, QString* error) {
    const qsizetype vorher = auswahl_.size();
    const bool ok = auswahl_.SaveFile(maxanz, error);
    // Saving can cut the history to maxanz, so an open box is refilled only when the count has
    // changed.
    if (auswahl_.size() != vorher) {
        FuelleAuswahl();
    }
    return ok;
}

void TAppComboBox::uebernimmGespeicherteAuswahl(const HistoryListe& gespeichert) {
    const qsizetype vorher = auswahl_.size();
    auswahl_ = gespeichert;
    // An existing box is refilled only when the count differs; a list of the same length is taken
    // without refilling.
    if (auswahl_.size() != vorher) {
        FuelleAuswahl();
    }
}

void TAppComboBox::AddText() {
    if (typ_ == AppComboTyp::appComboLabel) {
        return;
    }
    // Empty text never enters the history. If there is no box yet it is built, and building fills
    // it.
    const QString text = getText();
    if (text.isEmpty()) {
        return;
    }
    auswahl_.AddText(text);
    if (popup_) {
        FuelleAuswahl();
    } else {
        BaueAuswahl();
    }
}

void TAppComboBox::AddCommaText(const QString& commatext1, const QString& zwischenueberschrift,
                                const QString& commatext2) {
    // The first list's values are replaced, not merged. The second list and its heading are kept
    // for FuelleAuswahl, which shows them only when the heading is non-empty.
    auswahl_.setWerte(commaTextToList(commatext1));
    auswahl2_ = commaTextToList(commatext2);
    hatAuswahl2_ = true;
    zwischenueberschrift_ = zwischenueberschrift;
    if (popup_) {
        FuelleAuswahl();
    } else {
        BaueAuswahl();
    }
}

QString TAppComboBox::GetCommatext() const {
    // Gives an empty string when the history has no list.
    return auswahl_.hatListe() ? listToCommaText(auswahl_.werte()) : QString();
}

bool TAppComboBox::isPopupOpen() const {
    return popup_ && popup_->isOpen();
}

QFrame* TAppComboBox::layoutAuswahlInner() const {
    return popup_ ? popup_->box() : nullptr;
}

QListWidget* TAppComboBox::ListBoxAuswahl() const {
    return popup_ ? popup_->list() : nullptr;
}

QLabel* TAppComboBox::lnichtvorhanden() const {
    return popup_ ? popup_->emptyNote() : nullptr;
}

bool TAppComboBox::vkback() {
    if (isPopupOpen()) {
        SchliesseAuswahl();
        return true;
    }
    if (edit_ && edit_->hasFocus()) {
        ResetFocus();
    }
    return false;
}

void TAppComboBox::ZeigeAuswahl() {
    // The box is built on first use. Without a content area BaueAuswahl makes none, and nothing
    // opens.
    BaueAuswahl();
    if (popup_) {
        popup_->open();
    }
}

void TAppComboBox::SchliesseAuswahl() {
    if (popup_) {
        popup_->hide();
    }
}

void TAppComboBox::setItemIcon(const QIcon& icon) {
    itemIcon_ = icon;
    FuelleAuswahl();
}

QIcon TAppComboBox::eintragIcon() const {
    // Made once on first need and then kept, hence mutable. With a negative imageindex_ there is
    // no icon unless setItemIcon gave one.
    if (itemIcon_.isNull() && imageindex_ >= 0) {
        itemIcon_ = historyValueIcon();
    }
    return itemIcon_;
}

void TAppComboBox::BaueAuswahl() {
    // One box per field. Without a content area to cover, nothing is built.
    if (popup_ || !inhalt_) {
        return;
    }
    popup_ = new HistoryPopup(inhalt_, ueberschrift_, maxWidth_);
    // Choosing a row in the box ends in eintragGewaehlt, the same as Return on a selected row.
    popup_->onChosen = [this](QListWidgetItem* item) { eintragGewaehlt(item); };
    FuelleAuswahl();
}

void TAppComboBox::FuelleAuswahl() {
    if (!popup_) {
        return;
    }
    QList<HistoryPopup::Row> zeilen;
    // Example: history A and B, and second list X under heading "Z", give the rows "bisherige
    // Werte" (heading), A, B, "Z" (heading), X.
    const bool zweiteListe = hatAuswahl2_ && !zwischenueberschrift_.isEmpty();
    if (auswahl_.hatListe()) {
        if (zweiteListe && !auswahl_.isEmpty()) {
            zeilen.append({QStringLiteral("bisherige Werte"), true});
        }
        for (const QString& text : auswahl_.werte()) {
            zeilen.append({text, false});
        }
    }
    if (zweiteListe) {
        zeilen.append({zwischenueberschrift_, true});
        for (const QString& text : auswahl2_) {
            zeilen.append({text, false});
        }
    }
    // Counts the values of both lists and passes the result to fill together with the rows and the
    // item icon.
    const bool hatWerte = !auswahl_.isEmpty() || (hatAuswahl2_ && !auswahl2_.isEmpty());
    popup_->fill(zeilen, hatWerte, eintragIcon());
}

void TAppComboBox::eintragGewaehlt(QListWidgetItem* item) {
    // setText fires textChanged, so DoChange reports the new text before DoItemClick hears of the
    // choice. The list is the sender.
    setText(item->text());
    if (DoItemClick) {
        DoItemClick(popup_->list(), item);
    }
}

} // namespace corvina
