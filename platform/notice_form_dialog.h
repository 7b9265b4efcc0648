// The base of the program's fixed-layout message and question boxes: sizes
// in pixels at 96 dots per inch (Qt scales them with the screen), controls
// placed by hand, each carrying its control id, and the button mnemonics
// working without Alt, as they do in a dialog whose focus is on a button.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <string_view>

class QAbstractButton;
class QPushButton;

// A UTF-8 text for a control, with its carriage returns as line breaks.
QString NoticeText(std::string_view text);

class NoticeForm : public QDialog {
  public:
    NoticeForm(QWidget* owner, int clientWidth, int clientHeight, const QString& designedCaption);

    // The font of the message label: Arial at the dialog font's size.
    static QFont labelFont();

    // A push button at its designed place with its control id.
    QPushButton* addButton(const QString& text, int id, int x, int y, int w, int h);
    // Ends the box with `result` when the button is clicked.
    void closeWith(QAbstractButton* button, int result);
    // Makes `button` the one Enter presses, and gives it the focus.
    void makeDefault(QPushButton* button);
    // Escape ends the box with this result (the close icon always does);
    // with `escapeCloses` false, Escape does nothing.
    void setCancelResult(int result, bool escapeCloses = true);

    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int cancelResult_ = 2;
    bool escapeCloses_ = true;
};

// Writes the control id the program's dialog code finds controls by.
void SetNoticeControlId(QObject* control, int id);
