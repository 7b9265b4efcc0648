// Starting other programs with an argument list: the stand-in for the
// Windows shell's program start. No shell ever sees the arguments, so file
// names and settings cannot change what is run.
#pragma once

#include <string>
#include <vector>

struct SpawnResult {
    bool started = false;
    int error = 0;      // errno of a failed start
    int exitCode = -1;  // when waited for: the exit status, -1 when killed
};

// Starts `program` (a path, or a name looked up in PATH when it has no '/')
// with `arguments` (not including the program itself), in `workingFolder`
// when not empty. With `wait` the call returns when the program has ended;
// otherwise the child is reaped in the background.
SpawnResult SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingFolder = {}, bool wait = false);

// The full path of a program found in PATH; empty when none.
std::string FindProgramInPath(const std::string& name);

// Opens a file, folder or web address with the desktop's program for it
// (xdg-open).
SpawnResult OpenWithDesktop(const std::string& target);

// The path of the running program file.
std::string RunningProgramPath();
