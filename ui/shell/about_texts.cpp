/*
 * Builds the three texts of the about box from string-table entries and from lines of data files.
 * AboutVersionLines splits the maker's notice into lines. AboutTeamText joins the names and wraps
 * them without breaking inside a name. AboutLicenceText adds the time-stretch library's version to
 * that library's line.
 */
#include "ui/shell/about_texts.h"

#include <algorithm>
#include <fstream>

#include "core/code_page.h"
#include "core/language_table.h"
#include "core/string_lookup.h"
#include "core/text_routines.h"
#include "core/version_strings.h"
#include "song/second_string_table.h"

namespace {

constexpr int32_t kProductLine = 37981;
constexpr int32_t kMakerNotice = 37788;
constexpr int32_t kBitsWord = 14870;
constexpr int32_t kTeamHeading = 14079;

}  // namespace

std::vector<std::string> AboutVersionLines() {
    std::vector<std::string> lines = {
        SR80Utf8(kProductLine), AnsiToUtf8(JMVRVersionString()),
        std::to_string(applicationArchBits()) +
            Utf16ToUtf8(DecodeCodePage(srx(kBitsWord), stringResCodePageID())),
        ""};
    std::string notice = SR80Utf8(kMakerNotice);
    // Splits on '\n'. "a\nb" gives "a" and "b"; a trailing newline adds an empty last line.
    for (size_t start = 0;;) {
        const size_t end = notice.find('\n', start);
        lines.push_back(notice.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::string AboutTeamText(const std::vector<std::string>& names, const TextMeasure& measure,
                          int width) {
    std::string joined;
    for (std::string name : names) {
        // Spaces inside names become underscores so the wrapper sees each name as one word; they
        // turn back into spaces after wrapping.
        std::replace(name.begin(), name.end(), ' ', '_');
        joined += (joined.empty() ? "" : ", ") + name;
    }
    TMEStringTool& tool = *mestDef();
    // The shared tool's wrap setting is switched for this call and set back to the language's
    // setting afterwards.
    tool.setWordWrapParam(true);
    int lineCount = 0;
    std::string wrapped = tool.wordWrapString(measure, joined, width, lineCount);
    tool.setWordWrapParam(LanguageWordWrapParam());
    std::replace(wrapped.begin(), wrapped.end(), '_', ' ');
    return srx(kTeamHeading) + "\r\n" + wrapped;
}

std::string AboutLicenceText(const std::vector<std::string>& lines, const std::string& versions) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        // A line that contains the library's address gets the versions string added.
        if (line.find(kStretchLibraryAddress) != std::string::npos)
            text += " (versions " + versions + ")";
        text += "\r\n";
    }
    return text;
}
