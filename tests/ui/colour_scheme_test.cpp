// The screen colours: installing colours and schemes, colour files, and the
// "Color Selection" dialog driven by keys and clicks.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "core/colour_palette.h"
#include "core/files/safe_save.h"
#include "core/globals_gen.h"
#include "painted_test_support.h"
#include "platform/file_dialogs.h"
#include "support/records_fixture.h"
#include "ui/colour_scheme.h"
#include "ui/colour_scheme_dialog.h"

namespace {

// SetUp restores the default colours and empties the headless dialog queues. It then installs a
// repaint seam that records each repainted slot in repainted. TearDown removes the seam and the
// chooseColour hook before the base teardown, so neither reaches later tests.
class ColourSchemeTest : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        InitDefaultJVColors();
        HeadlessDialogs().answers.clear();
        HeadlessDialogs().requests.clear();
        SetColourRepaintSeam([this](int slot) { repainted.push_back(slot); });
    }
    void TearDown() override {
        SetColourRepaintSeam(nullptr);
        TCOLORSELECTDIALOG::chooseColour = nullptr;
        RecordsTest::TearDown();
    }
    // This queues an accepted answer naming the file for the next headless file dialog; each
    // Import or Export click takes one.
    void answerFileDialog(const std::string& name) {
        HeadlessDialogs().answers.push_back({true, name, 1});
    }
    std::vector<int> repainted;
};

// Installing a colour equal to the old one repaints nothing. A new colour updates JVColors,
// JVBrush and the logical palette at the same index and repaints only that slot. ExtraColors[3]
// appears at palette entry 27 after UpdateWIndowsColorPalette.
TEST_F(ColourSchemeTest, InstallingAColourRenewsPaletteAndBrush) {
    const uint32_t old = Col->JVColors[5];
    InstallNewColor(5, old, old);
    EXPECT_TRUE(repainted.empty());  // the same colour: nothing to redraw

    InstallNewColor(5, old, 0x123456);
    EXPECT_EQ(Col->JVColors[5], 0x123456u);
    EXPECT_EQ(Col->JVBrush[5], 0x123456u);
    EXPECT_EQ(LogicalPalette()[5], 0x123456u);
    EXPECT_EQ(repainted, std::vector<int>{5});

    NewVar->ExtraColors[3] = 0xABCDEF;
    UpdateWIndowsColorPalette();
    EXPECT_EQ(LogicalPalette()[27], 0xABCDEFu);
}

// Preset 3 copies OtherJVColors[3] into every screen slot, and the last repaint recorded is -1
// rather than a slot index.
TEST_F(ColourSchemeTest, PresetsInstallStoredSchemes) {
    InstallNewColorPreset(3);
    for (int i = 0; i < kScreenColours; ++i) {
        EXPECT_EQ(Col->JVColors[i], Col->OtherJVColors[3][i]) << i;
    }
    EXPECT_EQ(repainted.back(), -1);
    EXPECT_EQ(ColorSchemeName(0), "Current");
    EXPECT_EQ(ColorSchemeName(17), "Paper (Jamvera)");
    EXPECT_EQ(ColourSlotName(14), "Middle Screen background");
}

// Slot i holds 0x010203 * (i + 1), so every slot differs: 0x010203, 0x020406, and so on. The
// written file is 96 bytes. A file with only two values fills slots 0 and 1 and leaves the rest 0.
// A missing file returns false. ColourFileName replaces or adds the extension, and a path ending
// in a slash gives an empty name.
TEST_F(ColourSchemeTest, ColourFilesRoundTripAndShortFilesFillWithBlack) {
    ScreenColours colours;
    for (int i = 0; i < kScreenColours; ++i) {
        colours[i] = 0x010203u * uint32_t(i + 1);
    }
    const std::string path = Path("mine.JVC");
    ASSERT_TRUE(WriteColourFile(path, colours).ok());
    EXPECT_EQ(std::filesystem::file_size(path), 96u);
    ScreenColours back{};
    ASSERT_TRUE(ReadColourFile(path, back));
    EXPECT_EQ(back, colours);

    {
        std::ofstream shortFile(Path("short.JVC"), std::ios::binary);
        const uint32_t two[2] = {0x0000FF, 0x00FF00};
        shortFile.write(reinterpret_cast<const char*>(two), sizeof two);
    }
    ASSERT_TRUE(ReadColourFile(Path("short.JVC"), back));
    EXPECT_EQ(back[1], 0x00FF00u);
    EXPECT_EQ(back[2], 0u);
    EXPECT_FALSE(ReadColourFile(Path("missing.JVC"), back));

    EXPECT_EQ(ColourFileName("/x/colours.txt"), "/x/colours.JVC");
    EXPECT_EQ(ColourFileName("/x/colours"), "/x/colours.JVC");
    EXPECT_EQ(ColourFileName("/x/"), "");
}

// ColorIndex is set before the dialog is built, so the dialog opens on slot 4. Showing and
// activating the dialog lets key events reach it. TearDown destroys the dialog before the base
// teardown removes the repaint seam.
struct DialogFixture : ColourSchemeTest {
    std::unique_ptr<TCOLORSELECTDIALOG> dialog;
    void SetUp() override {
        ColourSchemeTest::SetUp();
        JVWI->ColorIndex = 4;
        dialog = std::make_unique<TCOLORSELECTDIALOG>();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    void TearDown() override {
        dialog.reset();
        ColourSchemeTest::TearDown();
    }
    // selectAll makes the typed text replace the old value. Tab moves focus away, and that commits
    // the entry.
    void type(int channel, const char* text) {
        QLineEdit* e = dialog->channelEdit(channel);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    // Buttons are matched on their exact text, including the & mnemonic marker; nullptr means no
    // button matched.
    QPushButton* button(const QString& text) {
        for (auto* b : dialog->findChildren<QPushButton*>()) {
            if (b->text() == text) {
                return b;
            }
        }
        return nullptr;
    }
};

// Channel 0 shows the low byte of the slot's colour and channel 2 shows bits 16 to 23. Typing 7
// into channel 1 sets bits 8 to 15 at once and repaints slot 4. Typing the value the slot already
// has repaints nothing.
TEST_F(DialogFixture, ShowsTheSelectedSlotAndAppliesTypedValuesAtOnce) {
    EXPECT_EQ(dialog->windowTitle(), "Color Selection");
    EXPECT_EQ(dialog->slotList()->count(), 24);
    EXPECT_EQ(dialog->slotList()->currentRow(), 4);
    EXPECT_EQ(dialog->schemeBox()->count(), 18);
    const uint32_t c = Col->JVColors[4];
    EXPECT_EQ(dialog->channelEdit(0)->text().toUInt(), c & 0xFF);
    EXPECT_EQ(dialog->channelEdit(2)->text().toUInt(), (c >> 16) & 0xFF);

    type(1, "7");
    EXPECT_EQ((Col->JVColors[4] >> 8) & 0xFF, 7u);
    EXPECT_EQ(repainted, std::vector<int>{4});
    type(1, "7");  // the value the slot has: no repaint
    EXPECT_EQ(repainted.size(), 1u);

    // Moving through the list with the keyboard shows each slot's colour.
    dialog->slotList()->setFocus();
    QTest::keyClick(dialog->slotList(), Qt::Key_Down);
    // The Down key moves both the list row and ColorIndex to slot 5, and the channel fields
    // follow.
    EXPECT_EQ(JVWI->ColorIndex, 5);
    EXPECT_EQ(dialog->channelEdit(0)->text().toUInt(), Col->JVColors[5] & 0xFF);
}

// 300 does not fit a channel byte, so the slot keeps its colour and a notice is shown. While the
// entry stays bad, OK leaves the dialog open; after 12 is typed, OK accepts and slot 4's low byte
// is 12.
TEST_F(DialogFixture, BadEntryKeepsTheColourAndBlocksOk) {
    const uint32_t before = Col->JVColors[4];
    type(0, "300");
    EXPECT_EQ(Col->JVColors[4], before);
    ASSERT_FALSE(HeadlessNotices().shown.empty());
    dialog->OkPressed();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->entriesValid());
    type(0, "12");
    dialog->OkPressed();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Col->JVColors[4] & 0xFF, 12u);
}

// Scheme box index 10 installs OtherJVColors[9], one below the box index, while index 0
// ("Current") leaves the colours alone. The channel fields then show slot 4's new colour.
TEST_F(DialogFixture, SchemesChooserAndCancel) {
    QComboBox* schemes = dialog->schemeBox();
    const ScreenColours before = CurrentScreenColours();
    schemes->setCurrentIndex(0);
    dialog->InstallColorsPressed();  // "Current" installs nothing
    EXPECT_EQ(CurrentScreenColours(), before);
    schemes->setCurrentIndex(10);
    dialog->InstallColorsPressed();
    EXPECT_EQ(Col->JVColors[0], Col->OtherJVColors[9][0]);
    EXPECT_EQ(dialog->channelEdit(0)->text().toUInt(), Col->JVColors[4] & 0xFF);

    // The chooseColour hook stands in for the system colour chooser. Returning true with 0x00AA00
    // makes "Choose" write that colour into slot 4, and the sample widget tagged 300 paints it.
    TCOLORSELECTDIALOG::chooseColour = [](QWidget*, uint32_t& c) {
        c = 0x00AA00;
        return true;
    };
    QTest::mouseClick(button("Choo&se ..."), Qt::LeftButton);
    EXPECT_EQ(Col->JVColors[4], 0x00AA00u);
    QWidget* sample = nullptr;
    for (auto* w : dialog->findChildren<QWidget*>()) {
        if (w->property("tag").toInt() == 300) {
            sample = w;
        }
    }
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(PixelAt(*sample, 50, 50), QColor(0, 0xAA, 0));

    // The check box stores at once; Cancel keeps what was applied.
    const bool fades = JVWI->UseGrayFades;
    QTest::mouseClick(dialog->grayFadesBox(), Qt::LeftButton, {},
                      QPoint(8, dialog->grayFadesBox()->height() / 2));
    EXPECT_NE(bool(JVWI->UseGrayFades), fades);
    // Escape rejects the dialog, but colours applied before that stay installed.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Col->JVColors[4], 0x00AA00u);
}

// Exporting to theme.txt writes theme.JVC (96 bytes), and the recorded request is a save dialog.
// Installing preset 12 changes the colours, and importing theme.JVC restores the exported set.
TEST_F(DialogFixture, ExportAndImportColourFiles) {
    // Another extension still writes a ".JVC" file of that name.
    answerFileDialog(Path("theme.txt"));
    QTest::mouseClick(button("&Export .."), Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(Path("theme.JVC")));
    EXPECT_EQ(std::filesystem::file_size(Path("theme.JVC")), 96u);
    ASSERT_FALSE(HeadlessDialogs().requests.empty());
    EXPECT_TRUE(HeadlessDialogs().requests.back().save);

    const ScreenColours exported = CurrentScreenColours();
    InstallNewColorPreset(12);
    ASSERT_NE(CurrentScreenColours(), exported);
    answerFileDialog(Path("theme.JVC"));
    QTest::mouseClick(button("&Import .."), Qt::LeftButton);
    EXPECT_EQ(CurrentScreenColours(), exported);

    // A folder that does not exist: one message with the name, nothing written.
    HeadlessNotices().shown.clear();
    answerFileDialog(Path("no/such/folder/theme.JVC"));
    QTest::mouseClick(button("&Export .."), Qt::LeftButton);
    // A folder that does not exist yields exactly one notice naming the path.
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(HeadlessNotices().shown[0].text,
              "Problem opening file: " + Path("no/such/folder/theme.JVC"));

    // Cancelled: nothing changes.
    QTest::mouseClick(button("&Import .."), Qt::LeftButton);
    EXPECT_EQ(CurrentScreenColours(), exported);
}

using ScreenshotColourScheme = ColourSchemeTest;

// Slot 5 is selected before the dialog is built, so the shot shows that slot.
TEST_F(ScreenshotColourScheme, Dialog) {
    JVWI->ColorIndex = 5;
    TCOLORSELECTDIALOG dialog;
    SavePaintedShot(dialog, "colour_scheme_dialog");
}

}  // namespace
