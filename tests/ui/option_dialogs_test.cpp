// The arrangement, count-in and preferences dialogs driven by keys and mouse
// clicks: what they store, what they refuse, and that what they store is still
// there after the program starts again in the same home folder.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/program_startup.h"
#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "core/instance_control.h"
#include "core/main_window_requests.h"
#include "core/message_receiver.h"
#include "platform/file_dialogs.h"
#include "platform/message_dispatch.h"
#include "support/startup_fixture.h"
#include "ui/control_access_widget.h"
#include "ui/pending_shell.h"
#include "ui/shell/arrangement_options_dialog.h"
#include "ui/shell/count_in_lists.h"
#include "ui/shell/count_in_options_dialog.h"
#include "ui/shell/preferences_dialog.h"
#include "ui_test_support.h"

namespace fs = std::filesystem;

namespace {

// Looks a child up by id and casts it to T; a missing id or a different type records a non-fatal
// failure naming the id and returns null.
template <typename T = QWidget>
T* control(QWidget* window, int id) {
    auto* w = qobject_cast<T*>(FindId(window, id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

// A check box is clicked on its box, a button in its middle.
void click(QWidget* window, int id) {
    QWidget* w = control(window, id);
    // A check box counts clicks on its indicator or its label, so six pixels in, on the indicator,
    // toggles it even when the centre of a wide box lies past the label; other controls are
    // clicked in their centre.
    const bool box = qobject_cast<QCheckBox*>(w) != nullptr;
    QTest::mouseClick(w, Qt::LeftButton, {}, box ? QPoint(6, w->height() / 2) : w->rect().center());
}

// Replaces the text of an edit as a user would: focus, select all, type.
void type(QWidget* window, int id, const QString& text) {
    auto* edit = control<QLineEdit>(window, id);
    // Focus comes first so the keys go to the edit; Ctrl+A and Delete clear the old text, then
    // keyClicks types one character at a time, so a dialog reacting to each change sees "1" before
    // "15".
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Picks a list entry with the keyboard: Home, then Down `index` times.
void choose(QWidget* window, int id, int index) {
    auto* list = control<QComboBox>(window, id);
    // Home puts the list on entry 0 and each Down moves one entry, so index 2 passes 0 and 1 on
    // its way, and a dialog reacting to index changes sees each of them.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

bool isChecked(QWidget* window, int id) {
    return control<QCheckBox>(window, id)->isChecked();
}

class OptionDialogsTest : public StartUpTest {
  protected:
    // The program ends (saving its preferences) and starts again.
    void Restart() {
        // Saving must come first: resetting the global records then drops every value in memory,
        // so whatever start-up brings back can only come from the saved preferences. A failed
        // start-up ends only this helper, as any fatal gtest assertion in a subroutine does.
        SavePreferencesAtExit();
        ResetGlobalRecordsForTests();
        ReleaseAllTracks();
        ASSERT_TRUE(RunProgramStartUp({}));
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& e : HeadlessNotices().shown)
            texts.push_back(e.text);
        return texts;
    }
};

// Each dialog, run as its command runs it, is driven and closed with OK; the
// values it stored must survive a restart.
struct RestartCase {
    // run opens the dialog as its command does and returns true after OK; drive is the script step
    // run while the dialog is open; check reads the stored globals, once before and once after the
    // restart.
    const char* name;
    std::function<bool()> run;
    ModalScript::Step drive;
    std::function<void()> check;
};

TEST_F(OptionDialogsTest, ValuesStoredByTheDialogsSurviveARestart) {
    const RestartCase cases[] = {
        {"arrangement options", [] { return RunArrangementOptionsDialog(nullptr); },
         [](QWidget* w) {
             click(w, 566);  // Insert Breaks
             // Typed after the box is clicked, since this edit stays disabled while the box is
             // off.
             type(w, 568, "8");
             choose(w, 118, 2);  // XG brushes
             type(w, 3446, "5");
             type(w, 635, "MYSTYLE.STY");
             // The check below expects this note name to be stored as the number 31.
             type(w, 313, "G 2");
             // Id 1 is OK and id 2 is Cancel in every dialog these tests drive.
             click(w, 1);
         },
         [] {
             EXPECT_TRUE(JVWI->BreakBarsWanted);
             EXPECT_EQ(JVWI->BreakAmountPlay, 8);
             EXPECT_EQ(JVWI->RemapDrumBrushes, 2);
             EXPECT_EQ(JVWI->WoodShedTempo, 5);
             EXPECT_EQ(JVWI->StyleNotFoundNOTHINGFoundUseDefaultNAME.str(), "MYSTYLE.STY");
             EXPECT_EQ(JVWI->xBassPartLowNote, 31);
         }},
        {"count-in options", [] { return RunCountInOptionsDialog(nullptr); },
         [](QWidget* w) {
             click(w, 210);  // Allow Lead-In Bars: off
             type(w, 217, "100");
             // The list index is stored as it is: entry 5 gives GMLeadInPattern 5, and entry 7
             // below gives xVisualMetronome 7.
             choose(w, 292, 5);
             choose(w, 227, 7);
             type(w, 229, "640");
             click(w, 1);
         },
         [] {
             // Clearing a box that reads as allowing the lead-in stores OmitLeadIn as true.
             EXPECT_TRUE(JVWI->OmitLeadIn);
             EXPECT_EQ(JVWI->SongMetronomeVolume, 100);
             EXPECT_EQ(JVWI->GMLeadInPattern, 5);
             EXPECT_EQ(JVWI->xVisualMetronome, 7);
             EXPECT_EQ(JVWI->VisualMetronomeSize, 640);
         }},
        {"preferences", [] { return RunMiscDialog(nullptr); },
         [](QWidget* w) {
             type(w, 8735, "50");
             click(w, 720);  // Show text hints: off
             type(w, 722, "1500");
             choose(w, 314, 1);  // open the previous song
             click(w, 1);
         },
         [] {
             EXPECT_EQ(JVWI->NumberofUndos, 50);
             EXPECT_FALSE(JVWI->JVWIShowHints);
             EXPECT_EQ(JVWI->JVWIhintTimerLen, 1500);
             EXPECT_EQ(JVWI->LoadStyleSongOrNoneAtBootup, 1);
         }},
    };
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so a failure prints only this dialog's notices.
        HeadlessNotices().reset();
        // Set up before run, since run blocks in the dialog's modal loop and the step must act
        // from inside it.
        ModalScript script({c.drive});
        EXPECT_TRUE(c.run()) << ::testing::PrintToString(messages());
        EXPECT_TRUE(script.finished());
        // Checking before the restart tells a value never stored apart from one stored but not
        // saved.
        c.check();
        Restart();
        c.check();
    }
}

TEST_F(OptionDialogsTest, WoodshedControlsFollowTheTempoAsItIsTyped) {
    // With tempo 0 the test expects control 863 disabled; a typed tempo enables it and 865, and
    // mode 0 then hides 864 and 865.
    JVWI->WoodShedTempo = 0;
    JVWI->WoodshedTempoMode_Up_UpDown_UpResetDown_UpStayMax = 2;
    TArrangementOptionsDialog dialog(nullptr);
    dialog.show();
    EXPECT_FALSE(control(&dialog, 863)->isEnabled());
    type(&dialog, 3446, "5");
    EXPECT_EQ(JVWI->WoodShedTempo, 5);  // stored at once, without leaving the edit
    EXPECT_TRUE(control(&dialog, 863)->isEnabled());
    EXPECT_TRUE(control(&dialog, 865)->isEnabled());
    choose(&dialog, 863, 0);  // "Up (to Max Tempo of 500)" has no maximum
    // Lets whatever the index change queued run before the stored mode and the hidden controls are
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(JVWI->WoodshedTempoMode_Up_UpDown_UpResetDown_UpStayMax, 0);
    EXPECT_FALSE(control(&dialog, 864)->isVisible());
    EXPECT_FALSE(control(&dialog, 865)->isVisible());
    // Text that is no number is stored as 0, which disables 863 again.
    type(&dialog, 3446, "abc");
    EXPECT_EQ(JVWI->WoodShedTempo, 0);
    EXPECT_FALSE(control(&dialog, 863)->isEnabled());
}

TEST_F(OptionDialogsTest, OnlyAChangedLateNotePercentageForcesANewArrangement) {
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change);
        JVWI->AllowLateNotesInPatterns = 100;
        TArrangementOptionsDialog dialog(nullptr);
        dialog.show();
        if (change)
            type(&dialog, 324, "40");
        // Set here so that only GetSettings can clear it; GetSettings is called directly, without
        // OK.
        ImmediatePlayBack = true;
        dialog.GetSettings();
        // Typing 40 over 100 clears ImmediatePlayBack; leaving 100 untouched keeps it true.
        EXPECT_EQ(ImmediatePlayBack, !change);
        EXPECT_EQ(JVWI->AllowLateNotesInPatterns, change ? 40 : 100);
    }
}

TEST_F(OptionDialogsTest, ClickedBoxesStayStoredAfterCancel) {
    JVWI->BreakBarsWanted = false;
    JVWI->NormalizeMIDIVelocities = false;
    ModalScript script({[](QWidget* w) {
        // Each dependent control starts disabled and is enabled by the click on its box: 568 by
        // 566, 562 by 561.
        EXPECT_FALSE(control(w, 568)->isEnabled());
        click(w, 566);
        EXPECT_TRUE(control(w, 568)->isEnabled());
        click(w, 561);
        EXPECT_TRUE(control(w, 562)->isEnabled());
        click(w, 2);
    }});
    // Cancel makes the run return false, yet both flags are true, because a click on a box stores
    // at once.
    EXPECT_FALSE(RunArrangementOptionsDialog(nullptr));
    EXPECT_TRUE(JVWI->BreakBarsWanted);
    EXPECT_TRUE(JVWI->NormalizeMIDIVelocities);
}

TEST_F(OptionDialogsTest, DefaultsRestoreTheFactoryArrangementOptions) {
    TJVWI& r = *JVWI;
    // Each value differs from what the defaults button must restore, so every expectation below
    // shows a reset, SongConcertAdjust outside JVWI included.
    r.StyleNotFoundNOTHINGFoundUseDefaultNAME = "OTHER.STY";
    r.StyleNotFoundDisplayAMessageNoneTimedModal = 0;
    r.StyleNotFoundSubFoundDisplayAMessageNoneTimedModal = 2;
    r.PushedVelocityBoost = 40;
    r.AllowLateNotesInPatterns = 10;
    r.xBassPartLowNote = 20;
    r.BreakAmountMute = 9;
    r.WoodshedTempoMAX = 300;
    SongConcertAdjust = 3;
    TArrangementOptionsDialog dialog(nullptr);
    dialog.show();
    click(&dialog, 55);
    // The restored name is stored and shown in edit 635 at once, while the dialog stays open;
    // lists 632 and 640 move to their restored entries.
    EXPECT_EQ(r.StyleNotFoundNOTHINGFoundUseDefaultNAME.str(), "VURIDE.STY");
    EXPECT_EQ(GetDlgItemTextD(&dialog, 635), "VURIDE.STY");
    EXPECT_EQ(control<QComboBox>(&dialog, 632)->currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>(&dialog, 640)->currentIndex(), 1);
    EXPECT_EQ(r.PushedVelocityBoost, 0);
    EXPECT_EQ(r.AllowLateNotesInPatterns, 100);
    EXPECT_EQ(r.xBassPartLowNote, 28);
    EXPECT_EQ(r.BreakAmountMute, 4);
    EXPECT_EQ(r.WoodshedTempoMAX, 150);
    EXPECT_EQ(SongConcertAdjust, 0);
}

// A number out of range is refused: the message shows, the old value stays
// and the dialog stays open on that edit.
TEST_F(OptionDialogsTest, OutOfRangeNumbersKeepTheDialogOpen) {
    // edit is the id typed into, text the refused input, value reads the stored number, and before
    // is the start value it must keep.
    struct Case {
        const char* name;
        std::function<bool()> run;
        int edit;
        const char* text;
        std::function<int32_t()> value;
        int32_t before;
    };
    SongConcertAdjust = 2;
    JVWI->BreakAmountPlay = 4;
    JVWI->SongMetronomeVolume = 64;
    JVWI->VisualMetronomeSize = 200;
    JVWI->NumberofUndos = 99;
    JVWI->JVWIhintShowLen = 24000;
    const Case cases[] = {
        {"concert pitch", [] { return RunArrangementOptionsDialog(nullptr); }, 209, "13",
         [] { return SongConcertAdjust; }, 2},
        {"break length", [] { return RunArrangementOptionsDialog(nullptr); }, 568, "0",
         [] { return JVWI->BreakAmountPlay; }, 4},
        {"volume", [] { return RunCountInOptionsDialog(nullptr); }, 217, "200",
         [] { return int32_t{JVWI->SongMetronomeVolume}; }, 64},
        {"size", [] { return RunCountInOptionsDialog(nullptr); }, 229, "100",
         [] { return int32_t{JVWI->VisualMetronomeSize}; }, 200},
        {"undo levels", [] { return RunMiscDialog(nullptr); }, 8735, "4",
         [] { return JVWI->NumberofUndos; }, 99},
        {"hint time", [] { return RunMiscDialog(nullptr); }, 725, "500",
         [] { return int32_t{JVWI->JVWIhintShowLen}; }, 24000},
    };
    BadEntry = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessNotices().reset();
        // Capturing c by reference holds, because the step runs inside c.run() in the same pass.
        ModalScript script({[&c](QWidget* w) {
            if (c.edit == 568)
                click(w, 566);  // the break edits are enabled by their box
            type(w, c.edit, c.text);
            click(w, 1);
            // Lets the refusal's notice and focus change take effect before they are checked.
            QApplication::processEvents();
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->focusWidget(), FindId(w, c.edit));
            // Cancel then ends the modal loop, which is why each run is expected to return false.
            click(w, 2);
        }});
        EXPECT_FALSE(c.run());
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(c.value(), c.before);
        // Exactly one notice per refused number; the reset above keeps earlier cases out of the
        // count.
        EXPECT_EQ(messages().size(), 1u) << ::testing::PrintToString(messages());
    }
}

TEST_F(OptionDialogsTest, PickedStyleFileGoesIntoTheFallbackEdit) {
    JVWI->StyleNotFoundNOTHINGFoundUseDefault = true;
    // Only the first browse click gets this accepted answer; the second click is the cancelled
    // one.
    HeadlessDialogs().answers.push_back({true, "/somewhere/styles/ZZJAZZ.sty", 1});
    TArrangementOptionsDialog dialog(nullptr);
    dialog.show();
    click(&dialog, 636);
    // Only the file name reaches the edit, and in capitals: the path's ZZJAZZ.sty shows as
    // ZZJAZZ.STY.
    EXPECT_EQ(GetDlgItemTextD(&dialog, 635), "ZZJAZZ.STY");
    click(&dialog, 636);  // cancelled: the name stays
    EXPECT_EQ(GetDlgItemTextD(&dialog, 635), "ZZJAZZ.STY");
}

TEST_F(OptionDialogsTest, InvertedLeadInBoxesStoreTheOmitFlags) {
    // Both flags false must show as both boxes checked, since each box shows the opposite of its
    // flag; clearing them with OK stores true.
    JVWI->OmitLeadIn = false;
    JVWI->OmitLeadInIfIntroPresent = false;
    ModalScript script({[](QWidget* w) {
        EXPECT_TRUE(isChecked(w, 210));
        EXPECT_TRUE(isChecked(w, 281));
        click(w, 210);
        click(w, 281);
        click(w, 1);
    }});
    EXPECT_TRUE(RunCountInOptionsDialog(nullptr));
    EXPECT_TRUE(JVWI->OmitLeadIn);
    EXPECT_TRUE(JVWI->OmitLeadInIfIntroPresent);
}

TEST_F(OptionDialogsTest, CountInListsShowTheirTexts) {
    const std::vector<std::string> instruments = LeadInInstrumentNames();
    ASSERT_EQ(instruments.size(), 62u);
    EXPECT_EQ(instruments[0], "Side Stick (37)");
    EXPECT_EQ(instruments[3], "Side Stick (37)");  // the stored value is the index
    EXPECT_EQ(instruments[1], "Ac.Bass Drum(35)");
    EXPECT_EQ(instruments[53], "Open Surdo (87)");
    EXPECT_EQ(instruments[54], "High Q (27)");
    EXPECT_EQ(instruments[61], "Metronome Bell (34)");
    const std::vector<std::string> patterns = LeadInPatternNames();
    ASSERT_EQ(patterns.size(), 15u);
    EXPECT_EQ(patterns[0], "1-3- 1234");
    EXPECT_EQ(patterns[12], "-2-4 -2-4");
    EXPECT_EQ(patterns[14], "no lead-in sound");
    // Entries 0 and 3 share one text, so showing index 3 proves the list is set by the stored
    // index, not by text; the constructor alone fills and sets the lists.
    JVWI->GMLeadInInstrument = 3;
    TCountInOptionsDialog dialog(nullptr);
    EXPECT_EQ(control<QComboBox>(&dialog, 297)->currentIndex(), 3);
    EXPECT_EQ(control<QComboBox>(&dialog, 1088)->itemText(6).toStdString(), "2 bars 'a' pattern");
    EXPECT_EQ(control<QComboBox>(&dialog, 227)->count(), 11);
}

TEST_F(OptionDialogsTest, ChordFontNamesByIndex) {
    std::memcpy(JVWI->CustomChordSheetLF.lfFaceName.items, "Gentium", 8);
    const std::pair<int, const char*> cases[] = {
        {0, "Small Font (System)"}, {2, "Times"}, {3, "Arial"}, {5, "[Gentium]-Custom "},
        {7, "Comic Sans MS"},       {11, "?"},    {-1, "?"},
    };
    // Index 5 shows the custom face in brackets; indices outside 0 to 10, such as 11 and -1, give
    // "?".
    for (const auto& [index, name] : cases)
        EXPECT_EQ(ChordFontName(index), name) << index;
    EXPECT_EQ(CustomFontComboString(), "[Gentium]-Custom ");
    for (int index = 0; index <= 10; ++index)
        EXPECT_NE(ChordFontName(index), "") << index;
}

TEST_F(OptionDialogsTest, ToggledAudibleLeadInRegeneratesLockedDrumsOnlyOnOk) {
    // Cancel (2) first, then OK (1); each pass resets both flags.
    for (const int button : {2, 1}) {
        SCOPED_TRACE(button);
        LockedLKHasBeenGenerated = true;
        JVWI->AudibleMetronome = true;
        ModalScript script({[button](QWidget* w) {
            click(w, 223);
            click(w, button);
        }});
        RunCountInOptionsDialog(nullptr);
        // The click on 223 turns AudibleMetronome off, but only OK keeps that; OK also clears
        // LockedLKHasBeenGenerated, which Cancel leaves true.
        EXPECT_EQ(static_cast<bool>(JVWI->AudibleMetronome), button == 2);
        EXPECT_EQ(LockedLKHasBeenGenerated, button == 2);
    }
}

TEST_F(OptionDialogsTest, BootLogBoxCreatesAndErasesItsMarkerFile) {
    // The marker is created first, so the box must show checked and OK must leave its text alone.
    const std::string marker = WriteBootupLogTxt();
    { std::ofstream(marker) << "kept"; }
    ModalScript keep({[](QWidget* w) {
        EXPECT_TRUE(isChecked(w, 4569));
        click(w, 1);
    }});
    EXPECT_TRUE(RunMiscDialog(nullptr));
    std::ifstream file(marker);
    std::string content;
    std::getline(file, content);
    EXPECT_EQ(content, "kept");  // an existing file is left as it is

    ModalScript erase({[](QWidget* w) {
        // Clearing the box with OK deletes the marker file.
        click(w, 4569);
        click(w, 1);
    }});
    EXPECT_TRUE(RunMiscDialog(nullptr));
    EXPECT_FALSE(fs::exists(marker));

    ModalScript create({[](QWidget* w) {
        // Checking it again creates the file with its own path as the first line.
        click(w, 4569);
        click(w, 1);
    }});
    EXPECT_TRUE(RunMiscDialog(nullptr));
    std::ifstream created(marker);
    std::getline(created, content);
    EXPECT_EQ(content, marker);
}

TEST_F(OptionDialogsTest, MultipleInstancesBoxFollowsItsMarkerFile) {
    // Turned off first, so the box must start cleared and the click turns it on.
    jvAllowMultipleInstances(false);
    ModalScript script({[](QWidget* w) {
        EXPECT_FALSE(isChecked(w, 1783));
        click(w, 1783);
        click(w, 1);
    }});
    EXPECT_TRUE(RunMiscDialog(nullptr));
    EXPECT_TRUE(jvAllowMultipleInstances());
    EXPECT_EQ(gPrefsDialog, 0u);
}

// The main window stand-in: records the messages the preferences dialog sends
// it and runs the area button's dialog for hook 54, as the main window does.
class AreaHookWindow : public MessageReceiver {
  public:
    // Records every message; for the hook message with wParam 54 it calls onHook with
    // JVWHookData1, so onHook must be set first or the empty std::function throws
    // bad_function_call.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM) override {
        received.push_back({message, wParam});
        if (message == kHookMessage && wParam == 54)
            onHook(JVWHookData1);
        return 0;
    }
    std::vector<std::pair<UINT, WPARAM>> received;
    std::function<void(int)> onHook;
};

class PreferencesAreaTest : public OptionDialogsTest {
  protected:
    void SetUp() override {
        OptionDialogsTest::SetUp();
        // Points GWindow at a handle for window_, so what the dialog sends to the main window
        // lands there; TearDown destroys it and restores the old handle, in reverse order.
        savedWindow_ = GWindow;
        GWindow = CreateWindowHandle(window_);
    }
    void TearDown() override {
        DestroyWindowHandle(GWindow);
        GWindow = savedWindow_;
        OptionDialogsTest::TearDown();
    }
    AreaHookWindow window_;
    HWND savedWindow_ = 0;
};

TEST_F(PreferencesAreaTest, AreaButtonRunsItsDialogAndShowsWhatItChanged) {
    JVWI->xAllowReverbEtcSavedWithSong = true;
    std::vector<int> hooked;
    bool buttonsHidden = false;
    bool reverbWhenHooked = true;
    // While the hook runs, the preferences dialog (the current modal form) must be disabled with
    // its OK button hidden; the flag seen then shows the box was stored before the hook.
    window_.onHook = [&](int id) {
        hooked.push_back(id);
        auto* prefs = qobject_cast<QWidget*>(TWLForm::CURRENT_MODAL_FORM);
        buttonsHidden = prefs && !FindId(prefs, 1)->isVisible() && !prefs->isEnabled();
        reverbWhenHooked = JVWI->xAllowReverbEtcSavedWithSong;
        JVWI->xAllowReverbEtcSavedWithSong = true;  // the nested dialog turns it on again
    };
    ModalScript script({[](QWidget* w) {
        // The flag starts true, so this click stores false; after the hook the box shows checked
        // again, read back from the flag the hook set.
        click(w, 201);
        click(w, 1254);
        EXPECT_TRUE(isChecked(w, 201));
        EXPECT_TRUE(FindId(w, 1)->isVisible());
        EXPECT_TRUE(w->isEnabled());
        // Cancel keeps the flag true, since the hook stored it, not OK.
        click(w, 2);
    }});
    EXPECT_FALSE(RunMiscDialog(nullptr));
    EXPECT_EQ(hooked, std::vector<int>{1254});
    EXPECT_TRUE(buttonsHidden);
    EXPECT_FALSE(reverbWhenHooked);  // the box was stored before the nested dialog ran
    EXPECT_TRUE(JVWI->xAllowReverbEtcSavedWithSong);
}

TEST_F(PreferencesAreaTest, NestedArrangementDialogKeepsItsChangesAfterCancel) {
    JVWI->BreakBarsWanted = false;
    // The hook calls HandlePrefsDialogTabs, which opens the arrangement dialog inside the first
    // step's click; the script's second step drives that one.
    window_.onHook = [](int id) { HandlePrefsDialogTabs(id); };
    // The nested dialog runs inside the click on its area button.
    ModalScript script({[](QWidget* w) {
                            click(w, 1254);
                            // Cancel on the preferences does not undo what OK stored in the nested
                            // dialog.
                            click(w, 2);
                        },
                        [](QWidget* w) {
                            EXPECT_EQ(w->windowTitle(), "Arrangement Options");
                            click(w, 566);
                            click(w, 1);
                        }});
    EXPECT_FALSE(RunMiscDialog(nullptr));
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(JVWI->BreakBarsWanted);
}

TEST_F(PreferencesAreaTest, PracticeClosesThePreferencesThenAsksForThePracticeWindow) {
    // The practice button ends the preferences run, which returns false; a menu command then
    // reaches the main window.
    ModalScript script({[](QWidget* w) { click(w, 1260); }});
    EXPECT_FALSE(RunMiscDialog(nullptr));
    QApplication::processEvents();
    ASSERT_FALSE(window_.received.empty());
    EXPECT_EQ(window_.received.front().first, kMenuCommandBase + 573);
}

TEST_F(OptionDialogsTest, OlderPreferencesDialogStoresNothing) {
    // A heap copy of the whole record; the byte compare at the end fails on any change either run
    // stored.
    const auto before = std::make_unique<TJVWI>(*JVWI);
    for (const int button : {1, 2}) {
        ModalScript script({[button](QWidget* w) {
            // One Down on list 308 changes a choice, so both OK and Cancel have something they
            // could store.
            control<QComboBox>(w, 308)->setFocus();
            QTest::keyClick(control<QComboBox>(w, 308), Qt::Key_Down);
            click(w, button);
        }});
        EXPECT_EQ(RunPrefs2Dialog(nullptr), button == 1);
    }
    EXPECT_EQ(std::memcmp(before.get(), JVWI, sizeof(TJVWI)), 0);
}

}  // namespace
