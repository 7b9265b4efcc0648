/*
 * Resolves string numbers to texts from up to three resource string tables held in one lazily
 * loaded store: the program's own, the resource library and the language's. A look-up tries the
 * number plus the language offset, then the plain number. Each try reads the given table, then the
 * program's own, whose empty results fall through to the resource library; translator marking then
 * rewrites the start of the result. EnsureLoaded reads the files once per store reset, and
 * LoadProgramStrings resets the store, reads the marker files and loads the language table. Each
 * read converts to the current code page, which SR80Utf8 overrides for one call through a shared
 * variable.
 */
#include "core/string_lookup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/code_page.h"
#include "core/files/folder_locations.h"
#include "core/machine_state.h"
#include "core/res_string_table.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

bool StringDebug = false;
bool ShowHelpIDNums = false;
bool gTranslatorDialogsImplemented = false;
std::string (*SecondStringTableText)(int32_t number) = nullptr;

namespace {

namespace fs = std::filesystem;

// loaded is set before the files are read, so a table that fails is not retried until the store is
// replaced; own is never null after EnsureLoaded, while resourceLibrary and language may be.
struct Stores {
    std::unique_ptr<TResStringTable> own;
    std::unique_ptr<TResStringTable> resourceLibrary;
    std::unique_ptr<TResStringTable> language;
    bool loaded = false;
};

Stores& TheStores() {
    static Stores stores;
    return stores;
}

// Errors while checking count as absent.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::string Lower(std::string s) {
    // Going through unsigned char keeps bytes above 127 valid input for tolower.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Marker files are named in capitals; a lower-case copy counts too.
bool MarkerIn(const std::string& folder, const std::string& name) {
    return Exists(fs::path(folder) / name) || Exists(fs::path(folder) / Lower(name));
}

std::unique_ptr<TResStringTable> TableFrom(const fs::path& file) {
    auto table = std::make_unique<TResStringTable>();
    // A file that does not load gives null, not an empty table.
    if (!table->LoadResFile(file))
        return nullptr;
    return table;
}

// 0, or the code page a look-up for the UI's UTF-8 asks for.
uint32_t OutputCodePageOverride = 0;

// A table's text in the system's code page as it is now: start-up picks the
// code page after the tables are loaded.
std::string TextOf(TResStringTable& table, int32_t id) {
    const uint32_t codePage =
        OutputCodePageOverride != 0 ? OutputCodePageOverride : SystemAnsiCodePage();
    // The table's conversion is changed only when the wanted code page differs, so repeated reads
    // in one code page leave it as it is.
    if (table.codepage() != codePage)
        table.setOutputCodePage(codePage, 0);
    return table.str(id);
}

std::string LibraryFolder() {
    return ShippedDataPathSlash() + "libx64/";
}

}  // namespace

std::string LanguageModuleFile(int language) {
    // The letter is 64 + language in ASCII: language 1 gives "jvbwA.res" and language 14
    // "jvbwN.res".
    return LibraryFolder() + "jvbw" + std::string(1, static_cast<char>(64 + language)) + ".res";
}

namespace {

void EnsureLoaded() {
    Stores& stores = TheStores();
    if (stores.loaded)
        return;
    stores.loaded = true;
    stores.own = TableFrom(ShippedDataPathSlash() + "mystring.res");
    // A missing own table becomes an empty one, so the look-up chain can always read it and
    // compare against it.
    if (!stores.own)
        stores.own = std::make_unique<TResStringTable>();
    stores.resourceLibrary = TableFrom(LibraryFolder() + "jvwres2.res");
}

// Copies at most size - 1 characters and a zero; answers the count.
int32_t CopyOut(const std::string& text, char* buffer, int32_t size) {
    // A zero or negative size writes nothing. With size 4, "hello" becomes "hel" and a zero, and 3
    // is returned.
    if (size <= 0)
        return 0;
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}

// Loads from a store; from the program's own store an empty result goes on
// to the resource library.
int32_t ExternalLoadString(TResStringTable* module, int32_t number, char* buffer, int32_t size) {
    EnsureLoaded();
    // Only the low 16 bits select the text: number 70000 reads id 4464.
    const int32_t id = number & 0xFFFF;
    int32_t count = CopyOut(module ? TextOf(*module, id) : std::string(), buffer, size);
    const Stores& stores = TheStores();
    // The resource library backs only the program's own table; an empty text from the language's
    // table returns 0 here, and ChainA then tries the own table.
    if (count == 0 && module == stores.own.get() && stores.resourceLibrary)
        count = CopyOut(TextOf(*stores.resourceLibrary, id), buffer, size);
    return count;
}

bool HelpOrHintNumber(int32_t n) {
    return (n >= 10000 && n <= 19999) || (n >= 20625 && n <= 21999) || (n >= 31600 && n <= 31716);
}

// Translators see the number of a text in place of its first characters.
int32_t MarkForTranslators(int32_t number, char* buffer, int32_t size, int32_t count) {
    // Help and hint ranges are marked under ShowHelpIDNums; under StringDebug every found text is
    // marked, and an empty one only from number 10000 up.
    const bool marked = (ShowHelpIDNums && HelpOrHintNumber(number)) ||
                        (StringDebug && (count > 0 || number >= 10000));
    if (!marked || size <= 1)
        return count;
    if (count == 0) {
        // A marked empty text becomes six spaces for the number to overwrite, so count becomes 6.
        count = CopyOut("      ", buffer, size);
    }
    const std::string digits = std::to_string(number) + "*";
    // At most six characters are overwritten, never past the text or the buffer: number 12345 on a
    // 20-character text puts "12345*" over its first six characters.
    const int32_t room = std::min({count, size - 1, 6});
    for (int32_t i = 0; i < room && i < static_cast<int32_t>(digits.size()); ++i)
        buffer[i] = digits[static_cast<size_t>(i)];
    return count;
}

int32_t ChainA(TResStringTable* first, int32_t number, char* buffer, int32_t size) {
    int32_t count = ExternalLoadString(first, number, buffer, size);
    // When the first table is the own one, ExternalLoadString has already tried the resource
    // library, so nothing more is tried.
    if (count == 0 && first != TheStores().own.get())
        count = ExternalLoadString(TheStores().own.get(), number, buffer, size);
    return MarkForTranslators(number, buffer, size, count);
}

// Chain A at number + offset, then at number.
std::string Lookup(TResStringTable* first, int32_t number, int32_t offset, int32_t limit) {
    // 257 bytes hold the largest limit, 255, plus the zero CopyOut writes.
    std::array<char, 257> buffer{};
    const int32_t size = limit + 1;
    // With an offset of 1000, number 500 reads 1500 first, and 500 only if that came back empty.
    int32_t count = offset != 0 ? ChainA(first, number + offset, buffer.data(), size) : 0;
    if (count == 0)
        count = ChainA(first, number, buffer.data(), size);
    return std::string(buffer.data(), static_cast<size_t>(count));
}

int32_t Limit(int32_t limit, int32_t most) {
    // Zero or negative means 80, and larger limits are cut: Limit(300, 255) is 255.
    return limit <= 0 ? 80 : std::min(limit, most);
}

char* Into(char* buffer, const std::string& text) {
    // The terminating zero is copied too, so the buffer needs text.size() + 1 bytes.
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

// The language's table, or the program's own for English.
TResStringTable* CurrentTable() {
    EnsureLoaded();
    const Stores& stores = TheStores();
    return stores.language ? stores.language.get() : stores.own.get();
}

}  // namespace

const TResStringTable* LanguageTable() {
    return CurrentTable();
}

int32_t LangOfs() {
    // Without the instance record the offset is 0.
    return JVWI ? JVWI->LanguageOffset : 0;
}

int32_t VTLoadString(int32_t number, char* buffer, int32_t size) {
    return ChainA(CurrentTable(), number, buffer, size);
}

std::string SR(int32_t number, int32_t limit) {
    return Lookup(CurrentTable(), number, LangOfs(), Limit(limit, 255));
}

std::string SR80(int32_t number) {
    // Numbers from 39907 up never reach the resource tables; without the hook they give the empty
    // text.
    if (number >= kFirstSecondTableString)
        return SecondStringTableText ? SecondStringTableText(number) : std::string();
    return SR(number, 255);
}

std::string srU8(int32_t number) {
    // Texts from the second table are not limited by SR, so they are cut to 255 here.
    return SR80(number).substr(0, 255);
}

std::string SR80Utf8(int32_t number) {
    if (number >= kFirstSecondTableString)
        return SR80(number);
    // 65001 is the UTF-8 code page; TextOf reconverts the table for this call, and the next
    // ordinary read switches it back to the system code page.
    OutputCodePageOverride = 65001;
    std::string text = SR(number, 255);
    OutputCodePageOverride = 0;
    return text;
}

std::string Ss80(int32_t number) {
    return SR(number, 255);
}

char* CR(int32_t number, char* buffer, int32_t limit) {
    return Into(buffer, Lookup(CurrentTable(), number, LangOfs(), Limit(limit, 248)));
}

const char* GR(int32_t number, int32_t limit) {
    // 257 bytes cover CR's largest limit of 248 plus the zero.
    static char buffer[257];
    return CR(number, buffer, limit);
}

const char* GR240(int32_t number) {
    static char ring[13][1024];
    static int index = 0;
    // Advancing before use gives each call the next of 13 buffers, so a result is overwritten on
    // the 13th call after it.
    index = (index + 1) % 13;
    return CR(number, ring[index], 248);
}

const char* XR80(int32_t number) {
    static char buffer[257];
    return CR(number, buffer, 245);
}

std::string DirectSR(int32_t number, int32_t limit) {
    EnsureLoaded();
    // Starting at the own table skips the language's table, while the offset and marking still
    // apply.
    return Lookup(TheStores().own.get(), number, LangOfs(), Limit(limit, 248));
}

std::string ForeignSR(int32_t number) {
    EnsureLoaded();
    TResStringTable* language = TheStores().language.get();
    // No offset, limit or marking apply; with XLanguage 0 the text is empty even if a language
    // table is still loaded.
    return language && XLanguage != 0 ? TextOf(*language, number & 0xFFFF) : std::string();
}

std::string EnglishSR(int32_t number) {
    EnsureLoaded();
    std::array<char, 257> buffer{};
    // Size 256 allows 255 characters; there is no offset and no marking.
    const int32_t count = ExternalLoadString(TheStores().own.get(), number, buffer.data(), 256);
    return std::string(buffer.data(), static_cast<size_t>(count));
}

void LoadLanguageDLL() {
    EnsureLoaded();
    Stores& stores = TheStores();
    if (XLanguage == 0) {
        stores.language.reset();
        return;
    }
    // The Japanese table of language 14 needs the Japanese code page.
    if (XLanguage == 14 && SystemAnsiCodePage() != 932)
        return;
    const std::string file = LanguageModuleFile(XLanguage);
    // Without the module file the language is dropped and XLanguage becomes 0.
    if (!Exists(file)) {
        stores.language.reset();
        XLanguage = 0;
        return;
    }
    // A table that does not load leaves the language set, with English texts.
    stores.language = TableFrom(file);
}

void LoadProgramStrings() {
    const std::string boot = JVWBootPathSlash();
    StringDebug = MarkerIn(boot, "ASTERIX.YES");
    gTranslatorDialogsImplemented = MarkerIn(boot, "DIALOGS.YES");
    ShowHelpIDNums = false;
    // HINTNUM.TXT in any one of the three folders turns help numbers on.
    for (const std::string& folder : {boot, PreferencesPathSlash(), DataPathSlash()})
        ShowHelpIDNums = ShowHelpIDNums || MarkerIn(folder, "HINTNUM.TXT");
    // A fresh store has loaded cleared, so EnsureLoaded reads the files again.
    TheStores() = Stores();
    EnsureLoaded();
    LoadLanguageDLL();
}

void ResetProgramStrings() {
    TheStores() = Stores();
    StringDebug = false;
    ShowHelpIDNums = false;
    gTranslatorDialogsImplemented = false;
}
