// Small questions about the system: available memory, the programs folder,
// the screen's work area, file versions, a folder chooser and the processor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ansi_text.h"

// Available physical memory in bytes; 0 when it cannot be asked.
uint64_t getAvailableMemory();
// The folder programs are installed in, with a trailing '/': on Linux the
// same for both word sizes ("/usr/lib/").
std::string programFilesX64Directory();
std::string programFilesX86Directory();
std::string programFilesDirectory();
// The whole screen, or the part of it left for windows.
Rect16 getWorkAreaRect(bool wholeScreen);
// Screen height minus the bottom of the work area.
int taskBarHeight();

struct TVersionNumber {
    uint16_t MSHigh = 0;
    uint16_t MSLow = 0;
    uint16_t LSHigh = 0;
    uint16_t LSLow = 0;
};
// Linux program files carry no version resource: always four zeros.
void FileVersionDigits(std::string_view fileName, TVersionNumber& versionNr);
// The folder chosen in the folder dialog, starting in the current folder;
// empty when cancelled.
std::string NewLFNGetFolderName();
// False on an x86-64 processor seen from a 64-bit program, as always.
bool IsPentiumOrNewer();
