/*
 * Builds Qt controls at fixed pixel positions for windows laid out in code, and treats each
 * control the same way. Each gets its geometry, no keyboard focus, its control id and its hint
 * text. The hint is kept on the hint property and shown as a tooltip unless its number is 0 or
 * kNoHint. A click handler is wired to clicked, or for panels to a mouse-release filter.
 * SetupHints adds, when not already present, a proxy style for the hint delay and an
 * application-wide filter for the show time, and on each call copies both numbers from JVWI.
 */
#include "ui/runtime_controls_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QToolButton>
#include <QToolTip>
#include <memory>
#include <utility>

#include "core/hint_text.h"
#include "core/program_language.h"
#include "ui/bitmap_wrapper.h"
#include "ui/control_access_widget.h"
#include "ui/ui_glyphs.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Controls built in code keep the font their forms were designed with.
void DesignedFont(QWidget* control) {
    QFont font = control->font();
    font.setFamily(QStringLiteral("MS Sans Serif"));
    control->setFont(font);
}

void Place(QWidget* control, int x, int y, int width, int height, int id, int32_t hint) {
    control->setGeometry(x, y, width, height);
    // NoFocus keeps clicks and Tab from moving focus onto the control; show() is needed because a
    // child added to a widget already on screen stays hidden otherwise.
    control->setFocusPolicy(Qt::NoFocus);
    SetControlId(control, id);
    // Hint 0 keeps its text but never shows it.
    const QString text = QString::fromStdString(ReadHint(hint));
    control->setProperty(kHintProperty, text);
    if (hint != 0 && hint != kNoHint)
        control->setToolTip(text);
    control->show();
}

// A label has no click signal; a filter on its mouse release stands in.
class ClickFilter : public QObject {
  public:
    ClickFilter(QObject* parent, ClickHandler onClick) : QObject(parent), onClick_(onClick) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // Any button's release fires the handler; returning false lets the label still handle the
        // event itself.
        if (event->type() == QEvent::MouseButtonRelease && onClick_)
            onClick_();
        return false;
    }

  private:
    ClickHandler onClick_;
};

// The application's style with the preferences' delay before a hint shows.
class HintTimingStyle : public QProxyStyle {
  public:
    explicit HintTimingStyle(QStyle* base) : QProxyStyle(base) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // Only the tooltip delay is replaced; every other hint comes from the wrapped base style,
        // with 700 ms until SetupHints sets it.
        if (hint == SH_ToolTip_WakeUpDelay)
            return wakeUp;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
    int wakeUp = 700;
};

// Shows each hint for the preferences' time.
class HintShowTime : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::ToolTip || !widget || widget->toolTip().isEmpty())
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), showMs);
        // Returning true stops Qt's own tooltip handling, which would show the text again with its
        // default duration; widgets without tooltip text, such as hint 0, pass through.
        return true;
    }
    int showMs = 24000;
};

template <typename Button>
void Connect(Button* button, const ClickHandler& onClick) {
    // The lambda holds its own copy of the handler, and the button as context ends the connection
    // when the button is destroyed; an empty handler connects nothing.
    if (onClick)
        QObject::connect(button, &QAbstractButton::clicked, button, [onClick] { onClick(); });
}

}  // namespace

QCheckBox* CreateTCheckBox(ClickHandler onClick, QWidget* owner, const std::string& text, int x,
                           int y, int width, int height, int id, int32_t hint) {
    auto* box = new QCheckBox(QString::fromStdString(text), owner);
    DesignedFont(box);
    Place(box, x, y, width, height, id, hint);
    Connect(box, onClick);
    return box;
}

QCheckBox* CreateTLMDCheckBox(ClickHandler onClick, QWidget* owner, const std::string& text, int x,
                              int y, int width, int height, int id, int32_t hint) {
    return CreateTCheckBox(std::move(onClick), owner, text, x, y, width, height, id, hint);
}

QRadioButton* CreateTRadioButton(ClickHandler onClick, QWidget* owner, const std::string& text,
                                 int x, int y, int width, int height, QWidget* parent, int id,
                                 int32_t hint) {
    // A given parent decides which radio buttons are exclusive with each other, since Qt groups
    // auto-exclusive radio buttons by parent.
    auto* radio = new QRadioButton(QString::fromStdString(text), parent ? parent : owner);
    DesignedFont(radio);
    Place(radio, x, y, width, height, id, hint);
    Connect(radio, onClick);
    return radio;
}

QLabel* CreateTPanel(ClickHandler onClick, QWidget* owner, const std::string& text, int x, int y,
                     int width, int height, int id, int32_t hint) {
    auto* panel = new QLabel(QString::fromStdString(text), owner);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAlignment(Qt::AlignCenter);
    DesignedFont(panel);
    Place(panel, x, y, width, height, id, hint);
    if (onClick)
        panel->installEventFilter(new ClickFilter(panel, onClick));
    return panel;
}

QPushButton* CreateTButton(ClickHandler onClick, QWidget* owner, const std::string& text, int x,
                           int y, int width, int height, int id, int32_t hint) {
    auto* button = new QPushButton(QString::fromStdString(text), owner);
    // Neither default nor auto-default, so Enter in a dialog does not press this button.
    button->setDefault(false);
    button->setAutoDefault(false);
    if (Russian() || Polish()) {
        QFont font = button->font();
        font.setBold(false);
        font.setItalic(false);
        button->setFont(font);
    }
    Place(button, x, y, width, height, id, hint);
    Connect(button, onClick);
    return button;
}

QToolButton* CreateTSpeedButton(ClickHandler onClick, QWidget* owner, int x, int y,
                                const std::string& bitmapName, int id, int32_t hint) {
    auto* button = new QToolButton(owner);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QSize size(24, 22);
    Tbmp* loaded = nullptr;
    if (loadBmpFromResource(loaded, bitmapName, false, TTransparentMode::tmAuto, 0)) {
        // The loaded picture is freed when the block ends; the icon keeps its own pixmap made from
        // the image.
        const std::unique_ptr<Tbmp> picture(loaded);
        button->setIcon(QPixmap::fromImage(picture->image()));
        button->setIconSize(picture->image().size());
        size = picture->image().size() + QSize(2, 2);
    }
    Place(button, x, y, size.width(), size.height(), id, hint);
    Connect(button, onClick);
    return button;
}

void SetRadioButton(QRadioButton* button, bool checked) {
    if (!button)
        return;
    // Blocking all signals also silences toggled; the earlier blocked state is put back rather
    // than cleared.
    const bool blocked = button->blockSignals(true);
    button->setChecked(checked);
    button->blockSignals(blocked);
}

void SwapPositionsOf2Buttons(QWidget* button1, QWidget* button2) {
    if (!button1 || !button2)
        return;
    // Only horizontal places swap: buttons at (10,5) and (80,40) end at (80,5) and (10,40).
    const int left = button1->x();
    button1->move(button2->x(), button1->y());
    button2->move(left, button2->y());
}

void TListBoxSetTopIndex(QListWidget* list, int index) {
    if (list && index >= 0 && index < list->count())
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
}

void SetupHints() {
    if (!qApp || !JVWI)
        return;
    // A style from an earlier call is reused; otherwise a new base of the current style's kind is
    // wrapped and given to the application.
    auto* style = dynamic_cast<HintTimingStyle*>(QApplication::style());
    if (!style) {
        style = new HintTimingStyle(QStyleFactory::create(QApplication::style()->name()));
        QApplication::setStyle(style);
    }
    style->wakeUp = JVWI->JVWIhintTimerLen;
    // Created once and owned by the application object; later calls only update the show time.
    static HintShowTime* showTime = nullptr;
    if (!showTime) {
        showTime = new HintShowTime(qApp);
        qApp->installEventFilter(showTime);
    }
    showTime->showMs = JVWI->JVWIhintShowLen;
}
