/*
 * Decides whether a style file exists in the program folder or its STYLES subfolder, resolving
 * bare names through the folder look-up helpers; StyleExists also searches the folder of the
 * current song. StyleIsInJVOrStylesDirectory adds the .STY extension first and can show a notice
 * naming the program folder.
 */
#include "core/style_lookup.h"

#include <filesystem>
#include <string>

#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/globals_gen.h"
#include "platform/user_notices.h"

namespace {

constexpr std::string_view kStylesFolder = "STYLES";
constexpr std::string_view kNotInHomeFolder = "Styles must reside in home directory. (";

bool IsFileIn(const std::filesystem::path& folder, std::string_view name) {
    const auto found = ResolveBareName(folder, name);
    std::error_code error;
    // Only a regular file counts; an unresolved name or a file-system error gives false.
    return found && std::filesystem::is_regular_file(*found, error);
}

std::filesystem::path StylesFolder() {
    const std::filesystem::path boot = JVWBootPathSlash();
    const auto found = FindNameInFolder(boot, kStylesFolder);
    // When no entry named STYLES is found, the default path under the program folder is used as it
    // is.
    return found ? *found : boot / kStylesFolder;
}

std::string WithStyleExtension(std::string_view name) {
    std::string s(name);
    // Only a non-empty name without a dot gets ".STY": "POP" becomes "POP.STY", while "POP.sty"
    // stays.
    if (!s.empty() && s.find('.') == std::string::npos)
        s += ".STY";
    return s;
}

}  // namespace

bool FileExistsinJVOrStylesDirectory(std::string_view name) {
    return IsFileIn(JVWBootPathSlash(), name) || IsFileIn(StylesFolder(), name);
}

bool StyleExists(std::string_view name) {
    if (FileExistsinJVOrStylesDirectory(name))
        return true;
    const std::string song = NewVar ? NewVar->gUserSongNameBig.str() : std::string();
    // Without a song name the song's folder is not searched.
    return !song.empty() && IsFileIn(std::filesystem::path(song).parent_path(), name);
}

bool StyleIsInJVOrStylesDirectory(std::string_view name, bool showMessage) {
    if (FileExistsinJVOrStylesDirectory(WithStyleExtension(name)))
        return true;
    if (showMessage)
        Notices().showMessage(std::string(kNotInHomeFolder) + JVWBootPathSlash() + ")", "");
    return false;
}
