// The drop-down list, the pop-up form, the filtered list box and the link
// label, driven with keys and clicks as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "ui/combo_drop_widget.h"
#include "ui/filtered_listbox_widget.h"
#include "ui/list_filter.h"
#include "ui/popup_form_widget.h"
#include "ui/web_link_label_widget.h"
#include "ui_test_support.h"

namespace {

// Nine entries indexed 0 to 8, as the expected index lists below use them; "Blues" occurs in 0, 1
// and 5 and "Jazz" in 3 and 7. Entry 8 starts with non-ASCII bytes so the case cases can test a
// letter outside A to Z.
const std::vector<std::string> kStyles = {"Slow Blues",  "Fast Blues",   "Bossa Nova",
                                          "Jazz Waltz",  "Medium Swing", "Blues Shuffle",
                                          "Rock Ballad", "Latin Jazz",   "\xC3\x84gyptisch Funk"};

// Reads the rows the widget holds now, in display order, so the checks see the filtered and sorted
// view rather than the source vector.
std::vector<std::string> Shown(const TFilteredListbox& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i) {
        texts.push_back(list.item(i)->text().toStdString());
    }
    return texts;
}

// Each case gives include and exclude words and the source indexes expected. For example,
// {"BLUES","s"} minus {"fast"} keeps the entries holding both words in any case, 0 and 5, and
// drops 1 by its exclude word.
TEST(ListFilter, IncludeAndExcludeListsAsTheyAreGiven) {
    struct Case {
        FilterWords words;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {{{""}, {}}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},  // an empty include word matches all
        {{{"blues"}, {""}}, {}},                    // an empty exclude word hides all
        {{{}, {"blues", "jazz"}}, {2, 4, 6, 8}},
        {{{"BLUES", "s"}, {"fast"}}, {0, 5}},
        // Only A to Z are lowered: the UTF-8 capital does not meet the small one.
        {{{"\xC3\xA4gypt"}, {}}, {}},
        {{{"\xC3\x84gypt"}, {}}, {8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterEntries(kStyles, c.words, false), c.shown);
    }
    // A blank is not a separator, and empty pieces between delimiters are kept. One trailing empty
    // piece is dropped: "a,," gives {"a",""} and "," gives nothing.
    struct Split {
        std::string text;
        std::vector<std::string> words;
    };
    const Split splits[] = {
        {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {"a,", {"a"}}, {"a,,", {"a", ""}},
        {",", {}},           {"a b,c", {"a b", "c"}},
    };
    for (const Split& s : splits) {
        EXPECT_EQ(SplitFilterWords(s.text, ','), s.words) << s.text;
    }
}

// Without a parent the filter is stored but no rows are filled: the filtered count is 0 while the
// source count is 9. Setting the parent applies the stored "blues" filter, which shows 0, 1 and 5.
TEST(FilteredListbox, NothingShowsUntilItHasAParent) {
    QWidget window;
    auto* list = new TFilteredListbox(nullptr, &kStyles);
    list->filterListAuto("blues", "");
    EXPECT_EQ(list->filteredCount(), 0);
    EXPECT_EQ(list->unfilteredCount(), 9);
    list->setParent(&window);
    EXPECT_EQ(Shown(*list),
              (std::vector<std::string>{"Slow Blues", "Fast Blues", "Blues Shuffle"}));
}

TEST(FilteredListbox, FiltersKeepTheChoiceAndTheWordRules) {
    QWidget window;
    TFilteredListbox list(&window, &kStyles);
    EXPECT_EQ(list.filteredCount(), 9);
    // With every entry shown, rows and source indexes line up, so filtered index 5 is Blues
    // Shuffle.
    list.setUnfilteredIndex(5);  // Blues Shuffle
    EXPECT_EQ(list.getFilteredIndex(), 5);

    // No rows remain because an empty exclude word hides everything, as in the FilterEntries
    // table.
    list.filterList(std::string("blues"), std::string(""));
    EXPECT_EQ(list.filteredCount(), 0);

    // Words after the '!' tag are excludes, and a lone tag yields no word. The three blues entries
    // stay, and Blues Shuffle becomes row 2.
    list.filterListAutoExclude("blues !", '!');  // the tag alone excludes nothing
    EXPECT_EQ(list.filteredCount(), 3);
    EXPECT_EQ(list.getUnfilteredIndex(), 5);
    EXPECT_EQ(list.getFilteredIndex(), 2);

    list.filterListAutoExclude("blues !shuffle", '!');
    EXPECT_EQ(list.getFilteredIndex(), -1);   // hidden, so deselected
    EXPECT_EQ(list.getUnfilteredIndex(), 5);  // the choice stays
    // Only "jazz" narrows the list, because the kept empty word matches everything; this leaves 3
    // and 7.
    list.filterListAuto("jazz  ", "");        // one trailing blank goes, one empty word stays
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"Jazz Waltz", "Latin Jazz"}));
    list.filterListAuto("", "");
    EXPECT_EQ(list.getFilteredIndex(), 5);  // shown again, selected again

    // The ',' delimiter gives include words "s" and "u" and exclude word "jazz", the trailing
    // empty piece dropping as in SplitFilterWords. The entries shown are 0, 1, 4, 5 and 8.
    list.filterDelimiter = ',';
    list.filterListAuto("s,u", "jazz,");
    list.sortedList(true);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"Blues Shuffle", "Fast Blues", "Medium Swing",
                                                     "Slow Blues", kStyles[8]}));
    // The choice follows the source entry, not the row, so sorting leaves it at 5.
    EXPECT_EQ(list.getUnfilteredIndex(), 5);
    list.sortedList(false);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"Slow Blues", "Fast Blues", "Medium Swing",
                                                     "Blues Shuffle", kStyles[8]}));

    // -2, 9 (one past the last) and 100 are ignored, and 5 stays chosen.
    for (int bad : {-2, 9, 100}) {
        list.setUnfilteredIndex(bad);
        EXPECT_EQ(list.getUnfilteredIndex(), 5) << bad;
    }
    list.setUnfilteredIndex(3);  // not shown: the selection stays
    EXPECT_EQ(list.getUnfilteredIndex(), 5);
}

// Arrow keys move the highlight, and the source index follows it. Only a mouse click calls
// onUserChangeSelection, with the list as sender.
TEST(FilteredListbox, ArrowsMoveTheHighlightAndOnlyClicksChoose) {
    QWidget window;
    TFilteredListbox list(&window, &kStyles);
    // The window is sized and shown so that the rows have real rectangles for the click below.
    window.resize(300, 300);
    list.resize(300, 300);
    window.show();
    list.setFocus();
    list.filterListAutoExclude("blues", '!');
    int reports = 0;
    QObject* sender = nullptr;
    list.onUserChangeSelection = [&](QObject* s) { ++reports, sender = s; };

    // Up with nothing highlighted leaves the index at -1. The first Down then takes row 0.
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.getFilteredIndex(), -1);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.getFilteredIndex(), 0);
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(&list, Qt::Key_Down);
    }
    EXPECT_EQ(list.getFilteredIndex(), 2);  // stops at the last
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.getFilteredIndex(), 1);
    EXPECT_EQ(list.getUnfilteredIndex(), 1);
    EXPECT_EQ(reports, 0);

    const QPoint at = list.visualItemRect(list.item(2)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(sender, &list);
    // Clearing the highlight keeps the clicked choice: source index 5 is the entry in row 2 of the
    // blues filter.
    list.clearSelection();
    EXPECT_EQ(list.getUnfilteredIndex(), 5);  // the clicked choice
}

// OnSetIndex fires for every SetItemIndex call, even one that repeats the current index, and also
// for a key change. Up from index 2 gives index 1 and the third report.
TEST(ComboDrop, ReportsEveryChangeByUserOrCode) {
    QWidget window;
    auto* combo = new TComboDrop(&window);
    combo->addItems({"Slow", "Medium", "Fast"});
    window.show();
    EXPECT_FALSE(combo->isEditable());
    int reports = 0;
    combo->OnSetIndex = [&](QObject* sender) {
        EXPECT_EQ(sender, combo);
        ++reports;
    };
    combo->SetItemIndex(2);
    combo->SetItemIndex(2);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(combo->currentIndex(), 2);

    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);  // a user selection
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(reports, 3);
}

// Two rounds show that, once hidden by the owner's activation, the popup can be shown, activated
// and hidden again. The geometry is set again in each round.
TEST(PopupForm, HidesWhenAnotherWindowIsActivatedAndShowsAgain) {
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    TPopupForm popup(&owner);
    EXPECT_TRUE(popup.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(popup.windowFlags() & Qt::WindowStaysOnTopHint);
    for (int round = 0; round < 2; ++round) {
        popup.setGeometry(40, 40, 120, 60);
        popup.show();
        popup.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&popup)) << round;
        owner.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popup.isVisible(); })) << round;
    }
}

// Without an address the label is bold, black and plain with an arrow cursor. An address adds
// underline, blue and a pointing hand, and the caption stays as given.
TEST(WebLinkLabel, LookFollowsTheAddressAndAClickOpensIt) {
    QWidget window;
    auto* label = new TWebLinkLabel(&window);
    label->setCaption("Check for updates");
    EXPECT_TRUE(label->font().bold());
    EXPECT_FALSE(label->font().underline());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);

    label->setURL("https://example.org/jamvera?a=1&b=$(touch x)");
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(label->text(), "Check for updates");  // the address is not shown

    // The desktop opener is replaced by a script that records its arguments;
    // the address reaches it as one argument, untouched by any shell.
    QTemporaryDir bin;
    const QString record = bin.filePath("opened.txt");
    QFile script(bin.filePath("xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes the argument count and the first argument, joined by '|'. "1|" plus the
    // literal address proves that one unsplit argument arrived.
    script.write(QString("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1'\n").arg(record).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    window.show();
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    // The wait is up to five seconds. PATH is restored before the assert so that a failure does
    // not leave the fake opener in place for later tests.
    const bool opened = QTest::qWaitFor([&] { return QFile::exists(record); }, 5000);
    qputenv("PATH", path);
    ASSERT_TRUE(opened);
    // The redirect creates the record file before printf writes to it, so a short pause lets the
    // write finish before reading.
    QTest::qWait(50);
    QFile got(record);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll().toStdString(), "1|https://example.org/jamvera?a=1&b=$(touch x)");
    // No file "x" exists, which shows that the "$(touch x)" in the address never ran.
    EXPECT_FALSE(QFile::exists("x"));

    // Without an address a click opens nothing.
    QFile::remove(record);
    label->setURL("");
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    // With nothing to poll for, a fixed wait gives a wrongly launched opener time to leave its
    // record.
    QTest::qWait(200);
    qputenv("PATH", path);
    EXPECT_FALSE(QFile::exists(record));
}

TEST(Screenshot, FilteredListboxAndLinkLabel) {
    QWidget window;
    window.setWindowTitle("Styles");
    auto* layout = new QVBoxLayout(&window);
    auto* filter = new QLineEdit(&window);
    filter->setText("blues !slow");
    auto* list = new TFilteredListbox(&window, &kStyles);
    // The field text goes to the filter as typed, so "blues !slow" shows Fast Blues and Blues
    // Shuffle, and Blues Shuffle is then chosen.
    list->filterListAutoExclude(filter->text().toStdString(), '!');
    list->setUnfilteredIndex(5);
    auto* plain = new TWebLinkLabel(&window);
    plain->setCaption("Jamvera styles");
    auto* link = new TWebLinkLabel(&window);
    link->setCaption("More styles on the web");
    link->setURL("https://example.org/styles");
    layout->addWidget(filter);
    layout->addWidget(list);
    layout->addWidget(plain);
    layout->addWidget(link);
    window.resize(260, 200);
    window.show();
    // Pending layout and paint events run before the capture so that the image shows the final
    // look.
    QApplication::processEvents();
    SaveScreenshot(&window, "filtered_listbox_link_label");
}

}  // namespace
