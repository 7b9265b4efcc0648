// Bases of the program's custom-painted controls, the font fitting they
// share, and the two simplest painted controls: a bordered panel and a
// progress bar.
#pragma once

#include <QWidget>

#include "ui/colour_arithmetic.h"

class QFont;

class TCustomControlx : public QWidget {
    Q_OBJECT
  public:
    explicit TCustomControlx(QWidget* owner = nullptr);
    virtual void setCoords(int x, int y, int w, int h);
    JvRect getRect() const { return {0, 0, width(), height()}; }
    int MouseX() const;
    int MouseY() const;
    // Sets the font's point size so that text fits into w x h (a dimension
    // of 0 or less does not count); only grows when trylarger is set and no
    // shrinking was needed.
    static void autoFitFont(QFont& font, const QString& text, int w, int h, bool trylarger,
                            int minSize, int maxSize);
};

// Base of the painted controls that draw on their parent and take no focus.
class TGraphicControlx : public QWidget {
    Q_OBJECT
  public:
    explicit TGraphicControlx(QWidget* owner = nullptr) : QWidget(owner) {
        setFocusPolicy(Qt::NoFocus);
    }
    JvRect getRect() const { return {0, 0, width(), height()}; }
};

// A windowed base that keeps the mouse wheel to itself.
class Txctrl : public TCustomControlx {
    Q_OBJECT
  public:
    explicit Txctrl(QWidget* parent = nullptr);
    bool mover = false;
    bool mdown = false;
    void focusThisControl() { setFocus(Qt::OtherFocusReason); }
    void defocusThisControl();
    void invalidateSiblings();
    void forcePaint() { repaint(); }

  protected:
    void changeEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
};

class Txpanel : public TCustomControlx {
    Q_OBJECT
  public:
    explicit Txpanel(QWidget* owner = nullptr);
    void colors(TColor background, TColor border);
    TColor colorBackground = 0xFFFFFF;
    TColor colorBorder = 0;

  protected:
    void paintEvent(QPaintEvent*) override;
};

class TProgress : public QWidget {
    Q_OBJECT
  public:
    TProgress(QWidget* owner, int x, int y, int w, int h);
    void SetPercent(float fraction);
    float percent() const { return percent_; }
    JvRect rDone() const { return rDone_; }
    JvRect rNot() const { return rNot_; }
    // Counts the recomputations, so that a caller can see an unchanged value
    // cost nothing.
    int recomputed() const { return recomputed_; }
    // Drawn over the bar, in the opposite colour on each part.
    void setCaption(const QString& text) {
        caption_ = text;
        update();
    }
    QString caption() const { return caption_; }
    TColor color_border = 0;
    TColor color_done = 0x00FF00;
    TColor color_not = 0x444444;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void layoutRects();
    QString caption_;
    float percent_ = 0;
    int doneWidth_ = -1;
    int recomputed_ = 0;
    JvRect rFull_, rDone_, rNot_;
};
