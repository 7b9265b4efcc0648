/*
 * Tests the number-entry prompts. JVWPop forms show a "Type in a number" box prefilled with the
 * current value, read what Type queued, and on a bad or out-of-range entry show a message and ask
 * again with the rejected text in the field; the variable changes only when a number is accepted,
 * and running out of typed answers ends the prompt with false. Also covered are PopInteger and
 * PopByte, which return a value plus a code, the range message, DValidateNumericText for control
 * text, and signed values kept in bytes.
 */
#include "core/number_entry.h"

#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "core/number_text.h"
#include "notice_fixture.h"

namespace {

using NumberEntry = NoticeTest;

// The trailing space is part of the text the checks compare.
const char* const kRangeText = "Value entered was out of range ";

// For 1, 10 and 20 this gives " Acceptable range = 1 to 10. You entered 20".
std::string RangeCaption(int low, int high, int typed) {
    return " Acceptable range = " + std::to_string(low) + " to " + std::to_string(high) +
           ". You entered " + std::to_string(typed);
}

// Keeps shown order, so entry boxes and messages can be checked apart.
std::vector<HeadlessUserNotices::Entry> OfKind(const std::string& kind) {
    std::vector<HeadlessUserNotices::Entry> out;
    for (const auto& e : HeadlessNotices().shown)
        if (e.kind == kind)
            out.push_back(e);
    return out;
}

}  // namespace

TEST_F(NumberEntry, AskAgainUntilTheNumberIsInRange) {
    Type({"20", "5"});
    int32_t value = 3;
    EXPECT_TRUE(JVWPopInteger(0, "Bars?", value, 1, 10));
    EXPECT_EQ(value, 5);
    const auto boxes = OfKind("entry");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Type in a number");
    EXPECT_EQ(boxes[0].text, "Bars?");
    EXPECT_EQ(boxes[0].field, "3");
    EXPECT_EQ(boxes[1].field, "20");  // the rejected number, to correct
    const auto messages = OfKind("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kRangeText);
    EXPECT_EQ(messages[0].caption, RangeCaption(1, 10, 20));
}

TEST_F(NumberEntry, NothingIsStoredUntilANumberIsAccepted) {
    const struct {
        std::vector<std::string> typed;
        size_t messages;
        const char* firstMessage;
    } cases[] = {
        {{"20"}, 1, kRangeText},
        {{"abc"}, 1, "Invalid Number was entered"},
        {{"-"}, 1, "Invalid Number was entered"},
        {{"", "4 2"}, 2, "Invalid Number was entered"},
        {{}, 0, ""},
    };
    for (const auto& c : cases) {
        HeadlessNotices().shown.clear();
        HeadlessNotices().typed.assign(c.typed.begin(), c.typed.end());
        int32_t value = 7;
        EXPECT_FALSE(JVWPopInteger(0, "Bars?", value, 1, 10));
        EXPECT_EQ(value, 7);
        const auto messages = OfKind("message");
        ASSERT_EQ(messages.size(), c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(messages[0].text, c.firstMessage);
        }
    }
}

TEST_F(NumberEntry, TheFieldTakesFiveCharactersOnly) {
    // The field keeps five characters, so 12345 is read, found out of range 1 to 10 and shown
    // again; with nothing more typed the call fails.
    Type({"123456"});
    int32_t value = 1;
    EXPECT_FALSE(JVWPopInteger(0, "Tempo?", value, 1, 10));
    ASSERT_EQ(OfKind("entry").size(), 2u);
    EXPECT_EQ(OfKind("entry")[1].field, "12345");
}

TEST_F(NumberEntry, TheLongFormTakesTheThirdOutOfRangeAnswerClamped) {
    // After three out-of-range answers JVWPopLongInt takes the third clamped to 10 and sets
    // Adjusted.
    Type({"20", "30", "40"});
    int32_t value = 5;
    EXPECT_TRUE(JVWPopLongInt(0, "Ticks?", value, 1, 10));
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(Adjusted);
    const auto messages = OfKind("message");
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].caption, RangeCaption(1, 10, 40));
    // Fifteen digits are too many for a number.
    HeadlessNotices().shown.clear();
    Type({"123456789012345678"});
    value = 5;
    EXPECT_FALSE(JVWPopLongInt(0, "Ticks?", value, 1, 10));
    EXPECT_EQ(value, 5);
    ASSERT_EQ(OfKind("message").size(), 1u);
    EXPECT_EQ(OfKind("message")[0].text, "Invalid Number was entered");
}

TEST_F(NumberEntry, ByteAndSmallIntegerForms) {
    // 300 is outside 0 to 127, so b stays 9 once the typed answers run out; a later call takes
    // 100, and the small form accepts a negative value inside its range.
    Type({"300"});
    uint8_t b = 9;
    EXPECT_FALSE(JVWPopByte(0, "Velocity?", b, 0, 127));
    EXPECT_EQ(b, 9);
    EXPECT_EQ(OfKind("message")[0].caption, RangeCaption(0, 127, 300));
    Type({"100"});
    EXPECT_TRUE(JVWPopByte(0, "Velocity?", b, 0, 127));
    EXPECT_EQ(b, 100);
    Type({"-300"});
    int16_t s = -5;
    EXPECT_TRUE(JVWPopSmallInt(0, "Offset?", s, -1000, 1000));
    EXPECT_EQ(s, -300);
}

TEST_F(NumberEntry, PopIntegerAndPopByteReportTheCancelInTheirCode) {
    int32_t code = -1;
    Type({"8"});
    // A typed number comes back with code 0; with nothing typed the given default comes back with
    // code 1. PopByte rejects 200 and takes 60.
    EXPECT_EQ(PopInteger(0, "Bars?", 4, code, 1, 32), 8);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(PopInteger(0, "Bars?", 4, code, 1, 32), 4);
    EXPECT_EQ(code, 1);
    Type({"200", "60"});
    EXPECT_EQ(PopByte(0, "Note?", 60, code, 0, 127), 60);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(PopByte(0, "Note?", 61, code, 0, 127), 61);
    EXPECT_EQ(code, 1);
}

TEST_F(NumberEntry, RangeOKShowsTheRangeOnlyWhenOutside) {
    // Both bounds count as inside; only a value outside shows the range message.
    EXPECT_TRUE(PauseMessageRangeOK(GWindow, 1, 1, 10));
    EXPECT_TRUE(PauseMessageRangeOK(GWindow, 10, 1, 10));
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(PauseMessageRangeOK(GWindow, -1, 0, 5));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].caption, RangeCaption(0, 5, -1));
}

TEST_F(NumberEntry, ValidatingAControlsText) {
    // Surrounding blanks, tabs and line ends are trimmed. A rejected text returns the given
    // default 99, except an empty text or a lone minus, which return 0 with code 3; each failure
    // shows one message.
    const struct {
        const char* text;
        int32_t low, high;
        int32_t result;
        int32_t code;
        const char* message;
    } cases[] = {
        {" 42 ", 0, 127, 42, 0, ""},
        {"\t-12\r\n", -100, 100, -12, 0, ""},
        {"4x2", 0, 127, 99, 1, "An invalid character was typed."},
        {"-", 0, 127, 0, 3, "An invalid character was typed."},
        {"", -5, 127, 0, 3, "An invalid character was typed."},
        {"200", 0, 150, 99, 2, "Number is out of range. The number should be between 0 and 150."},
        {"4 2", 0, 127, 99, 2, "An invalid character was typed."},
    };
    for (const auto& c : cases) {
        HeadlessNotices().shown.clear();
        int32_t code = -1;
        EXPECT_EQ(DValidateNumericText(c.text, c.low, c.high, code, 99), c.result) << c.text;
        EXPECT_EQ(code, c.code) << c.text;
        if (*c.message == 0) {
            EXPECT_TRUE(Shown().empty()) << c.text;
        } else {
            ASSERT_EQ(Shown().size(), 1u) << c.text;
            EXPECT_EQ(Shown()[0].text, c.message);
        }
    }
}

// ByteToShortInt reads 129 to 255 as the byte minus 256 but keeps 128; ShortIntToByte stores a
// negative v as 256 + v, turns -128 into 129, and turns anything above 127 into 128.
TEST_F(NumberEntry, SignedValuesKeptInBytes) {
    const struct {
        uint8_t b;
        int32_t v;
    } bytes[] = {{0, 0}, {127, 127}, {128, 128}, {129, -127}, {255, -1}};
    for (const auto& c : bytes)
        EXPECT_EQ(ByteToShortInt(c.b), c.v) << int(c.b);
    const struct {
        int32_t v;
        uint8_t b;
    } values[] = {{-128, 129}, {-127, 129}, {-1, 255}, {0, 0}, {128, 128}, {200, 128}};
    for (const auto& c : values)
        EXPECT_EQ(ShortIntToByte(c.v), c.b) << c.v;
}
