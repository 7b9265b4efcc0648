/*
 * Loads compiled resource-file images into one table of UTF-16 strings indexed by string number,
 * and hands the strings out converted through iconv. LoadResImage copies the image into a heap
 * buffer of 16-bit words and walks its headers and length-prefixed strings. Only after the whole
 * walk succeeds does it point table entries into that buffer, which dataStreams_ then keeps alive.
 * Every reader goes through Find, and the text readers pass their result through the debug marking
 * set by setOutputCodePage. Each static conversion passes through UTF-16 with a single iconv call
 * per step.
 */
#include "core/res_string_table.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

namespace {

// A numbered resource header is read as exactly 16 words (32 bytes), and the image opens with one
// such empty resource.
constexpr size_t kHeaderWords = 16;
// String numbers are 16-bit, so blocks run 1..4096.
constexpr int32_t kMaxBlock = 4096;
constexpr int32_t kMaxNumber = 0xFFFF;

// Maps a code page number to an iconv encoding name; any page not listed becomes "CP" plus its
// number, e.g. 1252 gives "CP1252" and 932 gives "CP932".
std::string IconvName(uint32_t codePage) {
    switch (codePage) {
        case 65001:
            return "UTF-8";
        case 10000:
            return "MACINTOSH";
        case 1200:
            return "UTF-16LE";
        default:
            return "CP" + std::to_string(codePage);
    }
}

// Converts `in` bytes between two iconv encodings; false when a character
// has no form in the target or the encoding is unknown.
bool Convert(const std::string& from, const std::string& to, const char* in, size_t inBytes,
             std::string& out) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    // The output buffer holds four bytes per input byte plus 16, and iconv is called once, so the
    // whole result must fit in it.
    std::string result(inBytes * 4 + 16, '\0');
    // iconv takes a non-const char** for its input, but it only reads the bytes there.
    char* src = const_cast<char*>(in);
    size_t srcLeft = inBytes;
    char* dst = result.data();
    size_t dstLeft = result.size();
    // A result of -1 covers an unconvertible or invalid sequence and an output buffer too small;
    // each makes Convert answer false and leave out untouched.
    const size_t status = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (status == size_t(-1)) {
        return false;
    }
    // dstLeft is the unused tail of the buffer, so this keeps only the bytes iconv wrote.
    result.resize(result.size() - dstLeft);
    out = std::move(result);
    return true;
}

// Reads the little-endian 16-bit word at a word index, e.g. bytes 0x41 0x00 give 0x0041.
uint16_t Word(const uint8_t* bytes, size_t index) {
    return static_cast<uint16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

}  // namespace

// Reads the whole file into memory and hands it to LoadResImage; a file that cannot be opened
// answers false before anything is read.
bool TResStringTable::LoadResFile(const std::filesystem::path& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    return LoadResImage(bytes.data(), bytes.size());
}

// Indexes the image first and keeps it only when every header and string
// lies inside it; a damaged or hostile file changes nothing.
bool TResStringTable::LoadResImage(const uint8_t* bytes, size_t size) {
    // A trailing odd byte is dropped, since only whole words are copied.
    const size_t n = size / 2;
    // The words live in a heap string so that the Entry pointers into it stay valid when
    // dataStreams_ grows and moves its unique_ptrs.
    auto image = std::make_unique<std::u16string>(n, u'\0');
    for (size_t i = 0; i < n; ++i) {
        (*image)[i] = static_cast<char16_t>(Word(bytes, i));
    }
    struct Found {
        int32_t number;
        size_t at;
        uint16_t length;
    };
    std::vector<Found> found;
    const std::u16string& w = *image;
    size_t p = kHeaderWords;  // past the leading empty resource
    int32_t k = 0;
    int32_t highest = -1;
    while (p < n) {
        // A non-zero word followed by a zero word is taken as the start of a new header (a 32-bit
        // data size below 65536); any other word is a string's length.
        if (w[p] != 0 && p + 1 < n && w[p + 1] == 0) {
            if (p + kHeaderWords > n) {
                return false;  // truncated header
            }
            // Word 7 is the header's numbered name, which is the block; e.g. block 3 sets k to 32,
            // so its strings are numbered 32..47.
            const auto block = static_cast<int16_t>(w[p + 7]);
            if (block < 1 || block > kMaxBlock) {
                return false;
            }
            k = (block - 1) * 16;
            p += kHeaderWords;
            continue;
        }
        // A zero length still takes one word and still advances k, so the numbers of the strings
        // after it stay in step.
        const auto length = static_cast<int16_t>(w[p]);
        if (length < 0 || p + 1 + size_t(length) > n || k > kMaxNumber) {
            return false;  // a string that runs past the file, or numbers past 65535
        }
        if (length > 0) {
            found.push_back({k, p + 1, static_cast<uint16_t>(length)});
        }
        // Empty slots count too, so the table grows to cover the last slot walked, even when that
        // slot is empty.
        highest = std::max(highest, k);
        ++k;
        p += size_t(length) + 1;
    }
    // The table only grows: strings of earlier loads stay, and a later load overwrites only the
    // numbers it holds non-empty.
    if (size_t(highest + 1) > strAdr_.size()) {
        strAdr_.resize(size_t(highest + 1));
    }
    for (const Found& f : found) {
        strAdr_[size_t(f.number)] = {image->data() + f.at, f.length};
    }
    dataStreams_.push_back(std::move(image));
    return true;
}

void TResStringTable::setOutputCodePage(uint32_t codePage, int32_t debugLevel) {
    codepage_ = codePage;
    debugAsterixLevel_ = debugLevel;
}

// Null for a negative number, one past the table, or a slot that holds no text, including an empty
// string.
const TResStringTable::Entry* TResStringTable::Find(int32_t number) const {
    if (number < 0 || size_t(number) >= strAdr_.size() || !strAdr_[size_t(number)].text) {
        return nullptr;
    }
    return &strAdr_[size_t(number)];
}

// At level 0 a missing string reads as ""; at level 1 a missing 42 reads "!42"; at level 2 a
// present 42 holding "Hi" reads "42*Hi".
std::string TResStringTable::Marked(int32_t number, const std::string& text, bool present) const {
    if (debugAsterixLevel_ <= 0) {
        return present ? text : std::string();
    }
    if (!present) {
        return "!" + std::to_string(number);
    }
    return debugAsterixLevel_ >= 2 ? std::to_string(number) + "*" + text : text;
}

std::u16string TResStringTable::strUTF16(int32_t number) const {
    const Entry* e = Find(number);
    const std::u16string text = e ? std::u16string(e->text, e->length) : std::u16string();
    if (debugAsterixLevel_ <= 0) {
        return text;
    }
    auto ascii = [](const std::string& s) { return std::u16string(s.begin(), s.end()); };
    // Unlike Marked, this also shows a one-unit string as missing, e.g. "!42".
    if (!e || e->length == 1) {
        return ascii("!" + std::to_string(number));
    }
    return debugAsterixLevel_ >= 2 ? ascii(std::to_string(number) + "*") + text : text;
}

// A conversion that fails leaves text empty, yet the string still counts as present when marked.
std::string TResStringTable::str(int32_t number) const {
    const Entry* e = Find(number);
    std::string text;
    if (e) {
        strUTF16toMulti(codepage_, std::u16string(e->text, e->length), text);
    }
    return Marked(number, text, e != nullptr);
}

std::string TResStringTable::strUTF8(int32_t number) const {
    const Entry* e = Find(number);
    std::string text;
    if (e) {
        strUTF16toMulti(65001, std::u16string(e->text, e->length), text);
    }
    return Marked(number, text, e != nullptr);
}

// Any in-range slot answers its length, so an empty or absent string inside the table gives 0, not
// -1.
int32_t TResStringTable::strChars(int32_t number) const {
    if (number < 0 || number > lastIdx()) {
        return -1;
    }
    return strAdr_[size_t(number)].length;
}

int32_t TResStringTable::strBytes(int32_t number) const {
    const int32_t chars = strChars(number);
    return chars < 0 ? -1 : 2 * chars;
}

const char16_t* TResStringTable::pData(int32_t number) const {
    const Entry* e = Find(number);
    return e ? e->text : nullptr;
}

// Each UTF-16 unit is cut to its low byte, e.g. U+00E9 becomes 0xE9 and U+4E2D becomes 0x2D. With
// lineBreaksOnly, only newlines are escaped (and single quotes doubled when asked).
std::string TResStringTable::strWithEscapedCharacters(int32_t number, bool lineBreaksOnly,
                                                      bool escapeSingleQuotes) const {
    const Entry* e = Find(number);
    std::string out;
    if (!e) {
        return out;
    }
    for (size_t i = 0; i < e->length; ++i) {
        const char16_t c = e->text[i];
        if (c == u'\n') {
            out += "\\n";
        } else if (!lineBreaksOnly && c == u'\\') {
            out += "\\\\";
        } else if (!lineBreaksOnly && c == u'"') {
            out += "\\\"";
        } else if (escapeSingleQuotes && c == u'\'') {
            out += "''";
        } else {
            out += static_cast<char>(c & 0xFF);
        }
    }
    return out;
}

// Writes every non-empty string as number,"text"; with CRLF line ends. The answer is the stream's
// state after the last write.
bool TResStringTable::SaveToRC(const std::filesystem::path& fileName) const {
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    file << "STRINGTABLE PRELOAD\r\nBEGIN\r\n";
    for (int32_t number = 0; number <= lastIdx(); ++number) {
        const std::string text = strWithEscapedCharacters(number);
        if (!text.empty()) {
            file << number << ",\"" << text << "\";\r\n";
        }
    }
    file << "END\r\n";
    return static_cast<bool>(file);
}

// The char16_t data is handed to iconv as UTF-16LE bytes, two per unit; on failure it answers 0
// and out keeps its old contents.
int TResStringTable::strUTF16toMulti(uint32_t codePage, const std::u16string& source,
                                     std::string& out) {
    if (source.empty()) {
        out.clear();
        return 0;
    }
    std::string result;
    if (!Convert("UTF-16LE", IconvName(codePage), reinterpret_cast<const char*>(source.data()),
                 source.size() * 2, result)) {
        return 0;
    }
    out = std::move(result);
    return static_cast<int>(out.size());
}

int TResStringTable::strMultiToUTF16(uint32_t codePage, const std::string& source,
                                     std::u16string& out) {
    if (source.empty()) {
        out.clear();
        return 0;
    }
    std::string bytes;
    if (!Convert(IconvName(codePage), "UTF-16LE", source.data(), source.size(), bytes)) {
        return 0;
    }
    out.assign(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) {
        // Rebuilds each unit from its little-endian byte pair.
        out[i] = static_cast<char16_t>(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8));
    }
    return static_cast<int>(out.size());
}

int TResStringTable::strMultitoMulti(uint32_t inCodePage, uint32_t outCodePage,
                                     const std::string& source, std::string& out) {
    std::u16string wide;
    // Any failure in the first step, or an empty source, answers 0 before the second conversion
    // runs.
    if (strMultiToUTF16(inCodePage, source, wide) <= 0) {
        return 0;
    }
    return strUTF16toMulti(outCodePage, wide, out);
}

int TResStringTable::strUTF8toShiftJIS(const char* utf8, size_t count, std::string& out) {
    return strMultitoMulti(65001, 932, std::string(utf8, count), out);
}
