// The main window's strips that are still empty.
#pragma once

#include <QColor>
#include <QString>

#include "platform/message_dispatch.h"
#include "ui/shell/base_forms_widget.h"

// A strip window whose content is not built yet: it takes its place in the
// main window and paints its background colour and its name, so that a
// look at the window shows the layout.
class TPlaceholderStrip : public TWindowForm, public MessageReceiver {
    Q_OBJECT
  public:
    TPlaceholderStrip(QWidget* owner, QString name, QColor colour);
    ~TPlaceholderStrip() override;
    LRESULT handleMessage(UINT, WPARAM, LPARAM) override { return 0; }
    HWND handle() const { return handle_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    HWND handle_;
    QString name_;
    QColor colour_;
};
