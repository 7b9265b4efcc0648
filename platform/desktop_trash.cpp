/*
 * Moves a file into the user's trash by first claiming a free name with an exclusively created
 * .trashinfo record under info/, then moving the file under that same name into files/. When the
 * move fails, the record is removed again, so no record is left without its file. Moving tries a
 * rename first and falls back to copy-then-delete when the rename fails, for example across file
 * systems.
 */
#include "platform/desktop_trash.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDateTime>
#include <QUrl>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Claims `info` by creating it; false when it exists already.
bool writeInfoExclusively(const fs::path& info, const std::string& text) {
    // O_EXCL makes the create fail when the name already exists, so two callers can never claim
    // the same record; mode 0600 leaves it readable only by the owner.
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    // A short write removes the half-written record so that name stays free for a later try.
    if (!written) {
        std::error_code ec;
        fs::remove(info, ec);
    }
    return written;
}

bool moveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec)
        return true;
    // Another file system: copy, then remove the original only when the
    // copy is whole.
    if (!fs::copy_file(from, to, fs::copy_options::none, ec) || ec) {
        fs::remove(to, ec);
        return false;
    }
    if (!fs::remove(from, ec) || ec) {
        fs::remove(to, ec);
        return false;
    }
    return true;
}

}  // namespace

std::string TrashFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used; an empty or relative one falls back to HOME.
    if (dataHome && *dataHome == '/')
        return std::string(dataHome) + "/Trash";
    const char* home = std::getenv("HOME");
    // With HOME unset the result starts at the root: "/.local/share/Trash".
    return std::string(home ? home : "") + "/.local/share/Trash";
}

bool MoveToTrash(const std::string& path) {
    std::error_code ec;
    const fs::path source = fs::absolute(path, ec);
    // symlink_status is used so a symlink is trashed itself rather than its target; directories
    // and special files are refused.
    const auto status = fs::symlink_status(source, ec);
    if (ec || (!fs::is_regular_file(status) && !fs::is_symlink(status)))
        return false;
    const fs::path trash = TrashFolder();
    const fs::path files = trash / "files", infos = trash / "info";
    fs::create_directories(files, ec);
    fs::create_directories(infos, ec);
    if (!fs::is_directory(files, ec) || !fs::is_directory(infos, ec))
        return false;
    // Narrows the trash folder to owner-only access; a failure here is ignored.
    fs::permissions(trash, fs::perms::owner_all, fs::perm_options::replace, ec);

    // Percent-encodes the absolute path but keeps '/', e.g. "/home/a b.sgu" becomes
    // "/home/a%20b.sgu".
    const QByteArray encoded =
        QUrl::toPercentEncoding(QString::fromStdString(source.string()), "/");
    const std::string info =
        "[Trash Info]\nPath=" + encoded.toStdString() + "\nDeletionDate=" +
        QDateTime::currentDateTime().toString("yyyy-MM-ddThh:mm:ss").toStdString() + "\n";
    const std::string stem = source.stem().string(), extension = source.extension().string();
    // Tries the plain name first, then stem.N.extension from N = 2, e.g. "song.sgu", "song.2.sgu",
    // "song.3.sgu"; gives up after 9999 tries.
    for (int n = 1; n < 10000; ++n) {
        const std::string name =
            n == 1 ? source.filename().string() : stem + "." + std::to_string(n) + extension;
        const fs::path record = infos / (name + ".trashinfo");
        // A name is skipped when files/ already holds anything under it, even a dangling symlink,
        // or when its record is already taken.
        if (fs::exists(fs::symlink_status(files / name, ec)) || !writeInfoExclusively(record, info))
            continue;
        if (moveFile(source, files / name))
            return true;
        // The move failed after the record was written, so the record is dropped and no orphan
        // info remains.
        fs::remove(record, ec);
        return false;
    }
    return false;
}
