/*
 * Keeps a registry-like tree of keys with typed values in memory and saves it as a text file:
 * bracketed key paths, each followed by name=value lines. Every key path is the root name, then a
 * view part 32 or 64, then the cleaned key. Keys and value names are stored under their ASCII
 * upper-cased form, so lookups ignore case while a stored spelling is kept for listing and saving.
 * Make creates every parent, so SubKeys can list each level; Save writes through a temporary file
 * and a rename; Reload rebuilds the map from the file and is run by the constructor. UserRegistry
 * creates one shared store on the default file the first time it is called.
 */
#include "platform/registry_store.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const char* RootName(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::ClassesRoot:
            return "HKEY_CLASSES_ROOT";
        case RegistryRoot::CurrentUser:
            return "HKEY_CURRENT_USER";
        case RegistryRoot::LocalMachine:
            return "HKEY_LOCAL_MACHINE";
        case RegistryRoot::Users:
            return "HKEY_USERS";
        case RegistryRoot::CurrentConfig:
            return "HKEY_CURRENT_CONFIG";
    }
    // This is reached only for a value outside the enum's named cases.
    return "HKEY_CURRENT_USER";
}

std::string Folded(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Folding is ASCII only, so other bytes, such as UTF-8 sequences, keep their case and
        // every string keeps its byte length.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// "Software\\X\" -> "Software\X": no empty parts, no line breaks.
std::string CleanKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        // Slashes count as separators. Line breaks become spaces so that a key can never split a
        // line of the saved file.
        if (c == '/')
            c = '\\';
        if (c == '\r' || c == '\n')
            c = ' ';
        if (c == '\\' && (out.empty() || out.back() == '\\'))
            continue;
        out.push_back(c);
    }
    if (!out.empty() && out.back() == '\\')
        out.pop_back();
    return out;
}

std::string FullPath(RegistryRoot root, RegistryView view, std::string_view key) {
    std::string path =
        std::string(RootName(root)) + (view == RegistryView::Bits32 ? "\\32" : "\\64");
    const std::string clean = CleanKey(key);
    if (!clean.empty())
        path += "\\" + clean;
    return path;
}

// Backslash and quote are escaped so that Unescaped can find the closing quote. Line breaks and
// tabs are escaped so that an entry stays on one line.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

// Reads an escaped text up to an unescaped quote (or the end); `pos` ends
// behind it.
std::string Unescaped(std::string_view text, size_t& pos) {
    std::string out;
    while (pos < text.size() && text[pos] != '"') {
        char c = text[pos++];
        if (c == '\\' && pos < text.size()) {
            const char e = text[pos++];
            c = e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        }
        out.push_back(c);
    }
    // Steps over the closing quote when there is one.
    if (pos < text.size())
        ++pos;
    return out;
}

std::string ValueText(const RegistryValue& v) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (v.type) {
        case RegistryValue::Type::String:
            return "sz:\"" + Escaped(v.text) + "\"";
        case RegistryValue::Type::ExpandString:
            return "expand:\"" + Escaped(v.text) + "\"";
        case RegistryValue::Type::DWord:
            // A DWord keeps only the low 32 bits of number.
            return "dword:" + std::to_string(static_cast<uint32_t>(v.number));
        case RegistryValue::Type::QWord:
            return "qword:" + std::to_string(v.number);
        case RegistryValue::Type::Binary: {
            std::string out = "hex:";
            for (uint8_t b : v.bytes) {
                // Each byte becomes two lower-case hex digits, high nibble first.
                out.push_back(kHex[b >> 4]);
                out.push_back(kHex[b & 15]);
            }
            return out;
        }
    }
    // This is reached only for a type outside the enum's named cases.
    return {};
}

std::optional<RegistryValue> ParseValue(std::string_view text) {
    RegistryValue v;
    auto quoted = [&](std::string_view prefix, RegistryValue::Type type) -> bool {
        // The prefix must be followed directly by an opening quote. Anything after the closing
        // quote is ignored.
        if (text.substr(0, prefix.size()) != prefix || text.size() <= prefix.size() ||
            text[prefix.size()] != '"') {
            return false;
        }
        size_t pos = prefix.size() + 1;
        v.type = type;
        v.text = Unescaped(text, pos);
        return true;
    };
    auto number = [&](std::string_view prefix, RegistryValue::Type type) -> bool {
        if (text.substr(0, prefix.size()) != prefix)
            return false;
        const std::string digits(text.substr(prefix.size()));
        // Only decimal digits are accepted: no sign and no hex. strtoull saturates at its maximum
        // when the number is too large.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        v.type = type;
        v.number = std::strtoull(digits.c_str(), nullptr, 10);
        if (type == RegistryValue::Type::DWord)
            v.number &= 0xFFFFFFFFu;
        return true;
    };
    // The prefixes are distinct, so at most one check can match. A value whose prefix matches but
    // whose body is malformed fails every check, then fails the hex test, and ends as nullopt.
    if (quoted("sz:", RegistryValue::Type::String) ||
        quoted("expand:", RegistryValue::Type::ExpandString) ||
        number("dword:", RegistryValue::Type::DWord) ||
        number("qword:", RegistryValue::Type::QWord)) {
        return v;
    }
    if (text.substr(0, 4) == "hex:") {
        const std::string_view hex = text.substr(4);
        // An odd digit count rejects the whole value. A bare "hex:" gives an empty binary value.
        if (hex.size() % 2 != 0)
            return std::nullopt;
        v.type = RegistryValue::Type::Binary;
        for (size_t i = 0; i < hex.size(); i += 2) {
            const std::string pair(hex.substr(i, 2));
            if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                return std::nullopt;
            }
            v.bytes.push_back(static_cast<uint8_t>(std::strtoul(pair.c_str(), nullptr, 16)));
        }
        return v;
    }
    return std::nullopt;
}

}  // namespace

// Only text is set, so the type is whatever the member's default is.
RegistryValue RegistryValue::String(std::string_view text) {
    RegistryValue v;
    v.text = std::string(text);
    return v;
}

RegistryValue RegistryValue::DWord(uint32_t value) {
    RegistryValue v;
    v.type = Type::DWord;
    v.number = value;
    return v;
}

// The file is loaded at once. A missing or unreadable file leaves the store empty.
RegistryStore::RegistryStore(fs::path file) : file_(std::move(file)) {
    Reload();
}

fs::path RegistryStore::DefaultFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    // XDG_CONFIG_HOME is used only when it is set and not empty. Otherwise the base is
    // $HOME/.config, or /tmp/.config without HOME.
    if (config && *config) {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : "/tmp") / ".config";
    }
    return base / "jamvera" / "registry.txt";
}

const RegistryStore::Key* RegistryStore::Find(RegistryRoot root, RegistryView view,
                                              std::string_view key) const {
    // The lookup uses the folded full path, so keys differing only in ASCII case find the same
    // entry.
    const auto it = keys_.find(Folded(FullPath(root, view, key)));
    return it == keys_.end() ? nullptr : &it->second;
}

RegistryStore::Key& RegistryStore::Make(RegistryRoot root, RegistryView view,
                                        std::string_view key) {
    const std::string full = FullPath(root, view, key);
    // Parents first, so that every key can be reached from the root.
    size_t at = full.find('\\', full.find('\\') + 1);
    while (at != std::string::npos) {
        const std::string parent = full.substr(0, at);
        // try_emplace leaves an existing key untouched, with its values and the spelling it was
        // first made with.
        keys_.try_emplace(Folded(parent), Key{parent, {}});
        at = full.find('\\', at + 1);
    }
    return keys_.try_emplace(Folded(full), Key{full, {}}).first->second;
}

bool RegistryStore::KeyExists(RegistryRoot root, RegistryView view, std::string_view key) const {
    return Find(root, view, key) != nullptr;
}

std::optional<RegistryValue> RegistryStore::Value(RegistryRoot root, RegistryView view,
                                                  std::string_view key,
                                                  std::string_view name) const {
    const Key* k = Find(root, view, key);
    if (!k)
        return std::nullopt;
    // Value names are matched ignoring case. Each entry keeps the name as last set, paired with
    // the value.
    const auto it = k->values.find(Folded(name));
    if (it == k->values.end())
        return std::nullopt;
    return it->second.second;
}

std::vector<std::string> RegistryStore::ValueNames(RegistryRoot root, RegistryView view,
                                                   std::string_view key) const {
    std::vector<std::string> out;
    if (const Key* k = Find(root, view, key)) {
        // The stored spelling is returned, not the folded one; the unnamed value gives an empty
        // string.
        for (const auto& [folded, entry] : k->values)
            out.push_back(entry.first);
    }
    return out;
}

std::vector<std::string> RegistryStore::SubKeys(RegistryRoot root, RegistryView view,
                                                std::string_view key) const {
    std::vector<std::string> out;
    // The prefix ends in a separator, so a key A does not match a sibling named AB.
    const std::string prefix = Folded(FullPath(root, view, key)) + "\\";
    for (auto it = keys_.lower_bound(prefix); it != keys_.end(); ++it) {
        // Keys sharing the prefix are next to each other in the sorted map, so the first key
        // without it ends the scan.
        if (it->first.compare(0, prefix.size(), prefix) != 0)
            break;
        // Folding keeps the byte length, so the folded prefix's length also cuts the path in its
        // stored spelling.
        const std::string rest = it->second.path.substr(prefix.size());
        // Only direct children are listed; any deeper key still has a separator in the rest.
        if (rest.find('\\') == std::string::npos)
            out.push_back(rest);
    }
    return out;
}

void RegistryStore::CreateKey(RegistryRoot root, RegistryView view, std::string_view key) {
    Make(root, view, key);
}

void RegistryStore::SetValue(RegistryRoot root, RegistryView view, std::string_view key,
                             std::string_view name, const RegistryValue& value) {
    // Creates the key and its parents when needed. The name takes the caller's spelling, replacing
    // any earlier one.
    Make(root, view, key).values[Folded(name)] = {std::string(name), value};
}

bool RegistryStore::DeleteValue(RegistryRoot root, RegistryView view, std::string_view key,
                                std::string_view name) {
    const auto it = keys_.find(Folded(FullPath(root, view, key)));
    // Answers false for a missing key or a missing value. The key stays even when it has no values
    // left.
    return it != keys_.end() && it->second.values.erase(Folded(name)) > 0;
}

bool RegistryStore::DeleteKey(RegistryRoot root, RegistryView view, std::string_view key) {
    const std::string folded = Folded(FullPath(root, view, key));
    // A key that cleans to nothing would be the whole root and view, and that is never deleted
    // here.
    if (CleanKey(key).empty() || keys_.erase(folded) == 0)
        return false;
    const std::string prefix = folded + "\\";
    // Every descendant goes too, found as the run of keys that begin with the folded path plus a
    // separator.
    for (auto it = keys_.lower_bound(prefix);
         it != keys_.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
        it = keys_.erase(it);
    }
    return true;
}

bool RegistryStore::Save() const {
    std::ostringstream out;
    out << "; Jamvera settings store\n";
    for (const auto& [folded, key] : keys_) {
        out << "\n[" << key.path << "]\n";
        for (const auto& [name, entry] : key.values) {
            // The unnamed value is written as @=, the form Reload reads back with an empty name.
            if (entry.first.empty()) {
                out << "@=";
            } else {
                out << '"' << Escaped(entry.first) << "\"=";
            }
            out << ValueText(entry.second) << "\n";
        }
    }
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    // The text goes to a temporary file beside the target, named with the process id, and is then
    // renamed over the target. A failed write therefore leaves the old file in place.
    const fs::path temp = file_.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << out.str();
        file.close();
        // close flushes the stream, so a failed write or flush shows in the stream's state.
        if (!file) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file_, ec);
    if (ec)
        fs::remove(temp, ec);
    return !ec;
}

void RegistryStore::Reload() {
    // Changes that were never saved are discarded before reading.
    keys_.clear();
    std::ifstream in(file_, std::ios::binary);
    std::string line;
    Key* current = nullptr;
    while (std::getline(in, line)) {
        // Line ends written as CRLF are accepted.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            // The last ] closes the path, so a ] inside it is kept. close < 2 rejects an empty [].
            const size_t close = line.rfind(']');
            // Until a valid header has been read, value lines are ignored.
            current = nullptr;
            if (close == std::string::npos || close < 2)
                continue;
            const std::string full = CleanKey(std::string_view(line).substr(1, close - 1));
            if (full.find('\\') == std::string::npos)
                continue;  // root and view are required
            // A repeated header returns to the same key, so the values of both sections merge.
            current = &keys_.try_emplace(Folded(full), Key{full, {}}).first->second;
            continue;
        }
        if (!current)
            continue;
        std::string name;
        size_t pos = 0;
        if (line.compare(0, 2, "@=") == 0) {
            pos = 2;
        } else if (line[0] == '"') {
            pos = 1;
            name = Unescaped(line, pos);
            // A quoted name must be followed directly by =, as in "Path"=sz:"x".
            if (pos >= line.size() || line[pos] != '=')
                continue;
            ++pos;
        } else {
            continue;
        }
        // A value line that does not parse is skipped without notice.
        if (auto value = ParseValue(std::string_view(line).substr(pos))) {
            // A later line with the same name, in any case, replaces the earlier value and its
            // spelling.
            current->values[Folded(name)] = {name, *value};
        }
    }
}

namespace {
std::unique_ptr<RegistryStore>& UserRegistrySlot() {
    static std::unique_ptr<RegistryStore> store;
    return store;
}
}  // namespace

RegistryStore& UserRegistry() {
    auto& store = UserRegistrySlot();
    // The store is created on the first call, on DefaultFile, and the constructor loads it.
    if (!store)
        store = std::make_unique<RegistryStore>(RegistryStore::DefaultFile());
    return *store;
}

void ResetUserRegistry() {
    // The next UserRegistry call builds and loads a fresh store; references taken before this no
    // longer refer to a live store.
    UserRegistrySlot().reset();
}
