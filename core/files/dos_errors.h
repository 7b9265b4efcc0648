// The fixed English texts of the file layer's DOS error codes, the two
// families of error checks that read the thread's I/O result (core/io_result.h)
// after a file step, and small by-name file operations beside them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class FileStream;

// "File Not Found" for 2 and so on; "Error: n" for a code not in the table.
std::string DosErrorText(int32_t code);

namespace Fileprocs {
// The last I/O result seen by `ErrorCheck` (its low 8 bits).
extern uint8_t FileError;
// Clears the I/O result and shows the code's text in a box titled "Error".
void DosError(int32_t code);
// True when the last file step left no error; otherwise shows it.
bool ErrorCheck();
// Opens an existing file for reading only.
std::unique_ptr<FileStream> ResetRead(std::string_view name);
int32_t GetFileTimeDate(std::string_view name);
}  // namespace Fileprocs

namespace Utils {
extern int32_t ErrorCheckErrNum;
extern std::string ErrorCheckErrStr;  // initially "No Error"
// Clears the I/O result and keeps the code's text; shows it in a box titled
// "File Error" when asked.
void DosError(int32_t code, bool showErrMsgDlg);
bool ErrorCheck(bool showErrMsgDlg);
int64_t SizeOfFile(std::string_view name);
// Closes the file; true when no I/O error was left.
bool SafeClose(std::unique_ptr<FileStream>& file);
}  // namespace Utils

// True when the file is gone afterwards (also when it never existed); a
// read-only file is made writable first.
bool EraseAnyFile(std::string_view name);
// The file exists (links followed).
bool ThisFIleExists(std::string_view name);
// Clears the read-only state (and, on Linux, nothing else: hidden and
// archive have no counterpart).
void ClearFileAttributes(std::string_view name);
