// The caption of the window that prints several songs, which tells the user
// which song is being printed.
#pragma once

#include <string>

// "Print Multiple Songs Status: Printing <song> (<n>  of <total> )".
std::string PrintFakeBookCaptionText();
// The printing window's caption becomes text, while that window exists.
void PrintFakeBookCaption(const std::string& text);
void PrintFakeBookCaptionCurrentSong();
