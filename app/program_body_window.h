// The program body: the role of this start, the splash, the early
// configuration, the main window, the message loop and what follows it. The
// program runs it whole (RunJamvera); the tests run its steps in their own
// Qt application, so that what they start is what the user starts.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TBandWindow;
class InstanceListener;
class UserNotices;

class TProgramBody {
  public:
    // With interactiveNotices the program's boxes are shown as windows;
    // without, the notices already installed (the tests' recorder) stay.
    TProgramBody(std::vector<std::string> arguments, bool interactiveNotices);
    ~TProgramBody();
    TProgramBody(const TProgramBody&) = delete;
    TProgramBody& operator=(const TProgramBody&) = delete;

    // Everything before the message loop. False when this start ends here
    // (handed over to the running instance, the helper role, or the main
    // window could not be made); exitCode() then tells how.
    bool start();
    // After the message loop: releases what the program holds and saves the
    // preferences.
    void finish();

    int exitCode() const { return exitCode_; }
    TBandWindow* window() const { return window_; }

  private:
    bool handedOverToRunningInstance();
    void listenForLaterStarts();

    std::vector<std::string> arguments_;
    bool interactiveNotices_;
    int exitCode_ = 0;
    TBandWindow* window_ = nullptr;
    std::unique_ptr<UserNotices> notices_;
    std::unique_ptr<InstanceListener> instances_;
    std::string instanceSocket_;
};

// The whole program: main() in a library so that the tests link it.
int RunJamvera(int argc, char** argv);
