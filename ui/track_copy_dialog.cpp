/*
 * A modal form that edits the shared TrackToTrack request: a source track, one of four actions, a
 * destination track, a sixteen-channel filter and a merge flag. Each time the form is shown,
 * showEvent refills the three lists and DisplaySettings pushes the stored request into the
 * controls. Choosing from a list, or pressing All, None or Defaults, first writes the controls
 * into TrackToTrack and then redisplays, so the destination and merge controls appear only for
 * actions that need them. Because those steps write TrackToTrack directly, Cancel keeps any list
 * changes already made. OK checks the stored request, reads the controls one last time and
 * accepts.
 */
#include "ui/track_copy_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/context_help.h"
#include "core/globals_gen.h"
#include "core/string_lookup.h"
#include "core/track_to_track.h"
#include "platform/user_notices.h"
#include "song/pending_strips_menus.h"
#include "song/tracks/track_store.h"
#include "ui/control_access_widget.h"
#include "ui/pending_shell.h"
#include "ui/shell/bound_controls_widget.h"

namespace {

// The topic passed to HelpHook by the form's help button.
constexpr uint16_t kHelpTopic = 157;

// The tags by which the D helpers and FindId locate each control. The channel boxes take
// kFirstChannel plus 0..15, that is tags 211..226, which clash with none of the others.
enum ControlId {
    kSourceLabel = 100,
    kSource = 102,
    kActionLabel = 141,
    kAction = 142,
    kDestination = 143,
    kChannelGroup = 140,
    kFirstChannel = 211,
    kAll = 201,
    kNone = 202,
    kMerge = 741,
    kDefaults = 55,
};

// showEvent passes this with a count of 5 and then adds the melody and soloist names, giving track
// indices 0..6, the range GetSettings accepts.
constexpr int32_t kFirstTrackName = 1631;  // Bass .. Strings
constexpr int32_t kMelodyName = 2945;
constexpr int32_t kSoloistName = 2946;
// Filled with a count of 4, matching action indices 0..3 in GetSettings.
constexpr int32_t kFirstAction = 22030;
// Each refusal message is the source track's name followed by one of these two strings.
constexpr int32_t kEmptySource = 25070;
constexpr int32_t kSameTracks = 25071;
// The sixteen channel boxes form two rows of eight; for example, index 8, labelled "9", goes to
// row 1, column 0.
constexpr int kChannelColumns = 8;

// Actions 0 and 1 are the only ones that show a destination and a merge choice, and the only ones
// refused when source and destination are the same.
bool copiesOrMoves(uint8_t action) {
    return action <= 1;
}

// The stored list index is used directly as the index into Tr. An index at or past kTrackCount, a
// track that does not exist, or one with no play events all count as empty.
bool trackIsEmpty(uint8_t track) {
    return track >= kTrackCount || !Tr[track] || Tr[track]->PlayEvCount == 0;
}

}  // namespace

TTrackCopyDialog::TTrackCopyDialog(QWidget* owner) : TWLForm(owner) {
    setWindowTitle("Track-to-Track Copy/Move/Delete");
    // TrackCopyDialogTranslate runs only after buildControls, so every tagged control exists when
    // it is called.
    buildControls();
    TrackCopyDialogTranslate(this);
}

void TTrackCopyDialog::buildControls() {
    auto* main = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    AddGridRow(top, this, kSourceLabel, "Source &Track", MakeList(this, kSource));
    auto* actionRow = new QHBoxLayout;
    actionRow->addWidget(MakeList(this, kAction));
    actionRow->addWidget(MakeList(this, kDestination));
    actionRow->addStretch();
    const int row = top->rowCount();
    // FindId can find the action list here only because actionRow built it just above.
    top->addWidget(MakeLabel(this, kActionLabel, "A&ction", FindId(this, kAction)), row, 0);
    top->addLayout(actionRow, row, 1, 1, 3);
    main->addLayout(top);

    channels_ = MakeGroup(this, kChannelGroup, "Which channels?");
    auto* channelBox = new QVBoxLayout(channels_);
    auto* grid = new QGridLayout;
    for (int channel = 0; channel < 16; ++channel) {
        QCheckBox* box =
            AddCheck(this, nullptr, kFirstChannel + channel, QString::number(channel + 1));
        grid->addWidget(box, channel / kChannelColumns, channel % kChannelColumns);
    }
    channelBox->addLayout(grid);
    auto* allNone = new QHBoxLayout;
    QPushButton* all = AddButton(this, allNone, kAll, "&All");
    QPushButton* none = AddButton(this, allNone, kNone, "Non&e");
    allNone->addStretch();
    channelBox->addLayout(allNone);
    main->addWidget(channels_);

    AddCheck(this, main, kMerge, "&Merge with existing data on track");

    auto* bottom = new QHBoxLayout;
    QPushButton* defaults = AddButton(this, bottom, kDefaults, "&Defaults");
    auto* closingRow = new QVBoxLayout;
    const ClosingButtons closing = AddClosingButtons(this, closingRow, "&OK - Do it", "Ca&ncel");
    bottom->addLayout(closingRow, 1);
    main->addLayout(bottom);

    // Qt emits activated only for a choice the user makes, so SetComboD inside DisplaySettings
    // does not start this handler again.
    for (int id : {kSource, kAction, kDestination})
        connect(qobject_cast<QComboBox*>(FindId(this, id)), &QComboBox::activated, this, [this] {
            GetSettings();
            DisplaySettings();
        });
    // SetAllChannels reads the controls first, so list and merge choices not yet stored survive
    // the redisplay.
    connect(all, &QPushButton::clicked, this, [this] { SetAllChannels(true); });
    connect(none, &QPushButton::clicked, this, [this] { SetAllChannels(false); });
    connect(defaults, &QPushButton::clicked, this, [this] { DefaultsClick(); });
    connect(closing.ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(closing.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(closing.help, &QPushButton::clicked, this, [] { HelpHook(kHelpTopic); });
}

void TTrackCopyDialog::showEvent(QShowEvent* event) {
    TWLForm::showEvent(event);
    // Each list is emptied before refilling so that showing the form again does not duplicate
    // entries. The lists must be full before DisplaySettings selects the stored indices.
    for (int id : {kSource, kDestination}) {
        EmptyComboD(this, id);
        PolyFillComboD(this, id, 5, kFirstTrackName);
        FillComboD(this, id, SR80(kMelodyName));
        FillComboD(this, id, SR80(kSoloistName));
    }
    EmptyComboD(this, kAction);
    PolyFillComboD(this, kAction, 4, kFirstAction);
    DisplaySettings();
}

void TTrackCopyDialog::DisplaySettings() {
    displaying_ = true;
    const TTrackToTrack& t = TrackToTrack;
    SetComboD(this, kSource, t.SourceTrack);
    for (int channel = 0; channel < 16; ++channel)
        SetBooleanD(this, kFirstChannel + channel, t.ChannelFilter[channel]);
    SetComboD(this, kAction, t.Action_Copy_Move_Delete_DeleteExcept);
    SetComboD(this, kDestination, t.DestinationTrack);
    SetBooleanD(this, kMerge, t.DestinationMerge);
    // For actions 2 and 3, destination and merge are hidden, but their stored values stay in
    // TrackToTrack.
    const bool withDestination = copiesOrMoves(t.Action_Copy_Move_Delete_DeleteExcept);
    SetVisibleD(this, kDestination, withDestination);
    SetVisibleD(this, kMerge, withDestination);
    displaying_ = false;
}

void TTrackCopyDialog::GetSettings() {
    TTrackToTrack& t = TrackToTrack;
    // An index outside 0..high, such as -1 when nothing is selected, leaves the stored field
    // unchanged.
    auto readList = [this](int id, uint8_t& field, int high) {
        const int index = GetComboD(this, id);
        if (index >= 0 && index <= high)
            field = static_cast<uint8_t>(index);
    };
    readList(kSource, t.SourceTrack, 6);
    readList(kAction, t.Action_Copy_Move_Delete_DeleteExcept, 3);
    readList(kDestination, t.DestinationTrack, 6);
    for (int channel = 0; channel < 16; ++channel) {
        // Each flag starts from its stored value, so it stays the same if GetBooleanD does not
        // read the control.
        bool on = t.ChannelFilter[channel];
        GetBooleanD(this, kFirstChannel + channel, on);
        t.ChannelFilter[channel] = on;
    }
    bool merge = t.DestinationMerge;
    GetBooleanD(this, kMerge, merge);
    t.DestinationMerge = merge;
}

void TTrackCopyDialog::SetAllChannels(bool on) {
    GetSettings();
    for (int channel = 0; channel < 16; ++channel)
        TrackToTrack.ChannelFilter[channel] = on;
    DisplaySettings();
}

void TTrackCopyDialog::DefaultsClick() {
    TrackToTrackDefaults();
    DisplaySettings();
}

void TTrackCopyDialog::OKClick() {
    const TTrackToTrack& t = TrackToTrack;
    // The checks use the stored source, action and destination, which are current because each
    // list choice has already been written through GetSettings. A refusal leaves the form open.
    if (trackIsEmpty(t.SourceTrack)) {
        Notices().showMessage(TkName(t.SourceTrack) + SR80(kEmptySource), "");
        return;
    }
    if (copiesOrMoves(t.Action_Copy_Move_Delete_DeleteExcept) &&
        t.SourceTrack == t.DestinationTrack) {
        Notices().showMessage(TkName(t.SourceTrack) + SR80(kSameTracks), "");
        return;
    }
    // Channels and merge are read only once both checks have passed.
    GetSettings();
    accept();
}

bool RunTrackCopyDialog(QWidget* parent) {
    // The form exists only for this call; it is destroyed when the function returns.
    TTrackCopyDialog dialog(parent);
    return dialog.ShowModal() == mrOk;
}
