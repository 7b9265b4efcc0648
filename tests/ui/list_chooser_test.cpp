// The list chooser driven as a user would: filtering, Show All, double
// click, OK, Cancel and Escape, and the word filter underneath as a table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "ui/list_chooser_dialog.h"
#include "ui/list_filter.h"
#include "ui_test_support.h"

namespace {

// Ten styles; FilterEntries returns indexes into this list.
const std::vector<std::string> kStyles = {
    "Slow Blues",    "Fast Blues",  "Bossa Nova",       "Jazz Waltz", "Medium Swing",
    "Blues Shuffle", "Rock Ballad", "Country Two-Step", "Latin Jazz", "Funk"};
// One memo per style, in the same order, shown for the highlighted entry.
const std::vector<std::string> kMemos = {
    "A slow 12/8 blues", "Up-tempo blues", "Brazilian", "Three-four swing", "Medium swing",
    "Shuffle feel",      "Slow rock",      "Two-step",  "Latin jazz",       "Funk groove"};

// The typed text is split on spaces, with '!' marking a word to exclude; an entry is kept when it
// holds every plain word and no excluded one, regardless of case. "BLUES !slow" keeps Fast Blues
// (1) and Blues Shuffle (5) and drops Slow Blues (0).
TEST(ListFilter, WordsAndExclusions) {
    struct Case {
        std::string typed;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"blues", {0, 1, 5}},
        {"BLUES !slow", {1, 5}},
        {"blues ", {0, 1, 5}},  // one trailing delimiter goes
        {"jazz  latin", {8}},   // an empty word matches everything
        {"! bossa", {2}},       // the tag alone excludes nothing
        {"!blues !jazz !swing", {2, 6, 7, 9}},
        {"xyz", {}},
    };
    for (const Case& c : cases) {
        // False keeps the matches in list order.
        EXPECT_EQ(FilterEntries(kStyles, AutoExcludeWords(c.typed, ' ', '!'), false), c.shown)
            << c.typed;
    }
    // True returns the same matches in reverse order.
    EXPECT_EQ(FilterEntries(kStyles, AutoExcludeWords("blues", ' ', '!'), true),
              (std::vector<int>{5, 1, 0}));
    // Only A to Z are lowered.
    EXPECT_TRUE(FilterEntries({"\xC3\x89t\xC3\xA9"}, {{"\xC3\xA9t"}, {}}, false).empty());
}

// The row whose text equals the given text exactly, or null when there is none.
QListWidgetItem* Row(QWidget* window, const QString& text) {
    auto* list = window->findChild<TFilteredListbox*>();
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// A single click selects the row first; the double click at the same point then takes it.
void DoubleClick(QWidget* window, const QString& text) {
    auto* list = window->findChild<TFilteredListbox*>();
    QListWidgetItem* item = Row(window, text);
    ASSERT_NE(item, nullptr) << text.toStdString();
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A given choice out of range is clamped and written back: 25 becomes 9, the last of ten, and -7
// becomes -1, which leaves no row current.
TEST(ListChooser, ChoiceIsClampedAtConstruction) {
    for (auto [given, clamped] : {std::pair{25, 9}, std::pair{-7, -1}, std::pair{3, 3}}) {
        int32_t choice = given;
        TSelectorDlg dialog(&kStyles, nullptr, choice);
        EXPECT_EQ(choice, clamped);
        EXPECT_EQ(dialog.lb->getUnfilteredIndex(), clamped);
        EXPECT_EQ(dialog.lb->currentItem() != nullptr, clamped >= 0);
    }
}

// "blues" leaves 3 of 10 rows and Show All clears the filter, bringing back 10. After "blues
// !slow" the memo follows the clicked row, and a double click closes with OK.
TEST(ListChooser, FilterNarrowsShowAllRestoresAndDoubleClickTakesTheEntry) {
    int32_t choice = 0;
    std::string countAfterFilter, countAfterShowAll, memoShown;
    TSelectorDlg* dialog = new TSelectorDlg(&kStyles, &kMemos, choice);
    ModalScript script({[&](QWidget* w) {
        TypeInto(w, "blues");
        countAfterFilter = dialog->lblItemCount->text().toStdString();
        ClickButton(w, "Show All");
        countAfterShowAll = dialog->lblItemCount->text().toStdString();
        EXPECT_TRUE(dialog->edtFilter->text().isEmpty());
        TypeInto(w, "blues !slow");
        auto* list = w->findChild<TFilteredListbox*>();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(Row(w, "Blues Shuffle")).center());
        memoShown = dialog->mmoMemo->toPlainText().toStdString();
        DoubleClick(w, "Blues Shuffle");
    }});
    // The script's step runs while showForm waits.
    const int result = dialog->showForm(true, true);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(choice, 5);  // the index in the whole list, not the filtered one
    EXPECT_EQ(countAfterFilter, "3 items in list");
    EXPECT_EQ(countAfterShowAll, "10 items in list");
    EXPECT_EQ(memoShown, "Shuffle feel");
}

// Each case starts at 2, Bossa Nova. OK takes the clicked row, Enter with no click keeps 2, and
// Cancel and Escape keep 2 even after Funk is clicked.
TEST(ListChooser, OkTakesTheHighlightedEntryCancelAndEscapeKeepTheChoice) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> act;
        int result;
        int32_t choice;
    };
    const Case cases[] = {
        {"OK after a click",
         [](QWidget* w) {
             auto* list = w->findChild<TFilteredListbox*>();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(Row(w, "Jazz Waltz")).center());
             ClickButton(w, "OK");
         },
         mrOk, 3},
        {"Enter with the first choice", [](QWidget* w) { PressKey(w, Qt::Key_Return); }, mrOk, 2},
        {"Cancel after a click",
         [](QWidget* w) {
             auto* list = w->findChild<TFilteredListbox*>();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(Row(w, "Funk")).center());
             ClickButton(w, "Cancel");
         },
         mrCancel, 2},
        {"Escape", [](QWidget* w) { PressKey(w, Qt::Key_Escape); }, mrCancel, 2},
    };
    for (const Case& c : cases) {
        int32_t choice = 2;
        TSelectorDlg* dialog = new TSelectorDlg(&kStyles, nullptr, choice);
        ModalScript script({c.act});
        EXPECT_EQ(dialog->showForm(true, true), c.result) << c.name;
        EXPECT_EQ(choice, c.choice) << c.name;
        EXPECT_TRUE(script.finished()) << c.name;
    }
}

// Without memos the memo and its label are hidden and the list spans the width less 4 pixels each
// side; Cancel ends 4 pixels from the right edge and OK 4 pixels left of Cancel.
TEST(ListChooser, WithoutMemosTheListTakesTheWidth) {
    int32_t choice = 0;
    TSelectorDlg dialog(&kStyles, nullptr, choice);
    dialog.Form->show();
    dialog.Form->resize(600, 400);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.mmoMemo->isVisibleTo(dialog.Form));
    EXPECT_FALSE(dialog.lblMemo->isVisibleTo(dialog.Form));
    EXPECT_EQ(dialog.lb->width(), 600 - 8);
    EXPECT_EQ(dialog.Form->minimumWidth(), 330);
    EXPECT_EQ(dialog.btnCancel->geometry().right() + 1, 600 - 4);
    EXPECT_EQ(dialog.btnOK->geometry().right() + 1 + 4, dialog.btnCancel->x());
}

}  // namespace
