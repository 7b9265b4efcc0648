/*
 * Tests the flash message routines. The fixture swaps the window's show and hide hooks for
 * captureless lambdas that record into file-level globals, turns flash tips on and the developer
 * build off, and logs one line so the log already exists. Each test then compares what reached the
 * window with how many lines the flash message log grew by.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/diagnostic_logs.h"
#include "core/flash_messages.h"
#include "core/string_list8.h"
#include "support/records_fixture.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Holds one call to the show hook. The defaulted equality compares all four fields, so one
// EXPECT_EQ checks the whole call.
struct Shown {
    std::string text;
    int ms;
    int32_t action;
    uint32_t flags;
    bool operator==(const Shown&) const = default;
};
// These are file-level globals because the hook lambdas capture nothing and can reach only static
// state.
std::vector<Shown> gShown;
int gHides = 0;

class FlashMessages : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ResetDiagnosticLogs();
        gShown.clear();
        gHides = 0;
        FlashWindowHooks hooks;
        hooks.show = [](const std::string& t, int ms, int32_t a, uint32_t f) {
            gShown.push_back({t, ms, a, f});
        };
        hooks.hide = [] { ++gHides; };
        InstallFlashWindowHooks(hooks);
        // Tips are on, so a message reaches the window unless its routine decides otherwise.
        JVWI->ShowFlashTips = true;
        DebugVersion = false;
        // The first line of a run also brings the session's heading.
        AddToFlashMessageLogTxt("run started");
    }
    void TearDown() override {
        // Empty hooks detach the lambdas, so later code no longer writes into these globals.
        InstallFlashWindowHooks({});
        DebugVersion = false;
        ResetDiagnosticLogs();
        RecordsTest::TearDown();
    }
    // Gives 0 while the log does not exist yet. Tests always compare counts before and after,
    // because setup has already logged lines.
    static int Logged() { return slFlashMessageLog ? slFlashMessageLog->GetCount() : 0; }
};

// Describes one routine of the family and what it must do in the ordinary build and in the
// developer build.
struct FamilyCase {
    const char* name;
    std::function<void()> send;
    bool developer;  // shown only in the developer build
    bool shown;      // reaches the window
    Shown expected;  // what the window gets
    // True when the routine adds exactly one line to the log.
    bool logged;
};

}  // namespace

TEST_F(FlashMessages, EachRoutineSendsItsActionAndFlags) {
    // Each row fixes the action and flags sent. For example, FlashMessage with a warning sends
    // action -1, while FlashMessagenolog sends action 0 with kFlashNotLogged and adds no log line.
    const std::vector<FamilyCase> cases = {
        {"FlashMessage",
         [] { FlashMessage("a", 500, kFlashWarning); },
         false,
         true,
         {"a", 500, -1, kFlashWarning},
         true},
        {"FlashMessagenolog",
         [] { FlashMessagenolog("b", 600); },
         false,
         true,
         {"b", 600, 0, kFlashNotLogged},
         false},
        {"SilentFlashMessage", [] { SilentFlashMessage("c"); }, false, false, {}, true},
        {"FlashMessageImportantAction",
         [] { FlashMessageImportantAction("d", 700, 5); },
         false,
         true,
         {"d", 700, 5, kFlashImportant | kFlashAction},
         true},
        {"FlashMessageImportant",
         [] { FlashMessageImportant("e", 800); },
         false,
         true,
         {"e", 800, 0, kFlashImportant},
         true},
        {"DebugFlashMessage",
         [] { DebugFlashMessage("f", 900, 0); },
         true,
         true,
         {"f", 900, 0, kFlashDeveloper},
         true},
        {"DebugSilentFlashMessage", [] { DebugSilentFlashMessage("g"); }, true, false, {}, true},
    };
    // Every row runs in both builds, so a developer-only routine is also shown to do nothing in
    // the ordinary build.
    for (bool debugBuild : {false, true}) {
        for (const FamilyCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (debugBuild ? " in the developer build" : ""));
            DebugVersion = debugBuild;
            gShown.clear();
            const int before = Logged();
            c.send();
            // For DebugFlashMessage with debugBuild false, runs is false, so the window must stay
            // empty and the log must not grow.
            const bool runs = !c.developer || debugBuild;
            if (runs && c.shown) {
                ASSERT_EQ(gShown.size(), 1u);
                EXPECT_EQ(gShown[0], c.expected);
            } else {
                EXPECT_TRUE(gShown.empty());
            }
            EXPECT_EQ(Logged() - before, runs && c.logged ? 1 : 0);
        }
    }
}

TEST_F(FlashMessages, ZeroDurationOrEmptyTextClearsAndLogsNothing) {
    const int before = Logged();
    // Empty text and a zero duration both hide the window instead of showing it: two calls give
    // two hides and no log line.
    FlashMessage("", 5000);
    FlashMessage("gone", 0);
    EXPECT_EQ(gHides, 2);
    EXPECT_TRUE(gShown.empty());
    EXPECT_EQ(Logged(), before);
}

TEST_F(FlashMessages, FlashTipsOffShowsNothingButStillLogs) {
    JVWI->ShowFlashTips = false;
    const int before = Logged();
    FlashMessage("quiet", 3000);
    EXPECT_TRUE(gShown.empty());
    ASSERT_EQ(Logged() - before, 1);
    // The new line sits at index 0. Its text comes first, followed by a bracketed part.
    EXPECT_TRUE((*slFlashMessageLog)[0].starts_with("quiet ["));
}

TEST_F(FlashMessages, LongTextsAreCutTo255Characters) {
    FlashMessage(std::string(300, 'x'), 3000);
    ASSERT_EQ(gShown.size(), 1u);
    // 300 characters come out as 255, so the cut keeps the start of the text.
    EXPECT_EQ(gShown[0].text, std::string(255, 'x'));
}
