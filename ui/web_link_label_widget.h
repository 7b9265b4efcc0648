// A label that opens its address with the desktop's program when clicked.
// The owner sets the text; the address is not shown by itself.
#pragma once

#include <QLabel>
#include <string>

class TWebLinkLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TWebLinkLabel(QWidget* owner);
    // With an address: a hand cursor and blue, bold, underlined text; without:
    // the default cursor and black, bold text.
    void setURL(const std::string& url);
    const std::string& url() const { return murl; }
    // Sets the text and fits the label to it.
    void setCaption(const QString& text);

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void click();
    std::string murl;
};
