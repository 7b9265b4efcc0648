/*
 * Developer-only messages, the message for a few run-time error codes, a message box with a
 * formatted number, and the end of a pause until a MIDI key. Developer output depends on the
 * DebugVersion global, and error codes map to strings through a fixed table.
 */
#include "core/diagnostic_messages.h"
#include "core/flash_messages.h"
#include "core/number_text.h"

#include <utility>

#include "core/program_launch.h"
#include "core/questions.h"
#include "core/string_lookup.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Run-time error codes and the strings that name them.
constexpr std::pair<int32_t, int32_t> kErrorCodeStrings[] = {
    {2, 2780},   {3, 2781},   {4, 2782},   {5, 2783},   {15, 2784},
    {201, 2785}, {202, 2786}, {203, 2787}, {204, 2788},
};

}  // namespace

void FlashDebug(int32_t milliseconds, std::string_view text) {
    if (DebugVersion)
        FlashMessage(std::string(text) + " [ Debug message ]", milliseconds);
}

void DebugMessage(std::string_view text) {
    if (DebugVersion)
        PauseMessage(std::string(text) + " (Erase " + JVWBootPath() +
                     "Debug.txt to prevent these messages");
}

// Linear search of the table: 203 gives EnglishSR(2787), and 6 gives the empty text, so no message
// is shown.
std::string ErrorCodeText(int32_t exitCode) {
    for (const auto& [code, number] : kErrorCodeStrings) {
        if (code == exitCode)
            return EnglishSR(number);
    }
    return {};
}

void MaybeGiveMessageAboutTheErrorCode(int32_t exitCode) {
    const std::string text = ErrorCodeText(exitCode);
    if (!text.empty())
        PauseMessage(text);
}

void PauseNumber(std::string_view text, int32_t n) {
    PauseMessage(std::string(text) + " " + LongIntToStrWithCommas(n));
}

void ReleasePauseTillMIDI() {
    if (!CurrentlyPausingTillMIDI)
        return;
    // An empty message with a zero time clears the flash window before both pause flags are
    // cleared.
    FlashMessage("", 0);
    UserPausing = false;
    CurrentlyPausingTillMIDI = false;
}
