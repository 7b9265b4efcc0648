/*
 * Checks the data behind the message dialogs. This covers which button answers Enter and Escape
 * for a set of flags, button-text translation, parsing of bound fields, prompt and range messages,
 * default parameters and the button row's layout.
 */
#include "ui/dialog_values.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DialogValues, ButtonFlagsChooseTheEnterAndEscapeButtons) {
    struct Case {
        uint32_t flags;
        int enter;
        int escape;
    };
    const Case cases[] = {
        {kDlgOk | kDlgDefaultOk, mrOk, mrOk},
        {kDlgYes | kDlgNo, mrNone, mrNo},
        {kDlgYes | kDlgNo | kDlgCancel | kDlgDefaultYes, mrYes, mrCancel},
        {kDlgOk | kDlgCancel | kDlgDefaultOk | kDlgNoDefault, mrNone, mrCancel},
        {kDlgOk | kDlgCancel | kDlgNoEscape, mrNone, mrNone},
        // The last created button with its default bit wins.
        {kDlgYes | kDlgOk | kDlgDefaultYes | kDlgDefaultOk, mrOk, mrOk},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaultButtonResult(c.flags), c.enter) << c.flags;
        EXPECT_EQ(escapeButtonResult(c.flags), c.escape) << c.flags;
    }
    EXPECT_EQ(modalResultToFlags(mrNo), kDlgDefaultNo);
    // A result that matches no button maps to 0.
    EXPECT_EQ(modalResultToFlags(5), 0u);
}

TEST(DialogValues, TranslatesOnlyAnExistingText) {
    // The text is found by its English wording. Index 3 holds Cancel, and OK at index 2 is left
    // alone.
    EXPECT_TRUE(translateDlgString("Cancel", "Abbrechen"));
    EXPECT_EQ(DLG_STRINGS()[3], "Abbrechen");
    EXPECT_EQ(DLG_STRINGS()[2], "OK");
    EXPECT_FALSE(translateDlgString("Nothing like this", "x"));
    resetDlgStrings();
    EXPECT_EQ(DLG_STRINGS()[3], "Cancel");
}

TEST(DialogValues, BoundTextBecomesAValueOrTheNotANumberMark) {
    EXPECT_EQ(boundIntFromText("42"), 42);
    EXPECT_EQ(boundIntFromText(" -5"), -5);
    // Trailing characters, an empty text and a value past the integer range all give
    // kNotAnInteger. A leading blank is accepted.
    EXPECT_EQ(boundIntFromText("12a"), kNotAnInteger);
    EXPECT_EQ(boundIntFromText(""), kNotAnInteger);
    EXPECT_EQ(boundIntFromText("99999999999"), kNotAnInteger);
    EXPECT_DOUBLE_EQ(boundFloatFromText("2.5"), 2.5);
    EXPECT_TRUE(std::isnan(boundFloatFromText("abc")));
    EXPECT_TRUE(std::isnan(boundFloatFromText("1.5x")));
}

TEST(DialogValues, PromptLabelsAndRangeMessagesReadAsTheUserSeesThem) {
    EXPECT_EQ(integerPromptLabel("Velocity", 1, 127), "Velocity (1 to 127)");
    // A range from 0 to 0 adds no range text.
    EXPECT_EQ(integerPromptLabel("Any", 0, 0), "Any");
    EXPECT_EQ(floatPromptLabel("Gain", 0.5, 2), "Gain (0.5 to 2)");
    EXPECT_EQ(invalidNumberRangeMessage(20, 1, 16),
              "Value entered was out of range. The acceptable range is 1 to 16, but you "
              "entered 20.");
}

TEST(DialogValues, DefaultsComeBackAfterACallerChangedThem) {
    TXDLG_DEFAULTS().borderStyle = 0;
    TXDLG_DEFAULTS().margin = 3;
    setDefaultDialogParameters();
    EXPECT_EQ(TXDLG_DEFAULTS().borderStyle, 3);
    EXPECT_EQ(TXDLG_DEFAULTS().margin, 10);
    EXPECT_EQ(TXDLG_DEFAULTS().controlWidth, 120);
    EXPECT_EQ(TXDLG_DEFAULTS().controlHeight, 22);
}

TEST(DialogValues, ButtonsShareTheBottomEdge) {
    // The width is n buttons plus n + 1 margins: 2 × 120 + 3 × 10 = 270, 3 × 120 + 4 × 10 = 400,
    // and 480 + 2 × 20 = 520.
    EXPECT_EQ(dialogClientSize(2, 120, 22, 10).clientWidth, 270);
    EXPECT_EQ(dialogClientSize(3, 120, 22, 10).clientWidth, 400);
    EXPECT_EQ(dialogClientSize(1, 480, 22, 20).clientWidth, 520);
    // The row sits one margin above the bottom, at 100 − 22 − 10 = 68. The buttons are (270 − 3 ×
    // 10) / 2 = 120 wide, at lefts 10 and 140.
    const auto places = hugBorderButtons(2, 270, 100, 22, 10);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], (DlgBounds{10, 68, 120, 22}));
    EXPECT_EQ(places[1], (DlgBounds{140, 68, 120, 22}));
    EXPECT_TRUE(hugBorderButtons(0, 270, 100, 22, 10).empty());
}
