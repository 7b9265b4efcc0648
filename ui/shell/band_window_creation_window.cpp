// The main window's creation and set-up, its first show and paint, the
// application title, the window-size messages and the song-load message.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "core/chord_display_type.h"
#include "core/diagnostic_logs.h"
#include "core/error_log.h"
#include "core/files/file_lookup.h"
#include "core/flash_messages.h"
#include "core/global_records.h"
#include "core/language_table.h"
#include "core/main_menu_items.h"
#include "core/main_window_requests.h"
#include "core/menu_commands.h"
#include "core/preferences_file.h"
#include "core/screen_layout.h"
#include "core/song_state_flags.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"
#include "song/facade_windows.h"
#include "song/files/recent_files.h"
#include "song/files/song_file_reader.h"
#include "song/pending_command_routing.h"
#include "song/pending_midi_playback.h"
#include "song/pending_shell.h"
#include "song/song_shared_operations.h"
#include "song/tracks/facade_tracks.h"
#include "song/tracks/track_init.h"
#include "song/tracks/track_store.h"
#include "ui/main_menu_link_widget.h"
#include "ui/menu_walk_widget.h"
#include "ui/pending_strips_menus_widget.h"
#include "ui/popup_menu_widget.h"
#include "ui/runtime_controls_widget.h"
#include "ui/shell/band_window.h"
#include "ui/shell/constant_timer.h"
#include "ui/shell/main_menu_widget.h"
#include "ui/shell/main_window_layout.h"
#include "ui/shell/post_paint_start_up.h"
#include "ui/shell/start_up_variables.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

// Builds and runs the main window. FormCreate makes the program records, fonts and screen metrics,
// lays out the strips, creates the grey client area with its strip children, links the facade to
// them, builds and trims the main menu, then hands the remaining global set-up to SetupWindow. The
// window pointers declared here are shared with other code, which also reaches the window through
// the facade link and the G handles. Qt's show, paint, activation, move and resize events are
// routed to the Form handlers and message handlers below; the client area's first paint also runs
// a one-shot hook, and activation posts message 1324 once.
TSynthWindow* SynthWindow = nullptr;
TOffscreenWindow* OffscreenWindow = nullptr;
TPianoWindow* PianoWindow = nullptr;
TToolWindow* ToolWindow = nullptr;
TTitleWindow* TitleWindow = nullptr;
Tcsdummy* SSWindow = nullptr;
HWND GSynthWIndow = 0, GToolWindow = 0;
// When set, FormCreate calls this instead of OnceOnlyInitAllTracks to make the program records; a
// false result stops window creation.
bool (*CreateProgramRecords)() = nullptr;

namespace {

// Command posted through PostMenuItemForSure to start the post-paint work; FormShow posts it in
// helper mode and PostedPaintRoutinesAreDone posts it otherwise, each only while FirstTimePaint is
// set.
constexpr UINT kPostPaintCommand = 450;
// Outside juke box play, the only wParam for which JVWFileLoadChosen loads a song, whose name it
// takes from NewVar->gUserSongNameBig.
constexpr WPARAM kLoadNamedSong = 2700;

QScreen* Screen() {
    return QGuiApplication::primaryScreen();
}

// The task bar's height is the screen height less the work area's, e.g. 1080 - 1040 = 40; with no
// primary screen it is 0.
int32_t TaskBarHeight() {
    QScreen* s = Screen();
    return s ? s->geometry().height() - s->availableGeometry().height() : 0;
}

// The application width: the screen's work area before the window shows.
int32_t ApplicationWidth() {
    QScreen* s = Screen();
    // With no primary screen the width falls back to 1024.
    return s ? s->availableGeometry().width() : 1024;
}

void CreateFonts() {
    // Asian languages get the System face for the small and dialog fonts, and only they get
    // JapaneseMSGothicFont; a zero handle for the small font only sounds a beep, and creation goes
    // on.
    const bool asian = programLanguageAsian();
    GArialSmallFont =
        asian ? VTCreateFontFaceName(0, "System", 16, 0) : VTCreateFontFaceName(0, "Arial", 16, 0);
    GArialSmallFontBOLD = VTCreateFontFaceNameBOLD(0, "Arial", 16, 0);
    gMSSansSerif8Font = asian ? VTCreateFontFaceName(0, "System", 16, 0)
                              : VTCreateFontFaceNameBOLD(0, "MS Sans Serif", 16, 0);
    if (asian)
        JapaneseMSGothicFont = VTCreateFontFaceNameJ(0, "MS Gothic", 12, 0);
    if (GArialSmallFont == 0)
        QApplication::beep();
}

void ReadScreenMetrics(QWidget& window) {
    QScreen* s = Screen();
    // Without a primary screen the metrics assume 1024 by 768.
    const QRect screen = s ? s->geometry() : QRect(0, 0, 1024, 768);
    ScreenResY = screen.height();
    ScreenResX = screen.width();
    HorzScreen = screen.width();
    // VertScreen first drops the task bar, then ForceJVWIAfterScreenResIsKNown runs with the
    // resolution already stored, and only after that may PlannedScreenHeight replace the height.
    VertScreen = screen.height() - TaskBarHeight();
    ForceJVWIAfterScreenResIsKNown();
    VertScreen = PlannedScreenHeight(VertScreen, 0);
    const int lineHeight = window.fontMetrics().height();
    // A font reporting no height falls back to 12 pixels, so layouts built on the line height
    // never get zero.
    SmallFontLineHeight = lineHeight > 0 ? lineHeight : 12;
    XOffset = 0;
}

// NV.gChar80 holds a zero-terminated text.
void SetChar80(const std::string& text) {
    // At most one byte less than the field is copied, so the terminator always fits; with an
    // 80-byte field a 100-character text keeps its first 79 characters.
    const size_t n = std::min(text.size(), sizeof NV->gChar80 - 1);
    std::memcpy(&NV->gChar80, text.data(), n);
    reinterpret_cast<char*>(&NV->gChar80)[n] = 0;
}

// Menu items by command number or, for those without one, by name.
struct MenuItems {
    // Matched against menuItemTag; may be empty, as when items are picked by name only.
    std::initializer_list<int64_t> commands;
    // Matched against each action's objectName.
    std::initializer_list<const char*> names;
};

// Tags are tried before names and the first hit returns true; an item matching neither list, or
// two empty lists, gives false.
bool IsOneOf(const QAction* item, const MenuItems& items) {
    const int64_t tag = menuItemTag(item);
    for (int64_t command : items.commands)
        if (tag == command)
            return true;
    for (const char* name : items.names)
        if (item->objectName() == QLatin1String(name))
            return true;
    return false;
}

// Items are hidden, not removed, so they stay in the menu and later lookups by tag or name still
// find them.
void HideMenuItems(QMenuBar* menu, const MenuItems& items) {
    // The walk below starts under the titles; a whole menu is hidden by its title.
    for (QAction* title : menu->actions())
        if (IsOneOf(title, items))
            title->setVisible(false);
    FindAllMenuItemsInMainMenu(menu, [&](QAction* item, bool&) {
        if (IsOneOf(item, items))
            item->setVisible(false);
    });
}

void DeleteMenuItems(QMenuBar* menu, const MenuItems& items) {
    // Matches are gathered first and only queued for deletion afterwards, so the menu the walk is
    // crossing stays whole until it ends; deleteLater frees them once control returns to the event
    // loop.
    std::vector<QAction*> doomed;
    FindAllMenuItemsInMainMenu(menu, [&](QAction* item, bool&) {
        if (IsOneOf(item, items))
            doomed.push_back(item);
    });
    // An item's own sub-items go with it.
    for (QAction* item : doomed)
        item->deleteLater();
}

// What this build does not offer: audio plug-ins, DXi, muting the audio
// track, audio harmonies and a few file commands.
const MenuItems kNotOffered = {
    {1162, 1163, 1160, 2616, 2550, 2624, 130, 118, 1159, 1161},
    {"AudioAudioPlugins", "AudioDXi", "AudioMuteAudio", "MenuItemID2616", "MenuItemID2550",
     "MenuItemID2624", "MenuItemID130", "pFileMakeSongTitles", "AudioAudioHarmonies",
     "HarmonyAudioHarmonies", "ImportWavStems"}};
// The developer's commands, kept only in the developer version.
const MenuItems kDeveloperItems = {
    {517,  518,  2615, 2625, 2626, 1220, 1224, 1225, 1227, 1226,
     1265, 1266, 1267, 1268, 1269, 1270, 1271, 1272, 1273, 1274},
    {"MenuDebugDrums", "MenuREnderToAudioDrumsStyle", "DebugAudioDrums", "DisplayDrumTXTfile1"}};

// The facade's window side reaches the main window and its strips here.
void InstallMainWindowFacadeLink() {
    // Each callback reads the globals when the facade calls it, not when the link is installed;
    // most return 0 or false while BandWindow or its client area is missing.
    FacadeWindowLink link;
    link.formLeft = [] { return BandWindow ? BandWindow->x() : 0; };
    link.formTop = [] { return BandWindow ? BandWindow->y() : 0; };
    link.formClientWidth = [] {
        return BandWindow && BandWindow->clientArea ? BandWindow->clientArea->width() : 0;
    };
    link.formClientHeight = [] {
        return BandWindow && BandWindow->clientArea ? BandWindow->clientArea->height() : 0;
    };
    link.formMaximized = [] { return BandWindow && BandWindow->isMaximized(); };
    link.toolPanelHeight = [] { return TJVToolPanel::heightOfScreenMode(); };
    link.shuttingDown = [] { return static_cast<bool>(ShuttingDown); };
    link.chordSheetVisible = [] { return SSWindow && SSWindow->isVisible(); };
    link.toolPanelConformResize = [](bool force) { TJVToolPanel::conformResize(force); };
    // Gives the chord sheet the same geometry ToolBarIsDockedOrChanged does: full client width
    // inside the tool panel's dedicated band.
    link.chordSheetConformResize = [] {
        if (SSWindow && BandWindow)
            SSWindow->setGeometry(0, TJVToolPanel::dedicatedWindowTop(),
                                  BandWindow->clientArea->width(),
                                  TJVToolPanel::dedicatedWindowHeight());
    };
    InstallFacadeWindowLink(link);
}

// Makes a strip as a child of parent spanning the application width at the given top and height,
// and shows it at once.
template <typename Strip>
Strip* MakeStrip(QWidget* parent, int top, int height) {
    auto* strip = new Strip(parent);
    strip->setGeometry(0, top, ApplicationWidth(), height);
    strip->show();
    return strip;
}

}  // namespace

// Returns false as soon as the records cannot be made, leaving BandWinFormCreateIsDone unset;
// FormShow then sees a started but unfinished create and quits the application.
bool TBandWindow::FormCreate(QObject*) {
    // Set before anything can fail, so FormShow can tell a failed create from one that has not run
    // yet.
    formCreateStarted_ = true;
    // Tracks and the records the window works on; failing, the user is told.
    const bool recordsMade =
        CreateProgramRecords ? CreateProgramRecords() : OnceOnlyInitAllTracks();
    if (!recordsMade)
        return false;
    gShowOldToolBars = FileBoolean("ShowOldToolbars.txt");
    // The sibling program's helper keeps out of the task bar.
    if (THACtive)
        setWindowFlag(Qt::Tool, true);
    TranzLyricsWindowHandle = 0;
    gMain = &BandWindow;
    setWindowTitle(QString::fromStdString(NV->JVWindowTitleString.str()));
    MainWinHandle = handle_;
    BigLyricsWindowHandle = 0;
    BigPianoWinHandle = 0;
    PianoWindow = nullptr;
    CreateFonts();
    xRecentFilesSetupMenu();
    // Must come before ComputeStripLayout and the geometry below, which read the
    // SmallFontLineHeight and ScreenResY it sets.
    ReadScreenMetrics(*this);
    ComputeStripLayout(TJVToolPanel::heightOfScreenMode(), SmallFontLineHeight,
                       JVWI->ShowPianoWindow);
    // The window spans the work-area width and the screen height less the task bar, e.g. 1080 - 40
    // = 1040 pixels.
    setGeometry(0, 0, ApplicationWidth(), ScreenResY - TaskBarHeight());

    clientArea = new QWidget(this);
    clientArea->setAutoFillBackground(true);
    QPalette palette = clientArea->palette();
    palette.setColor(QPalette::Window, QColor(194, 195, 195));
    clientArea->setPalette(palette);
    // The cast takes the window's layout to be a QVBoxLayout; stretch 1 gives the client area all
    // the height the menu leaves.
    static_cast<QVBoxLayout*>(layout())->addWidget(clientArea, 1);
    clientArea->installEventFilter(this);
    // The strips are placed before the layout first runs.
    clientArea->resize(ApplicationWidth(),
                       ScreenResY - TaskBarHeight() - PROMENU->sizeHint().height());

    SynthWindow = MakeStrip<TSynthWindow>(clientArea, SynthY, SynthH);
    setBootDimensions();
    LogThis3("TBandWindowFormCreate 5.2");
    TJVToolPanel::installPanel(clientArea);
    LogThis3("TBandWindowFormCreate 5.21");
    OffscreenWindow = new TOffscreenWindow(clientArea);
    PianoWindow = MakeStrip<TPianoWindow>(clientArea, PianoY, PianoH);
    // Created in every screen mode but shown only when JVWI->ShowPianoWindow is set, the same rule
    // ToolBarIsDockedOrChanged applies.
    PianoWindow->setVisible(JVWI->ShowPianoWindow);
    ToolWindow = new TToolWindow(clientArea);
    // Parked at -10000, -10000 so it exists, with a handle for GToolWindow, without showing in the
    // client area.
    ToolWindow->setGeometry(-10000, -10000, ApplicationWidth(), ToolH);
    TitleWindow = MakeStrip<TTitleWindow>(clientArea, TitleY, TitleH);
    // The chord-sheet strip takes the tool panel's dedicated band rather than a computed strip
    // slot.
    SSWindow = MakeStrip<Tcsdummy>(clientArea, TJVToolPanel::dedicatedWindowTop(),
                                   TJVToolPanel::dedicatedWindowHeight());
    InstallMainWindowFacadeLink();
    CreateMainMenu(*this);
    RegisterMainMenu(PROMENU);
    // Riff1 is hidden in every case, matched by name only.
    HideMenuItems(PROMENU, {{}, {"Riff1"}});
    // The export item, 2698, stays visible only when the flag file kExport.txt reads true.
    if (!FileBoolean("kExport.txt"))
        HideMenuItems(PROMENU, {{2698}, {"MenuItemID2698"}});
    SetupHints();
    gMain = &BandWindow;
    SetupWindow();
    unsetCursor();
    // Neither the strips nor the window itself take focus from Qt; focus is moved explicitly with
    // VTSetFocus.
    for (QWidget* w : std::initializer_list<QWidget*>{SynthWindow, PianoWindow, TitleWindow,
                                                      ToolWindow, SSWindow, this})
        w->setFocusPolicy(Qt::NoFocus);
    jvSelectWorkingAudioDriver();
    // Reached only on success; FormShow checks this flag.
    BandWinFormCreateIsDone = true;
    return true;
}

// Called from FormCreate after the main menu exists, since it hides and deletes menu items.
void TBandWindow::SetupWindow() {
    SetChar80("&" + SR80(1453));
    if (THACtive)
        setVisible(false);
    NewQuitIfMemoryAvailableLessThan(handle_, 700);
    // Track 0 may not exist yet, so its Octa is reset only when present.
    if (Tr[0])
        Tr[0]->Octa = -1;
    CurrentCell = 0;
    AssignScreenRects();
    AssignMusicScreenFonts();
    MainWinHandle = handle_;
    // This desktop has no clipboard-viewer chain to join.
    NextClipWin = 0;
    GWindow = handle_;
    JVWInitVariables();
    // These items are hidden in every build; the developer items below are deleted outright unless
    // DebugVersion is set.
    HideMenuItems(PROMENU, kNotOffered);
    // The developer version is known once the old code's variables are set.
    InitJVOldCode();
    if (!DebugVersion)
        DeleteMenuItems(PROMENU, kDeveloperItems);
    // A strip that was not made leaves its handle at 0.
    GTitleWindow = TitleWindow ? TitleWindow->handle() : 0;
    GSynthWIndow = SynthWindow ? SynthWindow->handle() : 0;
    GPianoWindow = PianoWindow ? PianoWindow->handle() : 0;
    GToolWindow = ToolWindow ? ToolWindow->handle() : 0;
    StaffWindowHandle = 0;
    LeadSheetWindowHandle = 0;
    RefillKeyBox();
    // A zero function key is replaced by 7.
    if (CurrentFunctionKey == 0)
        CurrentFunctionKey = 7;
    CreateModalMessageDlg();
    CreateSongMemoDialog();
    AssignTitleNouns();
    // Idle until the post-paint work clears the first-paint flag.
    StartConstantTimer();
    VTSetFocus(handle_);
}

void TBandWindow::setBootDimensions() {
    // No dimensions are saved yet: the window opens maximized.
    setWindowState(windowState() | Qt::WindowMaximized);
}

int32_t TBandWindow::jvSelectWorkingAudioDriver() {
    // The drivers themselves open with the post-paint work; here the choice
    // is only noted.
    static const char* const kDriverLog[] = {"SelectWorkingAudioDriver MME",
                                             "SelectWorkingAudioDriver ASIO",
                                             "SelectWorkingAudioDriver WASAPI"};
    // Type 0, 1 or 2 logs its driver name; any larger value logs nothing, and 0 is returned
    // whatever the type.
    const uint8_t type = JVWI->private_AudioDriverType;
    if (type < std::size(kDriverLog))
        LogThis3(kDriverLog[type]);
    return 0;
}

void TBandWindow::FormShow(QObject*) {
    // A started but unfinished FormCreate means the records failed, so the window hides and the
    // application quits instead of running a half-built window.
    if (formCreateStarted_ && !BandWinFormCreateIsDone) {
        hide();
        QApplication::quit();
        return;
    }
    // In helper mode the post-paint command is posted from here on first show; otherwise
    // PostedPaintRoutinesAreDone posts it.
    if (THACtive && FirstTimePaint)
        PostMenuItemForSure(kPostPaintCommand);
}

void TBandWindow::FormPaint(QObject*) {
    // A one-shot request: the pointer is cleared after raising, so later paints leave the window
    // stacking alone.
    if (WndToBRingToTop) {
        WndToBRingToTop->raise();
        WndToBRingToTop->activateWindow();
        WndToBRingToTop = nullptr;
    }
}

void TBandWindow::FormActivate(QObject*) {
    // Stops the repeating title check that FormDeactivate starts.
    if (TitleChangeTimer)
        TitleChangeTimer->stop();
    possiblySetApplicationTitle();
    // PostedToFinalInit makes message 1324 go out on the first activation only.
    if (!PostedToFinalInit) {
        PostMessage(handle_, 1324, 0, 0);
        PostedToFinalInit = true;
    }
}

void TBandWindow::FormDeactivate(QObject*) {
    // The timer is made once, on the first deactivation, owned by the window and reused; every 250
    // ms it repeats until FormActivate stops it.
    if (!TitleChangeTimer) {
        TitleChangeTimer = new QTimer(this);
        TitleChangeTimer->setInterval(250);
        connect(TitleChangeTimer, &QTimer::timeout, this, [this] { TitleChangeTimerTimer(this); });
    }
    TitleChangeTimer->start();
    possiblySetApplicationTitle();
}

void TBandWindow::TitleChangeTimerTimer(QObject*) {
    possiblySetApplicationTitle();
}

bool TBandWindow::possiblySetApplicationTitle() {
    // Returns true only when the display name changed; comparing first keeps each timer tick from
    // resetting an identical title.
    const QString title = QString::fromStdString(
        ApplicationTitleFor(NewVar->gUserSongNameBig.str(), programLanguageAsian()));
    if (title == QGuiApplication::applicationDisplayName())
        return false;
    QGuiApplication::setApplicationDisplayName(title);
    return true;
}

void TBandWindow::AppException(QObject*, const std::exception& error) {
    // ShowingException keeps a nested call from showing a second notice while the first is up or
    // playback is stopping.
    if (ShowingException)
        return;
    ShowingException = true;
    // Texts over 255 characters are cut to 255; shorter ones pass whole.
    const std::string text = std::string(error.what()).substr(0, 255);
    Notices().showMessage(text, "Jamvera");
    AddToErrorLog(text);
    if (PlayBackHappening)
        JVWStopChosen(0);
    ShowingException = false;
}

LRESULT TBandWindow::FinalInit(WPARAM, LPARAM) {
    // In helper mode the window collapses to zero height, leaves the maximized state and loses its
    // frame.
    if (THACtive) {
        resize(width(), 0);
        setWindowState(Qt::WindowNoState);
        setWindowFlag(Qt::FramelessWindowHint, true);
    }
    return 0;
}

LRESULT TBandWindow::PostedPaintRoutinesAreDone(WPARAM, LPARAM) {
    if (SynthWindow)
        SynthWindow->repaint();
    // The post-paint work runs once, from its command.
    if (FirstTimePaint) {
        // Focus returns to the main window before the post-paint command is posted.
        VTSetFocus(handle_);
        PostMenuItemForSure(kPostPaintCommand);
    }
    return 0;
}

LRESULT TBandWindow::ToolBarIsDockedOrChanged(WPARAM, LPARAM) {
    // The strips keep their size and move to the Y positions now held in SynthY, PianoY and
    // TitleY; the chord sheet gets its full geometry from the tool panel.
    if (SynthWindow)
        SynthWindow->move(0, SynthY);
    if (PianoWindow) {
        PianoWindow->move(0, PianoY);
        PianoWindow->setVisible(JVWI->ShowPianoWindow);
    }
    if (TitleWindow)
        TitleWindow->move(0, TitleY);
    if (SSWindow)
        SSWindow->setGeometry(0, TJVToolPanel::dedicatedWindowTop(), clientArea->width(),
                              TJVToolPanel::dedicatedWindowHeight());
    return 0;
}

LRESULT TBandWindow::WMMove(WPARAM, LPARAM) {
    // Every move, however small, saves the dimensions.
    Tjvx::saveWindowDimensions();
    return 0;
}

LRESULT TBandWindow::wmSize(WPARAM, LPARAM) {
    // Sizes are not adjusted before the first paint is over or while shutting down.
    if (FirstTimePaint || ShuttingDown)
        return 0;
    Tjvx::adjustWindowSizes(false);
    return 0;
}

LRESULT TBandWindow::JVWFileLoadChosen(WPARAM wParam, LPARAM) {
    // Returns 1 only after a song actually loaded; each earlier refusal returns 0. The steps run
    // in order: solo check, source check, dirty-file confirmation, stopping playback, load, then
    // redraw and title.
    if (SoloPreventsMessage())
        return 0;
    // The juke box names its songs the same way, whatever it sends.
    if (wParam != kLoadNamedSong && !DoingJukeBoxPlay) {
        FlashMessage("Opening a song from a file dialog is not available yet.", 4000);
        return 0;
    }
    if (FileIsDirty && !JVW2OKToProceedWithNewFile())
        return 0;
    if (PlayBackHappening)
        JVWStopChosen(0);
    if (!NowLoadFile(NewVar->gUserSongNameBig.str()))
        return 0;
    RefreshSongDisplaysAfterLoad();
    possiblySetApplicationTitle();
    return 1;
}

void TBandWindow::showEvent(QShowEvent* event) {
    // The base class runs first, so FormShow sees the window already shown.
    TWindowForm::showEvent(event);
    FormShow(this);
}

bool TBandWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == clientArea && event->type() == QEvent::Paint) {
        FormPaint(this);
        if (firstPaintHook) {
            // The hook is moved out and cleared before it runs, so it runs once even if it causes
            // another paint, and a hook it installs itself is kept for the next paint.
            auto hook = std::move(firstPaintHook);
            firstPaintHook = nullptr;
            hook();
        }
    }
    return TWindowForm::eventFilter(watched, event);
}

void TBandWindow::changeEvent(QEvent* event) {
    TWindowForm::changeEvent(event);
    // Only activation changes are routed; isActiveWindow picks FormActivate or FormDeactivate.
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        FormActivate(this);
    else
        FormDeactivate(this);
}

void TBandWindow::moveEvent(QMoveEvent* event) {
    TWindowForm::moveEvent(event);
    // WMMove and wmSize ignore their arguments, so zeros are passed, here and in resizeEvent.
    WMMove(0, 0);
}

void TBandWindow::resizeEvent(QResizeEvent* event) {
    TWindowForm::resizeEvent(event);
    wmSize(0, 0);
}
