// "Global song override (ignore settings saved in songs)": which settings
// stored in songs a song may bring in when it loads, which tracks always get
// a simple arrangement, the defaults for new songs, and how line-based
// lyrics are converted. Its choices are preferences; OK also applies the
// load rules to the song in memory.
#pragma once

#include <QComboBox>
#include <array>

#include "ui/shell/base_forms_widget.h"

class QCheckBox;
class QPushButton;

class TGlobalSongDialog : public TWLForm {
    Q_OBJECT
  public:
    explicit TGlobalSongDialog(QWidget* owner = nullptr);

    void GetSettings();
    void DisplaySettings();
    void translate();

    void okClick();
    void CancelClick();
    void HelpClick();
    void Button1Click();  // Defaults
    void Button2Click();  // Pop/Country
    void Button3Click();  // Jazz
    void VaryStyleinMiddleChorusesClick();
    void AllowEmbellishmentofChordsClick();
    void CheckBox3Click();

    // The controls, for the tests that drive the dialog.
    QComboBox* loopCombo = nullptr;
    QComboBox* lyricsCombo = nullptr;
    QCheckBox* allowSaved = nullptr;
    // Patch changes, harmonies, volume, reverb, panning, chorus, bank, bank 32.
    std::array<QCheckBox*, 8> loadBoxes{};
    QCheckBox* notationSymbols = nullptr;
    QCheckBox* varyMiddle = nullptr;
    QCheckBox* forceSimple = nullptr;
    QCheckBox* allTracksSimple = nullptr;
    // In screen order: bass, piano, drums, guitar, strings, melody, soloist.
    std::array<QCheckBox*, 7> trackBoxes{};
    QPushButton* convertLyrics = nullptr;

  private:
    void build();
    void newSongDefaults(bool on);
    void songChanged();
};

// The dialog while it exists.
extern TGlobalSongDialog* GlobalSongDialog;

// Shows the dialog modally; answers its modal result (1 OK, 2 Cancel). When
// the simple-arrangement flags changed, the song follows them.
int RunGlobalSong(QWidget* AParent);

// Lets code below the toolkit (the flash-message actions) open the dialog.
void InstallGlobalSongDialog();
