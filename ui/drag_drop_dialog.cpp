/*
 * Builds and runs the drag-and-drop settings dialog. The constructor lays out the controls, tags
 * them with ids, connects the signals, then translates the texts and fills the controls. The
 * settings live in the shared JVWI record: DisplaySettings copies the record into the controls,
 * and GetSettings copies the controls back on each relevant click, so the record is written as the
 * user works, not only on OK. The displaying_ flag marks changes made by code, so that handlers
 * reacting to toggles and edits skip them.
 */
#include "ui/drag_drop_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "core/context_help.h"
#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "core/help_video_page.h"
#include "core/jvwi_defaults.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "platform/file_dialogs.h"
#include "song/pending_application_core.h"
#include "song/pending_command_routing.h"
#include "song/pending_localisation.h"
#include "ui/control_access_widget.h"
#include "ui/drag_drop_settings.h"
#include "ui/ui_glyphs.h"

namespace {

constexpr int kHelpTopic = 208;
constexpr const char* kHelpVideo = "drag-and-drop-to-daw";

enum ControlId {
    kAllow = 100,
    kMidiAsAudio = 101,
    kComboSeparate = 102,
    kFormat = 103,
    kAlwaysOnTop = 104,
    kComboAsAudio = 105,
    kFormatLabel = 203,
    kCustom = 710,
    kFolder = 711,
    kBrowse = 712,
    kDefaults = 15,
    kRecycleNow = 77,
    kShowFiles = 76,
    kRecycleAtStart = 5366,
    kUpdate = 6111,
    kFolderGroup = 6114,
};

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// With autoDefault off, focusing one of these buttons does not make it the default, so Enter stays
// with OK.
QPushButton* button(QWidget* parent, int id, const char* text) {
    auto* b = new QPushButton(text, parent);
    SetControlId(b, id);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TDragDropDialog::TDragDropDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Plugin settings (Drag n Drop to Sequencer/DAW)");
    auto* main = new QVBoxLayout(this);

    allow_ = check(kAllow, "Allow Drag n Drop");
    main->addWidget(allow_);
    auto* options = new QVBoxLayout;
    // The 20-pixel indent shows these options as depending on Allow.
    options->setContentsMargins(20, 0, 0, 0);
    midiAsAudio_ = check(kMidiAsAudio, "Drag individual MIDI tracks as audio (using VSTi/DXi)");
    comboSeparate_ = check(kComboSeparate, "Drag Master as separate tracks");
    comboAsAudio_ =
        check(kComboAsAudio, "Drag Master track as audio (using VSTi/DXi for MIDI tracks)");
    alwaysOnTop_ = check(kAlwaysOnTop, "Always on Top");
    for (QCheckBox* box : {midiAsAudio_, comboSeparate_, comboAsAudio_, alwaysOnTop_})
        options->addWidget(box);
    auto* formatRow = new QHBoxLayout;
    formatLabel_ = new QLabel("Drag Audio as", this);
    SetControlId(formatLabel_, kFormatLabel);
    format_ = new QComboBox(this);
    SetControlId(format_, kFormat);
    formatLabel_->setBuddy(format_);
    formatRow->addWidget(formatLabel_);
    formatRow->addWidget(format_);
    formatRow->addStretch();
    options->addLayout(formatRow);
    main->addLayout(options);

    recycleAtStart_ =
        check(kRecycleAtStart, "Recycle (trash) all dropped files in this folder on bootup: ");
    main->addWidget(recycleAtStart_);

    // The caption is completed in the constructor with the default folder and a closing bracket.
    folderGroup_ = new QGroupBox("Custom Drag n Drop temp folder (instead of ", this);
    SetControlId(folderGroup_, kFolderGroup);
    auto* folderBox = new QVBoxLayout(folderGroup_);
    custom_ = check(kCustom, "Use a custom folder location for the Drag n Drop temp folder");
    folderBox->addWidget(custom_);
    auto* folderRow = new QHBoxLayout;
    folder_ = new QLineEdit(this);
    SetControlId(folder_, kFolder);
    folder_->setPlaceholderText("<no custom folder>");
    folder_->setMaxLength(255);
    // Wide enough for about 48 'x' characters.
    folder_->setMinimumWidth(folder_->fontMetrics().horizontalAdvance('x') * 48);
    browse_ = button(this, kBrowse, "...");
    browse_->setToolTip("Choose the folder");
    browse_->setFixedWidth(browse_->fontMetrics().horizontalAdvance("...") + 24);
    auto* update = button(this, kUpdate, "Update");
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse_);
    folderRow->addWidget(update);
    folderBox->addLayout(folderRow);
    main->addWidget(folderGroup_);

    for (const char* tip : {"Tip: Holding SHIFT key during drag will force Drag type to MIDI",
                            "Tip: Holding CONTROL key during drag will force Drag type to AUDIO",
                            "Tip: Holding CONTROL+SHIFT during drag of Master track forces Drag "
                            "to SEPARATE AUDIO tracks"}) {
        auto* label = new QLabel(tip, this);
        label->setWordWrap(true);
        main->addWidget(label);
    }

    auto* tools = new QHBoxLayout;
    auto* defaults = button(this, kDefaults, "&Defaults");
    auto* recycleNow = button(this, kRecycleNow, "Recycle Now");
    auto* showFiles = button(this, kShowFiles, "Show Files");
    auto* video = new QPushButton(this);
    video->setToolTip("This will launch a related tutorial video in your web browser.");
    video->setAutoDefault(false);
    // The video button is square, as high as a normal button. Below 25 pixels the 15-pixel glyph
    // is used, otherwise the 19-pixel one; UIGlyphs::init runs before the glyph pointers are read,
    // and a null glyph leaves the button without an icon.
    const int side = defaults->sizeHint().height();
    video->setFixedSize(side, side);
    UIGlyphs::init();
    if (const Tbmp* glyph = side < 25 ? bmp_helpVid_15x15 : bmp_helpVid_19x19) {
        video->setIcon(QIcon(QPixmap::fromImage(glyph->toDrawable())));
        video->setIconSize(QSize(glyph->width(), glyph->height()));
    }
    for (QPushButton* b : {defaults, recycleNow, showFiles})
        tools->addWidget(b);
    tools->addStretch();
    tools->addWidget(video);
    main->addLayout(tools);

    auto* closing = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setAutoDefault(false);
    auto* help = new QPushButton("Help", this);
    help->setAutoDefault(false);
    closing->addStretch();
    for (QPushButton* b : {ok, cancel, help})
        closing->addWidget(b);
    main->addLayout(closing);

    // Stores first, then redisplays, so the enabled state of the dependent controls follows the
    // box at once.
    connect(allow_, &QCheckBox::clicked, this, [this] {
        GetSettings();
        DisplaySettings();
    });
    connect(custom_, &QCheckBox::clicked, this, [this] {
        GetSettings();
        DisplaySettings();
    });
    // toggled also fires on setChecked from DisplaySettings; displaying_ filters that out, so the
    // message appears only when the user checks the box.
    connect(recycleAtStart_, &QCheckBox::toggled, this, [this](bool on) {
        if (on && !displaying_)
            PauseMessage(SR80(31760));
    });
    connect(browse_, &QPushButton::clicked, this, [this] { FolderButtonClick(true); });
    connect(update, &QPushButton::clicked, this, [this] { FolderButtonClick(false); });
    // editingFinished also fires when focus leaves the field, which stores the typed folder
    // without the Update button.
    connect(folder_, &QLineEdit::editingFinished, this, [this] {
        if (!displaying_)
            FolderButtonClick(false);
    });
    connect(defaults, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(recycleNow, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(showFiles, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(video, &QPushButton::clicked, this, [] { LaunchHelpVideoPage(kHelpVideo); });
    connect(ok, &QPushButton::clicked, this, [this] { OKPressed(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { HelpHook(kHelpTopic); });

    // FormCreate
    TranslateDragDropDialog(this);
    // Runs after translation: fills the format list, then shows the record.
    SetupWindow();
    // A caption that ends in a blank already is not given a second one.
    const QString folder = q(DefaultDragDropSlash());
    // A caption ending in a blank gets the folder directly, otherwise after a blank. The group's
    // "...(instead of " becomes "...(instead of <folder>)".
    auto withFolder = [&](const QString& caption) {
        return caption.endsWith(' ') ? caption + folder : caption + ' ' + folder;
    };
    // The caption opens a bracket around the folder; close it.
    folderGroup_->setTitle(withFolder(folderGroup_->title()) + ')');
    recycleAtStart_->setText(withFolder(recycleAtStart_->text()));
}

QCheckBox* TDragDropDialog::check(int id, const char* text) {
    auto* box = new QCheckBox(text, this);
    SetControlId(box, id);
    return box;
}

void TDragDropDialog::SetupWindow() {
    for (const std::string& name : DragDropAudioFormatNames())
        format_->addItem(q(name));
    DisplaySettings();
}

void TDragDropDialog::DisplaySettings() {
    displaying_ = true;
    const TJVWI& r = *JVWI;
    allow_->setChecked(r.DragDrop_Allow);
    midiAsAudio_->setChecked(r.DragDrop_DragMIDITracksAsAudio);
    comboSeparate_->setChecked(r.DragDrop_DragComboAsSeparateTracks);
    comboAsAudio_->setChecked(r.DragDrop_DropComboTrackAsAudio);
    alwaysOnTop_->setChecked(r.DragDrop_AlwaysOnTop);
    // The stored index is capped at the last item; an empty list gives -1, which in Qt clears the
    // selection.
    format_->setCurrentIndex(std::min<int>(r.DragDrop_DragAudioAsWAVWMA, format_->count() - 1));
    recycleAtStart_->setChecked(r.DragDrop_RecycleFilesInDragDrop);
    custom_->setChecked(r.CustomDragDropSlash);
    folder_->setText(q(r.CustomDragDropSlashName.str()));
    // The dependent options are enabled only while Allow is set, and the folder field and its
    // browse button only while a custom folder is used.
    for (QWidget* w : std::initializer_list<QWidget*>{midiAsAudio_, comboSeparate_, comboAsAudio_,
                                                      alwaysOnTop_, format_, formatLabel_})
        w->setEnabled(r.DragDrop_Allow);
    folder_->setEnabled(r.CustomDragDropSlash);
    browse_->setEnabled(r.CustomDragDropSlash);
    displaying_ = false;
}

void TDragDropDialog::GetSettings() {
    TJVWI& r = *JVWI;
    r.DragDrop_Allow = allow_->isChecked();
    r.DragDrop_DragMIDITracksAsAudio = midiAsAudio_->isChecked();
    r.DragDrop_DragComboAsSeparateTracks = comboSeparate_->isChecked();
    r.DragDrop_DropComboTrackAsAudio = comboAsAudio_->isChecked();
    r.DragDrop_AlwaysOnTop = alwaysOnTop_->isChecked();
    // A current index of -1 (nothing chosen) is stored as 0.
    r.DragDrop_DragAudioAsWAVWMA = static_cast<uint8_t>(std::max(0, format_->currentIndex()));
    r.DragDrop_RecycleFilesInDragDrop = recycleAtStart_->isChecked();
    r.CustomDragDropSlash = custom_->isChecked();
    // With no custom folder, the stored folder name is left as it was.
    if (!r.CustomDragDropSlash)
        return;
    // When the separator rule changes the text, it is written back under the displaying_ guard.
    // The previous flag is restored rather than cleared, so the guard of an enclosing update is
    // kept.
    const std::string text = WithFolderSeparator(folder_->text().toStdString());
    if (q(text) != folder_->text()) {
        const bool was = displaying_;
        displaying_ = true;  // not a user's edit
        folder_->setText(q(text));
        displaying_ = was;
    }
    StoreCustomDragDropFolder(text);
}

void TDragDropDialog::OKPressed() {
    // Accepts only if BadEntry is still 0 after the settings are stored.
    BadEntry = 0;
    GetSettings();
    if (BadEntry == 0)
        accept();
}

void TDragDropDialog::FolderButtonClick(bool browse) {
    std::string folder = folder_->text().toStdString();
    if (browse) {
        std::error_code ec;
        // Browsing starts in the typed folder when it exists as a directory, otherwise in the
        // current drag-and-drop folder; the error code keeps is_directory from throwing on a bad
        // path.
        const std::string start =
            std::filesystem::is_directory(folder, ec) ? folder : DragDropSlash();
        const std::string chosen = Dialogs().chooseFolder("Drag n Drop temp folder", start);
        // Cancelled: the folder typed stays.
        if (!chosen.empty())
            folder = std::filesystem::weakly_canonical(chosen, ec).string();
    }
    // Both Browse and Update end here: the text is set under the guard and then stored through
    // GetSettings.
    displaying_ = true;
    folder_->setText(q(folder));
    displaying_ = false;
    GetSettings();
}

void TDragDropDialog::Button1Click() {
    // Stores the controls, resets the record to its defaults, then shows the result; in plug-in
    // mode the window is also resized.
    GetSettings();
    DragDropDefaults();
    DisplaySettings();
    if (JVWI->DragDrop_PlugInModeIsActive)
        SizeWindowToPluginWindowSize();
}

void TDragDropDialog::Button2Click() {
    RecycleDragDropFilesNow();
}

void TDragDropDialog::Button3Click() {
    ShowDragDropFiles();
}

bool RunDragDropDialog(QWidget* parent, bool sourceIsPrefsDialog) {
    bool ok = false;
    {
        // Scoped so that the dialog is destroyed before CorrectAlwaysOnTop runs, which is skipped
        // when the caller is the preferences dialog.
        TDragDropDialog dialog(parent);
        ok = dialog.exec() == QDialog::Accepted;
    }
    if (!sourceIsPrefsDialog)
        CorrectAlwaysOnTop();
    return ok;
}
