/*
 * Looks up a file by a name taken from data, inside one folder. FindNameInFolder tries the exact
 * name first, then scans the folder for a match that ignores case. ResolveBareName adds two checks
 * around it: IsBareFileName rejects anything that could point elsewhere, and IsInside requires a
 * symbolic link found there to resolve within the folder.
 */
#include "core/files/folder_lookup.h"

#include <QString>
#include <algorithm>

#include "core/files/native_path.h"

namespace fs = std::filesystem;

namespace {

// Both sides are decoded from UTF-8 into QString, so case folding covers letters beyond ASCII.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                        Qt::CaseInsensitive) == 0;
}

bool IsInside(const fs::path& folder, const fs::path& target) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec)
        return false;
    const fs::path real = fs::weakly_canonical(target, ec);
    if (ec)
        return false;
    // The comparison goes element by element, so "/a/bc" is not inside "/a/b". The folder itself
    // does not count as inside. weakly_canonical has already resolved the links of each existing
    // prefix.
    const auto mismatch = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    return mismatch.first == base.end() && real != base;
}

}  // namespace

std::optional<fs::path> FindNameInFolder(const fs::path& folder, std::string_view name) {
    if (name.empty())
        return std::nullopt;
    std::error_code ec;
    const fs::path exact = folder / fs::path(std::string(name));
    // symlink_status makes a dangling link at the exact name count as present.
    if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec)
        return exact;
    // The first of several matches in name order, so that the answer does not
    // depend on the order the folder lists its entries.
    std::optional<fs::path> best;
    // A listing error ends the scan and returns whatever match was found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // When "Jazz.STY" and "jazz.sty" both match, the byte comparison picks "Jazz.STY".
        if (SameNameIgnoringCase(entry, name) && (!best || entry < best->filename().string())) {
            best = it->path();
        }
    }
    return best;
}

bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    if (HasDriveLetter(name))
        return false;
    // The three-character view includes the NUL byte among the characters searched for.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<fs::path> ResolveBareName(const fs::path& folder, std::string_view name) {
    if (!IsBareFileName(name))
        return std::nullopt;
    const auto found = FindNameInFolder(folder, name);
    if (!found)
        return std::nullopt;
    std::error_code ec;
    // Entries that are not links are returned without a containment check.
    if (fs::is_symlink(*found, ec) && !IsInside(folder, *found))
        return std::nullopt;
    return found;
}
