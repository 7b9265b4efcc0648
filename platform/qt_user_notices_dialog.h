// The user notices shown as Qt message boxes.
#pragma once

#include <QPointer>

#include "platform/user_notices.h"

class QWidget;

// Texts and captions arrive as UTF-8. Boxes are modal to `parent` (may be
// null) and always shown on the UI thread; another thread's call waits there.
class QtUserNotices : public UserNotices {
  public:
    explicit QtUserNotices(QWidget* parent = nullptr);
    void showMessage(std::string_view text, std::string_view caption) override;
    bool askYesNo(std::string_view text, std::string_view caption) override;

  private:
    QPointer<QWidget> parent_;
};
