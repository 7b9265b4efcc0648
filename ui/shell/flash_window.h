// The one floating window of flash messages: ten panels stacked in the
// bottom-right corner of the work area, newest on top, each retired by its
// timer, its close button or a click.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/code_built_dialog.h"
#include "ui/painted_controls_widget.h"

class QTimer;
class TFlashWindow;

class TFlashMessage : public TCustomControlx {
    Q_OBJECT
  public:
    TFlashMessage(TFlashWindow* window, QWidget* parent);
    void setMessage(const std::string& text, int ms, int32_t action, uint32_t flags);
    void retire();
    TColor colour() const;

    QTimer* tmr = nullptr;
    TFlashWindow* flashWindow = nullptr;
    int32_t action = 0;
    uint32_t flags = 0;
    TXbutton* lbl = nullptr;
    TXbutton* btnClose = nullptr;
    uint8_t desat = 0;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void lblClick();
    void retireAndRestack();
};

class TFlashWindow : public Txplatform {
  public:
    static constexpr int kPanels = 10;
    static constexpr int kPanelHeight = 118;
    static constexpr int kWidth = 385;

    static TFlashWindow* DEF;
    // Creates the window once; the window lives until the program ends.
    static TFlashWindow* Window();

    void sendMessage(const std::string& text, int ms, int32_t action, uint32_t flags);
    // False hides the window and retires every panel.
    void setVisible(bool v);
    void callbackUpdate();
    void toggleVisible(bool v);
    void setCornerPosition(int dx, int dy);
    bool hideOverflow(uint32_t flags, int maxNormal, int maxImportant);
    TFlashMessage* getPriorityLabel(uint32_t flags);
    void resetLabels();

    // Display order, top first.
    std::vector<TFlashMessage*> labels;

    // Made once, by RunDialog.
    TFlashWindow();
};

// Shows the program's flash messages in this window from now on.
void InstallFlashWindow();
