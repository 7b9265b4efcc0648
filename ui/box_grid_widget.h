// The windowed host of the box grid: composes its boxes into one picture,
// keeps a cached copy so that unchanged boxes are copied back and moved
// boxes are moved, and routes the mouse and keys to the boxes.
#pragma once

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

#include "ui/box_grid.h"
#include "ui/painted_controls_widget.h"

class TBoxParent : public TCustomControlx, public TBoxHost {
    Q_OBJECT
  public:
    explicit TBoxParent(QWidget* owner = nullptr);

    void invalidateHost() override { update(); }
    void invalidatePosition() override;
    void invalidateData();
    QPainter* drawCanvas() override { return drawPainter_; }
    JvPoint mousePoint() const override { return mousep; }

    int mouseState() const;
    Qt::KeyboardModifiers Shift() const { return shiftState; }
    bool paintToBMP(QImage& bitmap, int x, int y);
    void wakeMouse();
    const QImage& drawbmp() const { return drawbmp_; }

    std::vector<TBox*> children;  // drawing order; owned by the subclass
    TColor* pColor = nullptr;
    TBox* childOver = nullptr;
    TBox* childDown = nullptr;
    TBox* childDownLast = nullptr;
    TBox* childDblClick = nullptr;
    JvPoint mousep{-1, -1};
    Qt::KeyboardModifiers shiftState;
    uint8_t invalidMask = 0;

    std::function<void(TBoxParent*, QPainter&)> onPaint;
    std::function<void(TBoxParent*)> onResize;
    std::function<void(TBoxParent*, int& key, Qt::KeyboardModifiers)> onKeyDownCallback;
    std::function<void(TBoxParent*, QChar& key)> onKeyPressCallback;
    std::function<void(TBoxParent*)> onInvalidData;
    std::function<void(TBoxParent*)> onMouseUpdate;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

  private:
    void mouseMoveTo(int x, int y);
    void mouseDownAt(BoxMouseButton button, int x, int y);
    void compose(const QRect& screenClip);

    QImage drawbmp_;
    QImage clipboardbmp_;
    QPainter* drawPainter_ = nullptr;
    bool drawToScreen_ = true;
};
