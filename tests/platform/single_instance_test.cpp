// The hand-off of arguments from a later instance to the running one, over a
// real local socket: a client on another thread talks to the listener on the
// event loop, as a second process would.
#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLocalSocket>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <future>

#include "qt_test_support.h"

namespace {

// Tag both sides must agree on; a listener started with another tag refuses the hand-off.
constexpr uint32_t kTag = 0x52564D4A;

class SingleInstance : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp creates the folder with mode 0700, which the folder safety check accepts.
        char pattern[] = "/tmp/jv-instance-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        socketPath = folder + "/instance";
    }
    void TearDown() override {
        std::error_code error;
        // The error_code overload keeps teardown from throwing if removal fails.
        std::filesystem::remove_all(folder, error);
    }
    // Runs the hand-off on another thread while the event loop serves.
    bool HandOff(const std::vector<std::string>& arguments, uint32_t tag = kTag) {
        // HandOffToRunningInstance blocks on the socket, so it runs on a worker while this thread
        // keeps the event loop going for the listener. Without that, the two would wait on each
        // other until the 3000 ms limit.
        auto result = std::async(std::launch::async, [&] {
            return HandOffToRunningInstance(socketPath, tag, arguments, 3000);
        });
        WaitUntil([&] {
            return result.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        });
        // get only returns once the worker is done, even if WaitUntil ran out of time.
        return result.get();
    }

    std::string folder;
    std::string socketPath;
    std::vector<std::vector<std::string>> received;
    // Declared last so it is destroyed first, before the vector its callback appends to.
    InstanceListener listener;
};

TEST_F(SingleInstance, ArgumentsReachTheRunningInstance) {
    ASSERT_TRUE(
        listener.listen(socketPath, kTag, [this](const auto& a) { received.push_back(a); }));
    // An empty argument, one of 3000 bytes, and one with an embedded NUL (the length-10
    // constructor keeps it) check that arguments travel with their exact lengths.
    const std::vector<std::string> arguments = {"/x4", "My Song.SGU", "", std::string(3000, 'z'),
                                                std::string("nul\0inside", 10)};
    EXPECT_TRUE(HandOff(arguments));
    ASSERT_TRUE(WaitUntil([this] { return !received.empty(); }));
    EXPECT_EQ(received.front(), arguments);
    // An empty argument list is still delivered, as an empty vector.
    EXPECT_TRUE(HandOff({}));
    ASSERT_TRUE(WaitUntil([this] { return received.size() == 2; }));
    EXPECT_TRUE(received.back().empty());

    // The socket is for this user only.
    struct stat info {};
    ASSERT_EQ(stat(socketPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u);
}

TEST_F(SingleInstance, AnotherProgramsListenerIsNotUsed) {
    ASSERT_TRUE(
        listener.listen(socketPath, kTag + 1, [this](const auto& a) { received.push_back(a); }));
    EXPECT_FALSE(HandOff({"song.SGU"}));
    // A never-true condition turns WaitUntil into a 100 ms pause, giving a wrongly accepted
    // message time to arrive.
    WaitUntil([] { return false; }, 100);
    EXPECT_TRUE(received.empty());
}

TEST_F(SingleInstance, NothingListening) {
    EXPECT_FALSE(HandOff({"song.SGU"}));
}

TEST_F(SingleInstance, FoldersOthersCanWriteAreRefused) {
    // A world-writable folder is refused by the check, by listen and by the hand-off.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    EXPECT_FALSE(InstanceFolderIsSafe(folder));
    EXPECT_FALSE(listener.listen(socketPath, kTag, nullptr));
    EXPECT_FALSE(HandOff({"song.SGU"}));
    ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
    EXPECT_TRUE(InstanceFolderIsSafe(folder));
    const std::string link = folder + "/link";
    // A symlink to the now-private folder is still refused, as is a folder that does not exist.
    std::filesystem::create_directory_symlink(folder, link);
    EXPECT_FALSE(InstanceFolderIsSafe(link));
    EXPECT_FALSE(InstanceFolderIsSafe(folder + "/missing"));
}

TEST_F(SingleInstance, MalformedMessagesAreDroppedAndTheListenerGoesOn) {
    ASSERT_TRUE(
        listener.listen(socketPath, kTag, [this](const auto& a) { received.push_back(a); }));
    const std::string bad[] = {
        std::string("\xff\xff\xff\xff", 4),                   // far too large
        std::string("\x08\0\0\0\x05\0\0\0\0\0\0\0", 12),      // 5 arguments, none there
        std::string("\x08\0\0\0\x01\0\0\0\xff\xff\0\0", 12),  // an argument past the end
        std::string("\x02\0\0\0\x01\0", 6),                   // a body too short
    };
    for (const std::string& bytes : bad) {
        // A bare client on a worker thread writes the raw bytes, then briefly waits for a reply or
        // a hang-up. It returns false only if it never connected.
        auto sent = std::async(std::launch::async, [&] {
            QLocalSocket socket;
            socket.connectToServer(QString::fromStdString(socketPath));
            if (!socket.waitForConnected(3000)) {
                return false;
            }
            socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
            socket.waitForBytesWritten(3000);
            socket.waitForReadyRead(500);
            socket.waitForDisconnected(500);
            return true;
        });
        WaitUntil([&] {
            return sent.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        });
        EXPECT_TRUE(sent.get());
    }
    WaitUntil([] { return false; }, 100);
    EXPECT_TRUE(received.empty());
    // After all the bad messages, the same listener still takes a proper hand-off.
    EXPECT_TRUE(HandOff({"after"}));
    ASSERT_TRUE(WaitUntil([this] { return !received.empty(); }));
    EXPECT_EQ(received.front(), std::vector<std::string>{"after"});
}

TEST_F(SingleInstance, StaleSocketOfAnEndedInstanceIsReplaced) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed address and the size minus one keep sun_path NUL-terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);  // the file stays; no one answers on it
    ASSERT_TRUE(std::filesystem::exists(socketPath));
    // listen must replace the leftover socket file that no one answers on.
    ASSERT_TRUE(
        listener.listen(socketPath, kTag, [this](const auto& a) { received.push_back(a); }));
    EXPECT_TRUE(HandOff({"x"}));

    // A second listener on a live socket does not take it over.
    InstanceListener second;
    EXPECT_FALSE(second.listen(socketPath, kTag, nullptr));
}

TEST(SingleInstanceFolder, RuntimeFolderIsPrivate) {
    const std::string folder = InstanceSocketFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(InstanceFolderIsSafe(folder));
}

}  // namespace
