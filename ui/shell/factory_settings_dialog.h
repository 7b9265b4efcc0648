// The "Return to Factory Settings" dialog, and the reset it leads to.
#pragma once

#include <cstdint>

#include "ui/shell/base_forms_widget.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TFactorySettingsDialog : public TWLForm {
    Q_OBJECT
  public:
    explicit TFactorySettingsDialog(QWidget* owner);

    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QCheckBox* CheckBox1;
};

// Modal results of the two reset buttons.
inline constexpr int kResetMostResult = 11;
inline constexpr int kResetAllResult = 12;

// 0 cancelled, 1 reset most, 2 reset all. The check box decides whether a
// reset keeps the custom LiveLayers and LiveKits folders.
int32_t RunFactorySettingsDialog(QWidget* aParent);

// The reset: the dialog's choice, or with sourceIsOpenPreferences the first
// half of opening a saved preferences file.
void GoFactorySettings(bool sourceIsOpenPreferences);
