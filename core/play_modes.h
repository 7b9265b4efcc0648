// Answers about how the program plays that older callers still ask for.
#pragma once

// Whether the style being played is a user style file. Every style is played
// from its file in this program, so the answer is always yes.
bool F4IsUserPlay();
