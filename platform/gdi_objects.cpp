/*
 * Keeps created brushes and fonts in a process-wide, mutex-guarded table, keyed by handles taken
 * from an increasing counter. Stock objects are never in the table. Their handles are a base plus
 * the stock index, and their descriptions are built on demand, so DeleteObject finds nothing to
 * erase for them. Lookups return a copy of the description taken under the lock.
 */
#include "platform/gdi_objects.h"

#include <map>
#include <mutex>
#include <variant>

namespace {

using Object = std::variant<COLORREF, LogicalFont>;

struct Table {
    std::mutex mutex;
    // Holds each created object until DeleteObject erases its handle.
    std::map<HGDIOBJ, Object> live;
    // Created handles start above the stock ones and are never reused.
    HGDIOBJ last = 0x1000;
};

Table& Objects() {
    static Table table;
    return table;
}

constexpr HGDIOBJ kStockBase = 0x100;

// Both stock fonts are 16 high and bold (weight 700); only the face name differs.
LogicalFont StockFont(int which) {
    LogicalFont font;
    font.height = 16;
    font.weight = 700;
    font.faceName = which == SYSTEM_FIXED_FONT ? "Monospace" : "Sans Serif";
    return font;
}

HGDIOBJ Add(Object object) {
    Table& table = Objects();
    std::lock_guard lock(table.mutex);
    // The counter is pre-incremented, so the first handle is 0x1001.
    const HGDIOBJ handle = ++table.last;
    table.live.emplace(handle, std::move(object));
    return handle;
}

std::optional<Object> Find(HGDIOBJ handle) {
    Table& table = Objects();
    std::lock_guard lock(table.mutex);
    const auto it = table.live.find(handle);
    if (it == table.live.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace

HGDIOBJ GetStockObject(int which) {
    switch (which) {
        case WHITE_BRUSH:
        case LTGRAY_BRUSH:
        case BLACK_BRUSH:
        case SYSTEM_FONT:
        case SYSTEM_FIXED_FONT:
            // For example, BLACK_BRUSH (4) gives 0x104. Any other index gives 0, which no lookup
            // knows.
            return kStockBase + static_cast<HGDIOBJ>(which);
        default:
            return 0;
    }
}

bool IsStockObject(HGDIOBJ object) {
    // The range check comes first, so the subtraction never wraps below the base before the cast;
    // only the five stock indexes map back to themselves.
    return object >= kStockBase && object <= kStockBase + SYSTEM_FIXED_FONT &&
           GetStockObject(static_cast<int>(object - kStockBase)) == object;
}

HGDIOBJ CreateSolidBrush(COLORREF colour) {
    // The top byte is dropped, so 0xFF123456 is stored as 0x123456.
    return Add(colour & 0xFFFFFF);
}

HGDIOBJ CreateFontIndirect(const LogicalFont& font) {
    LogicalFont kept = font;
    // The face name is cut to its first 31 characters.
    kept.faceName = kept.faceName.substr(0, 31);
    return Add(kept);
}

bool DeleteObject(HGDIOBJ object) {
    Table& table = Objects();
    std::lock_guard lock(table.mutex);
    // 0 and stock handles are never in the table, so they give false.
    return table.live.erase(object) == 1;
}

std::optional<COLORREF> BrushColour(HGDIOBJ brush) {
    switch (brush) {
        case kStockBase + WHITE_BRUSH:
            return 0xFFFFFF;
        case kStockBase + LTGRAY_BRUSH:
            return 0xC0C0C0;
        case kStockBase + BLACK_BRUSH:
            return 0x000000;
        default:
            break;
    }
    const auto object = Find(brush);
    // A font handle asked for as a brush gives nothing; FontOf does the same for brush handles.
    if (object && std::holds_alternative<COLORREF>(*object)) {
        return std::get<COLORREF>(*object);
    }
    return std::nullopt;
}

std::optional<LogicalFont> FontOf(HGDIOBJ font) {
    if (font == kStockBase + SYSTEM_FONT || font == kStockBase + SYSTEM_FIXED_FONT) {
        return StockFont(static_cast<int>(font - kStockBase));
    }
    const auto object = Find(font);
    if (object && std::holds_alternative<LogicalFont>(*object)) {
        return std::get<LogicalFont>(*object);
    }
    return std::nullopt;
}

int32_t LiveGdiObjectCount() {
    Table& table = Objects();
    std::lock_guard lock(table.mutex);
    return static_cast<int32_t>(table.live.size());
}

COLORREF GetSysColor(int index) {
    // Every index other than COLOR_WINDOW gives light grey.
    return index == COLOR_WINDOW ? 0xFFFFFF : 0xC0C0C0;
}
