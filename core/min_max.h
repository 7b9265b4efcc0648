// The minimum and maximum behind the helper libraries' min/max families
// (text_helpers, text_routines). Unlike std::min and std::max, a NaN in
// either place gives the second argument, as those families always did.
#pragma once

template <typename T>
constexpr T MinOf(T a, T b) {
    return a < b ? a : b;
}

template <typename T>
constexpr T MaxOf(T a, T b) {
    return a > b ? a : b;
}
