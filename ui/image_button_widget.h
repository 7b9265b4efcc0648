// A button drawn entirely from images: a table of states, each with a none,
// over and down look, an optional caption over the image, and press and
// release actions of its own.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/bitmap_wrapper.h"

enum class MouseStatus { MS_NONE, MS_OVER, MS_DOWN };
enum class TextHAlign { Left, Right, Centre };
enum class TextVAlign { Top, Bottom, Centre };

class QDrag;

class TXbutton : public QWidget {
    Q_OBJECT
  public:
    using Action =
        std::function<void(TXbutton*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)>;
    using Images = std::array<std::shared_ptr<Tbmp>, 3>;

    TXbutton(QWidget* owner, int totalStates);
    // Shares source's images; the copy does not own them.
    TXbutton(QWidget* owner, const TXbutton& source);

    bool assignGfx(int state, std::shared_ptr<Tbmp> none, std::shared_ptr<Tbmp> over,
                   std::shared_ptr<Tbmp> down);
    bool assignGfx(const Tbmp* strip, int totalStates, int mouseColumns);
    bool assignGfx(const std::string& filePath, int totalStates, int mouseColumns);
    bool assignGfx(const std::string& filePath);
    bool assignGfxState(const Tbmp* strip, int totalStatesSrc, int stateIdxSrc, int stateIdxDst,
                        int totalMouseStatesSrc);
    bool possiblyFreeBitmaps();
    void assignGlassyImage(int w, int h, const Tbmp* iconStrip, int totalStates, TColor base,
                           TColor key);
    void reassignGlassyImage(TColor base, TColor key);

    void setFontColors(TColor up, TColor over, TColor down);
    void setFontColor(TColor c) { setFontColors(c, c, c); }
    int getState() const { return m_bmpidx; }
    void setState(int index, bool sizing);
    Tbmp* getMainImage() const;
    const Images& images(int state) const { return m_bmp[state]; }
    int totalStates() const { return int(m_bmp.size()); }
    bool ownsImages() const { return m_ownbmp; }
    MouseStatus status() const { return m_status; }
    bool startDrag();
    bool changeUpState(int x, int y);
    // What a drop at (x, y) leaves: the look follows it and the coming
    // mouse-up reports no release.
    void dragEnded(int x, int y);

    // The type of the drag data: the dragged button's tag as decimal text.
    static constexpr const char* kDragMimeType = "application/x-jamvera-xbutton";
    // Runs a drag to its end; the platform's drag unless a test puts its own.
    static std::function<Qt::DropAction(QDrag& drag)> execDrag;

    bool showCaption = false;
    bool releaseOnOut = false;
    bool wordWrap = false;
    bool m_allowDrag = true;
    int bgMiddleXPixels = 1;
    int txtMargin = 4;
    int lineSpace = 0;
    TextHAlign textHAlign = TextHAlign::Left;
    TextVAlign textVAlign = TextVAlign::Centre;
    Action onClickAction;
    Action onReleaseAction;
    QString caption;

  protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

    TColor fcolorUp = 0, fcolorOver = 0, fcolorDown = 0;

  private:
    void init();
    void resizeTable(int totalStates);
    const Tbmp* currentImage() const;

    std::vector<Images> m_bmp;
    int m_bmpidx = 0;
    bool m_ownbmp = false;
    int m_dragging = 0;  // 0 none, 2 started, 1 ended: ignore the next mouse-up
    bool m_dragRunning = false;
    QPoint m_pressPoint;
    MouseStatus m_status = MouseStatus::MS_NONE;
};

// The program's grey chrome buttons and check boxes built on the image
// button; flags: 1 arrow, 2 gear, 16 check box; 4 two states from state 0,
// 8 two states from state 1.
class TBtnChrome : public TXbutton {
    Q_OBJECT
  public:
    TBtnChrome(QWidget* owner, int flags);
    bool getChecked() const { return isCheckBox && getState() > 0; }
    void setChecked(bool checked);
    // The click: a check box toggles first.
    void click();

    bool isCheckBox = false;
    bool* storeBool = nullptr;  // bound by the dialog layer
    std::function<void(TBtnChrome*)> onClick;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    bool pressed_ = false;
};
