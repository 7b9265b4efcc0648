/*
 * Builds, fills and runs the count-in and metronome options dialog over the live preferences
 * record *JVWI. The constructor lays out the controls by id, then FormCreate fills the lists and
 * shows the stored values through a bindings table, and OKClick reads them back. The "Allow
 * Lead-In Bars" check sits outside the table: its value travels through LeadInOK and is stored
 * inverted in OmitLeadIn. RunCountInOptionsDialog shows the dialog modally and clears
 * LockedLKHasBeenGenerated when AudibleMetronome has changed.
 */
#include "ui/shell/count_in_options_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/context_help.h"
#include "core/globals_gen.h"
#include "core/help_video_page.h"
#include "core/main_window_requests.h"
#include "core/string_lookup.h"
#include "song/pending_shell.h"
#include "song/timeline/playback_state.h"
#include "ui/control_access_widget.h"
#include "ui/entry_validation_widget.h"
#include "ui/pending_shell.h"
#include "ui/shell/count_in_lists.h"
#include "ui/ui_glyphs.h"

namespace {

// Topic number that HelpClick passes to HelpHook.
constexpr uint16_t kHelpTopic = 163;
constexpr const char* kHelpVideo = "count-in-and-metronome";
// String id of the video button's tooltip, read through SR80.
constexpr int32_t kVideoHint = 36635;

// Ids that the layout helpers attach to controls; the bindings, the list fills and the get/set
// calls find each control by these, so they must match across buildControls, countInBindings and
// FormCreate.
enum ControlId {
    kAllowLeadIn = 210,
    kOneBar = 655,
    kLeadInWithIntro = 281,
    kLeadInType = 1088,
    kAudible = 223,
    kVolume = 217,
    kInstrument = 297,
    kPattern = 292,
    kSmart = 299,
    kMutedDrums = 711,
    kAudibleMetronome = 620,
    kVisibleMetronome = 227,
    kSize = 229,
    kLeadInGroup = 1083,
    kMetronomeGroup = 2177,
};

// First string ids of three runs of list texts; FormCreate reads 7, 3 and 11 entries from them,
// matching the 0..6, 0..2 and 0..10 ranges in the bindings.
constexpr int32_t kLeadInTypesFirst = 22039;
constexpr int32_t kMetronomeModesFirst = 22036;
constexpr int32_t kVisibleModesFirst = 9501;

// What OK reads; the lead-in switch goes through LeadInOK.
Bindings countInBindings() {
    // Each entry holds the address of a field in *JVWI, so ShowBindings and ReadBindings work on
    // the live record, not on a copy.
    TJVWI& r = *JVWI;
    using K = BoundKind;
    // List entries end with the allowed index range, e.g. Instrument 0..61 and Pattern 0..14 for
    // the texts FormCreate adds. CheckInverted stores the opposite of the check, so ticking "Play
    // lead in even if Intro Present" sets OmitLeadInIfIntroPresent to false.
    return {
        {kLeadInType, K::List, &r.DrumLeadInType, 0, 6},
        {kOneBar, K::Check, &r.OneBarLeadIn},
        {kMutedDrums, K::Check, &r.VarnokMutedDrumLeadIn},
        {kAudibleMetronome, K::List, &r.MetronomeDuringRecording, 0, 2},
        {kLeadInWithIntro, K::CheckInverted, &r.OmitLeadInIfIntroPresent},
        {kAudible, K::Check, &r.AudibleMetronome},
        {kVolume, K::Number, &r.SongMetronomeVolume, 0, 127},
        {kVisibleMetronome, K::List, &r.xVisualMetronome, 0, 10},
        {kInstrument, K::List, &r.GMLeadInInstrument, 0, 61},
        {kPattern, K::List, &r.GMLeadInPattern, 0, 14},
        {kSmart, K::Check, &r.SmartDrumLeadIn},
        {kSize, K::Number, &r.VisualMetronomeSize, 150, 800},
    };
}

// Appends in vector order, so a list's item index equals the text's position, which is the stored
// index the bindings use.
void fillList(QWidget* form, int id, const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        FillComboD(form, id, text);
}

}  // namespace

// The controls must exist before FormCreate, which finds them by id to fill and set them.
TCountInOptionsDialog::TCountInOptionsDialog(QWidget* owner) : TWLForm(owner) {
    setWindowTitle("Count-in and Metronome Options");
    buildControls();
    FormCreate();
}

void TCountInOptionsDialog::buildControls() {
    auto* main = new QVBoxLayout(this);

    auto* leadIn = MakeGroup(this, kLeadInGroup, "Drum Lead-in options");
    auto* leadInBox = new QVBoxLayout(leadIn);
    AddCheck(this, leadInBox, kAllowLeadIn, "Allow Lead-I&n Bars");
    AddCheck(this, leadInBox, kOneBar, "1 bar lead-in");
    AddCheck(this, leadInBox, kLeadInWithIntro, "Play lead in even if Intro Present");
    auto* leadInGrid = new QGridLayout;
    AddGridRow(leadInGrid, this, 0, "Lead-in type", MakeList(this, kLeadInType));
    AddGridRow(leadInGrid, this, 0, "Pattern", MakeList(this, kPattern));
    AddGridRow(leadInGrid, this, 0, "Instrument", MakeList(this, kInstrument));
    AddGridRow(leadInGrid, this, 0, "Volume", MakeEdit(this, kVolume, 3));
    leadInBox->addLayout(leadInGrid);
    AddCheck(this, leadInBox, kAudible, "Audible Lead-In");
    AddCheck(this, leadInBox, kSmart, "Smart Lead-in");
    AddCheck(this, leadInBox, kMutedDrums, "Lead-in drum count if drums muted/disabled");
    main->addWidget(leadIn);

    auto* metronome = MakeGroup(this, kMetronomeGroup, "Metronome Options");
    auto* metronomeGrid = new QGridLayout(metronome);
    AddGridRow(metronomeGrid, this, 0, "Audible Metronome", MakeList(this, kAudibleMetronome));
    AddGridRow(metronomeGrid, this, 0, "Visible Metronome", MakeList(this, kVisibleMetronome));
    AddGridRow(metronomeGrid, this, 0, "Size", MakeEdit(this, kSize, 3), "150-800");
    main->addWidget(metronome);

    auto* bottom = new QHBoxLayout;
    auto* video = new QPushButton(this);
    video->setAutoDefault(false);
    video->setToolTip(QString::fromStdString(SR80(kVideoHint)));
    bottom->addWidget(video);
    // AddClosingButtons is called before the video button is sized, because the button's side is
    // taken from the OK button's height.
    const ClosingButtons closing = AddClosingButtons(this, bottom);
    main->addLayout(bottom);
    const int side = closing.ok->sizeHint().height();
    video->setFixedSize(side, side);
    // Glyphs are initialized before the bitmap pointers below are read; a null pointer leaves the
    // button without an icon.
    UIGlyphs::init();
    // A row under 25 pixels tall gets the 15x15 glyph, a taller one the 19x19 glyph.
    if (const Tbmp* glyph = side < 25 ? bmp_helpVid_15x15 : bmp_helpVid_19x19) {
        video->setIcon(QIcon(QPixmap::fromImage(glyph->toDrawable())));
        video->setIconSize(QSize(glyph->width(), glyph->height()));
    }

    connect(video, &QPushButton::clicked, this, [this] { HelpVideoButtonClick(); });
    connect(closing.ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(closing.cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(closing.help, &QPushButton::clicked, this, [this] { HelpClick(); });
}

// Translation comes first, then the bindings. The lists are filled before ShowBindings so that
// each stored index selects an item that already exists.
void TCountInOptionsDialog::FormCreate() {
    const TJVWI& r = *JVWI;
    CountInOptionsDialogTranslate(this);
    bindings_ = countInBindings();
    PolyFillComboD(this, kLeadInType, 7, kLeadInTypesFirst);
    PolyFillComboD(this, kAudibleMetronome, 3, kMetronomeModesFirst);
    PolyFillComboD(this, kVisibleMetronome, 11, kVisibleModesFirst);
    fillList(this, kInstrument, LeadInInstrumentNames());
    fillList(this, kPattern, LeadInPatternNames());
    // LeadInOK carries the inverse of OmitLeadIn into the unbound "Allow Lead-In Bars" check.
    LeadInOK = !r.OmitLeadIn;
    SetBooleanD(this, kAllowLeadIn, LeadInOK);
    SaveVisualMetronomeSize = r.VisualMetronomeSize;
    SaveVisualMetronome = r.xVisualMetronome;
    ShowBindings(this, bindings_);
}

// The values are stored in *JVWI and gOmitLeadIn is recomputed before EntryOK is checked. A failed
// check keeps the dialog open with those values already written.
void TCountInOptionsDialog::OKClick() {
    TJVWI& r = *JVWI;
    BadEntry = 0;
    GetBooleanD(this, kAllowLeadIn, LeadInOK);
    r.OmitLeadIn = !LeadInOK;
    ReadBindings(this, bindings_);
    // Derived from the settings just stored, so it must follow ReadBindings and the OmitLeadIn
    // write.
    Shared->gOmitLeadIn = FnOmitLeadIn();
    if (!EntryOK(this))
        return;
    accept();
    // Runs only after accept(); the views are redrawn so they reflect the new settings.
    ImmediatePlayBack = false;
    RedrawTheNotationWindow();
    RedrawTheSSWindow();
}

void TCountInOptionsDialog::CancelClick() {
    reject();
}

void TCountInOptionsDialog::HelpClick() {
    HelpHook(kHelpTopic);
}

void TCountInOptionsDialog::HelpVideoButtonClick() {
    LaunchHelpVideoPage(kHelpVideo);
}

// The value before the dialog opens, compared after it closes.
bool RunCountInOptionsDialog(QWidget* AParent) {
    const bool audible = JVWI->AudibleMetronome;
    bool ok = false;
    {
        // The inner scope destroys the dialog before the comparison below.
        TCountInOptionsDialog dialog(AParent);
        ok = dialog.ShowModal() == mrOk;
    }
    // Either way of closing counts here: Cancel also leads to the flag being cleared if
    // AudibleMetronome differs.
    if (audible != static_cast<bool>(JVWI->AudibleMetronome))
        LockedLKHasBeenGenerated = false;
    return ok;
}
