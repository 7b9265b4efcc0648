// "Track-to-Track Copy/Move/Delete": edits the request in TrackToTrack; the
// command that opens it carries the request out.
#pragma once

#include "ui/shell/base_forms_widget.h"

class QGroupBox;

class TTrackCopyDialog : public TWLForm {
    Q_OBJECT
  public:
    explicit TTrackCopyDialog(QWidget* owner);

    void DisplaySettings();
    void GetSettings();
    void OKClick();
    void SetAllChannels(bool on);
    void DefaultsClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    QGroupBox* channels_ = nullptr;
    bool displaying_ = false;
};

// Runs the dialog modally; true when closed with OK, TrackToTrack then holding
// the request.
bool RunTrackCopyDialog(QWidget* parent);
