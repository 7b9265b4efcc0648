/*
 * Checks the dialog text and font helpers: standard button captions by control id, translated
 * captions that keep designed text when empty, font changes by screen resolution and by XLanguage,
 * controls built in code with an id, hint and handler, speed buttons sized to their picture, list
 * scrolling and the tooltip delay. The fixture sets XLanguage to 0 for each test and restores the
 * old value afterwards; button() makes a push button on the form carrying a control id the helpers
 * look up.
 */
#include "ui/language_captions_widget.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include <QApplication>
#include <QStyle>

#include "core/global_records.h"
#include "core/machine_state.h"
#include "ui/bitmap_wrapper.h"
#include "ui/control_access_widget.h"
#include "ui/glyph_pictures.h"
#include "ui/runtime_controls_widget.h"
#include "ui/ui_glyphs.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

class LanguageCaptions : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = XLanguage;
        XLanguage = 0;
    }
    void TearDown() override { XLanguage = saved_; }
    QPushButton* button(int id, const char* text) {
        auto* b = new QPushButton(text, &form);
        SetControlId(b, id);
        return b;
    }

    QDialog form;
    int saved_ = 0;
};

TEST_F(LanguageCaptions, ButtonTextsFromTheStringTable) {
    QPushButton* ok = button(1, "designed ok");
    QPushButton* cancel = button(2, "designed cancel");
    QPushButton* help = button(5, "designed help");
    QPushButton* third = button(3, "designed third");
    // Ids 1, 2 and 5 get OK, Cancel and Help; id 3 is left alone until the 3 variant, which gives
    // it Help too.
    OKCancelHelpText(&form);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(help->text(), "Help");
    EXPECT_EQ(third->text(), "designed third");
    OKCancelHelp3UNUSUALIDNUMText(&form);
    EXPECT_EQ(third->text(), "Help");
}

TEST_F(LanguageCaptions, EmptyTranslationsKeepTheDesignedText) {
    QPushButton* ok = button(1, "OK");
    form.setWindowTitle("Designed");
    // An empty text leaves both the title and the control as designed, while a non-empty one
    // replaces them.
    CaptionText(&form, "");
    ControlText(&form, "", 1);
    EXPECT_EQ(form.windowTitle(), "Designed");
    EXPECT_EQ(ok->text(), "OK");
    CaptionText(&form, "Translated");
    ControlText(&form, "Yes", 1);
    EXPECT_EQ(form.windowTitle(), "Translated");
    EXPECT_EQ(ok->text(), "Yes");
    ControlTextString(&form, "", 1);
    EXPECT_EQ(ok->text(), "") << "the string setter writes empty texts too";
    // An id that no control carries is ignored.
    ControlText(&form, "nothing", 99);  // no such control
}

TEST_F(LanguageCaptions, LargeFontsOnlyChangeHighResolutionScreens) {
    auto* designed = new QLabel("designed", &form);
    QFont sans = designed->font();
    sans.setFamily("MS Sans Serif");
    designed->setFont(sans);
    auto* courier = new QLabel("courier", &form);
    QFont font = courier->font();
    font.setFamily("Courier New");
    font.setPixelSize(20);
    courier->setFont(font);
    // At 96 dpi or less LargeFontsFix changes nothing, as the unchanged 20-pixel size shows.
    ASSERT_LE(form.logicalDpiY(), 96) << "the test screen has 96 pixels per inch";
    LargeFontsFix(&form);
    EXPECT_EQ(courier->font().pixelSize(), 20);
    // Every label goes to 12 pixels; MS Sans Serif becomes Arial while other families are kept.
    FormChangeMSSansSerifFont(&form, false);
    EXPECT_EQ(courier->font().family(), "Courier New");
    EXPECT_EQ(courier->font().pixelSize(), 12);
    EXPECT_EQ(designed->font().family(), "Arial");
    EXPECT_EQ(designed->font().pixelSize(), 12);
}

TEST_F(LanguageCaptions, FixedFontsByLanguage) {
    auto* edit = new QLineEdit(&form);
    SetControlId(edit, 10);
    const QFont before = edit->font();
    XLanguage = 12;
    // Id 10 names the edit: language 12 leaves it alone, 10 sets MS Gothic and 0 gives the system
    // fixed-width font.
    SetFixedFontx(&form, 10);
    EXPECT_EQ(edit->font(), before) << "Chinese Simplified leaves edit fields alone";
    XLanguage = 10;
    SetFixedFontx(&form, 10);
    EXPECT_EQ(edit->font().family(), "MS Gothic");
    XLanguage = 0;
    SetFixedFontx(&form, 10);
    EXPECT_EQ(edit->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

TEST_F(LanguageCaptions, ControlsBuiltInCodeCarryIdHintAndHandler) {
    int clicks = 0;
    QPushButton* play =
        CreateTButton([&clicks] { ++clicks; }, &form, "Play", 5, 6, 70, 24, 300, 705);
    EXPECT_EQ(DGetDlgCtrlID(play), 300);
    EXPECT_EQ(FindId(&form, 300), play);
    EXPECT_EQ(play->geometry(), QRect(5, 6, 70, 24));
    EXPECT_EQ(play->toolTip(), "OK");
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    QCheckBox* quiet = CreateTCheckBox(nullptr, &form, "Quiet", 0, 40, 80, 20, 301, 0);
    EXPECT_TRUE(quiet->toolTip().isEmpty()) << "hint 0 is never shown";
    // Hint 65535, like 0, gives no tooltip, and it also stores no hint text under kHintProperty.
    QLabel* panel = CreateTPanel(nullptr, &form, "Bar 1", 0, 70, 80, 20, 302, 65535);
    EXPECT_TRUE(panel->property(kHintProperty).toString().isEmpty());
    EXPECT_TRUE(panel->toolTip().isEmpty());

    int radioClicks = 0;
    QRadioButton* radio = CreateTRadioButton([&radioClicks] { ++radioClicks; }, &form, "One", 90, 0,
                                             60, 20, nullptr, 303, 705);
    // Setting the radio in code checks it without running its handler.
    SetRadioButton(radio, true);
    EXPECT_TRUE(radio->isChecked());
    EXPECT_EQ(radioClicks, 0);

    // Only the x positions are checked: the two controls trade them.
    SwapPositionsOf2Buttons(play, radio);
    EXPECT_EQ(play->x(), 90);
    EXPECT_EQ(radio->x(), 5);
}

TEST_F(LanguageCaptions, SpeedButtonsFitTheirPicture) {
    ASSERT_TRUE(UIGlyphs::init());
    const std::string name = PictureResourceNames().front();
    Tbmp* loaded = nullptr;
    ASSERT_TRUE(loadBmpFromResource(loaded, name, false, TTransparentMode::tmAuto, 0));
    const std::unique_ptr<Tbmp> picture(loaded);
    QToolButton* button = CreateTSpeedButton(nullptr, &form, 3, 4, name, 310, 705);
    // The button is two pixels wider and taller than its picture; a picture that cannot be found
    // gives 24 by 22.
    EXPECT_EQ(button->geometry(), QRect(3, 4, picture->width() + 2, picture->height() + 2));
    EXPECT_EQ(DGetDlgCtrlID(button), 310);
    QToolButton* blank = CreateTSpeedButton(nullptr, &form, 0, 0, "NO_SUCH_PICTURE", 311, 0);
    EXPECT_EQ(blank->size(), QSize(24, 22));
}

TEST_F(LanguageCaptions, ListTopIndex) {
    auto* list = new QListWidget(&form);
    list->resize(100, 60);
    for (int i = 0; i < 50; ++i)
        list->addItem(QString::number(i));
    form.show();
    TListBoxSetTopIndex(list, 20);
    // The row at the list's top-left corner is the new top row.
    EXPECT_EQ(list->indexAt(QPoint(5, 5)).row(), 20);
    TListBoxSetTopIndex(list, 500);  // beyond the list: nothing
}

TEST_F(LanguageCaptions, AsianFormsTakeTheLanguageFont) {
    form.setFont(QFont("MS Sans Serif"));
    const QFont before = form.font();
    // Languages 0, 14 and 18 keep the form font, while 3, 10 and 12 set it to 13 pixels.
    for (int language : {0, 14, 18}) {
        XLanguage = language;
        AsianFormFonts(&form);
        EXPECT_EQ(form.font(), before) << language;
    }
    for (int language : {3, 10, 12}) {
        form.setFont(before);
        XLanguage = language;
        AsianFormFonts(&form);
        EXPECT_EQ(form.font().pixelSize(), 13) << language;
    }
}

TEST_F(LanguageCaptions, HintDelayFromThePreferences) {
    // Global records are reset so other values start from their defaults; SetupHints passes
    // JVWIhintTimerLen to the style's tooltip wake-up delay, and a second call replaces the
    // earlier value.
    ResetGlobalRecordsForTests();
    JVWI->JVWIhintTimerLen = 750;
    SetupHints();
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 750);
    JVWI->JVWIhintTimerLen = 300;
    SetupHints();
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 300);
}

}  // namespace
