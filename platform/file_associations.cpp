/*
 * Registers file types with the desktop by keeping three kinds of files in step: a
 * shared-mime-info package that maps each MIME type to its comment and globs, two desktop entries
 * (play and open) that list the MIME types they handle, and the shared mimeapps.list with default
 * and added associations. Each operation reads the current files, edits them in memory, and writes
 * them back through a temporary file and a rename. mimeapps.list is edited line by line through
 * MimeAppsList, so lines that are not ours stay as they were read. Nothing here rebuilds the
 * desktop's caches until UpdateDesktopDatabases runs.
 */
#include "platform/file_associations.h"

#include <unistd.h>

#include <QByteArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "platform/process_spawn.h"

namespace fs = std::filesystem;

namespace {

constexpr char kPackageName[] = "jamvera.xml";
constexpr char kMimeNamespace[] = "http://www.freedesktop.org/standards/shared-mime-info";

// Lowercases ASCII only; every other byte, including UTF-8, passes unchanged, so the result never
// depends on the locale.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return Lower(a) == Lower(b);
}

// An empty variable counts as unset; with no usable HOME either, the folder goes below /tmp.
fs::path EnvFolder(const char* name, const char* fallbackBelowHome) {
    const char* value = std::getenv(name);
    if (value && *value)
        return value;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / fallbackBelowHome;
}

// A missing or unreadable file reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // The text goes to "<path>.tmp<pid>" and is then renamed over the target, so a reader sees
    // either the whole old file or the whole new one; missing parent folders are created first.
    const fs::path temp = path.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        // The stream is checked after close, so a failed final flush also counts as a failed
        // write.
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec)
        fs::remove(temp, ec);
    return !ec;
}

// "SGU" becomes "*.sgu".
std::string GlobOf(std::string_view extension) {
    return "*." + Lower(extension);
}

const char* DesktopId(AssociationVerb verb) {
    return verb == AssociationVerb::Play ? "jamvera-play.desktop" : "jamvera-open.desktop";
}

// --- The MIME package: type -> comment and globs ---

struct MimeTypeEntry {
    std::string comment;
    std::vector<std::string> globs;
};
using MimePackage = std::map<std::string, MimeTypeEntry>;

// Keeps only each mime-type's type attribute, its untranslated comment, and its glob patterns, so
// anything else in the file is dropped when the package is written again. A missing file yields an
// empty package.
MimePackage ReadPackage(const fs::path& file) {
    MimePackage package;
    const std::string bytes = ReadFile(file);
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    std::string current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == u"mime-type") {
            // The type is looked up once here so that a type with no comment and no glob is still
            // kept in the package.
            current = xml.attributes().value("type").toString().toStdString();
            package[current];
        } else if (name == u"comment" && !current.empty() &&
                   !xml.attributes().hasAttribute("xml:lang")) {
            package[current].comment = xml.readElementText().toStdString();
        } else if (name == u"glob" && !current.empty()) {
            package[current].globs.push_back(
                xml.attributes().value("pattern").toString().toStdString());
        }
    }
    // A damaged package is ours alone: it is written anew.
    return xml.hasError() ? MimePackage() : package;
}

// Types come out in map order, sorted by name. Each type gets a comment element even when the
// comment is empty, and its globs keep their stored order.
std::string PackageText(const MimePackage& package) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Declaring the namespace as the default keeps the element names unprefixed.
    xml.writeDefaultNamespace(kMimeNamespace);
    xml.writeStartElement(kMimeNamespace, "mime-info");
    for (const auto& [type, entry] : package) {
        xml.writeStartElement(kMimeNamespace, "mime-type");
        xml.writeAttribute("type", QString::fromStdString(type));
        xml.writeTextElement(kMimeNamespace, "comment", QString::fromStdString(entry.comment));
        for (const std::string& glob : entry.globs) {
            xml.writeEmptyElement(kMimeNamespace, "glob");
            xml.writeAttribute("pattern", QString::fromStdString(glob));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out.toStdString();
}

// --- Desktop entries ---

struct DesktopEntry {
    std::string exec;
    std::vector<std::string> mimeTypes;
};

// Reverses the escapes \s, \n, \t and \r. Any other escaped character stands for itself, so "\\"
// gives one backslash. A lone trailing backslash is kept as it is.
std::string UnescapeValue(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out.push_back(value[i]);
            continue;
        }
        const char e = value[++i];
        out.push_back(e == 's' ? ' ' : e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e);
    }
    return out;
}

// Escapes only the backslash and the three control characters. Spaces stay as they are, and
// UnescapeValue reads the result back to the same text.
std::string EscapeValue(std::string_view value) {
    std::string out;
    for (char c : value) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

// Only keys inside the [Desktop Entry] group count. A later Exec line overwrites an earlier one,
// while each MimeType line adds to the list. All other keys are ignored, because DesktopEntryText
// writes them as fixed text.
DesktopEntry ReadDesktopEntry(const fs::path& file) {
    DesktopEntry entry;
    std::ifstream in(file);
    std::string line;
    bool inMain = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            inMain = line == "[Desktop Entry]";
            continue;
        }
        if (!inMain)
            continue;
        if (line.rfind("Exec=", 0) == 0)
            entry.exec = UnescapeValue(line.substr(5));
        if (line.rfind("MimeType=", 0) == 0) {
            std::string list = line.substr(9);
            size_t start = 0;
            while (start < list.size()) {
                // Splits on ';' and skips empty items, so "a;;b;" gives "a" and "b".
                const size_t end = std::min(list.find(';', start), list.size());
                if (end > start)
                    entry.mimeTypes.push_back(list.substr(start, end - start));
                start = end + 1;
            }
        }
    }
    return entry;
}

// Everything except Exec and MimeType is fixed text, so rewriting an entry replaces any other keys
// found in the file. The MimeType line is left out when the list is empty.
std::string DesktopEntryText(const DesktopEntry& entry, AssociationVerb verb) {
    const bool play = verb == AssociationVerb::Play;
    std::string text = "[Desktop Entry]\nType=Application\n";
    text += play ? "Name=Jamvera (play)\nComment=Plays songs and styles in Jamvera\n"
                 : "Name=Jamvera\nComment=Opens songs and styles in Jamvera\n";
    text += "Exec=" + EscapeValue(entry.exec) + "\n";
    text += "Icon=jamvera\nTerminal=false\nNoDisplay=true\n";
    if (!entry.mimeTypes.empty()) {
        text += "MimeType=";
        for (const std::string& type : entry.mimeTypes)
            text += type + ";";
        text += "\n";
    }
    return text;
}

// --- mimeapps.list, which other programs share: only our keys change ---

class MimeAppsList {
  public:
    // A missing file gives no lines; Text then returns only what Set has added.
    explicit MimeAppsList(const fs::path& file) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line))
            lines_.push_back(line);
    }
    // The first matching key in the group wins. The result is empty when the group or key is
    // missing and also when the value is empty; Register treats both the same.
    std::string Get(std::string_view group, std::string_view key) const {
        const auto [begin, end] = Group(group);
        for (size_t i = begin; i < end; ++i) {
            if (lines_[i].rfind(std::string(key) + "=", 0) == 0) {
                return lines_[i].substr(key.size() + 1);
            }
        }
        return {};
    }
    // A missing group is appended at the end, after a blank separator line when the file does not
    // already end in one. A new key goes after the group's last non-blank line, so blank lines
    // before the next header stay in place.
    void Set(std::string_view group, std::string_view key, std::string_view value) {
        const std::string line = std::string(key) + "=" + std::string(value);
        auto [begin, end] = Group(group);
        if (begin == lines_.size()) {
            if (!lines_.empty() && !lines_.back().empty())
                lines_.push_back("");
            lines_.push_back("[" + std::string(group) + "]");
            lines_.push_back(line);
            return;
        }
        for (size_t i = begin; i < end; ++i) {
            if (lines_[i].rfind(std::string(key) + "=", 0) == 0) {
                lines_[i] = line;
                return;
            }
        }
        // For example, a body of "a=1", "", "" before the next header moves end back to just after
        // "a=1", and the new key is inserted there.
        while (end > begin && lines_[end - 1].empty())
            --end;
        lines_.insert(lines_.begin() + static_cast<long>(end), line);
    }
    // Removes only the first line with the key; a missing group or key leaves the lines unchanged.
    void Remove(std::string_view group, std::string_view key) {
        const auto [begin, end] = Group(group);
        for (size_t i = begin; i < end; ++i) {
            if (lines_[i].rfind(std::string(key) + "=", 0) == 0) {
                lines_.erase(lines_.begin() + static_cast<long>(i));
                return;
            }
        }
    }
    std::string Text() const {
        std::string text;
        for (const std::string& line : lines_)
            text += line + "\n";
        return text;
    }

  private:
    // Lines of the group's body; begin = size() when there is no such group.
    std::pair<size_t, size_t> Group(std::string_view group) const {
        // The header must match exactly, so a header with extra spaces is not found.
        const std::string header = "[" + std::string(group) + "]";
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i] != header)
                continue;
            size_t end = i + 1;
            // Blank lines count as part of the body; the body ends at the next line starting with
            // '['.
            while (end < lines_.size() && (lines_[end].empty() || lines_[end][0] != '['))
                ++end;
            return {i + 1, end};
        }
        return {lines_.size(), lines_.size()};
    }
    // The file's lines in order, without their newlines.
    std::vector<std::string> lines_;
};

constexpr char kDefaults[] = "Default Applications";
constexpr char kAdded[] = "Added Associations";

}  // namespace

// The data folder defaults to ~/.local/share and the config folder to ~/.config.
XdgFileAssociations::XdgFileAssociations()
    : XdgFileAssociations(EnvFolder("XDG_DATA_HOME", ".local/share"),
                          EnvFolder("XDG_CONFIG_HOME", ".config")) {}

XdgFileAssociations::XdgFileAssociations(fs::path dataHome, fs::path configHome)
    : data_(std::move(dataHome)), config_(std::move(configHome)) {}

fs::path XdgFileAssociations::MimePackageFile() const {
    return data_ / "mime" / "packages" / kPackageName;
}

fs::path XdgFileAssociations::DesktopEntryFile(AssociationVerb verb) const {
    return data_ / "applications" / DesktopId(verb);
}

fs::path XdgFileAssociations::MimeAppsFile() const {
    return config_ / "mimeapps.list";
}

std::string XdgFileAssociations::MimeTypeOf(std::string_view classId) {
    return "application/x-" + Lower(classId);
}

std::string XdgFileAssociations::ExecValue(std::string_view program, AssociationVerb verb) {
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted.push_back('\\');
        quoted.push_back(c);
        if (c == '%')
            quoted.push_back('%');
    }
    quoted += "\"";
    return quoted + (verb == AssociationVerb::Play ? " /Play %f" : " /Open %f");
}

// Reads the files on disk on every call; no result is cached.
bool XdgFileAssociations::IsRegistered(const FileTypeAssociation& type) const {
    const std::string mime = MimeTypeOf(type.classId);
    const MimePackage package = ReadPackage(MimePackageFile());
    const auto it = package.find(mime);
    if (it == package.end())
        return false;
    const auto& globs = it->second.globs;
    const bool hasGlob = std::any_of(globs.begin(), globs.end(), [&](const std::string& g) {
        return SameIgnoringCase(g, GlobOf(type.extension));
    });
    if (!hasGlob || !SameIgnoringCase(it->second.comment, type.description))
        return false;

    // The entry must list the MIME type, and its unescaped Exec must equal the expected command,
    // ignoring case.
    auto commandMatches = [&](AssociationVerb verb) {
        const DesktopEntry entry = ReadDesktopEntry(DesktopEntryFile(verb));
        const bool listed = std::find(entry.mimeTypes.begin(), entry.mimeTypes.end(), mime) !=
                            entry.mimeTypes.end();
        return listed && SameIgnoringCase(entry.exec, ExecValue(type.program, verb));
    };
    const std::string defaultAction = MimeAppsList(MimeAppsFile()).Get(kDefaults, mime);
    // The play command is checked only when play is the default action, while the open command is
    // always checked.
    const bool playIsDefault = SameIgnoringCase(defaultAction, DesktopId(AssociationVerb::Play));
    if (playIsDefault && !commandMatches(AssociationVerb::Play))
        return false;
    return commandMatches(AssociationVerb::Open);
}

bool XdgFileAssociations::Register(const FileTypeAssociation& type, bool replace) {
    const std::string mime = MimeTypeOf(type.classId);
    const std::string glob = GlobOf(type.extension);

    MimePackage package = ReadPackage(MimePackageFile());
    // Set when another type already owns the glob and replace is false; our type then does not add
    // the glob.
    bool elsewhere = false;
    for (auto& [otherType, entry] : package) {
        if (otherType == mime)
            continue;
        auto& globs = entry.globs;
        const auto found = std::find_if(globs.begin(), globs.end(), [&](const std::string& g) {
            return SameIgnoringCase(g, glob);
        });
        if (found == globs.end())
            continue;
        if (replace) {
            // Only the first matching glob in each other type is erased.
            globs.erase(found);
        } else {
            elsewhere = true;
        }
    }
    MimeTypeEntry& entry = package[mime];
    const bool hasGlob =
        std::any_of(entry.globs.begin(), entry.globs.end(),
                    [&](const std::string& g) { return SameIgnoringCase(g, glob); });
    if (!hasGlob && !elsewhere)
        entry.globs.push_back(glob);
    // An existing description stays unless replace is set.
    if (entry.comment.empty() || replace)
        entry.comment = type.description;
    // Each write's result is folded into ok, and the later steps still run after a failure.
    bool ok = WriteFile(MimePackageFile(), PackageText(package));

    for (AssociationVerb verb : {AssociationVerb::Play, AssociationVerb::Open}) {
        DesktopEntry desktop = ReadDesktopEntry(DesktopEntryFile(verb));
        if (desktop.exec.empty() || replace)
            desktop.exec = ExecValue(type.program, verb);
        if (std::find(desktop.mimeTypes.begin(), desktop.mimeTypes.end(), mime) ==
            desktop.mimeTypes.end()) {
            desktop.mimeTypes.push_back(mime);
        }
        // WriteFile comes before "&& ok" so the write still happens when ok is already false.
        ok = WriteFile(DesktopEntryFile(verb), DesktopEntryText(desktop, verb)) && ok;
    }

    MimeAppsList apps(MimeAppsFile());
    // Play becomes the default action only when none is set or replace is given.
    if (apps.Get(kDefaults, mime).empty() || replace) {
        apps.Set(kDefaults, mime, DesktopId(AssociationVerb::Play));
    }
    // Added Associations is always set to both ids, overwriting whatever value the key had.
    apps.Set(kAdded, mime,
             std::string(DesktopId(AssociationVerb::Play)) + ";" +
                 DesktopId(AssociationVerb::Open) + ";");
    return WriteFile(MimeAppsFile(), apps.Text()) && ok;
}

// A type absent from the package counts as success, and the desktop entries and mimeapps.list are
// left untouched.
bool XdgFileAssociations::Unregister(const FileTypeAssociation& type) {
    const std::string mime = MimeTypeOf(type.classId);
    MimePackage package = ReadPackage(MimePackageFile());
    const auto it = package.find(mime);
    if (it == package.end())
        return true;
    auto& globs = it->second.globs;
    globs.erase(std::remove_if(globs.begin(), globs.end(),
                               [&](const std::string& g) {
                                   return SameIgnoringCase(g, GlobOf(type.extension));
                               }),
                globs.end());
    // While other extensions remain, only the package is rewritten; the desktop entries and the
    // defaults keep the type.
    if (!globs.empty())
        return WriteFile(MimePackageFile(), PackageText(package));

    // The type has no extension left: it goes everywhere.
    package.erase(it);
    bool ok = WriteFile(MimePackageFile(), PackageText(package));
    for (AssociationVerb verb : {AssociationVerb::Play, AssociationVerb::Open}) {
        DesktopEntry desktop = ReadDesktopEntry(DesktopEntryFile(verb));
        auto& types = desktop.mimeTypes;
        const auto found = std::find(types.begin(), types.end(), mime);
        if (found == types.end())
            continue;
        types.erase(found);
        ok = WriteFile(DesktopEntryFile(verb), DesktopEntryText(desktop, verb)) && ok;
    }
    MimeAppsList apps(MimeAppsFile());
    const std::string before = apps.Text();
    apps.Remove(kDefaults, mime);
    apps.Remove(kAdded, mime);
    // mimeapps.list is rewritten only when a key was removed, so a file without our keys is never
    // touched and a missing one is not created.
    if (apps.Text() == before)
        return ok;
    return WriteFile(MimeAppsFile(), apps.Text()) && ok;
}

// Each tool runs only when its folder exists; the folders are checked separately.
void XdgFileAssociations::UpdateDesktopDatabases() const {
    std::error_code ec;
    if (fs::is_directory(data_ / "mime", ec)) {
        SpawnProgram("update-mime-database", {(data_ / "mime").string()}, {}, true);
    }
    if (fs::is_directory(data_ / "applications", ec)) {
        SpawnProgram("update-desktop-database", {(data_ / "applications").string()}, {}, true);
    }
}
