/*
 * Turns a dialog's help id into a help-viewer context id and shows that topic. Ids are looked up
 * in a table of ranges in which consecutive ids map to consecutive contexts. The import-choice
 * pop-up instead uses the topic it last stored. A context of 0 means there is no topic, and
 * `DisplayHelp` then does nothing.
 */
#include "core/context_help.h"

#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/menu_commands.h"
#include "core/message_boxes.h"
#include "core/string_lookup.h"

namespace {

// The import-choice pop-up's id: its topic is whatever the pop-up set.
constexpr uint16_t kImportChoiceId = 23;
// The help viewer's command that shows a topic by its context id.
constexpr uint32_t kHelpContext = 1;

// Dialog help ids first..last map to the contexts from `context` on.
struct HelpRange {
    uint16_t first, last;
    int32_t context;
};

// Ranges are searched in order and the first match wins. Ids that no range covers, such as 28, 61,
// 64 to 68, 78 to 89, 102, 123, 214, 215 and anything above 221, give context 0.
constexpr HelpRange kHelpTable[] = {
    {1, 1, 32},       {2, 2, 32},       {3, 3, 27},       {4, 6, 29},       {7, 7, 26},
    {8, 8, 24},       {9, 9, 25},       {10, 10, 36},     {11, 11, 37},     {12, 12, 37},
    {13, 13, 34},     {14, 14, 57},     {15, 15, 35},     {16, 16, 38},     {17, 17, 33},
    {18, 20, 91},     {21, 21, 95},     {22, 22, 96},     {24, 24, 85},     {25, 25, 88},
    {26, 26, 98},     {27, 27, 83},     {29, 34, 85},     {35, 35, 84},     {36, 36, 199},
    {37, 51, 102},    {52, 52, 120},    {53, 53, 198},    {54, 54, 197},    {55, 55, 199},
    {56, 56, 176},    {57, 57, 177},    {58, 58, 184},    {59, 59, 183},    {60, 60, 185},
    {62, 62, 186},    {63, 63, 171},    {69, 69, 189},    {70, 70, 192},    {71, 71, 191},
    {72, 74, 194},    {75, 75, 200},    {76, 76, 201},    {77, 77, 7083},   {90, 90, 2008},
    {91, 91, 2021},   {92, 92, 2009},   {93, 93, 7146},   {94, 101, 2010},  {103, 103, 2018},
    {104, 104, 2019}, {105, 105, 145},  {106, 113, 2022}, {114, 122, 7084}, {124, 130, 7093},
    {131, 131, 162},  {132, 132, 7118}, {133, 133, 7117}, {134, 139, 7119}, {140, 140, 7157},
    {141, 143, 7125}, {144, 146, 7129}, {147, 147, 7133}, {148, 148, 7148}, {149, 149, 7148},
    {150, 150, 7152}, {151, 151, 7163}, {152, 152, 7161}, {153, 153, 7162}, {154, 165, 336},
    {166, 174, 362},  {175, 175, 317},  {176, 176, 314},  {177, 177, 315},  {178, 178, 309},
    {179, 179, 318},  {180, 182, 311},  {183, 183, 316},  {184, 184, 310},  {185, 187, 214},
    {188, 188, 213},  {189, 191, 217},  {192, 192, 226},  {193, 198, 220},  {199, 199, 231},
    {200, 200, 230},  {201, 206, 234},  {207, 207, 248},  {208, 208, 247},  {209, 209, 252},
    {210, 210, 253},  {211, 211, 257},  {212, 212, 256},  {213, 213, 254},  {216, 216, 255},
    {217, 219, 260},  {220, 220, 265},  {221, 221, 268},
};

}  // namespace

int32_t HelpContextOf(uint16_t id) {
    if (id == kImportChoiceId)
        return static_cast<int32_t>(gHelpPopMenuChoice);
    for (const HelpRange& range : kHelpTable) {
        if (id >= range.first && id <= range.last)
            return range.context + (id - range.first);
    }
    return 0;
}

void HelpHook(uint16_t id) {
    DisplayHelp(HelpContextOf(id));
}

void DisplayHelp(int32_t helpContextId) {
    if (helpContextId == 0)
        return;
    // Without `NewVar2`, the viewer is asked for an empty file name.
    const std::string file = NewVar2 ? std::string(NewVar2->JVWHelpFileName.text()) : std::string();
    // When the viewer reports failure, a pausing message shows string 2053 followed by the file
    // name.
    if (!VTWinHelp(GWindow, file, kHelpContext, static_cast<uint32_t>(helpContextId)))
        PauseMessage(GWindow, SR(2053, 255) + file + " .");
}

// The first argument is ignored; `data` carries the context id.
void ApplicationHelpCommand(int32_t, int32_t data) {
    DisplayHelp(data);
}
