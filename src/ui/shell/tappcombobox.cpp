#include "tappcombobox.h"

#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>
#include <QValidator>

#include <algorithm>

namespace corvina {

namespace {

constexpr int kTitelFarbe = 0xFF19A3FF; // blue back bar of a selection box
constexpr int kHintGrau = 0xFF808080;
constexpr int kListeUnten = 20; // bottom margin of the selection list
constexpr int kNichtVorhandenUnten = 17;
constexpr int kLeerZusatz = 30; // room for "keine Auswahlwerte"
constexpr int kBoxRand = 5;
constexpr int kAbstandZumRand = 30; // the box never comes closer to the area's height
constexpr int kRolleUeberschrift = Qt::UserRole + 1;

QColor argb(int value) {
    return QColor::fromRgba(static_cast<QRgb>(value));
}

QString buchstabenZiffern() {
    return QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

// The dimmed layer over the content area that carries the selection box. A
// press outside the box closes it, as users expect from a pop-up.
class TAuswahlOverlay : public QWidget {
public:
    explicit TAuswahlOverlay(QWidget* parent) : QWidget(parent) {}

    std::function<void()> beiKlickAussen;
    QWidget* box = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 77)); // black at opacity 0.3
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (box && !box->geometry().contains(event->position().toPoint())) {
            event->accept();
            if (beiKlickAussen) {
                beiKlickAussen();
            }
            return;
        }
        QWidget::mousePressEvent(event);
    }
};

// The program's own picture when the resources hold it, else a drawn one.
QIcon programmIcon(const QString& pfad, QIcon (*gezeichnet)()) {
    if (QFile::exists(pfad)) {
        return QIcon(pfad);
    }
    return gezeichnet();
}

QIcon schliessenIconGezeichnet() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
    return QIcon(pm);
}

// A search template: a magnifier over a list sheet.
QIcon suchvorlageIconGezeichnet() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor farbe = argb(kTitelFarbe);
    p.setPen(QPen(farbe.darker(115), 1.5));
    p.drawLine(QPointF(3, 6), QPointF(11, 6));
    p.drawLine(QPointF(3, 10), QPointF(9, 10));
    p.drawLine(QPointF(3, 14), QPointF(8, 14));
    p.setPen(QPen(farbe, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QPointF(14.5, 13.5), 4.5, 4.5);
    p.drawLine(QPointF(17.8, 16.8), QPointF(21.5, 20.5));
    return QIcon(pm);
}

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
    return Qt::ImhNone;
}

// Drops what may not be typed and turns the rest into capitals as the user
// types or pastes, keeping the cursor behind the same character.
class TAppComboValidator : public QValidator {
public:
    TAppComboValidator(std::function<QString(const QString&)> normalisiere, QObject* parent)
        : QValidator(parent), normalisiere_(std::move(normalisiere)) {}

    State validate(QString& input, int& pos) const override {
        const QString neu = normalisiere_(input);
        if (neu != input) {
            pos = static_cast<int>(normalisiere_(input.left(pos)).size());
            input = neu;
        }
        return Acceptable;
    }

private:
    std::function<QString(const QString&)> normalisiere_;
};

} // namespace

// The input line of a history field: hands keys and focus changes to the field
// and tells the on-screen keyboard what its return key does.
class TAppComboEdit : public QLineEdit {
public:
    TAppComboEdit(TAppComboBox* feld, QWidget* parent) : QLineEdit(parent), feld_(feld) {}

    void setEnterKeyType(Qt::EnterKeyType typ) {
        enterKeyType_ = typ;
        if (hasFocus()) {
            QGuiApplication::inputMethod()->update(Qt::ImEnterKeyType);
        }
    }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query == Qt::ImEnterKeyType) {
            return enterKeyType_;
        }
        return QLineEdit::inputMethodQuery(query);
    }

protected:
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
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
            feld_->editVerlassen();
        }
    }

private:
    TAppComboBox* feld_;
    Qt::EnterKeyType enterKeyType_ = Qt::EnterKeyDefault;
};

TAppComboBox::TAppComboBox(QWidget* parent) : QWidget(parent) {}

TAppComboBox::~TAppComboBox() {
    // The selection box lives in the content area, which may outlive the field.
    delete overlay_.data();
}

bool TAppComboBox::istDatumZeit(AppComboTyp typ) {
    return typ == AppComboTyp::appcomboDatum || typ == AppComboTyp::appComboZeit ||
           typ == AppComboTyp::appComboDatumUTC || typ == AppComboTyp::appComboZeitUTC;
}

QLineEdit* TAppComboBox::Edit() const {
    return edit_;
}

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

    if (allLayout) {
        if (parentWidget() != allLayout) {
            setParent(allLayout);
        }
        if (!allLayout->layout()) {
            auto* hostLayout = new QHBoxLayout(allLayout);
            hostLayout->setContentsMargins(0, 0, 0, 0);
        }
        allLayout->layout()->addWidget(this);
        show();
    }

    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(10);
    inner_ = new QWidget(this);
    inner_->setObjectName(QStringLiteral("layoutInner"));
    zeile->addWidget(inner_, 1);
    auto* innen = new QHBoxLayout(inner_);
    innen->setContentsMargins(0, 0, 0, 0);
    innen->setSpacing(3);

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
        edit_->setValidator(
            new TAppComboValidator([this](const QString& text) { return normalisiere(text); }, edit_));
        SetKeyboardType(TVirtualKeyboardType::URL);
        connect(edit_, &QLineEdit::textChanged, this, &TAppComboBox::textGeaendert);
        edit_->installEventFilter(this);
        setFocusProxy(edit_);

        hint_ = new QLabel(HintText, edit_);
        hint_->setObjectName(QStringLiteral("lHint"));
        hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
        hint_->setContentsMargins(5, 0, 0, 0);
        hinweisSchrift();
        hint_->setVisible(!HintText.isEmpty());
    }

    btn_ = new QToolButton(inner_);
    btn_->setObjectName(QStringLiteral("Btn"));
    btn_->setArrowType(Qt::DownArrow);
    btn_->setFixedWidth(24);
    btn_->setFocusPolicy(Qt::NoFocus);
    btn_->setAutoRaise(true);
    btn_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    btn_->setToolTip(ueberschrift_);
    innen->addWidget(btn_);
    connect(btn_, &QToolButton::pressed, this, [this] {
        if (DoEnter) {
            DoEnter(btn_);
        }
        ZeigeAuswahl();
    });
    connect(btn_, &QToolButton::clicked, this, &TAppComboBox::ZeigeAuswahl);
    btn_->setVisible(!istDatumZeit(typ) && typ != AppComboTyp::appComboEdit);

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
        connect(btnClear_, &QToolButton::clicked, this, [this] { setText(QString()); });
    }
}

void TAppComboBox::Init(const TAppComboEinstellung& einstellung, QWidget* allLayout, QWidget* layoutInhalt) {
    setObjectName(einstellung.name);
    Init(allLayout, layoutInhalt, einstellung.maxWidth, einstellung.ueberschrift, einstellung.hint,
         einstellung.mitClear, einstellung.textUpperCase, einstellung.imageindex, einstellung.typ);
    SetKeyboardType(einstellung.keyboard);
    SetFilterChar(einstellung.filterChars);
}

const QList<TAppComboEinstellung>& TAppComboBox::Felder() {
    using K = TVirtualKeyboardType;
    using T = AppComboTyp;
    auto feld = [](const char16_t* name, const char16_t* host, const char16_t* caption, T typ,
                   const char16_t* hint, const char16_t* ueberschrift, int maxWidth, const char16_t* datei,
                   K keyboard, const QString& filter, bool execute, bool change, bool exit) {
        TAppComboEinstellung e;
        e.name = QString::fromUtf16(name);
        e.host = QString::fromUtf16(host);
        e.caption = QString::fromUtf16(caption);
        e.typ = typ;
        e.hint = QString::fromUtf16(hint);
        e.ueberschrift = QString::fromUtf16(ueberschrift);
        e.maxWidth = maxWidth;
        e.historyFile = QString::fromUtf16(datei);
        e.keyboard = keyboard;
        e.filterChars = filter;
        e.nutztDoExecute = execute;
        e.nutztDoChange = change;
        e.nutztDoExit = exit;
        return e;
    };
    const QString alnum = buchstabenZiffern();
    // Locator letters run from A to X only.
    const QString locator = QStringLiteral("abcdefghijklmnopqrstuvwxABCDEFGHIJKLMNOPQRSTUVWX0123456789");
    static const QList<TAppComboEinstellung> felder{
        feld(u"comboeditFreq", u"LayoutFreq", u"Freq.:", T::appComboSonst, u"MHz", u"zuletzt eingegebene QRB",
             300, u"QFreq.txt", K::DecimalNumberPad, QStringLiteral("0123456789.,"), true, true, true),
        feld(u"comboeditMode", u"LayoutMode", u"Mode:", T::appComboSonst, u"Mode",
             u"zuletzt eingegebene Modi", 350, u"QMode.txt", K::URL, alnum + QStringLiteral(" -_"), true,
             true, true),
        feld(u"comboeditDXCC", u"LayoutDXCC", u"RSTs:", T::appComboSonst, u"DXCC", u"", 350, u"",
             K::NumbersAndPunctuation, alnum + QStringLiteral(" +-"), true, true, false),
        feld(u"comboeditDatum", u"LayoutDatum", u"Datum:", T::appComboDatumUTC, u"Datum", u"", 300, u"",
             K::NumberPad, QString(), true, true, false),
        feld(u"comboeditUTC", u"LayoutUTC", u"UTC:", T::appComboSonst, u"UTC", u"", 300, u"",
             K::NumbersAndPunctuation, QString(), true, true, false),
        feld(u"comboeditLoc", u"LayoutLoc", u"Loc:", T::appComboSonst, u"Loc.", u"zuletzt eingegebene Locs",
             350, u"QLoc.txt", K::URL, locator, true, false, true),
        feld(u"comboeditDok", u"LayoutDOK", u"DOK:", T::appComboSonst, u"DOK", u"zuletzt eingegebene DOK",
             350, u"QDOK.txt", K::URL, QString(), true, false, true),
        feld(u"comboeditRSTr", u"LayoutRSTr", u"RSTr:", T::appComboSonst, u"RSTr",
             u"zuletzt eingegebene RSTr", 350, u"QRSTr.txt", K::NumbersAndPunctuation,
             alnum + QStringLiteral(" +-"), true, true, true),
        feld(u"comboeditMeinCall", u"layoutMeinCall", u"", T::appComboSonst, u"Operator",
             u"Operator ausw\u00e4hlen", 300, u"meincall.txt", K::URL, alnum + QStringLiteral(" -/"), true,
             true, true),
    };
    return felder;
}

const TAppComboEinstellung* TAppComboBox::Einstellung(QStringView name) {
    for (const TAppComboEinstellung& e : Felder()) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

QString TAppComboBox::normalisiere(const QString& text) const {
    QString s = upperCase_ ? text.toUpper() : text;
    if (!filter_.isEmpty()) {
        s.removeIf([this](QChar c) { return !filter_.contains(c); });
    }
    return s;
}

QString TAppComboBox::getText() const {
    if (label_) {
        return label_->text();
    }
    return edit_ ? edit_->text() : QString();
}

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
    if (erlaubt != text) {
        edit_->setText(erlaubt);
        return;
    }
    // A character that was dropped leaves the text as it was: no change.
    if (text == letzterText_) {
        return;
    }
    letzterText_ = text;
    hinweisUndClearZeigen();

    const qsizetype zeilenumbruch = text.indexOf(QLatin1Char('\n'));
    if (zeilenumbruch >= 0) {
        // A pasted line feed confirms the input: the text without it is set
        // first (reported as an ordinary change), then the confirmation.
        QString verbunden = text;
        verbunden.remove(zeilenumbruch, 1);
        edit_->setText(verbunden);
        if (DoChange) {
            DoChange(edit_, !verbunden.isEmpty());
        }
        return;
    }
    if (DoChange) {
        DoChange(edit_, false);
    }
}

void TAppComboBox::hinweisUndClearZeigen() {
    const bool leer = getText().isEmpty();
    if (hint_) {
        hint_->setVisible(editSichtbar_ && leer && !hint_->text().isEmpty());
    }
    if (btnClear_) {
        btnClear_->setVisible(editSichtbar_ && !leer);
    }
}

void TAppComboBox::hinweisSchrift() {
    if (!hint_) {
        return;
    }
    QPalette pal = hint_->palette();
    if (fontSize_ != 0) {
        QFont f = hint_->font();
        f.setPointSizeF(fontSize_);
        hint_->setFont(f);
        pal.setColor(QPalette::WindowText, argb(kHintGrau));
    } else {
        // The detail style: the edit's size, the style's placeholder colour.
        hint_->setFont(QFont());
        pal.setColor(QPalette::WindowText, edit_->palette().color(QPalette::PlaceholderText));
    }
    hint_->setPalette(pal);
}

void TAppComboBox::editBetreten() {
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
        if (!istReturn || event->isAutoRepeat()) {
            return false;
        }
        if (returnVerbraucht_) {
            returnVerbraucht_ = false;
            return true;
        }
        if (DoExecute) {
            ResetFocus();
            DoExecute(edit_);
            return true;
        }
        return false;
    }

    if (IsVisible()) {
        switch (key) {
        case Qt::Key_Escape:
            SchliesseAuswahl();
            return true;
        case Qt::Key_Down:
            waehleNachbar(1);
            return true;
        case Qt::Key_Up:
            waehleNachbar(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (QListWidgetItem* item = list_->currentItem(); item && item->isSelected()) {
                returnVerbraucht_ = true;
                eintragGewaehlt(item);
                return true;
            }
            return false;
        default:
            return false;
        }
    }
    // The keyboard way to the drop-down, as with any combo box.
    const bool oeffnen =
        key == Qt::Key_F4 || (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier) != 0);
    if (oeffnen && btn_ && !btn_->isHidden()) {
        ZeigeAuswahl();
        return true;
    }
    return false;
}

void TAppComboBox::waehleNachbar(int richtung) {
    const int n = list_->count();
    int row = list_->currentItem() && list_->currentItem()->isSelected() ? list_->currentRow()
                                                                         : (richtung > 0 ? -1 : n);
    for (row += richtung; row >= 0 && row < n; row += richtung) {
        QListWidgetItem* item = list_->item(row);
        if (!item->data(kRolleUeberschrift).toBool()) {
            list_->setCurrentItem(item);
            item->setSelected(true);
            list_->scrollToItem(item);
            return;
        }
    }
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

bool TAppComboBox::getEnabled() const {
    if (label_) {
        return label_->isEnabled();
    }
    return edit_ && edit_->isEnabled();
}

void TAppComboBox::SetFontSize(double s) {
    fontSize_ = s;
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
    hinweisSchrift();
}

void TAppComboBox::setHintText(const QString& s) {
    if (!hint_) {
        return;
    }
    hint_->setText(s);
    hinweisUndClearZeigen();
}

void TAppComboBox::SetEditVisible(bool b) {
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
    setMinimumHeight(h);
}

void TAppComboBox::SetKeyboardType(TVirtualKeyboardType k) {
    if (!edit_) {
        return;
    }
    Qt::InputMethodHints hints = tastaturHinweise(k) | Qt::ImhNoPredictiveText;
    if (upperCase_) {
        hints |= Qt::ImhPreferUppercase;
    }
    edit_->setInputMethodHints(hints);
}

void TAppComboBox::SetReturnKeyType(Qt::EnterKeyType r) {
    if (auto* edit = static_cast<TAppComboEdit*>(edit_)) {
        edit->setEnterKeyType(r);
    }
}

void TAppComboBox::SetFilterChar(const QString& s) {
    filter_ = s;
    if (edit_) {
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
    if (auswahl_.size() != vorher) {
        FuelleAuswahl();
    }
    return ok;
}

void TAppComboBox::AddText() {
    if (typ_ == AppComboTyp::appComboLabel) {
        return;
    }
    const QString text = getText();
    if (text.isEmpty()) {
        return;
    }
    auswahl_.AddText(text);
    if (overlay_) {
        FuelleAuswahl();
    } else {
        BaueAuswahl();
    }
}

void TAppComboBox::AddCommaText(const QString& commatext1, const QString& zwischenueberschrift,
                                const QString& commatext2) {
    auswahl_.setWerte(commaTextToList(commatext1));
    auswahl2_ = commaTextToList(commatext2);
    hatAuswahl2_ = true;
    zwischenueberschrift_ = zwischenueberschrift;
    if (overlay_) {
        FuelleAuswahl();
    } else {
        BaueAuswahl();
    }
}

QString TAppComboBox::GetCommatext() const {
    return auswahl_.hatListe() ? listToCommaText(auswahl_.werte()) : QString();
}

bool TAppComboBox::IsVisible() const {
    return overlay_ && !overlay_->isHidden();
}

bool TAppComboBox::vkback() {
    if (IsVisible()) {
        SchliesseAuswahl();
        return true;
    }
    if (edit_ && edit_->hasFocus()) {
        ResetFocus();
    }
    return false;
}

void TAppComboBox::ZeigeAuswahl() {
    BaueAuswahl();
    if (!overlay_) {
        return;
    }
    overlay_->setGeometry(inhalt_->rect());
    ResizeAuswahlBox();
    list_->clearSelection();
    list_->setCurrentItem(nullptr);
    list_->scrollToTop();
    overlay_->show();
    overlay_->raise();
}

void TAppComboBox::SchliesseAuswahl() {
    if (overlay_) {
        overlay_->hide();
    }
}

void TAppComboBox::setItemIcon(const QIcon& icon) {
    itemIcon_ = icon;
    if (overlay_) {
        FuelleAuswahl();
    }
}

QIcon TAppComboBox::eintragIcon() const {
    if (itemIcon_.isNull() && imageindex_ >= 0) {
        itemIcon_ = programmIcon(QStringLiteral(":/icons/suchvorlage.svg"), &suchvorlageIconGezeichnet);
    }
    return itemIcon_;
}

void TAppComboBox::BaueAuswahl() {
    if (overlay_ || !inhalt_) {
        return;
    }
    auto* overlay = new TAuswahlOverlay(inhalt_);
    overlay->setObjectName(QStringLiteral("layoutAuswahl"));
    overlay->hide();
    overlay->beiKlickAussen = [this] { SchliesseAuswahl(); };
    overlay_ = overlay;
    inhalt_->installEventFilter(this);

    box_ = new QFrame(overlay);
    box_->setObjectName(QStringLiteral("layoutAuswahlInner"));
    box_->setAutoFillBackground(true);
    QPalette weiss = box_->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    weiss.setColor(QPalette::Base, Qt::white);
    weiss.setColor(QPalette::WindowText, Qt::black);
    weiss.setColor(QPalette::Text, Qt::black);
    box_->setPalette(weiss);
    box_->setFrameShape(QFrame::NoFrame);
    overlay->box = box_;
    box_->installEventFilter(this);

    list_ = new QListWidget(box_);
    list_->setObjectName(QStringLiteral("ListBoxAuswahl"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setIconSize(QSize(24, 24));
    list_->setMouseTracking(true);
    list_->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"
                                        "QListWidget::item { padding-left: 5px; padding-right: 15px; }"));
    connect(list_, &QListWidget::itemClicked, this, &TAppComboBox::eintragGewaehlt);

    nichtVorhanden_ = new QLabel(QStringLiteral("keine Auswahlwerte"), box_);
    nichtVorhanden_->setObjectName(QStringLiteral("lnichtvorhanden"));
    nichtVorhanden_->setWordWrap(false);
    nichtVorhanden_->setAlignment(Qt::AlignCenter);
    nichtVorhanden_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette grau = nichtVorhanden_->palette();
    grau.setColor(QPalette::WindowText, argb(kHintGrau));
    nichtVorhanden_->setPalette(grau);

    titel_ = new QWidget(box_);
    titel_->setObjectName(QStringLiteral("TitelAuswahl"));
    titel_->setAutoFillBackground(true);
    QPalette blau = titel_->palette();
    blau.setColor(QPalette::Window, argb(kTitelFarbe));
    blau.setColor(QPalette::WindowText, Qt::white);
    blau.setColor(QPalette::ButtonText, Qt::white);
    titel_->setPalette(blau);
    titelLabel_ = new QLabel(ueberschrift_, titel_);
    titelLabel_->setObjectName(QStringLiteral("lUeberschrift"));
    titelLabel_->setWordWrap(false);
    QFont titelSchrift = titelLabel_->font();
    titelSchrift.setBold(true);
    titelSchrift.setPointSizeF(titelSchrift.pointSizeF() * 1.15);
    titelLabel_->setFont(titelSchrift);
    btnSchliessen_ = new QToolButton(titel_);
    btnSchliessen_->setObjectName(QStringLiteral("btnSchliessen"));
    btnSchliessen_->setFocusPolicy(Qt::NoFocus);
    btnSchliessen_->setAutoRaise(true);
    btnSchliessen_->setIcon(
        programmIcon(QStringLiteral(":/icons/schliessen.svg"), &schliessenIconGezeichnet));
    btnSchliessen_->setIconSize(QSize(24, 24));
    btnSchliessen_->setToolTip(QStringLiteral("Schlie\u00dfen"));
    connect(btnSchliessen_, &QToolButton::clicked, this, &TAppComboBox::SchliesseAuswahl);

    FuelleAuswahl();
}

void TAppComboBox::FuelleAuswahl() {
    if (!overlay_) {
        return;
    }
    list_->clear();
    nichtVorhanden_->show();

    const QIcon icon = eintragIcon();
    auto wert = [&](const QString& text) {
        auto* item = new QListWidgetItem(icon, text, list_);
        item->setSizeHint(QSize(0, kItemHoehe));
    };
    auto ueberschrift = [&](const QString& text) {
        auto* item = new QListWidgetItem(text, list_);
        item->setSizeHint(QSize(0, kItemHoehe));
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(kRolleUeberschrift, true);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
        QFont f = list_->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        item->setFont(f);
    };

    const bool zweiteListe = hatAuswahl2_ && !zwischenueberschrift_.isEmpty();
    if (auswahl_.hatListe()) {
        if (zweiteListe && !auswahl_.isEmpty()) {
            ueberschrift(QStringLiteral("bisherige Werte"));
        }
        for (const QString& text : auswahl_.werte()) {
            wert(text);
        }
    }
    if (zweiteListe) {
        ueberschrift(zwischenueberschrift_);
        for (const QString& text : auswahl2_) {
            wert(text);
        }
    }
    if (!auswahl_.isEmpty() || (hatAuswahl2_ && !auswahl2_.isEmpty())) {
        nichtVorhanden_->hide();
    }
    ResizeAuswahlBox();
}

QSize TAppComboBox::auswahlBoxGroesse(int eintraege, int maxWidth, QSize inhalt) {
    int hoehe = kBoxRand + kListeUnten + kTitelHoehe + eintraege * kItemHoehe;
    if (eintraege == 0) {
        hoehe += kLeerZusatz;
    }
    hoehe = std::max(0, std::min(hoehe, inhalt.height() - kAbstandZumRand));
    const int breite = std::max(0, std::min(maxWidth, inhalt.width()));
    return {breite, hoehe};
}

void TAppComboBox::ResizeAuswahlBox() {
    if (!overlay_) {
        return;
    }
    const QSize groesse = auswahlBoxGroesse(list_->count(), maxWidth_, overlay_->size());
    const QRect bereich = overlay_->rect();
    box_->setGeometry((bereich.width() - groesse.width()) / 2, (bereich.height() - groesse.height()) / 2,
                      groesse.width(), groesse.height());
}

void TAppComboBox::eintragGewaehlt(QListWidgetItem* item) {
    if (!item || item->data(kRolleUeberschrift).toBool()) {
        return;
    }
    setText(item->text());
    SchliesseAuswahl();
    if (DoItemClick) {
        DoItemClick(list_, item);
    }
}

bool TAppComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == inhalt_.data() && overlay_) {
            overlay_->setGeometry(inhalt_->rect());
            ResizeAuswahlBox();
        } else if (overlay_ && watched == box_) {
            const int w = box_->width();
            const int h = box_->height();
            titel_->setGeometry(0, 0, w, kTitelHoehe);
            btnSchliessen_->setGeometry(w - 10 - kTitelHoehe, 0, kTitelHoehe, kTitelHoehe);
            titelLabel_->setGeometry(10, 0, std::max(0, w - 30 - kTitelHoehe), kTitelHoehe);
            list_->setGeometry(0, kTitelHoehe, w, std::max(0, h - kTitelHoehe - kListeUnten));
            const QSize lh = nichtVorhanden_->sizeHint();
            nichtVorhanden_->setGeometry((w - lh.width()) / 2, h - kNichtVorhandenUnten - lh.height(),
                                         lh.width(), lh.height());
            nichtVorhanden_->raise();
        } else if (watched == edit_ && hint_) {
            hint_->setGeometry(edit_->rect());
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvina
