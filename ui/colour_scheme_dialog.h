// "Color Selection": the 24 screen colours changed by red, green and blue
// values or the system colour picker, stored schemes installed, and colour
// files imported and exported. Every change is applied at once.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class ColourSample;

class TCOLORSELECTDIALOG : public QDialog {
    Q_OBJECT
  public:
    explicit TCOLORSELECTDIALOG(QWidget* parent = nullptr);

    // The colour chooser; the system colour dialog unless a test puts its own.
    static std::function<bool(QWidget* owner, uint32_t& colour)> chooseColour;

    void SetupWindow();
    void DisplaySettings();
    void GetSettings();
    void OkPressed();
    void ImportPressed();
    void ExportPressed();
    void ChooseColorPressed();
    void InstallColorsPressed();

    QListWidget* slotList() const { return list_; }
    QLineEdit* channelEdit(int i) const { return edits_[i]; }
    QComboBox* schemeBox() const { return schemes_; }
    QCheckBox* grayFadesBox() const { return grayFades_; }
    bool entriesValid() const { return !badEntry_; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QPushButton* addButton(const char* text, void (TCOLORSELECTDIALOG::*action)());

    QListWidget* list_;
    QLineEdit* edits_[3];
    ColourSample* sample_;
    QComboBox* schemes_;
    QCheckBox* grayFades_;
    bool badEntry_ = false;
    bool settingUp_ = false;
};

bool RunColorSelectDialog(QWidget* parent);
