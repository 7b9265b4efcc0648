/*
 * Builds and runs dialogs assembled in code on top of Qt. TxForm is a QDialog that passes keys,
 * closing, moves and painting to optional callbacks, and maps Esc and Enter to a chosen cancel
 * button and default button. Txplatform owns one TxForm. Its Add* factories create, place and
 * register controls in typed lists, and SetControlData and GetControlData copy values between
 * those controls and the caller's variables. When the window closes, its onClose callback runs
 * CloseForm, which gathers control data and may delete the Txplatform. Helpers measure captions,
 * place controls relative to each other, keep windows on a monitor and apply per-language fonts.
 */
#include "ui/code_built_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/code_page.h"
#include "song/pending_localisation.h"
#include "ui/input_helpers_widget.h"

namespace {

// Converts the UTF-8 bytes of a std::string into a QString.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Integer text of a sub-item, 0 when it is no number.
int64_t numberOf(const QString& text) {
    bool ok = false;
    // Surrounding blanks are trimmed first, so " 12 " gives 12. A text such as "12a" fails to
    // parse and counts as 0.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

}  // namespace

// ---------------------------------------------------------------- TxForm

TxForm::TxForm(const xWinRec* record) : QDialog(record ? record->owner : nullptr) {
    if (record) {
        winrec_ = *record;
    }
    // Qt must not delete the window when it closes; Txplatform's destructor disposes of it with
    // deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

// With the flag set, showing the window does not take activation from the window that has it.
void TxForm::setNeverActivateOnClick(bool on) {
    setAttribute(Qt::WA_ShowWithoutActivating, on);
}

void TxForm::setWinLevelBehaviour(TWinLevelBehaviour level) {
    m_winLevelBehaviour = level;
    // Every level except winLevelFloatingNormal keeps the window above others.
    setWindowFlag(Qt::WindowStaysOnTopHint, level != winLevelFloatingNormal);
}

// move places the outer frame's top-left corner, while resize sets the client size, so w and h
// exclude the title bar and borders.
void TxForm::setCoords(int x, int y, int w, int h) {
    move(x, y);
    resize(w, h);
}

int TxForm::getTitleBarHeight() const {
    // Frame height minus client height, which includes the bottom border. For example, a 430 frame
    // with a 400 client gives 30. A frameless window gives 0.
    return frameGeometry().height() - height();
}

int TxForm::getClientTop() const {
    return frameGeometry().top() + getTitleBarHeight();
}

void TxForm::setClientTop(int y) {
    // Moves the frame so the client area starts at y. With y 100 and a 30 bar, the frame goes to
    // 70.
    move(frameGeometry().left(), y - getTitleBarHeight());
}

void TxForm::setClientLeft(int x) {
    // Only the frame's left edge is set to x; the side border is not subtracted.
    move(x, frameGeometry().top());
}

void TxForm::setDefaultButton(QPushButton* button) {
    // The previous default button loses its flag, so at most one button answers Enter through
    // keyPressEvent.
    if (defaultButton_) {
        defaultButton_->setDefault(false);
    }
    defaultButton_ = button;
    if (button) {
        button->setDefault(true);
    }
}

void TxForm::setEscapeButton(QPushButton* button) {
    escapeButton_ = button;
}

int TxForm::exec() {
    // The flag is true only while the nested event loop of QDialog::exec runs, which is when
    // CloseForm treats the form as modal.
    inModalLoop_ = true;
    const int result = QDialog::exec();
    inModalLoop_ = false;
    return result;
}

void TxForm::done(int result) {
    // Makes nested calls no-ops, such as one made from the onClose handler itself, so the handler
    // runs once per close.
    if (closing_) {
        return;
    }
    closing_ = true;
    // The result is stored before the handler runs, because CloseForm reads result() to tell a
    // cancelled modal dialog.
    setResult(result);
    // The handler may free the dialog object; the window itself is only ever
    // deleted later, so finishing here is safe.
    if (onClose) {
        // The handler is called through a copy: if it deletes the Txplatform, the destructor
        // clears onClose, which would otherwise destroy the callable while it runs.
        auto handler = onClose;
        handler(this);
    }
    QDialog::done(result);
    // Cleared again so a later show and close can run the handler once more.
    closing_ = false;
}

void TxForm::reject() {
    // Any reject QDialog raises goes through done, so the onClose handler also sees it, with the
    // result mrCancel.
    done(mrCancel);
}

void TxForm::keyPressEvent(QKeyEvent* event) {
    // onShortCut sees every key first; returning true consumes the key.
    if (onShortCut && onShortCut(event)) {
        return;
    }
    const int key = event->key();
    // Esc, Return and Enter are always consumed here, even when no matching button is set.
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        QPushButton* button = key == Qt::Key_Escape ? escapeButton_ : defaultButton_;
        // Return and Esc act only without modifiers. Keypad Enter is accepted with any modifiers,
        // since Qt reports it with the keypad modifier set.
        if (event->modifiers() == Qt::NoModifier || key == Qt::Key_Enter) {
            // A hidden or disabled default or cancel button ignores the key.
            if (button && button->isVisible() && button->isEnabled()) {
                button->click();
            }
        }
        return;
    }
    if (forwardKeyDown) {
        // Other keys go to forwardKeyDown as a new event that keeps key, modifiers and text, then
        // stop here.
        QKeyEvent copy(event->type(), key, event->modifiers(), event->text());
        QCoreApplication::sendEvent(forwardKeyDown, &copy);
        return;
    }
    // With no forward target, the base QWidget handler ignores the key so it can propagate to the
    // parent.
    QWidget::keyPressEvent(event);
}

void TxForm::closeEvent(QCloseEvent* event) {
    // The close box counts as Cancel.
    if (isVisible() && !closing_) {
        // done hides the window itself, so this path runs only when the close request comes from
        // elsewhere, such as the close box.
        done(mrCancel);
    }
    event->accept();
}

void TxForm::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Called after every move, not on resize.
    if (onChangeBounds) {
        onChangeBounds(this);
    }
}

void TxForm::changeEvent(QEvent* event) {
    // With m_NeverDisable set, any disabling of the window is undone at once, so the window keeps
    // taking input.
    if (event->type() == QEvent::EnabledChange && m_NeverDisable && !isEnabled()) {
        setEnabled(true);
    }
    QDialog::changeEvent(event);
}

void TxForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // onPaint draws on top of what QDialog already painted, with a painter opened on this window.
    if (onPaint) {
        QPainter painter(this);
        onPaint(this, painter);
    }
}

void TxForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // activeControl_ gets the focus each time the window is shown, not only the first time.
    if (activeControl_) {
        activeControl_->setFocus();
    }
}

// Every branch includes Qt::Dialog. bsSingle and bsDialog also ask for a fixed-size frame with
// only a title and close box. Unknown styles get a title and close box. setWindowFlags replaces
// all flags, so an earlier stay-on-top flag is dropped.
void applyBorderStyle(QWidget* form, int borderStyle) {
    Qt::WindowFlags flags = Qt::Dialog;
    switch (borderStyle) {
        case bsNone:
            flags = Qt::Dialog | Qt::FramelessWindowHint;
            break;
        case bsSingle:
        case bsDialog:
            flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
            break;
        default:
            flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
            break;
    }
    form->setWindowFlags(flags);
}

// ---------------------------------------------------------- bound controls

void TxEdit::copyToVariable() const {
    // Exactly one target is used, tried in the order int, float, string. With none bound, nothing
    // is written.
    const std::string content = text().toStdString();
    if (storeInt) {
        *storeInt = boundIntFromText(content);
    } else if (storeFlt) {
        *storeFlt = boundFloatFromText(content);
    } else if (storeStr) {
        *storeStr = content;
    }
}

void TxEdit::copyFromVariable() {
    // Uses the same priority as copyToVariable. With no target bound, the text is left unchanged.
    if (storeInt) {
        setText(QString::number(*storeInt));
    } else if (storeFlt) {
        setText(qs(boundFloatToText(*storeFlt)));
    } else if (storeStr) {
        setText(qs(*storeStr));
    }
}

TxRadioGroup::TxRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    new QVBoxLayout(this);
}

void TxRadioGroup::setItems(const std::vector<std::string>& items) {
    // Old buttons are removed from the group and deleted before the new list is built.
    for (QAbstractButton* button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    // Ids run from 0 in list order, so a button's id is its index and itemIndex needs no mapping.
    int id = 0;
    for (const auto& text : items) {
        auto* button = new QRadioButton(qs(text), this);
        group_->addButton(button, id++);
        layout()->addWidget(button);
    }
}

int TxRadioGroup::itemCount() const {
    return static_cast<int>(group_->buttons().size());
}

int TxRadioGroup::itemIndex() const {
    // QButtonGroup returns -1 when no button is checked.
    return group_->checkedId();
}

void TxRadioGroup::setItemIndex(int index) {
    if (QAbstractButton* button = group_->button(index)) {
        button->setChecked(true);
        return;
    }
    // No item: clear the selection.
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons()) {
        button->setChecked(false);
    }
    group_->setExclusive(true);
}

QRadioButton* TxRadioGroup::item(int index) const {
    return qobject_cast<QRadioButton*>(group_->button(index));
}

TxListView::TxListView(QWidget* parent) : QTreeWidget(parent) {
    // The built-in sorting stays off; header clicks sort the rows by hand in ColumnClick.
    setRootIsDecorated(false);
    setSortingEnabled(false);
    connect(header(), &QHeaderView::sectionClicked, this, &TxListView::ColumnClick);
    header()->setSectionsClickable(true);
}

QTreeWidgetItem* TxListView::AddRow(const std::string& text) {
    // Each comma starts a new column, so "3,abc,7" fills three columns. There is no escaping, so a
    // field that contains a comma is split.
    QStringList fields = qs(text).split(',');
    auto* item = new QTreeWidgetItem(this, fields);
    return item;
}

// Rows are compared as integers, not text. For example, "10" sorts after "9", and non-numeric
// cells tie at 0.
int TxListView::Compare(const QTreeWidgetItem* a, const QTreeWidgetItem* b) const {
    // A row without the sorted field counts as 0 there.
    const int64_t x = numberOf(a->text(sortingColumn));
    const int64_t y = numberOf(b->text(sortingColumn));
    const int order = x < y ? -1 : (x > y ? 1 : 0);
    // flipped turns the ascending order into descending.
    return flipped ? -order : order;
}

void TxListView::ColumnClick(int column) {
    // A click on the sorted column reverses the order. A click on another column keeps the current
    // direction.
    if (column == sortingColumn) {
        flipped = !flipped;
    }
    sortingColumn = column;
    // The selected row is kept as a pointer, because its index changes when the rows are
    // reordered.
    const int current = itemIndex();
    QTreeWidgetItem* selected = current >= 0 ? topLevelItem(current) : nullptr;
    QList<QTreeWidgetItem*> rows;
    // All rows are taken out, sorted and put back. The stable sort keeps rows with equal keys in
    // their previous order.
    while (topLevelItemCount() > 0) {
        rows.push_back(takeTopLevelItem(0));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [this](auto* a, auto* b) { return Compare(a, b) < 0; });
    addTopLevelItems(rows);
    if (selected) {
        setCurrentItem(selected);
    }
}

int TxListView::itemIndex() const {
    QTreeWidgetItem* item = currentItem();
    // Returns -1 when there is no current row.
    return item ? indexOfTopLevelItem(item) : -1;
}

void TxListView::setItemIndex(int index) {
    // An index outside 0 to count-1 clears the current row.
    setCurrentItem(index >= 0 && index < topLevelItemCount() ? topLevelItem(index) : nullptr);
}

// ------------------------------------------------------------ Txplatform

Txplatform::Txplatform(const xWinRec* record, const std::string& caption, int x, int y, int w,
                       int h, int borderStyle) {
    build(record, caption, x, y, w, h, borderStyle);
}

// ref names a pointer of the caller's that holds this object while it lives; the destructor sets
// it back to null.
Txplatform::Txplatform(const xWinRec* record, Txplatform** ref, const std::string& caption, int x,
                       int y, int w, int h, int borderStyle) {
    build(record, caption, x, y, w, h, borderStyle);
    ptr = ref;
    if (ref) {
        *ref = this;
    }
}

Txplatform::Txplatform(TxForm* existing) : Form(existing), formGuard_(existing) {
    // A record with a nonzero handle sets rule bit 2 and makes the window frameless, as build
    // does.
    if (existing->winrec().handle != 0) {
        m_ebcRules |= 2;
        applyBorderStyle(existing, bsNone);
    }
    // The close callback captures this, so the destructor must clear it before the object goes
    // away.
    Form->onClose = [this](TxForm*) { CloseForm(); };
}

void Txplatform::build(const xWinRec* record, const std::string& caption, int x, int y, int w,
                       int h, int borderStyle) {
    // formGuard_ is what the destructor tests before it touches Form.
    Form = new TxForm(record);
    formGuard_ = Form;
    if (record && record->handle != 0) {
        m_ebcRules |= 2;
    }
    Form->setWindowTitle(qs(caption));
    // Rule bit 2 forces a frameless window whatever borderStyle asks for. bsNone otherwise leaves
    // TxForm's own flags alone.
    if (m_ebcRules & 2) {
        applyBorderStyle(Form, bsNone);
    } else if (borderStyle != bsNone) {
        applyBorderStyle(Form, borderStyle);
    }
    Form->setCoords(x, y, w, h);
    // Fonts are set before any control exists. Controls added later inherit the window's font
    // unless they set their own.
    FormSetLanguage(Form, false);
    Form->onClose = [this](TxForm*) { CloseForm(); };
}

Txplatform::~Txplatform() {
    // Clears the caller's pointer registered by the ref constructor.
    if (ptr) {
        *ptr = nullptr;
    }
    if (formGuard_) {
        // The callback is dropped first, so hiding the window cannot call back into this
        // half-destroyed object.
        Form->onClose = nullptr;
        Form->hide();
        // deleteLater, not delete, because this destructor may run inside TxForm::done on that
        // same window, which must finish its work first.
        Form->deleteLater();
    }
}

// Deletion is held back until construction is finished. A CloseForm that arrives earlier only sets
// awaitingFree, and the delete happens here. Callers must not use the object after this call
// returns if free-on-close was requested.
void Txplatform::AfterConstruction() {
    safeToFree = true;
    if (awaitingFree) {
        delete this;
    }
}

int Txplatform::showForm(bool modal, bool freeOnCloseArg, bool, bool setLanguage) {
    if (setLanguage) {
        FormSetLanguage(Form, false);
    }
    // Stored before the window is shown, because CloseForm reads it when the window closes.
    freeOnClose = freeOnCloseArg;
    // A modal call returns the dialog's result. A non-modal call shows the window and returns 0 at
    // once.
    if (modal) {
        // The object may be gone once the loop returns; only the window's
        // result is read.
        TxForm* form = Form;
        return form->exec();
    }
    Form->show();
    return 0;
}

bool Txplatform::isModal() const {
    return Form->isModalNow();
}

void Txplatform::CloseForm() {
    // A modal dialog that ends with mrCancel skips copying. Any other close copies control values
    // into the bound variables, including a non-modal window closed with the close box.
    const bool cancelled = Form->isModalNow() && Form->result() == mrCancel;
    if (!cancelled) {
        GetControlData();
    }
    awaitingFree = freeOnClose;
    // Deletion happens here only after AfterConstruction. Before that, awaitingFree defers the
    // delete to it. Nothing may touch members after delete this.
    if (awaitingFree && safeToFree) {
        delete this;
    }
}

void Txplatform::GetControlData() {
    // Copies each control's state into its bound variable, in list order. Controls without a bound
    // pointer are skipped.
    for (TxCheckBox* box : lCheck) {
        if (box->storeBool) {
            *box->storeBool = box->isChecked();
        }
    }
    for (TxEdit* edit : lEdit) {
        edit->copyToVariable();
    }
    for (TxComboDrop* combo : lCombo) {
        if (combo->storeInt) {
            *combo->storeInt = combo->currentIndex();
        }
    }
    for (TxRadioGroup* group : lRadioGroup) {
        if (group->storeInt) {
            *group->storeInt = group->itemIndex();
        }
    }
    for (TxBoundControl* control : lIntPicker) {
        control->copyToVariable();
    }
    for (TxBoundControl* control : lXctrls) {
        control->copyToVariable();
    }
}

void Txplatform::SetControlData() {
    auto clamped = [](int value, int count) {
        // Keeps a stored index inside the item range. With 3 items, 7 becomes 2 and -4 becomes 0.
        // An empty control gets -1, meaning no selection.
        return count == 0 ? -1 : std::min(count - 1, std::max(0, value));
    };
    for (TxCheckBox* box : lCheck) {
        if (box->storeBool) {
            // No click handler may run while the box follows its variable.
            const QSignalBlocker blocker(box);
            box->setChecked(*box->storeBool);
        }
    }
    for (TxEdit* edit : lEdit) {
        edit->copyFromVariable();
    }
    for (TxComboDrop* combo : lCombo) {
        if (combo->storeInt) {
            combo->setCurrentIndex(clamped(*combo->storeInt, combo->count()));
        }
    }
    for (TxRadioGroup* group : lRadioGroup) {
        if (group->storeInt) {
            group->setItemIndex(clamped(*group->storeInt, group->itemCount()));
        }
    }
    for (TxBoundControl* control : lIntPicker) {
        control->copyFromVariable();
    }
    for (TxBoundControl* control : lXctrls) {
        control->copyFromVariable();
    }
}

Txplatform::Handler Txplatform::callbackGetControlData() {
    // The returned handler captures this and must not be called after the object is deleted.
    return [this] { GetControlData(); };
}

Txplatform::Handler Txplatform::callbackSetControlData() {
    return [this] { SetControlData(); };
}

QWidget* Txplatform::parentOr(QWidget* parent) const {
    // Controls with no explicit parent go on the form itself.
    return parent ? parent : Form;
}

void Txplatform::prepareWindowed(QWidget* control, QWidget* parent, int x, int y, int w, int h) {
    control->setParent(parentOr(parent));
    // Negative sizes become 0.
    control->setGeometry(x, y, std::max(w, 0), std::max(h, 0));
    // DEFAULT_TABSTOP decides whether the control can be reached with Tab or only by clicking.
    control->setFocusPolicy(DEFAULT_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    // A child added to a parent that is already visible stays hidden until shown.
    control->show();
}

namespace {

// The caption sizing rule in the control's own font.
void sizeToCaption(QWidget* control, const std::string& caption, int& w, int& h) {
    // w and h are passed by reference so the shared caption rule can replace them.
    Txplatform::getDimensionsForCaption(caption, control->font(), w, h);
}

}  // namespace

QPushButton* Txplatform::AddButton(const std::string& caption, int x, int y, int w, int h,
                                   Handler onClick, QWidget* parent) {
    auto* button = new QPushButton(qs(caption), parentOr(parent));
    // Without this, a focused push button in a dialog would take Enter for itself. With it, Enter
    // reaches the form's chosen default button.
    button->setAutoDefault(false);
    sizeToCaption(button, caption, w, h);
    prepareWindowed(button, parent, x, y, w, h);
    if (onClick) {
        // The connection is made in the button's context, so the lambda is dropped along with the
        // button.
        QObject::connect(button, &QPushButton::clicked, button, [onClick] { onClick(); });
    }
    lButton.push_back(button);
    return button;
}

QPushButton* Txplatform::AddButton(const std::string& caption, int x, int y, int w, int h,
                                   int modalResult, QWidget* parent) {
    QPushButton* button = AddButton(caption, x, y, w, h, Handler{}, parent);
    // The lambda captures the form, not this, because ending the dialog can delete this
    // Txplatform.
    TxForm* form = Form;
    QObject::connect(button, &QPushButton::clicked, button,
                     [form, modalResult] { form->done(modalResult); });
    // An mrOk button answers Enter and an mrCancel button answers Esc through
    // TxForm::keyPressEvent.
    if (modalResult == mrOk) {
        Form->setDefaultButton(button);
    } else if (modalResult == mrCancel) {
        Form->setEscapeButton(button);
    }
    return button;
}

QToolButton* Txplatform::AddSpeedButton(const std::string& caption, int x, int y, int w, int h,
                                        Handler onClick, QWidget* parent) {
    auto* button = new QToolButton(parentOr(parent));
    button->setText(qs(caption));
    sizeToCaption(button, caption, w, h);
    prepareWindowed(button, parent, x, y, w, h);
    // Set after prepareWindowed so it overrides that policy. The button never takes keyboard focus
    // from the control being edited.
    button->setFocusPolicy(Qt::NoFocus);
    if (onClick) {
        QObject::connect(button, &QToolButton::clicked, button, [onClick] { onClick(); });
    }
    lButton.push_back(button);
    return button;
}

QLabel* Txplatform::AddLabel(const std::string& caption, int x, int y, int w, int h,
                             QWidget* parent) {
    auto* label = new QLabel(qs(caption), parentOr(parent));
    label->move(x, y);
    // A zero width or height makes the label fit its text instead. The label skips
    // prepareWindowed, so its focus policy is untouched.
    if (w != 0 && h != 0) {
        label->resize(w, h);
    } else {
        label->adjustSize();
    }
    label->show();
    lLabel.push_back(label);
    return label;
}

QPlainTextEdit* Txplatform::AddMemo(int x, int y, int w, int h, QWidget* parent) {
    auto* memo = new QPlainTextEdit(parentOr(parent));
    prepareWindowed(memo, parent, x, y, w, h);
    return memo;
}

TxEdit* Txplatform::AddEdit(int x, int y, int w, int h, int32_t* value, QWidget* parent) {
    auto* edit = new TxEdit(parentOr(parent));
    prepareWindowed(edit, parent, x, y, w, h);
    // Only storeInt is set, so copyToVariable parses the text as an integer. The current value is
    // shown at once.
    edit->storeInt = value;
    edit->copyFromVariable();
    lEdit.push_back(edit);
    return edit;
}

TxEdit* Txplatform::AddEdit(int x, int y, int w, int h, double* value, QWidget* parent) {
    auto* edit = new TxEdit(parentOr(parent));
    prepareWindowed(edit, parent, x, y, w, h);
    edit->storeFlt = value;
    edit->copyFromVariable();
    lEdit.push_back(edit);
    return edit;
}

TxEdit* Txplatform::AddEdit(int x, int y, int w, int h, std::string* value, QWidget* parent) {
    auto* edit = new TxEdit(parentOr(parent));
    prepareWindowed(edit, parent, x, y, w, h);
    edit->storeStr = value;
    edit->copyFromVariable();
    lEdit.push_back(edit);
    return edit;
}

TxComboDrop* Txplatform::AddComboBox(int x, int y, int w, int h, QWidget* parent) {
    auto* combo = new TxComboDrop(parentOr(parent));
    combo->setEditable(false);
    prepareWindowed(combo, parent, x, y, w, h);
    return combo;
}

// The starting index is set as given, without the clamping SetControlData uses, and the combo
// joins lCombo so the data copies include it.
TxComboDrop* Txplatform::AddComboBox(int x, int y, int w, int h, int32_t* value, QWidget* parent) {
    TxComboDrop* combo = AddComboBox(x, y, w, h, parent);
    combo->storeInt = value;
    if (value) {
        combo->setCurrentIndex(*value);
    }
    lCombo.push_back(combo);
    return combo;
}

TxListBox* Txplatform::AddListBox(int x, int y, int w, int h, int32_t* value, QWidget* parent) {
    auto* list = new TxListBox(parentOr(parent));
    prepareWindowed(list, parent, x, y, w, h);
    list->storeInt = value;
    if (value) {
        list->setCurrentRow(*value);
    }
    lList.push_back(list);
    return list;
}

TxListView* Txplatform::AddListView(int x, int y, int w, int h, int32_t* value, QWidget* parent) {
    auto* view = new TxListView(parentOr(parent));
    prepareWindowed(view, parent, x, y, w, h);
    // The value only selects the starting row; it is not stored, so the data copies never read
    // this view.
    if (value) {
        view->setItemIndex(*value);
    }
    lListView.push_back(view);
    return view;
}

TxListView* Txplatform::AddListViewNumbers(int x, int y, int w, int h, QWidget* parent) {
    TxListView* view = AddListView(x, y, w, h, nullptr, parent);
    // Whole rows are selected and the cells cannot be edited.
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

TxListView* Txplatform::AddListViewNumbers(int x, int y, int w, int h, const std::string& captions,
                                           int columnWidth, QWidget* parent) {
    TxListView* view = AddListViewNumbers(x, y, w, h, parent);
    // One column per comma-separated caption. For example, "Bar,Time,Count" gives three columns,
    // each columnWidth wide.
    const QStringList columns = qs(captions).split(',');
    view->setColumnCount(static_cast<int>(columns.size()));
    view->setHeaderLabels(columns);
    for (int i = 0; i < columns.size(); ++i) {
        view->setColumnWidth(i, columnWidth);
        view->headerItem()->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
    }
    return view;
}

TxRadioGroup* Txplatform::AddRadioGroup(const std::string& caption, int x, int y, int w, int h,
                                        const std::vector<std::string>* items, int32_t* value,
                                        QWidget* parent) {
    auto* group = new TxRadioGroup(qs(caption), parentOr(parent));
    prepareWindowed(group, parent, x, y, w, h);
    group->storeInt = value;
    // Without items, the selection is cleared. With items but no variable, the group starts with
    // no button checked.
    if (items) {
        group->setItems(*items);
        if (value) {
            group->setItemIndex(*value);
        }
    } else {
        group->setItemIndex(-1);
    }
    lRadioGroup.push_back(group);
    return group;
}

TxCheckBox* Txplatform::AddCheckBox(const std::string& caption, int x, int y, int w, int h,
                                    bool* value, QWidget* parent) {
    auto* box = new TxCheckBox(qs(caption), parentOr(parent));
    const QFontMetrics metrics(box->font());
    // Measuring applies only when the caller gave no usable size, meaning width or height below 1.
    const bool measured = w < 1 || h < 1;
    checkBoxDimensions(metrics.horizontalAdvance(qs(caption)), metrics.height(), w, h);
    // The style's box and spacing may need more than the height + 4 allowed.
    if (measured) {
        // Only measured widths grow to the style's hint; a size the caller gave is kept.
        w = std::max(w, box->sizeHint().width());
    }
    prepareWindowed(box, parent, x, y, w, h);
    box->storeBool = value;
    if (value) {
        box->setChecked(*value);
    }
    lCheck.push_back(box);
    return box;
}

QRadioButton* Txplatform::AddRadioButton(const std::string& caption, int x, int y, int w, int h,
                                         QWidget* parent) {
    auto* button = new QRadioButton(qs(caption), parentOr(parent));
    sizeToCaption(button, caption, w, h);
    prepareWindowed(button, parent, x, y, w, h);
    lRadio.push_back(button);
    return button;
}

QFrame* Txplatform::AddPanel(const std::string& caption, int x, int y, int w, int h,
                             uint32_t colour, QWidget* parent) {
    auto* panel = new QLabel(qs(caption), parentOr(parent));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    // Colours are stored as 0x00BBGGRR.
    palette.setColor(QPalette::Window,
                     QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    panel->setPalette(palette);
    panel->setGeometry(x, y, w, h);
    panel->show();
    lPanel.push_back(panel);
    return panel;
}

QGroupBox* Txplatform::AddGroupBox(const std::string& caption, int x, int y, int w, int h, bool,
                                   QWidget* parent) {
    auto* box = new QGroupBox(qs(caption), parentOr(parent));
    box->setGeometry(x, y, w, h);
    box->show();
    return box;
}

void Txplatform::addBoundControl(std::unique_ptr<TxBoundControl> control, bool isPicker) {
    (isPicker ? lIntPicker : lXctrls).push_back(control.get());
    bindings_.push_back(std::move(control));
}

namespace {

// A picker writes its variable without notifying and rereads it.
class PickerBinding : public TxBoundControl {
  public:
    explicit PickerBinding(TIntPicker* picker) : picker_(picker) {}
    void copyToVariable() override {
        if (picker_) {
            picker_->updateValue(false);
        }
    }
    void copyFromVariable() override {
        if (picker_) {
            picker_->restoreValue();
        }
    }

  private:
    // QPointer becomes null when the picker is deleted, so the binding then does nothing.
    QPointer<TIntPicker> picker_;
};

}  // namespace

namespace {

class ChromeBinding : public TxBoundControl {
  public:
    // Mirrors the button's own storeBool, so a binding without a bound variable does nothing.
    explicit ChromeBinding(TBtnChrome* box) : box_(box) {}
    void copyToVariable() override {
        if (box_ && box_->storeBool) {
            *box_->storeBool = box_->getChecked();
        }
    }
    void copyFromVariable() override {
        if (box_ && box_->storeBool) {
            box_->setChecked(*box_->storeBool);
        }
    }

  private:
    QPointer<TBtnChrome> box_;
};

// The image button's click handler from a plain one.
TXbutton::Action clickAction(Txplatform::Handler onClick) {
    if (!onClick) {
        return {};
    }
    return [onClick](TXbutton*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { onClick(); };
}

// w and h return the measured size, which AddXButton then uses for the button's image.
TXbutton* captionedXButton(const std::string& caption, int x, int y, int& w, int& h,
                           Txplatform::Handler onClick, QWidget* parent) {
    auto* button = new TXbutton(parent, 1);
    Txplatform::getDimensionsForCaption(caption, button->font(), w, h);
    button->caption = qs(caption);
    button->showCaption = true;
    button->textHAlign = TextHAlign::Centre;
    button->setGeometry(x, y, w, h);
    button->onClickAction = clickAction(std::move(onClick));
    button->show();
    return button;
}

}  // namespace

TXbutton* Txplatform::AddXButton(const std::string& caption, int x, int y, int w, int h,
                                 Handler onClick, QWidget* parent) {
    TXbutton* button = captionedXButton(caption, x, y, w, h, std::move(onClick), parent);
    // The image is drawn at the measured size, so it matches the caption-based geometry.
    button->assignGlassyImage(w, h, nullptr, 1, 0xFFEEEE, 0x80FF80);
    return button;
}

TXbutton* Txplatform::AddXButton(const std::string& caption, int x, int y, int w, int h,
                                 Handler onClick, const Tbmp* strip, int buttonStates,
                                 int mouseStates, QWidget* parent) {
    TXbutton* button = captionedXButton(caption, x, y, w, h, std::move(onClick), parent);
    if (strip) {
        button->assignGfx(strip, buttonStates, mouseStates);
    }
    return button;
}

// The button is not added to any data list; bindChromeBox must be called for SetControlData and
// GetControlData to include it.
TBtnChrome* Txplatform::AddChromeButton(const std::string& caption, int x, int y, int w, int h,
                                        Handler onClick, bool* variable, int flags,
                                        QWidget* parent) {
    auto* button = new TBtnChrome(parent, flags);
    button->caption = qs(caption);
    getDimensionsForCaption(caption, button->font(), w, h);
    // The chrome keeps its own height.
    button->setGeometry(x, y, w, button->height());
    if (onClick) {
        button->onClick = [onClick](TBtnChrome*) { onClick(); };
    }
    button->storeBool = variable;
    if (variable) {
        button->setChecked(*variable);
    }
    button->show();
    return button;
}

void Txplatform::bindChromeBox(TBtnChrome* box) {
    addBoundControl(std::make_unique<ChromeBinding>(box), false);
}

void Txplatform::bindPicker(TIntPicker* picker) {
    addBoundControl(std::make_unique<PickerBinding>(picker), true);
}

// --------------------------------------------------- position and size

void Txplatform::setCoords(int x, int y, int w, int h) {
    // Bit 4 is set during this programmatic move so ebcAllow holds even when bit 2 is set. For
    // example, rules 3 allow nothing, but 7 during the move allow it.
    ebcRules(4, true);
    Form->setCoords(x, y, w, h);
    ebcRules(4, false);
}

void Txplatform::setPosition(int x, int y) {
    // Keeps the client size and moves the frame to x and y.
    setCoords(x, y, Form->width(), Form->height());
}

void Txplatform::setDimensions(int w, int h) {
    // Passes the frame's current top-left corner, which setCoords moves to again, so only the size
    // changes.
    setCoords(Form->frameGeometry().left(), Form->frameGeometry().top(), w, h);
}

int Txplatform::MouseX(QPoint screenPoint) const {
    // Maps a screen point into the form's client coordinates.
    return Form->mapFromGlobal(screenPoint).x();
}

int Txplatform::MouseY(QPoint screenPoint) const {
    return Form->mapFromGlobal(screenPoint).y();
}

void Txplatform::focusForm() {
    if (Form->isVisible()) {
        Form->activateWindow();
        Form->setFocus();
    }
}

bool Txplatform::defocusControl(QWidget* control) {
    // Returns false for a null control or a top-level window. Returns true otherwise, even when
    // the control did not have the focus.
    QWidget* window = control ? control->window() : nullptr;
    if (!window || window == control) {
        return false;
    }
    if (control->hasFocus() || window->focusWidget() == control) {
        // The focus moves to the window only when the control holds it or is the window's focus
        // widget.
        window->setFocus();
    }
    return true;
}

void Txplatform::invalidateAllControls() {
    InvalidateAllControlsOfControl(Form);
}

void Txplatform::minimalMenuButtons() {
    // Keeps the title bar and all other flags, but drops the system menu and the minimize,
    // maximize and close buttons.
    Form->setWindowFlags((Form->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                         ~(Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
}

void Txplatform::ebcRules(uint32_t rules, bool on) {
    m_ebcRules = on ? (m_ebcRules | rules) : (m_ebcRules & ~rules);
}

bool Txplatform::ebcAllow() const {
    // Bit 1 is required. Bit 2 blocks unless bit 4 is also set.
    return (m_ebcRules & 1) && (!(m_ebcRules & 2) || (m_ebcRules & 4));
}

// ------------------------------------------------- relative placement

namespace {

DlgBounds boundsOf(const QWidget* w) {
    // Uses the position relative to the parent, matching what setGeometry expects back.
    return {w->x(), w->y(), w->width(), w->height()};
}

void applyBounds(QWidget* w, const DlgBounds& b) {
    w->setGeometry(b.left, b.top, b.width, b.height);
}

}  // namespace

void Txplatform::rightOf(QWidget* f, QWidget* root, int alignment, int gap) {
    applyBounds(f, ::rightOf(boundsOf(f), boundsOf(root), alignment, gap));
}

void Txplatform::leftOf(QWidget* f, QWidget* root, int alignment, int gap) {
    applyBounds(f, ::leftOf(boundsOf(f), boundsOf(root), alignment, gap));
}

void Txplatform::belowOf(QWidget* f, QWidget* root, int alignment, int gap) {
    applyBounds(f, ::belowOf(boundsOf(f), boundsOf(root), alignment, gap));
}

void Txplatform::aboveOf(QWidget* f, QWidget* root, int alignment, int gap) {
    applyBounds(f, ::aboveOf(boundsOf(f), boundsOf(root), alignment, gap));
}

void Txplatform::rightOf(QWidget* f, int gap) {
    applyBounds(f, rightOfEdge(boundsOf(f), gap));
}

void Txplatform::leftOf(QWidget* f, int gap) {
    // Placing against the right or bottom edge needs the parent's size, so without a parent
    // nothing moves. rightOf and belowOf work from the left and top edges and need no parent.
    if (QWidget* parent = f->parentWidget()) {
        applyBounds(f, leftOfEdge(boundsOf(f), parent->width(), gap));
    }
}

void Txplatform::belowOf(QWidget* f, int gap) {
    applyBounds(f, belowOfEdge(boundsOf(f), gap));
}

void Txplatform::aboveOf(QWidget* f, int gap) {
    if (QWidget* parent = f->parentWidget()) {
        applyBounds(f, aboveOfEdge(boundsOf(f), parent->height(), gap));
    }
}

// --------------------------------------------------------- measuring

int Txplatform::getTextWidth(const std::string& text, const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(qs(text));
}

int Txplatform::getTextHeight(const std::string&, const QFont& font) {
    // The line height, so that one-line captions of any text line up.
    return QFontMetrics(font).height();
}

bool Txplatform::getDimensionsForCaption(const std::string& text, const QFont& font, int& w,
                                         int& h) {
    return ::getDimensionsForCaption(getTextWidth(text, font), getTextHeight(text, font), w, h);
}

TMEStringTool& Txplatform::MEST() {
    // Built once on first use, with the UTF-8 code page. C++ makes this static initialization run
    // once even with concurrent first calls.
    static TMEStringTool tool = [] {
        TMEStringTool t;
        t.setCodePage(kCodePageUtf8);
        return t;
    }();
    return tool;
}

TMEStringTool& Txplatform::MEST_FSYS() {
    static TMEStringTool tool = [] {
        TMEStringTool t;
        t.setCodePage(kCodePageUtf8);
        // The language is checked only on first use; a later language change does not affect this
        // tool.
        if (LanguageIsJapaneseOrChinese()) {
            t.setWordWrapParam(false);
        }
        return t;
    }();
    return tool;
}

int Txplatform::labelRequiredLines(QLabel* label) {
    // Qt's own wrapping is turned off. The tool inserts explicit line breaks for the label's
    // current width, replaces the label's text, and returns the number of lines.
    label->setWordWrap(false);
    const QFontMetrics metrics(label->font());
    const TextMeasure measure = [&metrics](std::u16string_view text) {
        return metrics.horizontalAdvance(
            QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    };
    int lines = 0;
    const std::string wrapped =
        MEST().wordWrapString(measure, label->text().toStdString(), label->width(), lines);
    QString shown = qs(wrapped);
    shown.replace("\r\n", "\n");
    label->setText(shown);
    return lines;
}

int Txplatform::labelRequiredLines(QLabel* label, const std::string& text) {
    label->setText(qs(text));
    return labelRequiredLines(label);
}

// ------------------------------------------------------ screen placement

DlgBounds Txplatform::formBounds(const QWidget* form) {
    // Bounds cover the outer frame, decoration included.
    const QRect frame = form->frameGeometry();
    return {frame.left(), frame.top(), frame.width(), frame.height()};
}

void Txplatform::setFormBounds(QWidget* form, const DlgBounds& b) {
    const QRect frame = form->frameGeometry();
    // The decoration size is subtracted because resize sets the client size. For example, a
    // 820x630 frame around an 800x600 client leaves 20 and 30, so a bounds width of 1000 gives a
    // client width of 980.
    const int extraW = frame.width() - form->width();
    const int extraH = frame.height() - form->height();
    form->move(b.left, b.top);
    form->resize(b.width - extraW, b.height - extraH);
}

namespace {

WorkAreaRect rectOf(const QRect& r) {
    // Fields go in the order top, left, bottom, right. Bottom and right are one past the last
    // pixel, so top 0 with height 1080 gives bottom 1080.
    return {r.top(), r.left(), r.top() + r.height(), r.left() + r.width()};
}

}  // namespace

std::vector<WorkAreaRect> Txplatform::monitorWorkAreas() {
    std::vector<WorkAreaRect> areas;
    // One entry per screen, in Qt's order. The available geometry leaves out areas such as task
    // bars.
    for (QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(rectOf(screen->availableGeometry()));
    }
    return areas;
}

std::vector<WorkAreaRect> Txplatform::monitorScreens() {
    std::vector<WorkAreaRect> areas;
    for (QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(rectOf(screen->geometry()));
    }
    return areas;
}

namespace {

WorkAreaRect primaryWorkArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, a rectangle of 1920 wide by 1080 high at the origin is used.
    return screen ? rectOf(screen->availableGeometry()) : WorkAreaRect{0, 0, 1080, 1920};
}

}  // namespace

void Txplatform::centerOnScreen(QWidget* form) {
    setFormBounds(form, centeredOn(formBounds(form), primaryWorkArea()));
}

bool Txplatform::restrictToWorkArea(QWidget* form) {
    DlgBounds bounds = formBounds(form);
    const bool changed = ::restrictToWorkArea(bounds, primaryWorkArea());
    // The window is touched only when the bounds were changed.
    if (changed) {
        setFormBounds(form, bounds);
    }
    return changed;
}

bool Txplatform::keepFormInRect(QWidget* form, const WorkAreaRect& rect, bool move,
                                const std::optional<Allowance>& allowance) {
    DlgBounds bounds = formBounds(form);
    const bool outside = ::keepFormInRect(bounds, rect, move, allowance);
    // The return value says whether the window was outside. With move false it only tests, and the
    // window is not touched.
    if (outside && move) {
        setFormBounds(form, bounds);
    }
    return outside;
}

namespace {

bool keepIn(QWidget* form, const std::vector<WorkAreaRect>& monitors, bool move,
            const std::optional<Allowance>& allowance, int monitor) {
    DlgBounds bounds = Txplatform::formBounds(form);
    // The monitor index is passed unchanged to the shared rule that picks the monitor.
    const bool outside = keepFormInMonitors(bounds, monitors, move, allowance, monitor);
    if (outside && move) {
        Txplatform::setFormBounds(form, bounds);
    }
    return outside;
}

}  // namespace

bool Txplatform::keepFormInWorkArea(QWidget* form, bool move,
                                    const std::optional<Allowance>& allowance, int monitor) {
    return keepIn(form, monitorWorkAreas(), move, allowance, monitor);
}

bool Txplatform::keepFormInScreen(QWidget* form, bool move,
                                  const std::optional<Allowance>& allowance, int monitor) {
    return keepIn(form, monitorScreens(), move, allowance, monitor);
}

bool Txplatform::isFormInWorkArea(QWidget* form, int monitor) {
    return isFormInMonitor(formBounds(form), monitorWorkAreas(), monitor);
}

bool Txplatform::isFormInScreen(QWidget* form, int monitor) {
    return isFormInMonitor(formBounds(form), monitorScreens(), monitor);
}

bool Txplatform::isFormMaximized(const QWidget* form) {
    // A null form counts as not maximized.
    return form && form->isMaximized();
}

// ----------------------------------------------------------------- fonts

void Txplatform::FormSetLanguage(QWidget* form, bool ignoreEnglish) {
    const uint8_t n = ProgramLanguageNumber();
    // Language 0 is skipped when ignoreEnglish is set, and numbers above 23 are always skipped.
    if ((n == 0 && ignoreEnglish) || n > 23) {
        return;
    }
    const LanguageFonts fonts = LanguageFontsOf(n);
    // The global default charset is set before any fonts change.
    DEFAULT_FONT_CHARSET = fonts.charset;
    FormChangeAllControlFonts(form, fonts.height1, fonts.height2, fonts.name1, fonts.name2,
                              fonts.charset);
}

namespace {

// An empty name or a zero height keeps the system's own.
QFont languageFont(QFont font, const std::string& name, int height) {
    if (!name.empty()) {
        font.setFamily(qs(name));
    }
    if (height != 0) {
        // The sign of the height is dropped, so -12 and 12 both give a 12-pixel font. Each font
        // starts from the application font, not the control's current one.
        font.setPixelSize(std::abs(height));
    }
    return font;
}

}  // namespace

void Txplatform::FormChangeAllControlFonts(QWidget* form, int height1, int height2,
                                           const std::string& name1, const std::string& name2,
                                           uint8_t) {
    const QFont base = QApplication::font();
    // The window gets the first font. Children that inherit fonts follow it through Qt's
    // propagation.
    form->setFont(languageFont(base, name1, height1));
    for (QWidget* child : form->findChildren<QWidget*>()) {
        // Controls that follow their parent's font take the window's.
        if (!child->testAttribute(Qt::WA_SetFont)) {
            continue;
        }
        // Plain text edits, tree widgets and list widgets that set their own font get the second
        // font. A text edit whose font was never set explicitly follows the window and so gets the
        // first font.
        const bool second = qobject_cast<QPlainTextEdit*>(child) ||
                            qobject_cast<QTreeWidget*>(child) || qobject_cast<QListWidget*>(child);
        child->setFont(second ? languageFont(base, name2, height2)
                              : languageFont(base, name1, height1));
    }
}
