/*
 * Reads and writes fields at fixed byte offsets in the DKNewData bytes of the record at
 * xNewGSRecord: a flag, a zero-terminated text and a little-endian 16-bit value. The text holds
 * semicolon-separated commands. GetDKCommandStrings splits it into NewVar's command slots.
 * ProcessDKCommandStrings sends each command naming a .SYX file found in the program folder,
 * asking first unless the set-up is the user's own.
 */
#include "core/drum_kit_sysex.h"

#include <algorithm>
#include <cstring>

#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/pending_midi_playback.h"
#include "core/questions.h"
#include "core/records_gen.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Offsets into DKNewData: the text is read only when the byte at kPresent is 1, and the text area
// is kTextArea bytes long.
constexpr int kPresent = 0;
constexpr int kText = 518;
constexpr int kTextArea = 251;
constexpr int kWait = 773;
constexpr int kCommands = 40;
constexpr size_t kCommandLength = 32;

uint8_t* NewData() {
    return xNewGSRecord ? &static_cast<GSRecordType*>(xNewGSRecord)->DKNewData[0] : nullptr;
}

}  // namespace

void GetDKNewDataAdvancedDataString(std::string& Text, int32_t MaxLen) {
    Text.clear();
    const uint8_t* data = NewData();
    if (!data || data[kPresent] != 1)
        return;
    // A damaged set-up file may lack the zero byte: the area's end stops it.
    const char* text = reinterpret_cast<const char*>(data + kText);
    const size_t length = strnlen(text, kTextArea);
    Text.assign(text, std::min<size_t>(length, size_t(std::max(MaxLen, 0))));
}

void SetDKNewDataAdvancedDataString(const std::string& Text) {
    uint8_t* data = NewData();
    if (!data)
        return;
    // Clears the whole area, then copies at most 250 bytes, so a terminating zero always remains.
    std::memset(data + kText, 0, kTextArea);
    std::memcpy(data + kText, Text.data(), std::min<size_t>(Text.size(), kTextArea - 1));
}

uint16_t GetDKSysExWaitInteger() {
    const uint8_t* data = NewData();
    // Low byte first; returns 0 when there is no record.
    return data ? static_cast<uint16_t>(data[kWait] | data[kWait + 1] << 8) : 0;
}

void SetDKSysExWaitInteger(int32_t Value) {
    uint8_t* data = NewData();
    if (!data)
        return;
    data[kWait] = static_cast<uint8_t>(Value & 0xFF);
    data[kWait + 1] = static_cast<uint8_t>((Value >> 8) & 0xFF);
}

void GetDKCommandStrings() {
    auto& commands = NewVar->DKCommandString;
    for (int i = 0; i < kCommands; ++i)
        commands[i].clear();
    std::string text;
    GetDKNewDataAdvancedDataString(text, 255);
    text = AsciiUpper(text);
    // The text is upper-cased, then split at each semicolon into at most 40 commands of up to 32
    // characters; the text after the last semicolon fills the next slot.
    for (int i = 0; i < kCommands && !text.empty(); ++i) {
        const size_t semicolon = text.find(';');
        commands[i] = std::string_view(text).substr(0, std::min(semicolon, kCommandLength));
        if (semicolon == std::string::npos)
            break;
        text.erase(0, semicolon + 1);
    }
}

void ProcessDKCommandStrings(bool IsMySetup) {
    GetDKCommandStrings();
    for (int i = 0; i < kCommands; ++i) {
        const std::string command = NewVar->DKCommandString[i].str();
        if (command.find(".SYX") == std::string::npos)
            continue;
        const std::string path = JVWBootPathSlash() + command;
        KCode = 0;
        // The name comes from a set-up file: it is looked up in the program
        // folder only, whatever its case.
        const auto file = ResolveBareName(JVWBootPathSlash(), command);
        if (!file)
            continue;
        if (!IsMySetup) {
            const bool yes = PopBoolean(SR80(2830) + path, true, KCode);
            // A nonzero question code stops all remaining commands; a plain no skips only this
            // one.
            if (KCode != 0)
                break;
            if (!yes)
                continue;
        }
        const int32_t code = SendSysExFile(file->string());
        // Any result other than 1 shows a message with that code.
        if (code != 1)
            PauseMessage(SR80(2831) + std::to_string(code));
    }
}
