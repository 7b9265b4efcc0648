/*
 * Every built-in style number gets an empty display name for now.
 */
#include "song/pending_builtin_styles.h"

std::string BuiltInStyleDisplayName(int32_t) {
    return {};
}
