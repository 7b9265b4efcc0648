// The code-built dialog layer: a window (TxForm) owned by a dialog object
// (Txplatform) that adds its controls one call at a time, binds value
// controls to the caller's variables and copies them back when the window
// closes, unless a modal window was cancelled.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/code_page_tool.h"
#include "ui/combo_drop_widget.h"
#include "ui/dialog_geometry.h"
#include "ui/dialog_values.h"
#include "ui/image_button_widget.h"
#include "ui/int_picker_widget.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

// The creation record of a window.
struct xWinRec {
    QWidget* owner = nullptr;
    uint64_t handle = 0;  // a foreign parent window; 0 for a top-level window
    uint32_t flags_Style = 0;
    uint32_t flags_ExStyle = 0;
};

enum TWinLevelBehaviour {
    winLevelFloatingNormal = 0,
    winLevelFloatingOnTop = 1,
    winLevelFloatingOnTopAll = 2,
    winLevelFloatingOnTopSystem = 3,
};

// The window of every code-built dialog.
class TxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TxForm(const xWinRec* record = nullptr);

    void setNeverDisable(bool on) { m_NeverDisable = on; }
    void setNeverActivateOnClick(bool on);
    void setWinLevelBehaviour(TWinLevelBehaviour level);
    TWinLevelBehaviour getWinLevelBehaviour() const { return m_winLevelBehaviour; }
    // Left and Top of the frame, then the client size.
    void setCoords(int x, int y, int w, int h);
    int getTitleBarHeight() const;
    int getClientTop() const;
    void setClientTop(int y);
    int getClientLeft() const { return frameGeometry().left(); }
    void setClientLeft(int x);
    const xWinRec& winrec() const { return winrec_; }

    // The push buttons that Enter and Escape press (none: the key does nothing).
    void setDefaultButton(QPushButton* button);
    void setEscapeButton(QPushButton* button);
    QPushButton* defaultButton() const { return defaultButton_; }
    // The control that has the focus whenever the window is shown.
    void setActiveControl(QWidget* control) { activeControl_ = control; }
    QPushButton* escapeButton() const { return escapeButton_; }

    // Sees every key the window gets before Enter and Escape are handled;
    // returns true when it handled the key.
    std::function<bool(QKeyEvent*)> onShortCut;
    // Keys that reach the window itself go there instead, when set.
    QWidget* forwardKeyDown = nullptr;
    std::function<void(TxForm*)> onChangeBounds;
    std::function<void(TxForm*, QPainter&)> onPaint;
    // The close handler; `modalResult` is the result the window closes with.
    std::function<void(TxForm*)> onClose;
    bool isModalNow() const { return inModalLoop_; }
    int exec() override;

    void done(int result) override;
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QPointer<QWidget> activeControl_;
    bool m_NeverDisable = false;
    TWinLevelBehaviour m_winLevelBehaviour = winLevelFloatingNormal;
    xWinRec winrec_;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* escapeButton_ = nullptr;
    bool inModalLoop_ = false;
    bool closing_ = false;
};

// Bound controls: each holds a pointer to the caller's variable or none.
class TxEdit : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;
    int32_t* storeInt = nullptr;
    double* storeFlt = nullptr;
    std::string* storeStr = nullptr;
    void copyToVariable() const;
    void copyFromVariable();
};

class TxComboDrop : public TComboDrop {
    Q_OBJECT
  public:
    using TComboDrop::TComboDrop;
    int32_t* storeInt = nullptr;
};

class TxListBox : public QListWidget {
    Q_OBJECT
  public:
    using QListWidget::QListWidget;
    int32_t* storeInt = nullptr;
};

class TxCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    using QCheckBox::QCheckBox;
    bool* storeBool = nullptr;
};

// A framed group of radio buttons with one item index.
class TxRadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    explicit TxRadioGroup(const QString& caption, QWidget* parent);
    void setItems(const std::vector<std::string>& items);
    int itemCount() const;
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    int32_t* storeInt = nullptr;

  private:
    QButtonGroup* group_;
};

// A report list view that sorts its rows numerically by the clicked column.
class TxListView : public QTreeWidget {
    Q_OBJECT
  public:
    explicit TxListView(QWidget* parent);
    // Splits at commas (blanks belong to the fields): caption, then sub-items.
    QTreeWidgetItem* AddRow(const std::string& text);
    void ColumnClick(int column);
    // -1, 0 or 1 by the numeric values of the sorting column.
    int Compare(const QTreeWidgetItem* a, const QTreeWidgetItem* b) const;
    int itemIndex() const;
    void setItemIndex(int index);
    bool flipped = false;
    int sortingColumn = 0;
};

// A control kept in lIntPicker or lXctrls: it copies its own variable.
class TxBoundControl {
  public:
    virtual ~TxBoundControl() = default;
    virtual void copyToVariable() = 0;
    virtual void copyFromVariable() = 0;
};

class Txplatform {
  public:
    using Handler = std::function<void()>;

    Txplatform(const xWinRec* record, const std::string& caption, int x, int y, int w, int h,
               int borderStyle);
    // The registering form: `*ref` holds the object for its life.
    Txplatform(const xWinRec* record, Txplatform** ref, const std::string& caption, int x, int y,
               int w, int h, int borderStyle);
    // Wraps a window made elsewhere.
    explicit Txplatform(TxForm* existing);
    virtual ~Txplatform();
    Txplatform(const Txplatform&) = delete;
    Txplatform& operator=(const Txplatform&) = delete;

    // Runs after the outermost constructor; frees an object whose window
    // closed with free-on-close while it was being built. Call through
    // `construct`.
    void AfterConstruction();
    // Builds a dialog and runs AfterConstruction; returns null when the
    // dialog freed itself already.
    template <typename T, typename... Args>
    static T* construct(Args&&... args) {
        T* dialog = new T(std::forward<Args>(args)...);
        const bool freed = dialog->awaitingFree;
        dialog->AfterConstruction();
        return freed ? nullptr : dialog;
    }

    int showForm(bool modal, bool freeOnClose, bool allowFocus = true, bool setLanguage = true);
    bool isModal() const;
    virtual void CloseForm();
    void GetControlData();
    void SetControlData();
    Handler callbackGetControlData();
    Handler callbackSetControlData();

    // Adding controls; a parent of none means the window.
    QPushButton* AddButton(const std::string& caption, int x, int y, int w, int h, Handler onClick,
                           QWidget* parent = nullptr);
    QPushButton* AddButton(const std::string& caption, int x, int y, int w, int h, int modalResult,
                           QWidget* parent = nullptr);
    QToolButton* AddSpeedButton(const std::string& caption, int x, int y, int w, int h,
                                Handler onClick, QWidget* parent = nullptr);
    QLabel* AddLabel(const std::string& caption, int x, int y, int w, int h,
                     QWidget* parent = nullptr);
    QPlainTextEdit* AddMemo(int x, int y, int w, int h, QWidget* parent = nullptr);
    TxEdit* AddEdit(int x, int y, int w, int h, int32_t* value, QWidget* parent = nullptr);
    TxEdit* AddEdit(int x, int y, int w, int h, double* value, QWidget* parent = nullptr);
    TxEdit* AddEdit(int x, int y, int w, int h, std::string* value, QWidget* parent = nullptr);
    TxComboDrop* AddComboBox(int x, int y, int w, int h, QWidget* parent = nullptr);
    TxComboDrop* AddComboBox(int x, int y, int w, int h, int32_t* value, QWidget* parent = nullptr);
    TxListBox* AddListBox(int x, int y, int w, int h, int32_t* value, QWidget* parent = nullptr);
    TxListView* AddListView(int x, int y, int w, int h, int32_t* value, QWidget* parent = nullptr);
    TxListView* AddListViewNumbers(int x, int y, int w, int h, QWidget* parent = nullptr);
    TxListView* AddListViewNumbers(int x, int y, int w, int h, const std::string& captions,
                                   int columnWidth, QWidget* parent = nullptr);
    TxRadioGroup* AddRadioGroup(const std::string& caption, int x, int y, int w, int h,
                                const std::vector<std::string>* items, int32_t* value,
                                QWidget* parent = nullptr);
    TxCheckBox* AddCheckBox(const std::string& caption, int x, int y, int w, int h, bool* value,
                            QWidget* parent = nullptr);
    QRadioButton* AddRadioButton(const std::string& caption, int x, int y, int w, int h,
                                 QWidget* parent = nullptr);
    QFrame* AddPanel(const std::string& caption, int x, int y, int w, int h, uint32_t colour,
                     QWidget* parent = nullptr);
    QGroupBox* AddGroupBox(const std::string& caption, int x, int y, int w, int h, bool autoSize,
                           QWidget* parent = nullptr);
    // Image and chrome buttons for any parent (tool bars too); not listed.
    static TXbutton* AddXButton(const std::string& caption, int x, int y, int w, int h,
                                Handler onClick, QWidget* parent);
    static TXbutton* AddXButton(const std::string& caption, int x, int y, int w, int h,
                                Handler onClick, const Tbmp* strip, int buttonStates,
                                int mouseStates, QWidget* parent);
    static TBtnChrome* AddChromeButton(const std::string& caption, int x, int y, int w, int h,
                                       Handler onClick, bool* variable, int flags, QWidget* parent);
    // Puts a chrome check box among the controls copied with the dialog.
    void bindChromeBox(TBtnChrome* box);
    // An integer picker bound to an int32, int16, int8 or uint8 variable.
    template <typename T>
    TIntPicker* AddIntPicker(int x, int y, int w, int h, int32_t minimum, int32_t maximum,
                             std::function<void(TIntPicker*)> onChange, T* variable,
                             QWidget* parent = nullptr) {
        auto* picker =
            new TIntPicker(parentOr(parent), w, h, minimum, maximum, std::move(onChange), variable);
        picker->move(x, y);
        picker->show();
        bindPicker(picker);
        return picker;
    }
    // Pickers and chrome check boxes that copy their own variables; the
    // dialog keeps the binding.
    void addBoundControl(std::unique_ptr<TxBoundControl> control, bool isPicker);

    // Position and size of the window.
    void setCoords(int x, int y, int w, int h);
    void setPosition(int x, int y);
    void setDimensions(int w, int h);
    int MouseX(QPoint screenPoint) const;
    int MouseY(QPoint screenPoint) const;
    void centerOnScreen() { centerOnScreen(Form); }
    bool restrictToWorkArea() { return restrictToWorkArea(Form); }
    void focusForm();
    // Asks the control's window to take the focus away from it; false
    // without a window.
    static bool defocusControl(QWidget* control);
    void invalidateAllControls();
    // No title-bar buttons but the caption.
    void minimalMenuButtons();
    // Operations of other window systems that do nothing here.
    static uint64_t getNSWindow(QWidget*) { return 0; }
    static uint64_t getNSView(QWidget*) { return 0; }
    static void hideCloseButton(QWidget*, bool, bool) {}
    static int setGrowBoxVisiblity(bool) { return 0; }
    static void toggleWindowShadow(bool) {}
    static void setFormResizable(bool) {}
    static void setFormActivationScope(bool) {}
    static int installWindowEventHandler() { return 0; }
    static bool isFormTopWindow(QWidget*) { return false; }
    static int winActivateHack(QWidget*, bool) { return 0; }
    void ebcRules(uint32_t rules, bool on);
    bool ebcRules(uint32_t rules) const { return (m_ebcRules & rules) != 0; }
    bool ebcAllow() const;

    // Class-level: relative placement in the parent's client area.
    static void rightOf(QWidget* follower, QWidget* root, int alignment, int gap);
    static void leftOf(QWidget* follower, QWidget* root, int alignment, int gap);
    static void belowOf(QWidget* follower, QWidget* root, int alignment, int gap);
    static void aboveOf(QWidget* follower, QWidget* root, int alignment, int gap);
    static void rightOf(QWidget* follower, int gap);
    static void leftOf(QWidget* follower, int gap);
    static void belowOf(QWidget* follower, int gap);
    static void aboveOf(QWidget* follower, int gap);

    // Class-level: text measuring.
    static int getTextWidth(const std::string& text, const QFont& font);
    static int getTextHeight(const std::string& text, const QFont& font);
    static bool getDimensionsForCaption(const std::string& text, const QFont& font, int& w, int& h);
    static int labelRequiredLines(QLabel* label);
    static int labelRequiredLines(QLabel* label, const std::string& text);
    static TMEStringTool& MEST();
    static TMEStringTool& MEST_FSYS();

    // Class-level: windows on the screens (work areas of the real screens).
    static DlgBounds formBounds(const QWidget* form);
    static void setFormBounds(QWidget* form, const DlgBounds& bounds);
    static std::vector<WorkAreaRect> monitorWorkAreas();
    static std::vector<WorkAreaRect> monitorScreens();
    static void centerOnScreen(QWidget* form);
    static bool restrictToWorkArea(QWidget* form);
    static bool keepFormInRect(QWidget* form, const WorkAreaRect& rect, bool move,
                               const std::optional<Allowance>& allowance);
    static bool keepFormInWorkArea(QWidget* form, bool move,
                                   const std::optional<Allowance>& allowance, int monitor);
    static bool keepFormInScreen(QWidget* form, bool move,
                                 const std::optional<Allowance>& allowance, int monitor);
    static bool isFormInWorkArea(QWidget* form, int monitor);
    static bool isFormInScreen(QWidget* form, int monitor);
    static bool isFormMaximized(const QWidget* form);

    // Class-level: fonts of the program language.
    static void FormSetLanguage(QWidget* form, bool ignoreEnglish);
    static void FormChangeAllControlFonts(QWidget* form, int height1, int height2,
                                          const std::string& name1, const std::string& name2,
                                          uint8_t charset);

    static inline bool DEFAULT_TABSTOP = true;
    static inline uint8_t DEFAULT_FONT_CHARSET = 1;
    static inline uint64_t WINDOW_HANDLE_OF_CALLING_APP = 0;

    TxForm* Form = nullptr;
    std::vector<QAbstractButton*> lButton;
    std::vector<QLabel*> lLabel;
    std::vector<QFrame*> lPanel;
    std::vector<TxEdit*> lEdit;
    std::vector<TxComboDrop*> lCombo;
    std::vector<TxListBox*> lList;
    std::vector<TxRadioGroup*> lRadioGroup;
    std::vector<TxCheckBox*> lCheck;
    std::vector<QRadioButton*> lRadio;
    std::vector<TxListView*> lListView;
    std::vector<TxBoundControl*> lIntPicker;
    std::vector<TxBoundControl*> lXctrls;

    bool freeOnClose = false;
    bool awaitingFree = false;
    bool safeToFree = false;

  private:
    void build(const xWinRec* record, const std::string& caption, int x, int y, int w, int h,
               int borderStyle);
    void bindPicker(TIntPicker* picker);
    void prepareWindowed(QWidget* control, QWidget* parent, int x, int y, int w, int h);
    QWidget* parentOr(QWidget* parent) const;

    Txplatform** ptr = nullptr;
    uint32_t m_ebcRules = 1;
    // The window may die first when its owner window is destroyed.
    QPointer<TxForm> formGuard_;
    std::vector<std::unique_ptr<TxBoundControl>> bindings_;
};

// The border styles of a window.
enum TFormBorderStyle { bsNone = 0, bsSingle = 1, bsSizeable = 2, bsDialog = 3 };
void applyBorderStyle(QWidget* form, int borderStyle);
