// The two "Song Settings" dialogs: the main one edits the song's arrangement
// options (variation, rests, tag, ending, LiveLayers, volume boost, audio
// transposition); the small older one edits title, key, tempo and choruses.
#pragma once

#include "ui/shell/base_forms_widget.h"
#include "ui/shell/bound_controls_widget.h"

class QCheckBox;
class QSpinBox;

class TSONGSETTINGSDIALOG : public TWLForm {
    Q_OBJECT
  public:
    explicit TSONGSETTINGSDIALOG(QWidget* owner);

    void FormShow();
    void DisplaySettings();
    void GetSettings();
    void OKClick();
    void TagExistsClick();
    void EndingClick();
    void FadeClick();
    void VolumeBoostChange();
    // Title/chorus, bar settings and chord settings run as menu commands.
    void RunCommandButton(int id, int command);
    void OverridesClick();

    bool InDisplaySettings = false;
    bool SavedV7_EndEarly = false;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    Bindings bindings_;
    QCheckBox* transpose_ = nullptr;
    QSpinBox* semitones_ = nullptr;
    bool filled_ = false;
};

class TSONGSETDIALOG : public TWLForm {
    Q_OBJECT
  public:
    explicit TSONGSETDIALOG(QWidget* owner);

    void DisplaySettings();
    // Reads the controls; false when an entry was refused.
    bool GetSettings();
    void OKClick();
    void MorePressed();

    uint8_t TempKeyNum = 0;

  private:
    void buildControls();
};

// Runs the main dialog with an undo snapshot taken first; the modal result.
int RunSongSettingsDialog();
// Runs the small dialog (owned by the main window when no parent is given);
// true when closed with OK.
bool RunSongSetDialog(QWidget* parent);
