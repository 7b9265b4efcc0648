// Cutting a text at the first occurrence of a character or a part, and the
// ASCII-only case folding that chord and command texts use. Header-only so
// that the many small callers keep them inline.
#pragma once

#include <string>
#include <string_view>

// The text after the first c; the whole text when c is absent; empty when c
// is the last character.
inline std::string After(char c, std::string_view s) {
    const size_t p = s.find(c);
    return std::string(p == std::string_view::npos ? s : s.substr(p + 1));
}

// The text before the first c; empty when c comes first; the whole text when
// c is absent.
inline std::string Before(char c, std::string_view s) {
    return std::string(s.substr(0, s.find(c)));
}

// The text after the first occurrence of part; empty when part is absent.
inline std::string AfterString(std::string_view part, std::string_view s) {
    const size_t p = part.empty() ? std::string_view::npos : s.find(part);
    return p == std::string_view::npos ? std::string() : std::string(s.substr(p + part.size()));
}

// The text before the first occurrence of part; the whole text when absent.
inline std::string BeforeString(std::string_view part, std::string_view s) {
    const size_t p = part.empty() ? std::string_view::npos : s.find(part);
    return std::string(p == std::string_view::npos ? s : s.substr(0, p));
}

inline char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

inline std::string AsciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = AsciiUpper(c);
    return out;
}

// Equality after upper-casing both (ASCII letters only).
inline bool StringsEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    }
    return true;
}
