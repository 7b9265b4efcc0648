// Starting programs, documents, web pages and the sound settings. Every start
// passes an argument list to the new process (platform/process_spawn.h);
// nothing is ever handed to a shell as one command text.
#pragma once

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
