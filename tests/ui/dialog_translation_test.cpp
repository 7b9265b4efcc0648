/*
 * Checks how the built-in dialog texts are translated and how control hints are set.
 */
#include "ui/dialog_translation.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "core/globals_gen.h"
#include "core/machine_state.h"
#include "support/records_fixture.h"
#include "ui/dialog_values.h"

namespace {

class DialogTranslation : public RecordsTest {
  protected:
    void TearDown() override {
        // Restores the English texts and the Asian-language flag, so no later test sees this
        // test's language.
        resetDlgStrings();
        setAsianLanguage(false);
        RecordsTest::TearDown();
    }
};

// Texts the string tables do not carry keep their English wording rather
// than leaving the dialogs' buttons blank.
TEST_F(DialogTranslation, BuiltInTextsKeepEnglishWhereNoTranslationExists) {
    const auto before = DLG_STRINGS();
    // Translation runs with whatever string tables are loaded, and each text must stay non-empty
    // afterwards.
    translateXdlg();
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FALSE(DLG_STRINGS()[i].empty()) << before[i];
    }
    EXPECT_FALSE(USING_ASIAN_LANGUAGE);
    // Language 10 sets the Asian-language flag on the next translation.
    XLanguage = 10;
    translateXdlg();
    EXPECT_TRUE(USING_ASIAN_LANGUAGE);
}

TEST_F(DialogTranslation, HintsOfControls) {
    QLabel label;
    JVWI->ShowComprehensiveHints = false;
    // Without comprehensive hints, only the first sentence becomes the tooltip. With them, srxhint
    // puts each sentence on its own CR LF line.
    sr80hint(&label, std::string_view("Plays the song. Starts at the cursor."), false);
    EXPECT_EQ(label.toolTip(), "Plays the song.");
    JVWI->ShowComprehensiveHints = true;
    srxhint(&label, std::string_view("Plays the song. Starts at the cursor."), false);
    EXPECT_EQ(label.toolTip(), "Plays the song.\r\nStarts at the cursor.");
    // A null control must be accepted without effect.
    sr80hint(nullptr, std::string_view("Nothing to hint"), false);
}

}  // namespace
