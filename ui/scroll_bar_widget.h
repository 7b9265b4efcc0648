// A painted button whose drawing is a replaceable procedure, and the painted
// scroll bar made of five of them (two arrows, two gutters and the thumb).
// The bar's values and layout live in ScrollBarValues.
#pragma once

#include <QPainter>
#include <functional>

#include "ui/painted_controls_widget.h"
#include "ui/scroll_bar_values.h"

class Txbtn : public TCustomControlx {
    Q_OBJECT
  public:
    using Draw = std::function<void(Txbtn&)>;
    using MouseAction =
        std::function<void(Txbtn*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)>;
    Txbtn(QWidget* parent, Draw draw = {});

    // 2 while pressed, 1 while the mouse is over it, else 0.
    int mouseState() const { return mdown ? 2 : (mover ? 1 : 0); }
    static void defaultButtonDraw(Txbtn& button);
    // The painter of the paint in progress, for draw procedures.
    QPainter* canvas = nullptr;

    bool mover = false;
    bool mdown = false;
    Draw procButtonDraw;
    MouseAction OnMouseDownCallback;
    MouseAction OnMouseUpCallback;
    std::function<void(Txbtn*)> OnMouseEnterCallback;
    std::function<void(Txbtn*)> OnMouseLeaveCallback;
    std::function<void(Txbtn*, int x, int y)> OnMouseMoveCallback;
    TColor color = 0x808080;
    uint32_t drawFlags = 0;
    int tag = 0;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
};

class Txscrollbar : public TCustomControlx {
    Q_OBJECT
  public:
    Txscrollbar(QWidget* parent, bool vertical);
    void setCoords(int x, int y, int w, int h) override;
    ScrollBarValues& values() { return values_; }
    // Applies the values' layout to the five buttons.
    void updateRects();
    static void bmpThumb(Txbtn& button);
    static void bmpGutter(Txbtn& button);
    Txbtn* btn[5];

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    int along(const Txbtn* button, int x, int y) const;
    ScrollBarValues values_;
    bool vertical_;
};
