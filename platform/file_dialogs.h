// The standard file and folder dialogs as logic code asks for them. The Qt
// implementation belongs to the UI; the headless one (the default) answers
// from a queue that tests fill, and cancels when the queue is empty.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string defaultExtension;
    std::string filter;  // description|pattern pairs separated by '|'
    std::string initialFolder;
    std::string initialName;
    int filterIndex = 0;  // 1-based filter to select; 0 leaves the dialog's choice
};

struct FileDialogAnswer {
    bool accepted = false;
    std::string fileName;
    int filterIndex = 1;  // the 1-based filter selected when accepted
};

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    virtual FileDialogAnswer runFileDialog(const FileDialogRequest& request) = 0;
    // The chosen folder, empty when cancelled.
    virtual std::string chooseFolder(std::string_view title, std::string_view startFolder) = 0;
};

class HeadlessFileDialogs : public FileDialogs {
  public:
    FileDialogAnswer runFileDialog(const FileDialogRequest& request) override;
    std::string chooseFolder(std::string_view title, std::string_view startFolder) override;

    std::deque<FileDialogAnswer> answers;
    std::deque<std::string> folders;
    std::vector<FileDialogRequest> requests;
};

FileDialogs& Dialogs();
// Installs `dialogs` (not owned); nullptr returns to the headless default.
void SetFileDialogs(FileDialogs* dialogs);
HeadlessFileDialogs& HeadlessDialogs();
