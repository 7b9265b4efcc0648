/*
 * Dialog controls are found by the ids set with SetControlId, and the helpers read, write, enable
 * and fill them through those ids. The fixture builds a QDialog holding one edit, check box,
 * combo, list and three radios. It adds a frame with two tagged children and a second frame with
 * one. The tests check which nested controls each lookup reaches and how number and note entries
 * are parsed or refused. Refusals are followed through BadEntry and the headless notices. The last
 * test sends Windows-style list, combo, button and text messages to controls picked by id.
 */
#include "ui/control_access_widget.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "core/globals_gen.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"
#include "ui/control_entry.h"

namespace {

// A dialog whose controls carry ids, with a frame of two controls inside.
class ControlAccess : public ::testing::Test {
  protected:
    // Notices and BadEntry are reset so that each test sees only its own refusals. The frame
    // holding two tagged controls is searched by FindId; the frame holding one tagged control is
    // not.
    void SetUp() override {
        SetNotices(nullptr);
        HeadlessNotices().shown.clear();
        BadEntry = 0;
        edit = add<QLineEdit>(10);
        check = add<QCheckBox>(11);
        combo = add<QComboBox>(12);
        list = add<QListWidget>(13);
        for (int i = 0; i < 3; ++i) {
            radios[i] = add<QRadioButton>(20 + i);
        }
        auto* frame = new QFrame(&form);
        inner = new QLineEdit(frame);
        SetControlId(inner, 30);
        SetControlId(new QLabel(frame), 31);
        auto* lonely = new QFrame(&form);
        SetControlId(new QLineEdit(lonely), 40);
    }
    // Each control is created with the form as parent, so the form owns it and frees it.
    template <typename T>
    T* add(int id) {
        auto* control = new T(&form);
        SetControlId(control, id);
        return control;
    }
    // This returns the newest notice as "text|caption", or an empty string when none was shown.
    std::string lastMessage() const {
        const auto& shown = HeadlessNotices().shown;
        return shown.empty() ? std::string{} : shown.back().text + "|" + shown.back().caption;
    }

    QDialog form;
    QLineEdit* edit;
    QCheckBox* check;
    QComboBox* combo;
    QListWidget* list;
    QRadioButton* radios[3];
    QLineEdit* inner;
};

}  // namespace

// FindId reaches id 30 inside the frame, but FindHandle does not. SetDlgItemTextD misses the
// control as well, so its text stays empty.
TEST_F(ControlAccess, FindsNestedControlsOnlyWhereTheRulesSay) {
    EXPECT_EQ(FindId(&form, 30), inner);
    EXPECT_EQ(FindHandle(&form, 30), nullptr);
    SetDlgItemTextD(&form, 30, "not reached");
    EXPECT_EQ(inner->text(), "");
    // A nested owner of exactly one control is not searched.
    EXPECT_EQ(FindId(&form, 40), nullptr);
    EXPECT_EQ(FindId(&form, 99), nullptr);
}

// "12a" is refused: value keeps 7, BadEntry records id 10, and the invalid-number notice is shown.
// Decimal, $-hex, 0x-hex and a leading-space negative are accepted.
TEST_F(ControlAccess, IntegerEntriesAreReadOrRefusedWithTheirMessages) {
    int32_t value = 7;
    edit->setText("12a");
    EXPECT_FALSE(GetIntD(&form, 10, value, 0, 100));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(BadEntry, 10);
    EXPECT_EQ(lastMessage(), "Incorrect entry|Invalid # was typed in ");

    BadEntry = 0;
    for (const auto& [text, expected] : {std::pair{"42", 42}, std::pair{"$1F", 31},
                                         std::pair{"0x10", 16}, std::pair{"  -3", -3}}) {
        edit->setText(text);
        EXPECT_TRUE(GetIntD(&form, 10, value, -100, 100)) << text;
        EXPECT_EQ(value, expected) << text;
    }
    EXPECT_EQ(BadEntry, 0);
    // An empty entry, a trailing space, a decimal point and a double minus are refused. Each
    // leaves value at the last accepted -3.
    for (const char* bad : {"", "4 ", "1.5", "--3"}) {
        edit->setText(bad);
        EXPECT_FALSE(GetIntD(&form, 10, value, -100, 100)) << bad;
    }
    EXPECT_EQ(value, -3);
}

// For a byte out of range, the target keeps 64, and the message gives both the range and the text
// typed.
TEST_F(ControlAccess, OutOfRangeShowsTheRangeAndTheTypedText) {
    uint8_t velocity = 64;
    edit->setText("200");
    EXPECT_FALSE(GetByteD(&form, 10, velocity, 0, 127));
    EXPECT_EQ(velocity, 64);
    EXPECT_EQ(lastMessage(),
              "Value entered was out of range | Acceptable range = 0 to 127. You entered 200");
}

// Halves round to the even neighbour (2.5 gives 2, 3.5 gives 4), and exponent notation is
// accepted.
TEST_F(ControlAccess, LongIntsRoundHalvesToEven) {
    int32_t value = 0;
    for (const auto& [text, expected] :
         {std::pair{"2.5", 2}, std::pair{"3.5", 4}, std::pair{"1e3", 1000}}) {
        edit->setText(text);
        EXPECT_TRUE(GetLongIntD(&form, 10, value, 0, 5000)) << text;
        EXPECT_EQ(value, expected) << text;
    }
}

// SetBooleanD checks the box without firing its toggled handler. GetRadios reads 0 when no radio
// is checked. SetRadios checks the third radio and clears the first.
TEST_F(ControlAccess, ChecksAndRadiosChangeWithoutRunningHandlers) {
    int clicks = 0;
    QObject::connect(check, &QCheckBox::toggled, [&] { ++clicks; });
    SetBooleanD(&form, 11, true);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(clicks, 0);
    bool on = false;
    EXPECT_TRUE(GetBooleanD(&form, 11, on));
    EXPECT_EQ(GetRadios(&form, 20, 3), 0);  // none checked reads as the first
    SetRadios(&form, 20, 3, 2);
    EXPECT_EQ(GetRadios(&form, 20, 3), 2);
    EXPECT_FALSE(radios[0]->isChecked());
}

// A replace at index 2 with two entries present appends "Rock"; the replace at 0 then overwrites
// "Swing". After EmptyComboD, no entry is selected (-1). PolyFillCombo fills three entries from
// consecutive string ids starting at 1455.
TEST_F(ControlAccess, CombosAndListsFollowTheDialogItemCalls) {
    FillComboD(&form, 12, "Swing");
    FillComboD(&form, 12, "Waltz");
    ReplaceComboStringD(&form, 12, 2, "Rock", 2);  // index = total appends
    ReplaceComboStringD(&form, 12, 0, "Bossa", 3);
    SetComboD(&form, 12, 2);
    EXPECT_EQ(GetComboD(&form, 12), 2);
    EXPECT_EQ(GetComboString(&form, 12, 0), "Bossa");
    EXPECT_EQ(combo->count(), 3);
    EmptyComboD(&form, 12);
    EXPECT_EQ(GetComboD(&form, 12), -1);
    PolyFillCombo(&form, 12, 3, 1455);  // the first three part names
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(GetComboString(&form, 12, 0), SR80(1455));
    EXPECT_EQ(GetComboString(&form, 12, 2), SR80(1457));
    EXPECT_FALSE(SR80(1457).empty());

    // An empty list reads as selection 0. SetList(-1) is ignored, so the selection stays at 1.
    EXPECT_EQ(GetList(&form, 13), 0);
    FillList(&form, 13, "a");
    FillList(&form, 13, "b");
    SetList(&form, 13, 1);
    SetList(&form, 13, -1);
    EXPECT_EQ(GetList(&form, 13), 1);
    EXPECT_EQ(GetListString(&form, 13, 1), "b");
}

// Unknown ids are ignored by the setters and read as empty text. GetStringD cuts the text to the
// length given, 3 here.
TEST_F(ControlAccess, EnableVisibleAndTextByIdIgnoreUnknownIds) {
    SetEnableD(&form, 10, false);
    EXPECT_FALSE(edit->isEnabled());
    SetVisibleD(&form, 99, false);
    SetDlgItemTextD(&form, 10, "Hello");
    EXPECT_EQ(GetDlgItemTextD(&form, 10), "Hello");
    EXPECT_EQ(GetDlgItemTextD(&form, 99), "");
    EXPECT_EQ(GetStringD(&form, 10, 3), "Hel");
}

// "C 5" reads as note 60. "C 1" falls below 36 and is refused with a beep and a note-range
// message. Unreadable text gives no value.
TEST(ControlEntry, NotesReadByNameAndRefusedWithNoteNames) {
    const EntryCheck good = checkNoteEntry("C 5", 0, 127);
    ASSERT_TRUE(good.value);
    EXPECT_EQ(*good.value, 60);
    const EntryCheck low = checkNoteEntry("C 1", 36, 96);
    ASSERT_TRUE(low.refusal);
    EXPECT_TRUE(low.beep);
    EXPECT_EQ(low.refusal->text, "Note Value entered was out of range ");
    EXPECT_FALSE(checkNoteEntry("zz", 0, 127).value);
}

// LB_ADDSTRING returns the new index, and LB_FINDSTRING matches "bossa" at index 1 regardless of
// case. LB_GETTEXT copies the string and returns its length, 5 for "Swing".
TEST_F(ControlAccess, DialogItemMessagesActOnTheControlFoundById) {
    EXPECT_EQ(SendDlgItemMessageD(&form, 13, LB_ADDSTRING, 0, reinterpret_cast<int64_t>("Swing")),
              0);
    SendDlgItemMessageD(&form, 13, LB_ADDSTRING, 0, reinterpret_cast<int64_t>("Bossa"));
    EXPECT_EQ(SendDlgItemMessageD(&form, 13, LB_FINDSTRING, 0, reinterpret_cast<int64_t>("bossa")),
              1);
    SendDlgItemMessageD(&form, 13, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendDlgItemMessageD(&form, 13, LB_GETCURSEL, 0, 0), 1);
    char buffer[256] = {};
    EXPECT_EQ(SendDlgItemMessageD(&form, 13, LB_GETTEXT, 0, reinterpret_cast<int64_t>(buffer)), 5);
    EXPECT_STREQ(buffer, "Swing");

    // Message 12 sets the edit's text. Message 13 copies it into the buffer, with 256 as the size.
    SendDlgItemMessageD(&form, 10, 12, 0, reinterpret_cast<int64_t>("Tempo"));
    EXPECT_EQ(edit->text(), "Tempo");
    SendDlgItemMessageD(&form, 10, 13, 256, reinterpret_cast<int64_t>(buffer));
    EXPECT_STREQ(buffer, "Tempo");

    SendDlgItemMessageD(&form, 11, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendDlgItemMessageD(&form, 11, BM_GETCHECK, 0, 0), 1);
    SendDlgItemMessageD(&form, 12, CB_ADDSTRING, 0, reinterpret_cast<int64_t>("Waltz"));
    SendDlgItemMessageD(&form, 12, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(SendDlgItemMessageD(&form, 12, CB_GETCURSEL, 0, 0), 0);
    // A message sent to an id with no control returns 0.
    EXPECT_EQ(SendDlgItemMessageD(&form, 99, CB_GETCURSEL, 0, 0), 0);
}
