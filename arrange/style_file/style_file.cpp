/*
 * Loads, unpacks and packs compiled style files. A flat image is the StyleRec header followed by
 * 1,024-byte pattern slots, each opening with a three-byte marker. The packed form keeps nonzero
 * bytes as they are and turns each zero run into a 0 and a count. ReadCompiledStyleIntoMemory
 * reads and checks the whole packed file before changing anything. It then keeps the file packed
 * in gMemSS, expands the header into SV and records each slot's packed offset through
 * AssignLocOffsets, so GetPatternFromMemSS can later expand one slot into OneK. CompressFile and
 * ExpandFile convert between a flat .SED file and a packed one; InitStyleEngine must run first to
 * allocate SV and the buffers.
 */
#include "arrange/style_file/style_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "arrange/style_file/style_extra.h"
#include "arrange/style_file/style_format.h"
#include "arrange/style_file/style_opening.h"
#include "arrange/style_file/style_storage.h"
#include "arrange/style_texts.h"
#include "core/current_style_name.h"
#include "core/files/folder_lookup.h"
#include "core/files/native_path.h"
#include "core/files/safe_save.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/questions.h"
#include "core/records_gen.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"
#include "platform/user_notices.h"
#include "song/files/recent_files.h"
#include "song/files/zero_run_codec.h"
#include "song/pending_application_core.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_style_picker.h"
#include "song/settings/style_name_display.h"
#include "song/settings/style_switch.h"

namespace fs = std::filesystem;

// Points at NV3->SB once InitStyleEngine has run, so a slot expanded by GetPatternFromMemSS lands
// in that record; null until then.
uint8_t* OneK = nullptr;
bool CSFFileIsOpen = false;
// Set only when an alias replaced the requested style: the name asked for, and the name actually
// loaded.
std::string StylePriorToAlias;
std::string StyleAfterAlias;
// Number of slot markers that AssignLocOffsets found in the loaded file; LocationOffset accepts
// only locations below it.
int32_t LocOffsetCount = 0;
// Text of the last failure of a load, expansion or compression; those entry points clear it first.
std::string StyleFileError;
bool OKToChangeStylesWithLiveKits = false;

namespace {

constexpr int32_t kChunkSize = 8192;
// The largest flat image a style can have: the header and every location.
constexpr int32_t kMaxFlatImage = kStyleRecSize + kPatternSlotSize * kMaxStyleLocations;
// A file this large is not read even when the user asks to try.
constexpr int32_t kHardFileLimit = 1 << 20;
// Copied just past the file's bytes in gMemSS after each load.
constexpr uint8_t kSentinel[3] = {0xD0, 0xE0, 0xB0};

std::vector<uint8_t> gMemSS;
std::vector<uint8_t> gEightK;
std::ifstream gCSF;

// Grows gMemSS but never shrinks it, and re-points MemSS because a resize can move the storage.
void EnsureMemSS(size_t bytes) {
    if (gMemSS.size() < bytes)
        gMemSS.resize(bytes, 0);
    MemSS = gMemSS.data();
}

// False when the file cannot be opened or the read fails hard; otherwise the bytes come back as
// read.
bool ReadWholeFile(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Replaces the file whole; on failure the user is told why and the old
// file stays as it was.
bool ReplaceFile(const fs::path& path, const uint8_t* bytes, size_t size) {
    const SaveOutcome saved = SaveFileSafely(path.string(), bytes, size);
    if (!saved.ok()) {
        StyleFileError = SaveFailureMessage(path.string(), saved);
        Notices().showMessage(StyleFileError, "");
    }
    return saved.ok();
}

// The file a program path names: as written, or else the entry of its folder
// that matches the name in another case.
fs::path ExistingPath(std::string_view programPath) {
    const fs::path path = NativePath(programPath);
    std::error_code ec;
    if (fs::exists(path, ec))
        return path;
    if (auto found = FindNameInFolder(path.parent_path(), path.filename().string()))
        return *found;
    return path;
}

std::string FileNameOnly(std::string_view programPath) {
    return NativePath(programPath).filename().string();
}

void Fail(const std::string& why) {
    StyleFileError = why;
}

// Expands a header from the start of a compressed image; false when the
// image ends first. `consumed` is where the header's bytes end.
bool ExpandHeader(const uint8_t* packed, int32_t size, StyleRec& header, int32_t& consumed) {
    // Nonzero bytes are copied one for one, and a 0 is followed by a count of zeros. A run
    // reaching past the header is clipped: 10 zeros with 3 header bytes left write 3, and
    // `consumed` then points past that run's two bytes.
    auto* out = reinterpret_cast<uint8_t*>(&header);
    int32_t produced = 0;
    int32_t pos = 0;
    while (produced < kStyleRecSize) {
        if (pos >= size)
            return false;
        const uint8_t b = packed[pos];
        if (b != 0) {
            out[produced++] = b;
            ++pos;
            continue;
        }
        if (pos + 1 >= size)
            return false;
        const int32_t k = std::min<int32_t>(packed[pos + 1], kStyleRecSize - produced);
        std::memset(out + produced, 0, k);
        produced += k;
        pos += 2;
    }
    consumed = pos;
    return true;
}

// The image after the header must be whole slots of 1,024 bytes, each
// starting with its marker, and hold no marker anywhere else: the slots are found by their
// markers, so a stray one would shift every pattern after it.
bool SlotsAreWellFormed(const uint8_t* bytes, int32_t size, int32_t headerEnd) {
    // Walks the packed slots token by token, and each slot must open with a literal marker and
    // expand to exactly 1,024 bytes. The final comparison with a scan for every marker catches a
    // marker hidden inside a slot's data.
    std::vector<int32_t> starts;
    int32_t pos = headerEnd;
    while (pos < size) {
        if (pos + 2 >= size || bytes[pos] != 0xD0 || bytes[pos + 1] != 0xE0 ||
            !IsSlotIdByte(bytes[pos + 2]))
            return false;
        starts.push_back(pos);
        int32_t produced = 0;
        while (produced < kPatternSlotSize && pos < size) {
            if (bytes[pos] != 0) {
                ++produced;
                ++pos;
                continue;
            }
            if (pos + 1 >= size)
                return false;
            produced += bytes[pos + 1];
            pos += 2;
        }
        if (produced != kPatternSlotSize)
            return false;  // cut short, or a run past the slot
    }
    return SlotMarkerOffsets(bytes, size) == starts;
}

// Groups digits by threes from the right: 61234 becomes 61,234 and -1234 becomes -1,234.
std::string WithThousands(int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, ",");
    return value < 0 ? "-" + digits : digits;
}

// Raises two separate warnings: one for a packed size within 1,000 bytes of 60,000, one for 398 or
// more locations in use, reported as NextAvailLocation - 1.
void ShowSizeWarnings(int32_t rawCount) {
    if (rawCount + 1000 > 60000) {
        Notices().showMessage(SR80(4196) + " " + WithThousands(rawCount) + SR80(4197) + " \r" +
                                  SR80(4198) + " " + WithThousands(65000) + SR80(4434),
                              "");
    }
    if (SV->NextAvailLocation >= 398) {
        Notices().showMessage(SR80(4199) + " " + std::to_string(SV->NextAvailLocation - 1) + " " +
                                  SR80(4200) + "\r" + SR80(4434) + "\r" + SR80(4202),
                              "");
    }
}

// Loading with a refusal that must not touch the current style.
bool RefuseLoad(const std::string& name, const std::string& why) {
    Fail(why);
    FlashMessage(name + why, 10000);
    return false;
}

}  // namespace

// Must run before any other call in this file. Allocates SV once and zeroes it on every call, and
// sizes MemSS and EightK afresh. Points OneK at NV3->SB when NV3 exists, and resets the file size,
// offsets, alias names and error text.
void InitStyleEngine() {
    SS_REC_SIZE = kStyleRecSize;
    if (!SV)
        SV = new StyleRec;
    std::memset(static_cast<void*>(SV), 0, sizeof(StyleRec));
    gMemSS.assign(kMemSSSize, 0);
    MemSS = gMemSS.data();
    gEightK.assign(kChunkSize, 0);
    EightK = gEightK.data();
    OneK = NV3 ? reinterpret_cast<uint8_t*>(&NV3->SB) : nullptr;
    TheStyleFileSize = 0;
    LocOffsetCount = 0;
    CSFFileIsOpen = false;
    StylePriorToAlias.clear();
    StyleAfterAlias.clear();
    StyleFileError.clear();
}

uint8_t* MemSSBytes() {
    return gMemSS.data();
}
int32_t MemSSCapacity() {
    return static_cast<int32_t>(gMemSS.size());
}

namespace {

// A run of 208 zeros followed by E0 and a slot identifier would read as a
// slot marker (D0 E0 B0/C0/D0) in the code.
bool RunWouldMark(const uint8_t* flat, int32_t count, size_t at, size_t run) {
    // Only a run of exactly 208 zeros packs as 0 D0. The test end + 1 < count keeps both
    // look-ahead bytes inside the image.
    const size_t end = at + run;
    return run == 0xD0 && end + 1 < size_t(count) && flat[end] == 0xE0 &&
           IsSlotIdByte(flat[end + 1]);
}

// How many code bytes a token of StyleZeroRunCompress takes.
int32_t StyleTokenLength(const uint8_t* flat, int32_t count, size_t at, size_t run) {
    // A literal takes one byte, a run two, and a split 208-zero run four; CompressFile sums these
    // to predict packed offsets.
    if (run == 0)
        return 1;
    return RunWouldMark(flat, count, at, run) ? 4 : 2;
}

}  // namespace

// Each token from ForEachZeroRunToken, where run 0 means a literal at `at`, becomes the literal
// itself or a 0 and its count. A run that would form a marker is written as 207 zeros then 1 zero
// (0 CF 0 01), which expands to the same 208 bytes without putting D0 into the packed stream.
std::vector<uint8_t> StyleZeroRunCompress(const uint8_t* flat, int32_t count) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(count / 2 + 16));
    ForEachZeroRunToken(flat, count > 0 ? size_t(count) : 0, [&](size_t at, size_t run) {
        if (run == 0) {
            out.push_back(flat[at]);
        } else if (RunWouldMark(flat, count, at, run)) {
            out.insert(out.end(), {0, 0xCF, 0, 1});
        } else {
            out.push_back(0);
            out.push_back(static_cast<uint8_t>(run));
        }
    });
    return out;
}

// Expands into `out` and fails on a 0 with no count after it, or once the output passes maxOut. On
// failure `out` keeps what was expanded so far, which ExpandFile still writes when only the last
// count was missing.
bool StyleZeroRunExpand(const uint8_t* packed, int32_t size, std::vector<uint8_t>& out,
                        int32_t maxOut) {
    out.clear();
    int32_t pos = 0;
    while (pos < size) {
        if (static_cast<int32_t>(out.size()) > maxOut)
            return false;
        if (packed[pos] != 0) {
            out.push_back(packed[pos++]);
            continue;
        }
        if (pos + 1 >= size)
            return false;  // a run whose count is missing
        out.insert(out.end(), packed[pos + 1], 0);
        pos += 2;
    }
    return static_cast<int32_t>(out.size()) <= maxOut;
}

// Lists, in ascending order, every offset whose three bytes read D0 E0 and a slot identifier,
// overlapping matches included.
std::vector<int32_t> SlotMarkerOffsets(const uint8_t* bytes, int32_t size) {
    std::vector<int32_t> found;
    for (int32_t p = 0; p + 2 < size; ++p) {
        if (bytes[p] == 0xD0 && bytes[p + 1] == 0xE0 && IsSlotIdByte(bytes[p + 2]))
            found.push_back(p);
    }
    return found;
}

// A slot starts location times 1,024 bytes after the header. The header size is StyleVersionNum
// when that is at least kStyleRecSize, otherwise SS_REC_SIZE; location 2 after a header of H bytes
// starts at 2,048 + H.
int32_t SSFilePos(int32_t theLocation) {
    const int32_t header =
        SV && SV->StyleVersionNum >= kStyleRecSize ? SV->StyleVersionNum : SS_REC_SIZE;
    return kPatternSlotSize * theLocation + header;
}

// Packs bigName into smallName; the third argument is ignored. Only the first NextAvailLocation
// slots are packed, clamped to 0..kMaxStyleLocations, so bytes past them are dropped. The old file
// stays in three cases: the packed size plus a 1,000-byte margin exceeds kStyleSizeLimit, a slot
// start lacks its marker, or a marker appears anywhere else in the packed bytes.
bool CompressFile(const std::string& smallName, const std::string& bigName, bool) {
    ImmediatePlayBack = false;
    StyleFileError.clear();
    std::vector<uint8_t> flat;
    if (!ReadWholeFile(NativePath(bigName), flat)) {
        Fail(SR80(418) + bigName);
        return false;
    }
    const int32_t slots = std::clamp<int32_t>(SV->NextAvailLocation, 0, kMaxStyleLocations);
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(flat.size()), SSFilePos(slots));
    const std::vector<uint8_t> packed = StyleZeroRunCompress(flat.data(), count);
    const auto rawCount = static_cast<int32_t>(packed.size());
    if (rawCount + 1000 > kStyleSizeLimit) {
        // Writing what fits would leave a style that loads wrongly: keep the old file.
        Fail(SR80(1313));
        Notices().showMessage(SR80(1313), "");
        return false;
    }
    // The loader finds slots by their markers: one anywhere else would shift
    // every pattern after it.
    std::vector<int32_t> expected;
    // Stops at the first slot start beyond the image. Each start checked here opens with the
    // nonzero 0xD0, so it also opens a token in the walk below.
    for (int32_t n = 0; n < slots && SSFilePos(n) < count; ++n) {
        const int32_t at = SSFilePos(n);
        if (flat[at] != 0xD0 || at + 2 >= count || flat[at + 1] != 0xE0 ||
            !IsSlotIdByte(flat[at + 2])) {
            Fail("slot " + std::to_string(n) + " has no slot marker");
            return false;
        }
    }
    {
        // The compressed offset of each flat offset that starts a slot.
        int32_t o = 0;
        int32_t next = 0;
        ForEachZeroRunToken(flat.data(), size_t(count), [&](size_t at, size_t run) {
            if (next < slots && int32_t(at) == SSFilePos(next)) {
                expected.push_back(o);
                ++next;
            }
            o += StyleTokenLength(flat.data(), count, at, run);
        });
    }
    // A marker found anywhere but at these predicted offsets, or one missing from them, means a
    // marker was formed from data.
    if (SlotMarkerOffsets(packed.data(), rawCount) != expected) {
        Fail("the style holds a slot marker (D0 E0 B0/C0/D0) outside a slot start");
        Notices().showMessage(StyleFileError, "");
        return false;
    }
    if (!ReplaceFile(NativePath(smallName), packed.data(), packed.size()))
        return false;
    // The warnings appear only after the new file has been written.
    ShowSizeWarnings(rawCount);
    return true;
}

// Unpacks smallName into bigName; the window argument is ignored. The packed file is found through
// ExistingPath, so its name may differ in letter case, and it is refused above 1 MiB. Output past
// kMaxFlatImage fails. An image whose last run lacks its count is still written, with a notice
// only in debug builds. The free-space check runs after the write, so a false result there leaves
// the new file in place.
bool ExpandFile(HWND, const std::string& smallName, const std::string& bigName) {
    StyleFileError.clear();
    const fs::path small = ExistingPath(smallName);
    std::error_code ec;
    if (!fs::exists(small, ec)) {
        Fail(SR80(2738));
        Notices().showMessage(SR80(2738), "");
        return false;
    }
    std::vector<uint8_t> packed;
    if (!ReadWholeFile(small, packed) || packed.size() > static_cast<size_t>(kHardFileLimit)) {
        Fail(SR80(418) + smallName);
        Notices().showMessage(StyleFileError, "");
        return false;
    }
    std::vector<uint8_t> flat;
    const bool complete =
        StyleZeroRunExpand(packed.data(), static_cast<int32_t>(packed.size()), flat, kMaxFlatImage);
    if (!complete && static_cast<int32_t>(flat.size()) > kMaxFlatImage) {
        Fail("the style expands past the largest style image");
        Notices().showMessage(StyleFileError, "");
        return false;
    }
    if (!complete && DebugVersion)
        Notices().showMessage(SR80(9325), "");
    if (!ReplaceFile(NativePath(bigName), flat.data(), flat.size()))
        return false;
    const fs::space_info space = fs::space(NativePath(bigName).parent_path(), ec);
    if (!ec && space.available < 20000) {
        Fail(SR80(426));
        Notices().showMessage(SR80(426), "");
        return false;
    }
    return true;
}

// Expands the header again, from the start of the loaded packed file into SV; false when the file
// ends first.
bool GetSSFromMemSS() {
    int32_t consumed = 0;
    return ExpandHeader(gMemSS.data(), std::max(TheStyleFileSize, 0), *SV, consumed);
}

// Records the packed offset of every marker in the loaded file, up to kMaxLocations, and zeroes
// the rest of the table. The limit keeps p + 2 inside gMemSS, so a scan near the end may read the
// bytes placed after the file.
int32_t AssignLocOffsets(int32_t fileSize) {
    const uint8_t* m = gMemSS.data();
    const int32_t limit = std::min<int32_t>(fileSize, static_cast<int32_t>(gMemSS.size()) - 2);
    int32_t n = 0;
    for (int32_t p = 0; p < limit && n < kMaxLocations; ++p) {
        if (m[p] == 0xD0 && m[p + 1] == 0xE0 && IsSlotIdByte(m[p + 2]))
            NewVar->LocOffset[n++] = p;
    }
    for (int32_t i = n; i < kMaxLocations; ++i)
        NewVar->LocOffset[i] = 0;
    LocOffsetCount = n;
    return n;
}

// Gives -1 for a location with no recorded marker or one not below NextAvailLocation; otherwise
// the packed offset of its slot.
int32_t LocationOffset(int32_t theLocation) {
    if (theLocation < 0 || theLocation >= LocOffsetCount || theLocation >= SV->NextAvailLocation)
        return -1;
    return NewVar->LocOffset[theLocation];
}

// Expands one packed slot from `offset` into OneK and returns the number of bytes produced.
// Returns 0 when OneK is null or offset lies outside the file. It stops at 1,024 bytes or at the
// file's end. With okToQuitEarly it also stops at a literal 0xFC once 11 bytes are out, storing
// that byte without counting it.
int32_t GetPatternFromMemSS(int32_t offset, bool okToQuitEarly) {
    const int32_t size = std::min<int32_t>(TheStyleFileSize, static_cast<int32_t>(gMemSS.size()));
    const uint8_t* m = gMemSS.data();
    int32_t count = 0;
    if (!OneK || offset < 0 || offset >= size)
        return 0;
    while (count < kPatternSlotSize) {
        const uint8_t b = m[offset];
        if (b != 0) {
            OneK[count] = b;
            if (okToQuitEarly && b == 0xFC && count > 10)
                break;
            ++count;
            if (++offset >= size)
                break;
            continue;
        }
        if (offset + 1 >= size)
            break;
        const int32_t k = m[offset + 1];
        // The run is clipped to the space left in OneK.
        std::memset(OneK + count, 0, std::min(k, kPatternSlotSize - count));
        count += k;
        offset += 2;
        if (offset >= size)
            break;
    }
    return count;
}

void CloseTheSTY() {
    if (CSFFileIsOpen)
        gCSF.close();
    CSFFileIsOpen = false;
}

// Loads NV->gUserSTYNameBig as the current style. With styleSongChangeStyle 1, a disabled style
// still loads but is disabled again and the result is false. With 2, the load is refused while the
// style is disabled, or while drum audio plays without OKToChangeStylesWithLiveKits. Otherwise the
// user is asked to enable the style: cancel aborts, and a no answer disables it again after
// loading.
bool ReadCompiledStyleIntoMemory(HWND theWin, bool changeToBootDirectory, bool okIfSSIOOpen,
                                 int32_t styleSongChangeStyle) {
    (void)theWin;
    (void)changeToBootDirectory;  // names are full paths here; there is no current drive
    StyleFileError.clear();
    // Every refusal before the file is accepted leaves the current style untouched.
    if (CurrentlyBuildingSongListDOC && !JVWI->AlsoReadStylesWithSongListBuildUp) {
        Fail("no styles are read while a song list is built");
        return false;
    }
    if (styleSongChangeStyle == 2 && UsingDrumAudio() && !OKToChangeStylesWithLiveKits) {
        Fail("the style cannot change while LiveKits drums play");
        return false;
    }
    if (!okIfSSIOOpen && StyleMakerIsOpen()) {
        Fail(SR80(1202));
        Notices().showMessage(SR80(1202), "");
        return false;
    }
    StylePriorToAlias.clear();
    StyleAfterAlias.clear();

    bool result = true;
    bool disableAtEnd = false;
    if (!StyleEnabled() && !FirstTimePaint) {
        result = false;
        if (styleSongChangeStyle == 1) {
            disableAtEnd = true;
        } else if (styleSongChangeStyle == 2 || CurrentlyBuildingSongListDOC) {
            return false;
        } else {
            int32_t code = 0;
            const bool yes = PopBoolean(SR80(20461), false, code);
            if (code == 1)
                return false;
            result = true;
            EnableStyle(true);
            disableAtEnd = !yes;
        }
    }

    UsingAlias = false;
    // Aliases are looked up only while the style maker is closed. The user is asked only when
    // confirmations are on, the style is not temporary, this is not the first paint or jukebox
    // play, and the alias's file name differs from the last style loaded. Declining keeps the
    // requested name.
    if (FnAllowStyleAliases() && !StyleMakerIsOpen()) {
        const std::string asked = NV->gUserSTYNameBig.str();
        const std::string alias = FindAliasName(asked, true, true);
        if (!alias.empty()) {
            bool take = true;
            const bool ask =
                !NewVar->StyleIsTemporary && !FirstTimePaint && JVWI->ConfirmSubstitutions &&
                !DoingJukeBoxPlay &&
                !StringsEqual(FileNameOnly(alias), FileNameOnly(NewVar->LastStyleLoaded.str()));
            if (ask) {
                int32_t code = 0;
                take = PopBoolean(SR80(2734) + FileNameOnly(asked) + SR80(2735) + alias + "?\n" +
                                      SR80(2908),
                                  true, code) &&
                       code != 1;
            }
            if (take) {
                StylePriorToAlias = asked;
                StyleAfterAlias = alias;
                NV->gUserSTYNameBig = alias;
                UsingAlias = true;
            }
        }
    }
    // The embedded-substitution flag is passed once to the display flag and then cleared.
    StyleNotFoundCharacterNeedsToBeDisplayedOnSTyle = SourceIsLoadedEmbeddedStyleSubstitution;
    SourceIsLoadedEmbeddedStyleSubstitution = false;

    const std::string name = NV->gUserSTYNameBig.str();
    const fs::path path = ExistingPath(name);
    std::error_code ec;
    const auto fileSize = static_cast<int64_t>(fs::file_size(path, ec));
    // A file whose size cannot be read, or one of 130 bytes or less, is refused.
    if (ec || fileSize <= 130)
        return RefuseLoad(FileNameOnly(name), SR80(20462));

    CloseTheSTY();
    gCSF.open(path, std::ios::binary);
    if (!gCSF) {
        CloseTheSTY();
        Fail(SR80(418) + name);
        return false;
    }
    // A file at or above kStyleSizeLimit loads only when the user agrees, and never when it plus
    // the three trailing bytes would pass 1 MiB.
    if (fileSize >= kStyleSizeLimit) {
        int32_t code = 0;
        if (!PopBoolean(SR80(419), false, code) || code == 1) {
            gCSF.close();
            Fail(SR80(419));
            return false;
        }
        if (fileSize + 3 > kHardFileLimit) {
            gCSF.close();
            return RefuseLoad(FileNameOnly(name), SR80(7338));
        }
    }
    CSFFileIsOpen = true;

    // Read and check the whole file before the current style is touched.
    std::vector<uint8_t> bytes(static_cast<size_t>(fileSize));
    gCSF.read(reinterpret_cast<char*>(bytes.data()), fileSize);
    if (gCSF.gcount() != fileSize) {
        CloseTheSTY();
        Fail(SR80(418) + name);
        return false;
    }
    auto header = std::make_unique<StyleRec>();
    const auto size = static_cast<int32_t>(fileSize);
    int32_t headerEnd = 0;
    // The first two bytes must be 0xD4 0x30 and the header must expand whole. Its
    // NextAvailLocation must then lie in 1..kMaxLocations, the slots must be well formed, and at
    // least that many markers must be present.
    const bool headerOK = bytes[0] == 0xD4 && bytes[1] == 0x30 &&
                          ExpandHeader(bytes.data(), size, *header, headerEnd);
    const int32_t slots = header->NextAvailLocation;
    if (!headerOK || slots < 1 || slots > kMaxLocations ||
        !SlotsAreWellFormed(bytes.data(), size, headerEnd) ||
        static_cast<int32_t>(SlotMarkerOffsets(bytes.data(), size).size()) < slots) {
        CloseTheSTY();
        return RefuseLoad(FileNameOnly(name), SR80(7338));
    }

    // The current style is replaced from here on: hooks, the .stx, the packed bytes with three
    // bytes after them, the header and the slot offsets.
    MajorHookPreOpenOfStyle(styleSongChangeStyle);
    ReadInStyleX(name);

    EnsureMemSS(static_cast<size_t>(fileSize) + 3);
    // Zeroed first, because gMemSS never shrinks and bytes left from a larger earlier style would
    // otherwise remain beyond the new data.
    std::fill(gMemSS.begin(), gMemSS.end(), 0);
    std::memcpy(gMemSS.data(), bytes.data(), bytes.size());
    std::memcpy(gMemSS.data() + fileSize, kSentinel, 3);
    TheStyleFileSize = static_cast<int32_t>(fileSize);
    *SV = *header;
    KillOldStyleMemo();
    AssignLocOffsets(TheStyleFileSize);
    UserStyleInMemory = true;

    xRecentFilesAdd(name);
    // Mode 2 skips saving the kit substitution info.
    if (styleSongChangeStyle != 2)
        SaveLKSubInforForStyle(gUserSTYName12());
    WriteSongStyleName();
    MajorHookAStyleHasBeenOpened(styleSongChangeStyle);
    CloseTheSTY();
    if (disableAtEnd)
        EnableStyle(false);
    return result;
}
