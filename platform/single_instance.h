// The hand-off between program instances: the first instance listens on a
// local socket in the user's runtime folder; a later one that may not run
// beside it hands its arguments over and ends. Both ends check that the
// other runs as the same user, and the listener greets with a tag by which
// callers recognise an instance of this program.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Limits of one hand-off: a larger message is refused whole.
inline constexpr uint32_t kMaxHandOffArguments = 256;
inline constexpr uint32_t kMaxHandOffBytes = 64 * 1024;

// The folder for the socket: $XDG_RUNTIME_DIR when it is ours and private,
// else a private folder of ours under the temporary folder, created with
// mode 0700. Empty when no safe folder can be had.
std::string InstanceSocketFolder();
// True when the folder is a real folder (no link) owned by this user that
// no one else may write to.
bool InstanceFolderIsSafe(const std::string& folder);

class InstanceListener {
  public:
    using Handler = std::function<void(const std::vector<std::string>& arguments)>;
    InstanceListener();
    ~InstanceListener();
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // Listens at socketPath (in a safe folder), replacing a stale socket that
    // no one answers on. Handler runs on the thread of the event loop for
    // each accepted hand-off. False when it cannot listen.
    bool listen(const std::string& socketPath, uint32_t tag, Handler handler);
    void close();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Connects to the listener at socketPath; true when it greeted with tag, runs
// as this user and took the arguments. Blocks for at most timeoutMs per step;
// needs no event loop.
bool HandOffToRunningInstance(const std::string& socketPath, uint32_t tag,
                              const std::vector<std::string>& arguments, int timeoutMs = 2000);
