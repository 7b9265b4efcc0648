// String tables read from compiled resource files (.res): each string-table
// resource holds 16 strings (a 16-bit length and UTF-16 code units) of block
// B, numbers (B - 1) * 16 onwards. Texts come back in a chosen code page;
// translators can have missing strings marked and numbers shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TResStringTable {
  public:
    TResStringTable() = default;

    // Adds the strings of a file. False, with the table unchanged, when the
    // file cannot be read or is not a well-formed string-table file.
    bool LoadResFile(const std::filesystem::path& fileName);
    // The same for a file image already in memory.
    bool LoadResImage(const uint8_t* bytes, size_t size);

    // Level 0 plain; 1 missing strings read "!" and the number; 2 also every
    // present string is prefixed with its number and "*".
    void setOutputCodePage(uint32_t codePage, int32_t debugLevel);
    uint32_t codepage() const { return codepage_; }
    int32_t debugAsterixLevel() const { return debugAsterixLevel_; }

    std::string str(int32_t number) const;  // in the output code page
    std::string strUTF8(int32_t number) const;
    std::u16string strUTF16(int32_t number) const;
    int32_t strChars(int32_t number) const;  // -1 beyond the table
    int32_t strBytes(int32_t number) const;
    const char16_t* pData(int32_t number) const;
    int32_t lastIdx() const { return static_cast<int32_t>(strAdr_.size()) - 1; }

    std::string strWithEscapedCharacters(int32_t number, bool lineBreaksOnly = false,
                                         bool escapeSingleQuotes = false) const;
    bool SaveToRC(const std::filesystem::path& fileName) const;

    // Conversions; each answers the number of units written, 0 or less on
    // failure (the out text is then left unwritten). An empty source clears it.
    static int strUTF16toMulti(uint32_t codePage, const std::u16string& source, std::string& out);
    static int strMultiToUTF16(uint32_t codePage, const std::string& source, std::u16string& out);
    static int strMultitoMulti(uint32_t inCodePage, uint32_t outCodePage, const std::string& source,
                               std::string& out);
    static int strUTF8toShiftJIS(const char* utf8, size_t count, std::string& out);
    static std::string APPtoFSYS(const std::string& s) { return s; }
    static std::string FSYStoAPP(const std::string& s) { return s; }

  private:
    struct Entry {
        const char16_t* text = nullptr;  // null: absent
        uint16_t length = 0;
    };
    const Entry* Find(int32_t number) const;
    std::string Marked(int32_t number, const std::string& text, bool present) const;

    std::vector<std::unique_ptr<std::u16string>> dataStreams_;
    std::vector<Entry> strAdr_;
    uint32_t codepage_ = 1252;
    int32_t debugAsterixLevel_ = 0;
};
