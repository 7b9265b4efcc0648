// The program's ready-made modal dialogs: messages with one to three buttons
// and prompts for integers, a float, strings or a choice from a list. Each
// call builds a fresh window, shows it modally and returns the button that
// closed it; a prompt writes the caller's variable only with an accepted
// value.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/code_built_dialog.h"

struct tagLOGFONTA;

class Txdlg : public Txplatform {
  public:
    // x or y below 0 centres the window and writes its place back; widths,
    // heights and margins below 1 become the defaults.
    Txdlg(const std::string& title, int& x, int& y, int& controlWidth, int& controlHeight,
          int& margin, uint32_t btnFlags);

    // Lays the buttons along the bottom edge, after growing the client height.
    void hugBorder(int additionalHeight = 0);
    // A word-wrapped label at (m, m); returns its height.
    QLabel* addMessageLabel(const std::string& message, int m, int controlHeight);

    static int runOK(const std::string& title, const std::string& message);
    static int pauseMessage(const std::string& message);
    static int runOKCancel(const std::string& title, const std::string& message);
    static int runYesNo(const std::string& title, const std::string& message, int defaultItem);
    static int runYesNoCancel(const std::string& title, const std::string& message,
                              int defaultItem);

    static int runPopInteger(const std::string& title, const std::string& message, int x, int y,
                             int controlWidth, int controlHeight, int margin, int32_t min,
                             int32_t max, int32_t& setValue);
    static int runPopInteger(const std::string& title, const std::string& message, int32_t min,
                             int32_t max, int32_t& setValue);
    static int runPopFloat(const std::string& title, const std::string& message, int x, int y,
                           int controlWidth, int controlHeight, int margin, double min, double max,
                           double& setValue);
    static int runPopFloat(const std::string& title, const std::string& message, double min,
                           double max, double& setValue);
    // String 0 is the title, string i the label of value i - 1.
    static int runPopIntegers(const std::vector<std::string>& titleMessages, int x, int y,
                              int controlWidth, int controlHeight, int margin, int32_t min,
                              int32_t max, std::vector<int32_t>& values);
    static int runPopIntegers(const std::vector<std::string>& titleMessages, int32_t min,
                              int32_t max, std::vector<int32_t>& values);
    static int runPopString(const std::string& title, const std::string& message, int x, int y,
                            int controlWidth, int controlHeight, int margin, std::string& setValue);
    static int runPopString(const std::string& title, const std::string& message,
                            std::string& setValue);
    static int runComboList(const std::string& title, const std::string& message, int x, int y,
                            int controlWidth, int controlHeight, int margin,
                            const std::vector<std::string>& list, int32_t& setValue);
    static int runComboList(const std::string& title, const std::string& message,
                            const std::vector<std::string>& list, int32_t& setValue);
    // Questions in, answers out (all empty unless OK closed the window).
    static int runPopStrings(const std::string& title, std::vector<std::string>* questionsAnswers,
                             int clientWidth, int margin);

    // The platform's open dialog (a folder browser when filter is empty or
    // "\\"): the chosen paths, empty when cancelled.
    static std::vector<std::string> openDialog(const std::string& title, const std::string& filter,
                                               const std::string& initialDir,
                                               const std::string& initialFileName,
                                               bool allowMultiple);
    static std::vector<std::string> openDialog(const std::string& title, const std::string& filter,
                                               const std::string& initialDir, bool allowMultiple);
    static std::string openDialog(const std::string& title, const std::string& filter,
                                  const std::string& initialDir,
                                  const std::string& initialFileName);
    static std::string openDialog(const std::string& title, const std::string& filter,
                                  const std::string& initialDir);
    // A literal name would otherwise pick the bool form.
    static std::string openDialog(const std::string& title, const std::string& filter,
                                  const std::string& initialDir, const char* initialFileName) {
        return openDialog(title, filter, initialDir, std::string(initialFileName));
    }
    // The path to write, with the selected filter's extension; empty when
    // cancelled or when the user cancelled replacing an existing file.
    static std::string saveDialog(const std::string& title, const std::string& filter,
                                  const std::string& initialDir, const std::string& initialFileName,
                                  bool askToReplace);
    static std::string saveDialog(const std::string& title, const std::string& filter,
                                  const std::string& initialDir, bool askToReplace);
    // True on OK; the font then holds the chosen name, colour, size and style.
    static bool chooseFont(QFont& font, QColor& colour);
    static bool chooseFont(tagLOGFONTA& logFont);

    // Reading and writing controls held by the caller; a missing control
    // does nothing and reads as false or empty.
    static bool getInt(const std::string& text, int32_t& value, int32_t minVal, int32_t maxVal,
                       bool showWarning);
    static bool getInt(QLineEdit* edit, int32_t& value, int32_t minVal, int32_t maxVal,
                       bool showWarning);
    static bool getInt(QLineEdit* edit, int16_t& value, int32_t minVal, int32_t maxVal,
                       bool showWarning);
    static bool getByte(const std::string& text, uint8_t& value, uint8_t minVal, uint8_t maxVal,
                        bool showWarning);
    static bool getByte(QLineEdit* edit, uint8_t& value, uint8_t minVal, uint8_t maxVal,
                        bool showWarning);
    static void setInt(QLineEdit* edit, int32_t value);
    static void setCheck(QWidget* control, bool value);
    static void getCheck(QWidget* control, bool& value);
    static bool setComboIdx(QComboBox* combo, int idx);
    static std::string getComboString(QComboBox* combo, int idx);
    // The first control tagged `tag` among the parent's own controls, or with
    // checkComponents among all controls the parent holds.
    static QWidget* getControl(QWidget* parent, int tag, bool checkComponents);
    static std::string getControlString(QWidget* parent, int tag);
    static bool setControlString(QWidget* parent, int tag, const std::string& captionOrText);
    static bool getRadios(QWidget* parent, int lowTag, int numRadios, uint8_t& checkedIdx);
    static void setRadios(QWidget* parent, int lowTag, int numRadios, int checkedIdx);
    static void shiftControls(QWidget* parent, int x, int y);
    static void shiftControlsForGroupBox(QWidget* parent);
    static bool MoveControlTo(QWidget* control, int x, int y, int w, int h);

    // The refusal messages, shown through the user notices.
    static void showInvalidNumber(int32_t number, int32_t min, int32_t max);
    static void showInvalidFloat(double number, double min, double max);

    std::vector<QPushButton*> btnList;
    int margin = 0;
    uint32_t btnFlags = 0;

    // Gives the integer pickers their value entry: this pop-up, borderless
    // in the picker's colour, just below the picker. Once, at start-up.
    static void installPickerValueEntry();

  private:
    static int runMessage(const std::string& title, const std::string& message, uint32_t flags,
                          int controlWidth, int margin);
};
