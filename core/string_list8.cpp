/*
 * Keeps an ordered list of byte strings, each paired with an untyped object pointer, and supplies
 * search, sorting, name-value and text-format operations on it. Every comparison goes through
 * Compare, so CaseSensitive decides order, equality and duplicate detection alike. While the
 * sorted flag is set, AddObject places each entry at the position Find reports and honours
 * Duplicates, and SetString and Exchange throw. SetText, SetDelimitedText and AddStrings all feed
 * entries through Add, so they inherit sorting and duplicate handling. Files are read through
 * SetText and written from GetText.
 */
#include "core/string_list8.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/ansi_text.h"
#include "core/files/native_path.h"
#include "core/files/safe_save.h"

namespace {

// Only ASCII a to z are raised to upper case; every other byte, including those above 127,
// compares by its unsigned value.
uint8_t Folded(char c, bool caseSensitive) {
    const auto b = static_cast<uint8_t>(c);
    return (!caseSensitive && b >= 'a' && b <= 'z') ? static_cast<uint8_t>(b - 'a' + 'A') : b;
}

// Only the first "%d" is replaced; a format without one comes back unchanged.
std::string Message(const char* format, int number) {
    std::string text(format);
    const size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

}  // namespace

// Bytes are compared after folding, and when one text is a prefix of the other the longer one is
// greater. Without case sensitivity "abc" against "ABD" stops at C < D and gives -1, and "ab"
// against "ABC" gives -1 by length. Folding to upper case puts "aZ" before "a_", since Z is 0x5A
// and _ is 0x5F.
int TStringList8::Compare(std::string_view a, std::string_view b) const {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const uint8_t x = Folded(a[i], CaseSensitive);
        const uint8_t y = Folded(b[i], CaseSensitive);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

void TStringList8::CheckIndex(int index) const {
    // Valid indices run from 0 to count - 1; anything else throws with the index in the message.
    if (index < 0 || index >= GetCount()) {
        throw EJclAnsiStringListError(Message("List index out of bounds (%d)", index));
    }
}

void TStringList8::InsertItem(int index, std::string_view text, void* object) {
    // Unlike CheckIndex, this also accepts an index equal to the count, which appends.
    if (index < 0 || index > GetCount()) {
        throw EJclAnsiStringListError(Message("List index out of bounds (%d)", index));
    }
    items_.insert(items_.begin() + index, Item{std::string(text), object});
}

void TStringList8::SetSorted(bool sorted) {
    // Sort is called while sorted_ is still false, because Sort returns at once on a list already
    // marked sorted.
    if (sorted && !sorted_)
        Sort();
    sorted_ = sorted;
}

int TStringList8::Add(std::string_view text) {
    return AddObject(text, nullptr);
}

int TStringList8::AddObject(std::string_view text, void* object) {
    // An unsorted list appends and returns the last index, with no duplicate check.
    if (!sorted_) {
        items_.push_back(Item{std::string(text), object});
        return GetCount() - 1;
    }
    int index = 0;
    // Find leaves index where the text belongs, so the new entry keeps the order; with dupAccept
    // it goes before any equal entries already present.
    if (Find(text, index)) {
        // The index of the existing entry is returned and nothing is stored.
        if (Duplicates == dupIgnore)
            return index;
        if (Duplicates == dupError) {
            throw EJclAnsiStringListError("String list does not allow duplicates");
        }
    }
    InsertItem(index, text, object);
    return index;
}

void TStringList8::Append(std::u16string_view text) {
    Add(strANSI(text));
}

void TStringList8::Insert(int index, std::string_view text) {
    InsertItem(index, text, nullptr);
}

void TStringList8::InsertObject(int index, std::string_view text, void* object) {
    InsertItem(index, text, object);
}

void TStringList8::Delete(int index) {
    CheckIndex(index);
    items_.erase(items_.begin() + index);
}

void TStringList8::Clear() {
    items_.clear();
}

const std::string& TStringList8::GetString(int index) const {
    CheckIndex(index);
    return items_[index].text;
}

void TStringList8::SetString(int index, std::string_view text) {
    // Replacing a text could break the order, so a sorted list refuses it.
    if (sorted_)
        throw EJclAnsiStringListError("Operation not allowed on sorted list");
    CheckIndex(index);
    items_[index].text = std::string(text);
}

void* TStringList8::GetObject(int index) const {
    CheckIndex(index);
    return items_[index].object;
}

void TStringList8::SetObject(int index, void* object) {
    CheckIndex(index);
    items_[index].object = object;
}

int TStringList8::IndexOf(std::string_view text) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (Compare(items_[i].text, text) == 0)
            return i;
    }
    return -1;
}

int TStringList8::IndexOfName(std::string_view name) const {
    for (int i = 0; i < GetCount(); ++i) {
        const std::string& text = items_[i].text;
        // The name is the text before the first separator; an entry without a separator never
        // matches.
        const size_t sep = text.find(NameValueSeparator);
        if (sep != std::string::npos && Compare(std::string_view(text).substr(0, sep), name) == 0) {
            return i;
        }
    }
    return -1;
}

std::string TStringList8::GetName(int index) const {
    const std::string& text = GetString(index);
    const size_t sep = text.find(NameValueSeparator);
    return sep == std::string::npos ? std::string() : text.substr(0, sep);
}

std::string TStringList8::GetValue(std::string_view name) const {
    const int index = IndexOfName(name);
    if (index < 0)
        return {};
    const std::string& text = items_[index].text;
    // IndexOfName only returns entries holding the separator, so find never gives npos here; the
    // value is everything after the first separator.
    return text.substr(text.find(NameValueSeparator) + 1);
}

bool TStringList8::Find(std::string_view text, int& index) const {
    bool found = false;
    int low = 0;
    int high = GetCount() - 1;
    // On an equal entry the search keeps narrowing to the left; outside dupAccept, setting low to
    // mid ends the loop with low on that entry. Searching "D" in A, C, E moves low to 2 after C
    // and high to 1 after E, giving index 2 and false.
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int c = Compare(items_[mid].text, text);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) {
                found = true;
                if (Duplicates != dupAccept)
                    low = mid;
            }
        }
    }
    index = low;
    return found;
}

void TStringList8::Sort() {
    // A list flagged sorted is already in order, and fewer than two entries need nothing.
    if (sorted_ || items_.size() < 2)
        return;
    // std::sort is not stable, so entries equal under Compare, such as "a" and "A" without case
    // sensitivity, can end up in either order.
    std::sort(items_.begin(), items_.end(),
              [this](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; });
}

void TStringList8::Exchange(int a, int b) {
    // Swapping two entries would break the order of a sorted list.
    if (sorted_)
        throw EJclAnsiStringListError("Operation not allowed on sorted list");
    CheckIndex(a);
    CheckIndex(b);
    std::swap(items_[a], items_[b]);
}

void TStringList8::AddStrings(const TStringList8& other) {
    // Copy first: `other` may be this list.
    const std::vector<Item> source = other.items_;
    for (const Item& item : source)
        Add(item.text);
}

void TStringList8::SetCapacity(int capacity) {
    // Capacity may not drop below the current count; reserve never removes entries.
    if (capacity < GetCount()) {
        throw EJclAnsiStringListError(Message("List capacity out of bounds (%d)", capacity));
    }
    items_.reserve(capacity);
}

std::string TStringList8::GetText() const {
    std::string out;
    for (const Item& item : items_) {
        out += item.text;
        // Every entry, the last included, gets CR LF: two entries give "a\r\nb\r\n".
        out += "\r\n";
    }
    return out;
}

void TStringList8::SetText(std::string_view text) {
    Clear();
    size_t start = 0;
    size_t i = 0;
    // Each CR, LF or CR LF pair ends an entry: "a\r\n\r\nb" gives "a", "" and "b".
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        Add(text.substr(start, i - start));
        ++i;
        // A CR followed by LF counts as one break, not two.
        if (c == '\r' && i < text.size() && text[i] == '\n')
            ++i;
        start = i;
    }
    // Text after the last break becomes an entry, while a trailing break adds no empty entry.
    if (start < text.size())
        Add(text.substr(start));
}

std::string TStringList8::Unquoted(std::string_view item) const {
    // Only an item that starts and ends with QuoteChar is unquoted; a lone quote character is kept
    // as it is.
    if (item.size() < 2 || item.front() != QuoteChar || item.back() != QuoteChar) {
        return std::string(item);
    }
    std::string out;
    const std::string_view inner = item.substr(1, item.size() - 2);
    for (size_t i = 0; i < inner.size(); ++i) {
        out.push_back(inner[i]);
        // A doubled quote inside stands for one: "a""b" gives a"b.
        if (inner[i] == QuoteChar && i + 1 < inner.size() && inner[i + 1] == QuoteChar)
            ++i;
    }
    return out;
}

void TStringList8::SetDelimitedText(std::string_view text) {
    Clear();
    auto addItem = [this](std::string_view item) {
        if (StrictDelimiter) {
            Add(item);
        } else {
            Add(Unquoted(item));
        }
    };
    size_t start = 0;
    // Counting quotes since the last split keeps a delimiter inside quotes from splitting: while
    // the count is odd the delimiter belongs to the open quote, so a,"b,c",d gives a, b,c and d.
    int quotes = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == QuoteChar)
            ++quotes;
        // Outside StrictDelimiter a space splits as well, and addItem unquotes each item.
        const bool splits = c == Delimiter || (!StrictDelimiter && c == ' ');
        if (splits && quotes % 2 == 0) {
            addItem(text.substr(start, i - start));
            start = i + 1;
            quotes = 0;
        }
    }
    // A text ending in a delimiter adds no final empty item.
    if (start < text.size())
        addItem(text.substr(start));
}

std::string TStringList8::GetCommaText() const {
    std::string out;
    for (size_t k = 0; k < items_.size(); ++k) {
        if (k > 0)
            out += ',';
        const std::string& text = items_[k].text;
        // Quoting happens only outside StrictDelimiter and only for texts holding a space or a
        // double quote; the separator written is a comma and the quote a double quote.
        const bool quote = !StrictDelimiter && text.find_first_of(" \"") != std::string::npos;
        if (!quote) {
            out += text;
            continue;
        }
        out += '"';
        for (char c : text) {
            out += c;
            // Inner quotes are doubled, so a"b is written as "a""b", the form Unquoted turns back.
            if (c == '"')
                out += '"';
        }
        out += '"';
    }
    return out;
}

void TStringList8::LoadFromFile(const std::string& path) {
    // Binary mode keeps CR bytes, so SetText sees the line breaks as stored.
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in)
        throw std::system_error(errno, std::generic_category(), "Cannot open file " + path);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only a stream failure counts as an error; reaching end of file is the normal stop.
    if (in.bad())
        throw std::system_error(EIO, std::generic_category(), "Cannot read file " + path);
    // The list changes only after the whole file has been read.
    SetText(bytes);
}

void TStringList8::SaveToFile(const std::string& path) const {
    const std::string text = GetText();
    const SaveOutcome saved = SaveFileSafely(NativePath(path).string(), text.data(), text.size());
    if (!saved.ok()) {
        // The program's own causes have no errno; a refusal is the nearest.
        const int code = saved.error > 0 ? saved.error : EACCES;
        throw std::system_error(code, std::generic_category(), SaveFailureMessage(path, saved));
    }
}

std::vector<std::u16string> getUnicodeStringList(const TStringList8& list) {
    std::vector<std::u16string> out;
    out.reserve(list.GetCount());
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(strGUI(list[i]));
    return out;
}
