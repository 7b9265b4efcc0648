// A borderless, always-on-top window that hides itself as soon as it loses
// activation; the owner places, sizes, fills and shows it, and may show it
// again later.
#pragma once

#include <QWidget>

class TPopupForm : public QWidget {
    Q_OBJECT
  public:
    explicit TPopupForm(QWidget* owner);

  protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};
