/*
 * Converts 8-bit code-page text to and from UTF-16, and UTF-8 to and from UTF-16. Single-byte
 * pages use a 256-entry table per page, built on first use from iconv and kept for the whole run
 * under a mutex. Double-byte pages use iconv descriptors cached per thread, page and direction.
 * UTF-8 has its own hand-written codec. Encoding tries an exact match, then the base character of
 * a decomposition, then '?'. The ANSI helpers take their page from the CodePage global.
 */
#include "core/code_page.h"

#include <iconv.h>

#include <QChar>
#include <QString>
#include <array>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr uint32_t kDefaultAnsi = 1252;

// Pages not special-cased go to iconv as "CP" plus the number, e.g. 1251 gives "CP1251";
// ConverterFor falls back to CP1252 when iconv does not know the name.
std::string IconvName(uint32_t codePage) {
    switch (codePage) {
        case kCodePageUtf8:
            return "UTF-8";
        case 20127:
            return "ASCII";
        case 28591:
            return "ISO-8859-1";
        default:
            return "CP" + std::to_string(codePage);
    }
}

// One iconv descriptor per direction and code page and thread.
class Converter {
  public:
    // iconv_open returns (iconv_t)-1 on failure, which ok() tests; the destructor closes only a
    // descriptor that opened, and copying is deleted so no two objects close the same one.
    Converter(const std::string& to, const std::string& from)
        : cd_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false at the first byte it cannot
    // convert, leaving `in` there.
    bool convert(const char*& in, size_t& inLeft, std::string& out) {
        // Passing null input resets the descriptor's shift state, so state left by an earlier call
        // does not carry into this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[256];
        while (inLeft > 0) {
            char* o = buffer;
            size_t oLeft = sizeof buffer;
            char* i = const_cast<char*>(in);
            const size_t r = iconv(cd_, &i, &inLeft, &o, &oLeft);
            in = i;
            out.append(buffer, o);
            // E2BIG only means the 256-byte buffer filled; it has been flushed into out and the
            // loop goes on. Any other error, such as an invalid or incomplete sequence, stops with
            // in at that byte.
            if (r == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

  private:
    iconv_t cd_;
};

// The cache is thread_local so no descriptor is used by two threads at once. When iconv rejects
// the page, the slot keeps a CP1252 converter, so a failed open happens once per thread.
Converter& ConverterFor(uint32_t codePage, bool toUnicode) {
    thread_local std::map<std::pair<uint32_t, bool>, std::unique_ptr<Converter>> cache;
    auto& slot = cache[{codePage, toUnicode}];
    if (!slot) {
        const std::string page = IconvName(codePage);
        slot = toUnicode ? std::make_unique<Converter>("UTF-16LE", page)
                         : std::make_unique<Converter>(page, "UTF-16LE");
        if (!slot->ok()) {
            // An unknown page reads as the Western one.
            slot = toUnicode ? std::make_unique<Converter>("UTF-16LE", "CP1252")
                             : std::make_unique<Converter>("CP1252", "UTF-16LE");
        }
    }
    return *slot;
}

// iconv was asked for UTF-16LE, so the low byte comes first; an odd trailing byte is dropped by
// the halving.
std::u16string FromUtf16Bytes(const std::string& bytes) {
    std::u16string out(bytes.size() / 2, u'\0');
    for (size_t k = 0; k < out.size(); ++k) {
        out[k] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * k]) |
                                       (static_cast<uint8_t>(bytes[2 * k + 1]) << 8));
    }
    return out;
}

// Inverse of FromUtf16Bytes: the low byte, then the high byte, for each code unit.
std::string ToUtf16Bytes(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char16_t c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

// The five bytes Windows-1252 leaves undefined; iconv rejects them, and the table maps each to the
// code point of the same value.
bool IsUnassigned1252(uint8_t b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Single-byte pages decode through a table built once from iconv.
struct SingleBytePage {
    // decode holds U+FFFD for bytes the page does not define; encode is the reverse map and holds
    // only defined characters.
    std::array<char16_t, 256> decode{};
    std::unordered_map<char16_t, uint8_t> encode;
};

// The map is shared by all threads, so the mutex covers lookup as well as building. A returned
// reference stays valid because entries are never erased and unique_ptr keeps each table at a
// fixed address.
const SingleBytePage& SingleByteTable(uint32_t codePage) {
    static std::mutex mutex;
    static std::map<uint32_t, std::unique_ptr<SingleBytePage>> tables;
    std::lock_guard lock(mutex);
    auto& slot = tables[codePage];
    if (!slot) {
        slot = std::make_unique<SingleBytePage>();
        Converter& conv = ConverterFor(codePage, true);
        // Bytes go from 255 down to 0, so when two bytes decode to the same character, the lower
        // byte is stored last and wins in encode.
        for (int b = 255; b >= 0; --b) {
            const char byte = static_cast<char>(b);
            const char* in = &byte;
            size_t left = 1;
            std::string out;
            char16_t c = kReplacement;
            if (b == 0) {
                c = 0;
            } else if (conv.convert(in, left, out) && out.size() == 2) {
                c = FromUtf16Bytes(out)[0];
            } else if (codePage == kDefaultAnsi && IsUnassigned1252(static_cast<uint8_t>(b))) {
                c = static_cast<char16_t>(b);
            }
            slot->decode[b] = c;
            if (c != kReplacement)
                slot->encode[c] = static_cast<uint8_t>(b);
        }
    }
    return *slot;
}

// Code units below 0x80 are written as they are for every page. Single-byte pages look the
// character up in the reverse table; other pages send the one unit through iconv and fail if iconv
// cannot convert it.
bool EncodeOne(char16_t c, uint32_t codePage, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return true;
    }
    if (!IsDoubleByteCodePage(codePage) && codePage != kCodePageUtf8) {
        const auto& table = SingleByteTable(codePage);
        const auto it = table.encode.find(c);
        if (it == table.encode.end())
            return false;
        out.push_back(static_cast<char>(it->second));
        return true;
    }
    const std::string bytes = ToUtf16Bytes(std::u16string_view(&c, 1));
    const char* in = bytes.data();
    size_t left = bytes.size();
    std::string encoded;
    if (!ConverterFor(codePage, false).convert(in, left, encoded))
        return false;
    out += encoded;
    return true;
}

// The Windows converters map a character a page lacks to a similar one; the
// base character of its decomposition comes closest to that.
bool EncodeBestFit(char16_t c, uint32_t codePage, std::string& out) {
    // For example, U+0151 (o with double acute) is absent from 1252; it decomposes to 'o' plus a
    // combining mark and is written as 'o'. Only the first character of the decomposition is
    // tried, and a character that decomposes to itself is refused.
    const QString parts = QChar::decomposition(c);
    if (parts.isEmpty())
        return false;
    const char16_t base = parts.at(0).unicode();
    return base != c && EncodeOne(base, codePage, out);
}

}  // namespace

// A CodePage of zero or below counts as unset.
uint32_t SystemAnsiCodePage() {
    return CodePage > 0 ? static_cast<uint32_t>(CodePage) : kDefaultAnsi;
}

bool IsDoubleByteCodePage(uint32_t codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

// Shift-JIS (932) lead bytes are 0x81–0x9F and 0xE0–0xFC; the other three double-byte pages use
// 0x81–0xFE.
bool IsLeadByteOfCodePage(uint8_t byte, uint32_t codePage) {
    if (codePage == 932)
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    if (IsDoubleByteCodePage(codePage))
        return byte >= 0x81 && byte <= 0xFE;
    return false;
}

// Single-byte pages map byte for byte, so the output has as many units as the input has bytes. On
// double-byte pages, iconv converts up to the first bad byte; that byte becomes one U+FFFD and
// conversion restarts after it, which also covers a lead byte cut off at the end.
std::u16string DecodeCodePage(std::string_view bytes, uint32_t codePage) {
    if (codePage == kCodePageUtf8)
        return Utf8ToUtf16(bytes);
    std::u16string out;
    out.reserve(bytes.size());
    if (!IsDoubleByteCodePage(codePage)) {
        const auto& table = SingleByteTable(codePage);
        for (char b : bytes)
            out.push_back(table.decode[static_cast<uint8_t>(b)]);
        return out;
    }
    Converter& conv = ConverterFor(codePage, true);
    const char* in = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        std::string utf16;
        const bool whole = conv.convert(in, left, utf16);
        out += FromUtf16Bytes(utf16);
        if (whole)
            break;
        out.push_back(kReplacement);  // skip the byte that does not decode
        ++in;
        --left;
    }
    return out;
}

// Characters are encoded one UTF-16 unit at a time, and each one ends up as bytes or as '?'.
std::string EncodeCodePage(std::u16string_view text, uint32_t codePage) {
    if (codePage == kCodePageUtf8)
        return Utf16ToUtf8(text);
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (!EncodeOne(c, codePage, out) && !EncodeBestFit(c, codePage, out))
            out.push_back('?');
    }
    return out;
}

// Only shortest forms are accepted. Lead bytes C0, C1 and F5–FF are never valid, 3-byte values
// below 0x800 or in D800–DFFF are refused, and 4-byte values must lie in 0x10000–0x10FFFF. A bad
// sequence yields one U+FFFD and advances one byte, so a truncated E2 82 at the end gives two
// U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    auto cont = [&](size_t k) { return k < n && (byte(k) & 0xC0) == 0x80; };
    while (i < n) {
        const uint8_t b = byte(i);
        uint32_t cp = kReplacement;
        size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
            cp = ((b & 0x1F) << 6) | (byte(i + 1) & 0x3F);
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
            const uint32_t v =
                ((b & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
                len = 3;
            }
        } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            const uint32_t v = ((b & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) |
                               ((byte(i + 2) & 0x3F) << 6) | (byte(i + 3) & 0x3F);
            if (v >= 0x10000 && v <= 0x10FFFF) {
                cp = v;
                len = 4;
            }
        }
        // Values above U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving
        // D800+0x3D = D83D and DC00+0x200 = DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

// A high surrogate is joined with a following low one; any other surrogate unit becomes U+FFFD, so
// every unit sequence encodes to well-formed UTF-8.
std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// The decoder turns each ill-formed byte into U+FFFD, which re-encodes as three different bytes,
// so any ill-formed input fails the comparison.
bool IsValidUtf8(std::string_view text) {
    const std::u16string wide = Utf8ToUtf16(text);
    return Utf16ToUtf8(wide) == text;
}

std::string AnsiToUtf8(std::string_view ansi) {
    return Utf16ToUtf8(DecodeCodePage(ansi, SystemAnsiCodePage()));
}

std::string Utf8ToAnsi(std::string_view utf8) {
    return EncodeCodePage(Utf8ToUtf16(utf8), SystemAnsiCodePage());
}

// ASCII-only text is valid UTF-8 and passes unchanged; only text that fails the check is read as
// ANSI.
std::string ShownText(std::string_view text) {
    return IsValidUtf8(text) ? std::string(text) : AnsiToUtf8(text);
}
