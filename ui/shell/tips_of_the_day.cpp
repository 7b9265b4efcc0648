/*
 * Turns the tips text file into a binary file of fixed 256-byte records and reads tips from it.
 * UpdateTips rebuilds the binary only when it is older than the text, writing to a temporary file
 * first and keeping the old binary as a backup. GetATip counts the records from the file size on
 * each call, picks a random first record, then steps forward and wraps to 1. GetaTip7 keeps only
 * tips that start with '~' when the version preference is on. TotalTips, CurrentTipNum and
 * ShownFirstTip carry the position between calls, and ResetTipsOfTheDay clears them.
 */
#include "ui/shell/tips_of_the_day.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/dialog_helpers.h"
#include "core/files/folder_locations.h"
#include "core/language_table.h"
#include "core/message_boxes.h"
#include "core/string_lookup.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace fs = std::filesystem;

int32_t TotalTips = 0;
int32_t CurrentTipNum = 0;
bool ShownFirstTip = false;

namespace {

// Byte 0 holds the length; up to 255 text bytes follow.
constexpr size_t kRecord = 256;
constexpr int32_t kCompilingTips = 7078;
constexpr int32_t kTipsConverted = 7079;
constexpr int32_t kTestIt = 7080;

// A name set in NV wins; otherwise the name is built from the program's language letter.
std::string TipsName() {
    if (NV && !NV->TipFileName.str().empty())
        return NV->TipFileName.str();
    return "JVW" + programLanguageChar(true) + ".TPB";
}

bool FileExists(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Blanks, tabs and control characters before the text go.
std::string TrimLead(const std::string& line) {
    size_t i = 0;
    while (i < line.size() && static_cast<unsigned char>(line[i]) < 33)
        ++i;
    return line.substr(i);
}

// Lines are cut to 255 bytes before trimming so the length fits in one byte, and blank lines are
// dropped. Returns false if either file cannot be opened.
bool WriteTipRecords(const fs::path& text, const fs::path& out) {
    std::ifstream in(text, std::ios::binary);
    std::ofstream bin(out, std::ios::binary | std::ios::trunc);
    if (!in || !bin)
        return false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string tip = TrimLead(line.substr(0, 255));
        if (tip.empty())
            continue;
        std::array<char, kRecord> record{};
        record[0] = static_cast<char>(tip.size());
        tip.copy(record.data() + 1, tip.size());
        bin.write(record.data(), record.size());
    }
    return bin.good();
}

// Its own generator, seeded from the clock: reseeding the shared one would
// make arrangements unrepeatable.
int32_t RandomTipNumber(int32_t below) {
    static std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Example: with 10 tips the first pick is between 1 and 9.
    return std::uniform_int_distribution<int32_t>(1, below - 1)(generator);
}

std::string ReadTipRecord(std::ifstream& bin, int32_t number) {
    std::array<char, kRecord> record{};
    // Records are numbered from 1; record 3 starts at byte 512.
    bin.seekg(std::streamoff(number - 1) * std::streamoff(kRecord));
    // A short or failed read returns an empty tip.
    if (!bin.read(record.data(), record.size()))
        return {};
    const size_t length = static_cast<unsigned char>(record[0]);
    return std::string(record.data() + 1, length);
}

}  // namespace

std::string tipDirectory() {
    return DataPathSlash();
}

std::string TipsBinaryPath() {
    return tipDirectory() + TipsName();
}

std::string TipsTextPath() {
    const std::string name = fs::path(TipsName()).replace_extension(".TIP").string();
    const std::string own = tipDirectory() + name;
    if (FileExists(own))
        return own;
    const std::string shipped = ShippedDataPathSlash() + name;
    return FileExists(shipped) ? shipped : own;
}

void UpdateTips() {
    const fs::path text = TipsTextPath();
    const fs::path bin = TipsBinaryPath();
    if (!FileExists(text))
        return;
    std::error_code ec;
    // A binary as new as the text counts as up to date.
    if (FileExists(bin) && fs::last_write_time(bin, ec) >= fs::last_write_time(text, ec))
        return;
    Waiting(SR80(kCompilingTips));
    const fs::path tmp = tipDirectory() + "TIP$TMP.BIN";
    // A leftover temporary file from an earlier run is removed first.
    fs::remove(tmp, ec);
    const bool written = WriteTipRecords(text, tmp);
    Waiting("");
    if (!written) {
        fs::remove(tmp, ec);
        return;
    }
    // The old binary replaces any earlier TIPSBIN.BAK.
    if (FileExists(bin)) {
        const fs::path backup = tipDirectory() + "TIPSBIN.BAK";
        fs::remove(backup, ec);
        fs::rename(bin, backup, ec);
    }
    fs::rename(tmp, bin, ec);
    PauseMessage(SR80(kTipsConverted) + SR80(kTestIt));
}

std::string GetATip() {
    const fs::path bin = TipsBinaryPath();
    std::error_code ec;
    const auto size = fs::file_size(bin, ec);
    // A trailing partial record is not counted.
    TotalTips = ec ? 0 : static_cast<int32_t>(size / kRecord);
    std::ifstream in(bin, std::ios::binary);
    if (!in || TotalTips == 0)
        return {};
    const bool first = !ShownFirstTip;
    if (first) {
        CurrentTipNum = TotalTips == 1 ? 1 : RandomTipNumber(TotalTips);
        ShownFirstTip = true;
    } else {
        // Example: after tip 5 of 5 comes tip 1.
        CurrentTipNum = CurrentTipNum >= TotalTips ? 1 : CurrentTipNum + 1;
    }
    const std::string tip = ReadTipRecord(in, CurrentTipNum);
    // With the filter on, a first pick without '~' clears the flag, so the next call picks at
    // random again.
    if (first && JVWI && JVWI->OnlyShowVersion7Tips && !tip.empty() && tip[0] != '~')
        ShownFirstTip = false;
    return tip;
}

std::string GetaTip7() {
    std::string tip;
    if (JVWI && JVWI->OnlyShowVersion7Tips) {
        // Reads at most TotalTips tips and stops at one longer than one character that starts with
        // '~'; if none is found, the last tip read is returned.
        for (int32_t read = 0;;) {
            tip = GetATip();
            if (TotalTips == 0)
                return {};
            if (tip.size() > 1 && tip[0] == '~')
                break;
            if (++read >= TotalTips)
                break;
        }
    } else {
        tip = GetATip();
    }
    // The '~' marker is removed before the tip is shown.
    if (!tip.empty() && tip[0] == '~')
        tip.erase(0, 1);
    return tip;
}

void ResetTipsOfTheDay() {
    TotalTips = 0;
    CurrentTipNum = 0;
    ShownFirstTip = false;
}
