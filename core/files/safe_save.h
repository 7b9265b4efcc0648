// The one way Jamvera replaces a user's file: the new bytes go to a
// temporary file in the same folder, every write is checked, the data is
// flushed to the disk, and only then is the temporary renamed over the old
// file. A save that fails or is killed half-way leaves the old file whole.
// The old file's permissions are kept, a symbolic link is written through to
// its target, and a file without write permission is refused.
#pragma once

#include <cstddef>
#include <string>

// What became of a save. `error` is the errno of the first failure (or one
// of the program's own codes below); 0 on success.
struct SaveOutcome {
    int error = 0;
    bool ok() const { return error == 0; }
};

// The file exists and nobody may write to it.
inline constexpr int kSaveReadOnlyFile = -1;
// The name is that of a folder or of another thing that is not a file.
inline constexpr int kSaveNotAFile = -2;

// Writes `size` bytes as the whole new contents of `path`. Stale temporary
// files that earlier interrupted saves of the same file left are removed.
SaveOutcome SaveFileSafely(const std::string& path, const void* data, size_t size);

// For writers that stream a new file beside the old one themselves (audio
// files): puts the finished file in place of `path` with the same care,
// flushed, with the old file's mode, through links, refusing a read-only
// file. On failure both files stay as they were.
SaveOutcome ReplaceFileWith(const std::string& path, const std::string& finished);

// The cause of a failed save in the program's words ("the disk is full").
std::string SaveErrorText(int error);
// "Could not save <path>: <cause>." with whether the old file is kept.
std::string SaveFailureMessage(const std::string& path, const SaveOutcome& outcome);

// Exceeding a file-size limit ends the program with SIGXFSZ unless it is
// ignored; ignored, the write fails with EFBIG and is reported. Called at
// start-up.
void IgnoreFileSizeSignal();

// For tests that interrupt a save: called after each piece written to the
// temporary file (with the bytes so far) and once more just before the
// rename. nullptr (the default) calls nothing.
enum class SaveStage { Writing, BeforeRename };
using SaveHook = void (*)(SaveStage stage, size_t bytesWritten);
void SetSaveHook(SaveHook hook);
