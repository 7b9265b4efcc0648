/*
 * Tests input validation, note-name parsing, the wait title and cursor, delays, modifier keys and
 * scroll messages. The Messages fixture clears the headless notice list before each test, and
 * Shown() reads back the texts of the notices that were shown. Validation returns the parsed value
 * and a code: 0 for success, 1 for an invalid character, 2 for out of range and 3 for text that
 * was only partly numeric or empty. The validators whose names lack NoMessage also show a notice
 * for some of these codes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>

#include "core/dialog_helpers.h"
#include "platform/ui_state.h"
#include "platform/user_notices.h"

namespace {

class Messages : public ::testing::Test {
  protected:
    void SetUp() override { HeadlessNotices().shown.clear(); }
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& e : HeadlessNotices().shown)
            texts.push_back(e.text);
        return texts;
    }
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Messages, IntegerValidationCodesAndMessages) {
    const struct {
        const char* text;
        int32_t result;
        int code;
    } cases[] = {
        {" 42 ", 42, 0}, {"4a", -5, 1},          {"-", 0, 3},
        {"150", -5, 2},  {"12 34", 12, 3},       {"", 0, 3},
        {"-7", -5, 2},   {"--1", -5, 1},         {"100", 100, 0},
        {"0", 0, 0},     {"99999999999", -5, 2},
    };
    for (const auto& c : cases) {
        int code = -1;
        EXPECT_EQ(ValidateNumericStringNoMessage(c.text, 0, 100, code, -5), c.result) << c.text;
        EXPECT_EQ(code, c.code) << c.text;
    }
    EXPECT_TRUE(Shown().empty());
    int code = 0;
    // Empty text is read as 0, which is below the minimum of 1 here, so the result is the default
    // with code 2.
    EXPECT_EQ(ValidateNumericStringNoMessage("", 1, 100, code, -5), -5);
    EXPECT_EQ(code, 2);
    // More digits than an integer holds: the conversion stops at the tenth.
    EXPECT_EQ(ValidateNumericStringNoMessage("99999999999", INT32_MIN, INT32_MAX, code, -5),
              999999999);
    EXPECT_EQ(code, 10);

    // Only the range and invalid-character cases show a notice. The first range notice includes
    // the typed number, and ValidateNumeric's notice omits it.
    Qsdlib::DValidateNumeric("150", 0, 100, code, 7);
    Qsdlib::DValidateNumeric("4a", 0, 100, code, 7);
    Qsdlib::DValidateNumeric("-", 0, 100, code, 7);
    Qsdlib::DValidateNumeric("12 34", 0, 100, code, 7);  // no message
    ValidateNumeric("150", 0, 100, code, 7);
    EXPECT_EQ(Shown(), (V{"Number is out of range. 150  The number should be between 0 and 100.",
                          "An invalid character was typed.", "An invalid character was typed.",
                          "Number is out of range. The number should be between 0 and 100."}));
    EXPECT_EQ(HeadlessNotices().shown[0].caption, "Data Entry Error");
}

TEST_F(Messages, RealValidation) {
    int code = -1;
    EXPECT_DOUBLE_EQ(DValidateNumericReal("1.5", 0, 10, code, 3.0), 1.5);
    EXPECT_EQ(code, 0);
    EXPECT_DOUBLE_EQ(DValidateNumericReal("1 5", 0, 10, code, 3.0), 3.0);
    EXPECT_EQ(code, 1);
    // The range shown in the notice is rounded: 0.4 to 9.6 appears as 0 and 10.
    EXPECT_DOUBLE_EQ(DValidateNumericReal("12", 0.4, 9.6, code, 3.0), 3.0);
    EXPECT_EQ(code, 2);
    // Of these six calls only "1 5" and "12" show notices. Empty text, "2.5.1" and "-1-" return
    // the leading number quietly.
    EXPECT_DOUBLE_EQ(DValidateNumericReal("", 0, 10, code, 3.0), 0.0);
    EXPECT_DOUBLE_EQ(DValidateNumericReal("2.5.1", 0, 10, code, 3.0), 2.5);
    EXPECT_DOUBLE_EQ(DValidateNumericReal("-1-", -5, 10, code, 3.0), -1.0);
    EXPECT_EQ(Shown(), (V{"An invalid character was typed.",
                          "Number is out of range. The number should be between 0 and 10."}));
}

TEST_F(Messages, NoteNames) {
    const struct {
        const char* text;
        int note;
        const char* rewritten;
    } cases[] = {
        {"c5", 60, "c 5"},     {"C#4", 49, "C#4"},   {"db4", 49, "db4"}, {"Bb10", -1, "Bb10"},
        {"G 10", 127, "G 10"}, {"C 12", -1, "C 12"}, {"H 4", -1, "H 4"}, {"C", -1, "C "},
        {"C 30", -1, "C 30"},  {"C 0", 0, "C 0"},    {"Cb4", -1, "Cb4"}, {"E#4", -1, "E#4"},
        {"A 101", -1, "A 10"},  // the fifth character goes; 9 + 120 is above 127
        {"", -1, " "},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(Qsdlib::StringtoNote(text, 10), c.note) << c.text;
        EXPECT_EQ(text, c.rewritten) << c.text;
    }
    std::string cut = "c5";
    // Here the rewritten text is cut to 2 characters.
    Qsdlib::StringtoNote(cut, 2);
    EXPECT_EQ(cut, "c ");

    int code = -1;
    std::string out;
    // A valid note comes back as its number, with out holding the upper-case name "C 5". A bad
    // note gives the default 11, code 1 and a notice.
    EXPECT_EQ(ValidateNote("c 5*", code, 11, out, 10), 60);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, "C 5");
    EXPECT_EQ(ValidateNote("X9", code, 11, out, 10), 11);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Shown(), V{"An invalid Note String was typed."});
}

TEST_F(Messages, WaitTextInTheTitle) {
    // The hook lambda captures nothing, so it records titles in a static vector that is cleared
    // first.
    static std::vector<std::string> titles;
    titles.clear();
    DrawWindowTitleHook = [](std::string_view t) { titles.emplace_back(t); };
    Waiting("Loading");
    EXPECT_TRUE(Wtpjvw::CurrentlyWaiting);
    EXPECT_EQ(HeadlessUi().cursor, kCursorWait);
    Waiting("Saving");
    // WaitingPrevious brings back the earlier wait text with " ... please wait" added.
    WaitingPrevious();
    EXPECT_EQ(titles.back(), "Loading ... please wait");
    Waiting("");
    EXPECT_FALSE(Wtpjvw::CurrentlyWaiting);
    EXPECT_EQ(titles.back(), "");
    EXPECT_EQ(HeadlessUi().cursor, kCursorArrow);
    Waiting(std::string(300, 'w'));
    // A 300-character wait text is cut to 255 in the title.
    EXPECT_EQ(titles.back().size(), 255u);
    // Clearing the wait and the hook keeps both from reaching later tests.
    Waiting("");
    DrawWindowTitleHook = nullptr;
}

TEST(DialogHelpers, DelaysAndKeys) {
    using namespace std::chrono;
    auto start = steady_clock::now();
    DelayNoYield(20);
    // Each delay lasts at least the requested time, and the yielding delay clears its flag before
    // it returns.
    EXPECT_GE(steady_clock::now() - start, milliseconds(20));
    start = steady_clock::now();
    DelaySafeYield(20);
    EXPECT_GE(steady_clock::now() - start, milliseconds(20));
    EXPECT_FALSE(Qsdlib::CurrentlyDelaySafeYielding);
    start = steady_clock::now();
    SleepAtLeastThisLong(15, true);
    EXPECT_GE(steady_clock::now() - start, milliseconds(15));

    EXPECT_FALSE(ShiftOrCtrlOrAltIsDown());
    HeadlessUi().keys[VK_CONTROL] = true;
    EXPECT_TRUE(ControlDown());
    EXPECT_TRUE(ShiftOrCtrlOrAltIsDown());
    // An unknown key code reads as not held.
    EXPECT_FALSE(KeyHeld(999));
    HeadlessUi().keys[VK_CONTROL] = false;
}

TEST(DialogHelpers, ScrollMessages) {
    const struct {
        uint32_t wParam;
        int32_t start, after;
    } cases[] = {
        {0, 50, 49},
        {1, 50, 51},
        {2, 50, 40},
        {3, 95, 100},
        {(77u << 16) | 5, 50, 77},
        {(300u << 16) | 4, 50, 100},
        {8, 500, 500},
        {2, 3, 0},
    };
    for (const auto& c : cases) {
        int32_t position = c.start;
        GetScrollPosition(c.wParam, 0, 100, position, 1, 10);
        EXPECT_EQ(position, c.after) << c.wParam;
    }
}
