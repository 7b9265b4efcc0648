// The feature browser's catalogue: the main feature list and the users' own
// lists (tab-separated spreadsheet rows, one feature a record), the search
// text of every feature, the filter over them and the chosen feature.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Cell n of a tab-separated text; empty when absent.
std::string NthStringTab(const std::string& text, int n);
// Cell n as an integer (blanks around it ignored); 0 when not an integer.
int32_t ColumnInt(const std::string& text, int n);
// A cell as the loading tests see it: trimmed, cut at ";", without "{...}"
// parts, upper-cased.
std::string ProcessS(const std::string& cell);

// The name of the main list ("Vantorel_FB" + language letter + ".txt").
std::string VantorelFBTxt(bool forceEnglish);
// The user's feature folder (lists of the user's own, the diagnostic log).
std::string FeatureBrowserPathSlash();
// The main list: in the user's feature folder, else in the shipped one.
std::string FeatureBrowserTSV();
std::string FeatureBrowserGraphicsPathSlash();

inline constexpr int kFBrowserMaxRecords = 20001;

struct FeatureCatalogue {
    std::vector<std::string> slFB;            // record texts
    std::vector<std::string> slFBUserSource;  // user name, empty for the main list
    std::vector<std::string> slFBrowser;      // list lines
    std::vector<std::string> slFBrowser2;     // search texts
    std::vector<std::string> slFBDebug;       // diagnostics of the last load
    std::vector<int16_t> FBrowserNumOfIndex = std::vector<int16_t>(kFBrowserMaxRecords, -1);
    std::vector<int16_t> FBrowserIndexOfNum = std::vector<int16_t>(kFBrowserMaxRecords, -1);
    int listed = 0;

    void clear();
    // Reads one list file; `userName` is empty for the main list.
    void readListFile(const std::string& path, const std::string& userName,
                      const std::string& picturesFolder);
    // The list lines that pass `filter`, and the mapping arrays.
    std::vector<std::string> filter(const std::string& filter);
    // " [user]" for a record of a user list.
    std::string userString(int record) const;
    int count() const { return int(slFB.size()); }
};

extern FeatureCatalogue gFeatures;
extern int32_t FBrowserChoice;
extern std::string FBrowserFilterSTring;
extern bool FBrowserInitted;
extern bool inRunFBrowserDialog;

// Loads the main list and the user lists once (again after FBrowserInitted
// is cleared) and writes the diagnostic log.
void FBrowserInit();
// The filtered list lines; keeps FBrowserChoice among them (the first
// listed, or -1).
std::vector<std::string> FBrowserFilteredLines();
// The text of the count label: empty below 2 listed features.
std::string FBrowserCountText();
// The record listed at `position`; -1 when none.
int FBrowserRecordAt(int position);

// The chosen feature, for running it.
int32_t DoItMenuID();
int32_t DoItID();
bool DoitCustomFunctionNeeded();
std::string DoItPreMsg();
std::string DoItPostFlashMsg();
std::string DoItPostMsg();
// The developer's listing of the listed features as code skeletons.
std::vector<std::string> PrintOutListOfDoIt();
