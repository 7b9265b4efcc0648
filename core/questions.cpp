#include "core/questions.h"

#include "platform/user_notices.h"

bool PopBoolean(std::string_view question, bool, int32_t& code) {
    code = 0;
    return Notices().askYesNo(question, "");
}

bool AskYesNo(std::string_view question) {
    return Notices().askYesNo(question, "");
}

void PauseMessage(std::string_view text) {
    Notices().showMessage(text, "");
}
