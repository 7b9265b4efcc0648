/*
 * Routes dialog requests to an installed FileDialogs, or else to a process-wide headless one that
 * records each request and answers from queues.
 */
#include "platform/file_dialogs.h"

namespace {
FileDialogs* gInstalled = nullptr;
}  // namespace

// Every request is recorded, even when the queue is empty and the answer is the default, which is
// not accepted.
FileDialogAnswer HeadlessFileDialogs::runFileDialog(const FileDialogRequest& request) {
    requests.push_back(request);
    if (answers.empty())
        return {};
    FileDialogAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string HeadlessFileDialogs::chooseFolder(std::string_view title,
                                              std::string_view startFolder) {
    FileDialogRequest request;
    request.title = std::string(title);
    request.initialFolder = std::string(startFolder);
    // Folder requests go into the same list, with only the title and the initial folder set.
    requests.push_back(request);
    if (folders.empty())
        return {};
    std::string folder = folders.front();
    folders.pop_front();
    return folder;
}

HeadlessFileDialogs& HeadlessDialogs() {
    // A function-local static: created on first use and shared by all callers.
    static HeadlessFileDialogs dialogs;
    return dialogs;
}

FileDialogs& Dialogs() {
    return gInstalled ? *gInstalled : HeadlessDialogs();
}

void SetFileDialogs(FileDialogs* dialogs) {
    gInstalled = dialogs;
}
