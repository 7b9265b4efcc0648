// Starting programs, documents, web pages and the sound settings. Every start
// passes an argument list to the new process (platform/process_spawn.h);
// nothing is ever handed to a shell as one command text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Starts a program file (in its own folder), or opens a document, folder or
// web address with the desktop's program for it. True on success; the
// result code (above 32 on success; 2 not found, 5 access denied, 31 no
// program to open it with) goes to `errorOut` when given.
bool XLaunchApplication(std::string_view exePath, int* errorOut, int windowOption);
// Starts a program file in its folder, optionally waiting until it ends.
bool XLaunchApplicationExt(std::string_view exePath, bool waitForProcess, int windowOption);
// Opens an address with the desktop's program; always true.
bool XLaunchWebPage(std::string_view url);
bool XLaunchInstaller(std::string_view path);
// Opens the desktop's sound settings on the output (io not 0) or input page.
void openOSSoundControlPanel(int io);
// Starts `program` with `arguments`, in `workingFolder` when not empty; with
// `wait` returns after it ended and gives its exit code.
bool LaunchProgramWithArguments(std::string_view program, const std::vector<std::string>& arguments,
                                std::string_view workingFolder = {}, bool wait = false,
                                int* exitCode = nullptr);

// --- command texts and the program's own launches ---------------------------
//
// A command text holds a program path, then optionally parameters; with
// parameters the path is in double quotes. Launch results follow the shell's
// convention: above 32 success (33 an already running copy was found), 0 to
// 32 an error code (2 not found, 5 access denied, 31 nothing to open it with).

// The program folder (the user's data folder), with a trailing '/'.
std::string JVWBootPath();
// Makes the program folder the current folder.
void ChangeToJVDirectory();
// Splits a command text at the first blank outside quotes after a quoted
// program path; a text whose path is not quoted (or that is shorter than 4
// characters) is all program. The program keeps its quotes.
void SplitProfileStringIntoEXEAndCommandLine(std::string_view text, std::string& exe, int exeMax,
                                             std::string& commandLine, int commandLineMax);
std::string EXEOnly(std::string_view text);
std::string CommandLineOnly(std::string_view text);
// The name in double quotes unless it is empty or starts with one.
std::string AddQuotes(std::string_view name);
// The text with every double quote taken out.
std::string WithoutQuotes(std::string_view text);
// The parameter part of a command text as an argument list: words split at
// blanks, double quotes grouping blanks into one word. Nothing is expanded.
std::vector<std::string> CommandLineArguments(std::string_view commandLine);

// Starts the program of a command text with its parameters as an argument
// list, or opens a document or address with the desktop's program. When the
// text is a bare program file of which a process is already running, starts
// none and answers 33. Never waits for the program.
int64_t RunThisApplication(uint64_t parentWindow, std::string_view commandText);
// Opens a web address in the browser: the desktop's opener, then
// x-www-browser, then sensible-browser. "http://" goes in front of an address
// beginning with "www" (any case) that has no "HTTP://".
int64_t BrowseTo(uint64_t parentWindow, std::string_view address);
// The watch page of the video-sharing site; YouTube appends a bare video
// identifier to it.
inline constexpr std::string_view kVideoWatchAddress = "https://www.youtube.com/watch?v=";
void YouTube(std::string_view text);
// Moves a folder tree to the desktop's trash (so it can be brought back);
// true when it is gone from its place.
bool DelTree(std::string_view folder);
