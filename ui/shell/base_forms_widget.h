// The bases of the program's windows: TWLForm for form-based dialogs,
// TWlForm2 for the notation windows and TWindowForm for the main window and
// the tool and strip windows. They give every dialog the same manners: never
// larger than the screen, the program language and a readable font, the
// pointer on the default button when the desktop asks for that, and the
// current dialog handle restored when nested dialogs close.
#pragma once

#include <QDialog>
#include <QScrollBar>
#include <QWidget>
#include <cstdint>

#include "platform/window_messages.h"
#include "ui/dialog_values.h"

// The handle of the current dialog window, written by many dialogs.
extern HWND gDialogHWnd;
// The desktop's snap-to-default-button setting: -1 not asked yet, 0 off, 1 on.
extern int32_t gCursorSnapIsEnabled;

class TWLForm : public QDialog {
    Q_OBJECT
  public:
    explicit TWLForm(QWidget* owner = nullptr);
    ~TWLForm() override;

    // Runs the modal loop; a window closed without a result answers mrCancel.
    int ShowModal();
    void PossiblySnapCursorToDefault();
    void WMENTERSIZEMOVE();
    void WMEXITSIZEMOVE();

    // The form whose modal loop runs, or none.
    static TWLForm* CURRENT_MODAL_FORM;

    HWND SavegDialogWnd = 0;
    bool NeedSnapCursor = false;
    bool windowIsCurrentlyResizing = false;

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // Controls are added after the base is made, so the screen fit, the
    // language and the fonts are applied at the first show.
    void polishForScreen();
    bool polished_ = false;
};

class TControlScrollBarX : public QScrollBar {
    Q_OBJECT
  public:
    explicit TControlScrollBarX(QWidget* owner);
    int32_t FRange = 0;
};

class TWlForm2 : public TWLForm {
    Q_OBJECT
  public:
    explicit TWlForm2(QWidget* owner = nullptr);
    TControlScrollBarX* getScrollH();
    TControlScrollBarX* getScrollV();

  private:
    TControlScrollBarX* scrollH_;
    TControlScrollBarX* scrollV_;
};

class TWindowForm : public QWidget {
    Q_OBJECT
  public:
    explicit TWindowForm(QWidget* owner = nullptr);
};

// The size a form of `width` x `height` gets on a screen of `screenWidth` x
// `screenHeight` usable pixels, and whether it was cut (and so moves to 1,1
// and scrolls).
struct FormFit {
    int width;
    int height;
    bool cut;
};
FormFit FitFormToScreen(int width, int height, int screenWidth, int screenHeight,
                        int scrollBarWidth);
