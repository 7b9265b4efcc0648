#include "platform/user_notices.h"

#include <cstdio>

namespace {
UserNotices* gInstalled = nullptr;
}

void HeadlessUserNotices::showMessage(std::string_view text, std::string_view caption) {
    shown.push_back({std::string(text), std::string(caption)});
    std::fprintf(stderr, "jamvera: %.*s\n", static_cast<int>(text.size()), text.data());
}

bool HeadlessUserNotices::askYesNo(std::string_view text, std::string_view caption) {
    shown.push_back({std::string(text), std::string(caption)});
    return answer;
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
