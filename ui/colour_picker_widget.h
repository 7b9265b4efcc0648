// A colour chooser: a hue and brightness field with grey columns, red, green
// and blue pickers bound to the bytes of the current colour, and a preview.
#pragma once

#include <QImage>
#include <functional>

#include "ui/int_picker_widget.h"
#include "ui/painted_controls_widget.h"

class TColorPicker : public TCustomControlx {
    Q_OBJECT
  public:
    using ColorCallback = std::function<void(TColor)>;
    TColorPicker(QWidget* parent, int w, int h, ColorCallback callbackClick);

    void changeColor(TColor c);
    void callbackUpdateColor(QObject* sender);
    TColor currentColor() const { return currentColor_; }
    int fieldHeight() const { return bmp_.height(); }
    int grayBarX() const;
    // Takes the field's colour at (x, y), clamped into the field; true when
    // it differs from c, which then holds it.
    bool getColor(int x, int y, TColor& c) const;
    void setSaturatedColor(TColor c);
    const QImage& field() const { return bmp_; }

    bool hasSaturationBar = false;
    ColorCallback callbackClick;
    TIntPicker* ipr = nullptr;
    TIntPicker* ipg = nullptr;
    TIntPicker* ipb = nullptr;
    Txpanel* pnl = nullptr;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void paintField();
    uint8_t* channel(int i) { return reinterpret_cast<uint8_t*>(&currentColor_) + i; }

    QImage bmp_;
    TColor currentColor_ = 0;  // 00BBGGRR: the pickers write its bytes
    bool mdown_ = false;
    JvPoint mcurs_{-1, -1};
};
