// The quantize-to-tempo dialog driven as a user would: it shows the melody's
// measured feel, a new desired feel fills in the table values, "Quantize
// NOW" re-times the melody, Undo takes it back, an 8th to 16th change is
// refused, and Close and Cancel answer true and false.
#include "ui/quantize_to_tempo_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "tests/song/record_fixture.h"
#include "ui/control_access_widget.h"
#include "ui_test_support.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr uint8_t kMelody = 5;

using Stamps = std::vector<int32_t>;

// Beats 10 ticks late, swung off-beats at 80, the third beat 6 ticks early.
const Stamps kPlayed = {970, 1050, 1090, 1170, 1194, 1290, 1330, 1410, 1450};
const Stamps kStraightened = {964, 1029, 1084, 1149, 1188, 1269, 1324, 1389, 1444};

void WriteMelody() {
    TTrack& t = *Tr[kMelody];
    t.PrepareTrackToCompose();
    for (size_t i = 0; i < kPlayed.size(); ++i) {
        const bool onBeat = i % 2 == 0;
        t.AppendThisEv(kPlayed[i], 0x90, 60, onBeat ? 100 : 70, onBeat ? 60 : 30);
    }
    t.FinishTrackCompose();
}

Stamps Melody() {
    Stamps stamps;
    for (uint16_t i = 0; i < Tr[kMelody]->PlayEvCount; ++i) {
        BigEvent ev{};
        Tr[kMelody]->ReadEvt(ev, i);
        stamps.push_back(ev.Stamp);
    }
    return stamps;
}

QString Text(QWidget* w, int id) {
    return QString::fromStdString(GetDlgItemTextD(w, id));
}

void ClickId(QWidget* w, int id) {
    auto* button = qobject_cast<QPushButton*>(FindId(w, id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Moves the focused combo of this id to `index` with the arrow keys.
void ChooseFeel(QWidget* w, int id, int index) {
    auto* combo = qobject_cast<QComboBox*>(FindId(w, id));
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

class QuantizeDialog : public SongTest {
  protected:
    void SetUp() override {
        SongTest::SetUp();
        SongNewTempo = 120;
        MelodyIsStraight = false;
        F4StyleIsStraight = false;
        MELX = kMelody;
        ZQ = false;
        WriteMelody();
    }
};

TEST_F(QuantizeDialog, QuantizeToStraightUndoAndClose) {
    bool undoBefore = true, undoAfter = false, undoAgain = true;
    Stamps afterQuantize, afterUndo;
    ModalScript script({[&](QWidget* w) {
        EXPECT_EQ(Text(w, 207), "7");   // measured lateness
        EXPECT_EQ(Text(w, 208), "80");  // measured spacing
        EXPECT_EQ(Text(w, 201), "120");
        EXPECT_EQ(qobject_cast<QComboBox*>(FindId(w, 204))->currentText(), "Swing 8th notes");
        EXPECT_FALSE(FindId(w, 7)->isVisible());
        EXPECT_TRUE(Text(w, 200).startsWith("Statistics:"));
        undoBefore = FindId(w, 8)->isEnabled();
        ChooseFeel(w, 211, 1);  // "Straight 8ths"
        EXPECT_EQ(Text(w, 205), "1");
        EXPECT_EQ(Text(w, 206), "65");
        ClickId(w, 6);
        afterQuantize = Melody();
        undoAfter = FindId(w, 8)->isEnabled();
        EXPECT_EQ(Text(w, 208), "65");  // measured again
        ClickId(w, 8);
        afterUndo = Melody();
        undoAgain = FindId(w, 8)->isEnabled();
        ChooseFeel(w, 211, 1);
        ClickId(w, 6);
        ClickId(w, 1);
    }});
    EXPECT_TRUE(RunQuantizeToTempoDialog(nullptr));
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(undoBefore);
    EXPECT_EQ(afterQuantize, kStraightened);
    EXPECT_TRUE(undoAfter);
    EXPECT_EQ(afterUndo, kPlayed);
    EXPECT_FALSE(undoAgain);
    EXPECT_EQ(Melody(), kStraightened);
    EXPECT_TRUE(MelodyIsStraight);
}

TEST_F(QuantizeDialog, RefusesEighthsToSixteenthsAndCancels) {
    ModalScript script({[&](QWidget* w) {
        auto* desired = qobject_cast<QComboBox*>(FindId(w, 211));
        desired->setFocus();
        QTest::keyClick(desired, Qt::Key_End);  // "Straight 16ths": refused
        EXPECT_EQ(desired->currentIndex(), 0);
        ClickId(w, 6);  // the feel stayed: the melody is written back as it was
        // A new tempo typed recalculates the table values at once.
        auto* tempo = qobject_cast<QLineEdit*>(FindId(w, 202));
        tempo->setFocus();
        tempo->selectAll();
        QTest::keyClicks(tempo, "200");
        EXPECT_EQ(Text(w, 206), "71");  // the swing spacing of 200
        EXPECT_EQ(Text(w, 210), "4");   // legato change 120 -> 200
        // 120 is beyond the desired lateness edit's range: ignored.
        auto* lateness = qobject_cast<QLineEdit*>(FindId(w, 205));
        lateness->setFocus();
        lateness->selectAll();
        QTest::keyClicks(lateness, "120");
        EXPECT_EQ(NewVar->Q2T.DesiredLateness, 11);  // swing lateness of 200, 60 %
        PressKey(w, Qt::Key_Escape);
    }});
    EXPECT_FALSE(RunQuantizeToTempoDialog(nullptr));
    EXPECT_TRUE(script.finished());
    ASSERT_FALSE(HeadlessNotices().shown.empty());
    EXPECT_EQ(HeadlessNotices().shown[0].text.rfind("Cannot quantize between 8th and 16th", 0), 0u);
    EXPECT_EQ(Melody(), kPlayed);
    EXPECT_EQ(SongNewTempo, 200);
}

// Named for the screenshot target, which runs the Screenshot* suites.
using ScreenshotQuantize = QuantizeDialog;

TEST_F(ScreenshotQuantize, QuantizeToTempoDialog) {
    ModalScript script({[](QWidget* w) {
        QApplication::processEvents();
        SaveScreenshot(w, "quantize_to_tempo");
        PressKey(w, Qt::Key_Escape);
    }});
    EXPECT_FALSE(RunQuantizeToTempoDialog(nullptr));
    EXPECT_TRUE(script.finished());
}

}  // namespace
