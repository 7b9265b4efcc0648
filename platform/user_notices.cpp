/*
 * Routes notices to the installed UserNotices or to a shared headless one that records every box
 * in shown, prints plain messages to stderr, and answers from queued replies, then from answer or
 * each box's default.
 */
#include "platform/user_notices.h"

#include <cstdio>

namespace {
UserNotices* gInstalled = nullptr;
}

// Takes the oldest queued reply; an empty queue leaves reply untouched and returns false.
bool HeadlessUserNotices::nextReply(int& reply) {
    if (replies.empty())
        return false;
    reply = replies.front();
    replies.pop_front();
    return true;
}

void HeadlessUserNotices::showMessage(std::string_view text, std::string_view caption) {
    shown.push_back({std::string(text), std::string(caption), "message", {}, {}});
    std::fprintf(stderr, "jamvera: %.*s\n", static_cast<int>(text.size()), text.data());
}

bool HeadlessUserNotices::askYesNo(std::string_view text, std::string_view caption) {
    shown.push_back({std::string(text), std::string(caption), "question", {}, {}});
    int reply = 0;
    // A queued Yes or Ok counts as yes; any other queued reply counts as no.
    return nextReply(reply) ? reply == kAnswerYes || reply == kAnswerOk : answer;
}

bool HeadlessUserNotices::pauseBox(const PauseBox& box) {
    showMessage(box.text, box.caption);
    // showMessage has just appended the record, so back() is this box's.
    if (box.big)
        shown.back().kind = "big message";
    int reply = 0;
    // With no reply queued, the pause counts as confirmed.
    return nextReply(reply) ? reply == kAnswerOk : true;
}

int HeadlessUserNotices::yesNoBox(YesNoBox& box) {
    shown.push_back({box.text, box.caption, "question", {box.yesText, box.noText}, {}});
    // Only the DontAskAgain form gets the scripted checkbox state written back into the box.
    if (box.form == YesNoBox::Form::DontAskAgain)
        box.dontAskAgain = dontAskAgain;
    int reply = 0;
    return nextReply(reply) ? reply : (answer ? kAnswerYes : kAnswerNo);
}

int HeadlessUserNotices::twoButtonBox(const TwoButtonBox& box) {
    shown.push_back({box.text, box.caption, "question", {box.firstText, box.secondText}, {}});
    int reply = 0;
    if (nextReply(reply))
        return reply;
    if (box.yesNo)
        return answer ? kAnswerYes : kAnswerNo;
    return answer ? kAnswerOk : kAnswerCancel;
}

int HeadlessUserNotices::choiceBox(const ChoiceBox& box) {
    shown.push_back({box.text, "", "choice", {box.choices.begin(), box.choices.end()}, {}});
    int reply = 0;
    return nextReply(reply) ? reply : box.defaultChoice;
}

bool HeadlessUserNotices::stringEntry(StringEntryBox& box) {
    shown.push_back({box.prompt, box.caption, "entry", {}, box.text});
    if (typed.empty())
        return false;
    // The typed text is cut to box.size bytes, so "hello" with size 3 becomes "hel"; with nothing
    // typed, the box keeps its text and false is returned.
    box.text = typed.front().substr(0, static_cast<size_t>(box.size));
    typed.pop_front();
    return true;
}

int HeadlessUserNotices::longTextBox(const LongTextBox& box) {
    shown.push_back({box.text, box.caption, "long text", {box.linkText}, {}});
    int reply = 0;
    return nextReply(reply) ? reply : kAnswerOk;
}

void HeadlessUserNotices::beep() {
    ++beeps;
}

// Clears the records, the queues and the two defaults; beeps is left as it is.
void HeadlessUserNotices::reset() {
    shown.clear();
    replies.clear();
    typed.clear();
    answer = false;
    dontAskAgain = false;
}

HeadlessUserNotices& HeadlessNotices() {
    static HeadlessUserNotices headless;
    return headless;
}

UserNotices& Notices() {
    return gInstalled ? *gInstalled : HeadlessNotices();
}

void SetNotices(UserNotices* notices) {
    gInstalled = notices;
}
