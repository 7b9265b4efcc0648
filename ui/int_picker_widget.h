// A painted integer picker: caption and value with an up and a down box,
// bound to a caller's variable that every change is written into.
#pragma once

#include <functional>
#include <string>

#include "ui/int_picker_value.h"
#include "ui/painted_controls_widget.h"

class TIntPicker : public TCustomControlx {
    Q_OBJECT
  public:
    using Notify = std::function<void(TIntPicker*)>;
    template <typename T>
    TIntPicker(QWidget* owner, int w, int h, int32_t valMin, int32_t valMax, Notify callbackNotify,
               T* pvalue)
        : TCustomControlx(owner), callbackNotify(std::move(callbackNotify)), bound_(pvalue) {
        init(w, h, 0xFFFFFF, 0, valMin, valMax);
        value_ = bound_.read();
    }

    // Asks the user for a value typed in; filled by the dialog layer with its
    // pop-up integer entry. Returns false when cancelled.
    static std::function<bool(TIntPicker& picker, int32_t& value)> valueEntry;

    void init(int w, int h, TColor background, TColor text, int32_t valMin, int32_t valMax);
    int bestFontSize(bool setToCanvas);
    void setCaption(const std::string& caption);
    void setColors(TColor background, TColor text);
    void updateValue(int32_t newValue, bool notify);
    void updateValue(bool notify);
    void restoreValue();
    int mouseOverRect(int x, int y) const;

    int32_t value() const { return value_; }
    int32_t valMin() const { return valMin_; }
    int32_t valMax() const { return valMax_; }
    const std::string& caption() const { return caption_; }
    int margin() const { return margin_; }
    JvRect part(int i) const { return r_[i]; }
    int mouseOver() const { return mouseOver_; }
    TColor bgColor() const { return bgColor_; }

    Notify callbackNotify;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    BoundInt bound_;
    JvRect r_[4];
    int margin_ = 2;
    TColor bgColor_ = 0xFFFFFF;
    TColor txColor_ = 0;
    int mouseOver_ = 0;
    bool mdown_ = false;
    bool mover_ = false;
    int32_t value_ = 0;
    int32_t valMin_ = 0, valMax_ = 0;
    std::string caption_;
};
