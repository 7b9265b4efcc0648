#include "ui_test_support.h"

#include "support/qt_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

JV_QT_TEST_APPLICATION("test_ui");

QWidget* focusTarget(QWidget* window) {
    QWidget* focus = window->focusWidget();
    return focus ? focus : window;
}

}  // namespace

ModalScript::ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    qApp->installEventFilter(this);
}

ModalScript::~ModalScript() {
    qApp->removeEventFilter(this);
}

// Every showing of a modal window (also the same window shown again after a
// refusal) takes the next step, once the window's own loop runs.
bool ModalScript::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && window && window->isWindow() && window->isModal() &&
        !finished()) {
        Step step = steps_[next_++];
        QPointer<QWidget> guard(window);
        QTimer::singleShot(0, this, [this, guard, step] {
            if (!guard || !guard->isVisible()) {
                return;
            }
            QApplication::setActiveWindow(guard);
            seen.push_back(guard);
            const size_t showing = ++showings_;
            step(guard);
            // A step that failed before closing its window would leave the
            // modal loop waiting for ever: close it, and say so.
            QTimer::singleShot(3000, this, [this, guard, showing] {
                if (guard && guard->isVisible() && showings_ == showing) {
                    ADD_FAILURE() << "a modal window was left open by its step";
                    guard->close();
                }
            });
        });
    }
    return false;
}

void TypeInto(QWidget* window, const QString& text) {
    QTest::keyClicks(focusTarget(window), text);
}

void PressKey(QWidget* window, Qt::Key key) {
    QTest::keyClick(focusTarget(window), key);
}

void ClickButton(QWidget* window, const QString& text) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

void SaveScreenshot(QWidget* window, const std::string& name) {
    const QString dir = qEnvironmentVariable("JV_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        return;
    }
    QDir().mkpath(dir);
    window->grab().save(dir + "/" + QString::fromStdString(name) + ".png");
}
