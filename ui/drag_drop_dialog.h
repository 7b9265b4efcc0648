// "Plugin settings (Drag n Drop to Sequencer/DAW)": whether tracks may be
// dragged out to a sequencer, as what, and through which folder. Every click
// stores into the preferences at once; Cancel keeps what was stored.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TDragDropDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TDragDropDialog(QWidget* parent);

    void SetupWindow();
    void DisplaySettings();
    void GetSettings();
    void OKPressed();

    void Button1Click();  // Defaults
    void Button2Click();  // Recycle Now
    void Button3Click();  // Show Files
    // Browse, Update and leaving the folder edit; only browse asks for a folder.
    void FolderButtonClick(bool browse);

  private:
    QCheckBox* check(int id, const char* text);

    QCheckBox* allow_;
    QCheckBox* midiAsAudio_;
    QCheckBox* comboSeparate_;
    QCheckBox* comboAsAudio_;
    QCheckBox* alwaysOnTop_;
    QCheckBox* recycleAtStart_;
    QCheckBox* custom_;
    QComboBox* format_;
    QLabel* formatLabel_;
    QGroupBox* folderGroup_;
    QLineEdit* folder_;
    QPushButton* browse_;
    bool displaying_ = false;
};

// Shows the dialog modally; true when closed with OK. Opened from anywhere
// but the preferences dialog, the main window's on-top state is put right
// afterwards.
bool RunDragDropDialog(QWidget* parent, bool sourceIsPrefsDialog);
