#include "interchange/meta_scrambler.h"

#include <array>

namespace {

// Every constant of the scrambler. Bytes from kElementLimit on, values above
// kValueBound and positions whose entry in kSelection is 0 stay as they are;
// the others go through the substitution, an affine map of 0..kValueBound
// onto itself (the multiplier is odd, so the map is a bijection).
constexpr size_t kElementLimit = 16022;  // the whole chord array, 8,011 words
constexpr int kValueBound = 63;
constexpr std::array<uint8_t, 7> kSelection = {1, 0, 1, 1, 0, 1, 0};
constexpr int kMultiplier = 29;
constexpr int kOffset = 45;

using Table = std::array<uint8_t, kValueBound + 1>;

constexpr Table MakeSubstitution() {
    Table t{};
    for (int v = 0; v <= kValueBound; ++v) {
        t[v] = static_cast<uint8_t>((v * kMultiplier + kOffset) % (kValueBound + 1));
    }
    return t;
}

constexpr Table MakeInverse(const Table& forward) {
    Table t{};
    for (int v = 0; v <= kValueBound; ++v) {
        t[forward[v]] = static_cast<uint8_t>(v);
    }
    return t;
}

constexpr Table kSubstitution = MakeSubstitution();
constexpr Table kInverse = MakeInverse(kSubstitution);

constexpr bool IsBijection() {
    for (int v = 0; v <= kValueBound; ++v) {
        if (kSubstitution[kInverse[v]] != v) {
            return false;
        }
    }
    return true;
}
static_assert(IsBijection(), "the substitution must map its domain onto itself");

void Apply(uint8_t* bytes, size_t n, const Table& table) {
    if (n > kElementLimit) {
        n = kElementLimit;
    }
    for (size_t i = 0; i < n; ++i) {
        if (kSelection[i % kSelection.size()] != 0 && bytes[i] <= kValueBound) {
            bytes[i] = table[bytes[i]];
        }
    }
}

}  // namespace

void ScrambleChordBytes(uint8_t* bytes, size_t n) {
    Apply(bytes, n, kSubstitution);
}

void UnscrambleChordBytes(uint8_t* bytes, size_t n) {
    Apply(bytes, n, kInverse);
}

size_t ChordScramblerElementLimit() {
    return kElementLimit;
}
