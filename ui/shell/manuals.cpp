/*
 * Finds and opens the newest PDF manual in the documentation folder. ManualCandidates walks the
 * per-year tables from the program's year backwards, giving file names newest first. RunManual
 * opens the first of these names that exists as a file and shows a waiting text meanwhile.
 */
#include "ui/shell/manuals.h"

#include <filesystem>

#include "core/dialog_helpers.h"
#include "core/files/folder_locations.h"
#include "core/program_launch.h"
#include "core/string_lookup.h"
#include "core/version_strings.h"
#include "song/second_string_table.h"

namespace {

constexpr int kFirstYear = 2000;
constexpr int kYears = 26;
constexpr int32_t kRunningManual = 24771;
constexpr int32_t kRunningUpgradeManual = 24774;
constexpr int kShowNormal = 1;

struct ManualRow {
    int32_t main, halfYear;
};

// Per year from 2000: a negative id is of the program's own string table, a
// positive one of the second table; 0 is no manual.
constexpr ManualRow IDXFULL[kYears] = {
    {0, 0},           {0, 0},           {0, 0},           {0, 0},           {0, 0},
    {0, 0},           {0, 0},           {0, 0},           {-30616, 0},      {-31142, 0},
    {-31864, 0},      {-32419, -32680}, {-32682, -33309}, {-33311, -33313}, {-33315, 0},
    {-36838, -36840}, {-36842, -36844}, {-36846, -36848}, {-36850, -36852}, {-36854, -36856},
    {242, 244},       {246, 248},       {250, 252},       {254, 256},       {258, 260},
    {262, 264}};
// The same layout as IDXFULL, for the upgrade manuals.
constexpr ManualRow IDXUPGR[kYears] = {
    {0, 0},           {0, 0},           {0, 0},           {0, 0},           {0, 0},
    {0, 0},           {0, 0},           {0, 0},           {-30615, 0},      {-31215, 0},
    {-31738, 0},      {-32420, -32681}, {-32683, -33317}, {-33312, -33314}, {-33316, 0},
    {-36839, -36841}, {-36843, -36845}, {-36847, -36849}, {-36851, -36853}, {-36855, -36857},
    {243, 245},       {247, 249},       {251, 253},       {255, 257},       {259, 261},
    {263, 265}};

std::string ManualName(int32_t id) {
    // A negative id reads the program's own table by its absolute value, cut to 255 characters; a
    // positive id reads the second table.
    return id < 0 ? SR(-id, 255) : srx(id);
}

}  // namespace

std::vector<std::string> ManualCandidates(bool upgrade, uint32_t major, uint32_t minor) {
    const ManualRow* table = upgrade ? IDXUPGR : IDXFULL;
    // The index of the program's year; major 2012 gives 12. Versions before 2000 give a negative
    // index and an empty list.
    const int year = static_cast<int>(major) - kFirstYear;
    const bool half = minor != 0;
    std::vector<std::string> names;
    for (int i = kYears - 1; i >= 0; --i) {
        // Years after the program's own are skipped.
        if (i > year)
            continue;
        // Its own year's half-year manual is offered only to a half-year version; older years
        // offer theirs before their main manual, as it is newer. For 2012.0 the list begins with
        // the main manual of 2012, then the half-year and the main manual of 2011.
        if ((half || i < year) && table[i].halfYear != 0)
            names.push_back(ManualName(table[i].halfYear));
        if (table[i].main != 0)
            names.push_back(ManualName(table[i].main));
    }
    return names;
}

bool RunManual(bool upgrade) {
    Waiting(SR80(upgrade ? kRunningUpgradeManual : kRunningManual));
    bool opened = false;
    for (const std::string& name : ManualCandidates(upgrade, majorVersion(), minorVersion())) {
        const std::filesystem::path file = std::filesystem::path(documentationPath()) / name;
        std::error_code ec;
        // Empty names are skipped, and the error code keeps a missing folder from throwing.
        if (!name.empty() && std::filesystem::is_regular_file(file, ec)) {
            opened = XLaunchApplication(file.string(), nullptr, kShowNormal);
            // Stops at the first existing file, even when launching it fails.
            break;
        }
    }
    // Clears the waiting text whatever the outcome.
    Waiting("");
    return opened;
}

bool RunUpgradeManual() {
    return RunManual(true);
}
