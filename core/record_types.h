// Field types of the fixed-layout records. Every type here is byte-aligned and
// has exactly the size it occupies on disk, so that a record can be read and
// written byte for byte and shared with the engine.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

static_assert(std::endian::native == std::endian::little,
              "the records are little-endian on disk and in memory");

#pragma pack(push, 1)

// A one-byte boolean. Files may hold any byte here; every non-zero value reads
// as true, which a C++ bool could not promise.
struct PBool {
    uint8_t raw;
    PBool() = default;
    constexpr PBool(bool v) : raw(v ? 1 : 0) {}
    constexpr operator bool() const { return raw != 0; }
    constexpr PBool& operator=(bool v) {
        raw = v ? 1 : 0;
        return *this;
    }
};

// Length-prefixed 8-bit string of at most N characters (N + 1 bytes).
template <int N>
struct PString {
    static_assert(N >= 1 && N <= 255);
    uint8_t len;
    char chars[N];

    // A stored length above N (a damaged file) reads as N.
    std::string_view view() const { return {chars, std::min<size_t>(len, N)}; }
    std::string str() const { return std::string(view()); }
    int length() const { return std::min<int>(len, N); }
    bool empty() const { return len == 0; }
    // Cuts the text to N characters, as the record's strings always did.
    void assign(std::string_view text) {
        len = static_cast<uint8_t>(std::min<size_t>(text.size(), N));
        std::memcpy(chars, text.data(), len);
    }
    PString& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    void clear() { len = 0; }
};

// array[Lo..Hi] of T, indexed as declared.
template <typename T, int Lo, int Hi>
struct PArray {
    static_assert(Hi >= Lo);
    static constexpr int low = Lo;
    static constexpr int high = Hi;
    static constexpr int count = Hi - Lo + 1;
    T items[count];

    T& operator[](int i) { return items[i - Lo]; }
    const T& operator[](int i) const { return items[i - Lo]; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }
    void fill(const T& v) { std::fill(begin(), end(), v); }

    // Character buffers hold a zero-terminated text; one without a terminator
    // fills the whole buffer.
    std::string_view text() const requires std::is_same_v<T, char> {
        const void* zero = std::memchr(items, 0, count);
        return {items, zero ? static_cast<size_t>(static_cast<const char*>(zero) - items)
                            : static_cast<size_t>(count)};
    }
    void setText(std::string_view s) requires std::is_same_v<T, char> {
        const size_t n = std::min<size_t>(s.size(), count - 1);
        std::memcpy(items, s.data(), n);
        std::memset(items + n, 0, count - n);
    }
};

// The 6-byte floating-point format: byte 0 the exponent biased by 129 (0 is
// the value 0), bytes 1..5 a 40-bit mantissa whose top bit is the sign and
// whose other 39 bits are the fraction after an implied leading 1.
struct Real48 {
    uint8_t bytes[6];

    double toDouble() const;
    static Real48 fromDouble(double value);
};

// A run-time platform object (pointer, method pointer, file variable) that
// only keeps its place in a record.
template <int N>
struct Opaque {
    uint8_t bytes[N];
};

#pragma pack(pop)

static_assert(sizeof(PBool) == 1);
static_assert(sizeof(PString<255>) == 256);
static_assert(sizeof(PArray<int32_t, -1, 2000>) == 2002 * 4);
static_assert(alignof(PArray<int32_t, 0, 3>) == 1);
static_assert(sizeof(Real48) == 6);
