// "Melody: Quantize to New Tempo or Feel": re-times the melody-type track
// MELX for a new tempo or feel. It edits NewVar.Q2T, shows the track's
// measured statistics, quantizes the whole track on "Quantize NOW" (keeping
// one level of undo in track 9) and closes with OK on "Close".
#pragma once

#include <QDialog>
#include <string>

class TQUANTIZETOTEMPODIALOG : public QDialog {
    Q_OBJECT
  public:
    explicit TQUANTIZETOTEMPODIALOG(QWidget* parent = nullptr);
    ~TQUANTIZETOTEMPODIALOG() override;

    void GetSettings();
    // Q2T into the controls; the edit whose id is IgnoreField (all four
    // value edits for 999) keeps the text being typed.
    void DisplaySettings(int IgnoreField);
    void SetupWindow();
    void UpdatePressed();
    void UNDOPressed();
    void INFOPressed();
    void OkPressed();

    void EditID201Change();
    void EditID202Change();
    void EditID205Change();
    void MelodytrackienotasoloClick();
    void ComboBoxID211Change();

    const std::string& statistics() const { return TheStatsString; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void recalculate(bool feelOrigin);
    bool FirstTime = true;
    bool shownOnce_ = false;
    std::string TheStatsString;
    bool OLDMelodyIsStraight = false;
    bool QuantizeModeIsMEL = true;
};

// The dialog open now, or null.
extern TQUANTIZETOTEMPODIALOG* QUANTIZETOTEMPODIALOG;

// Shows the dialog modally (owned by AParent); true when closed with OK.
bool RunQuantizeToTempoDialog(QWidget* AParent);
