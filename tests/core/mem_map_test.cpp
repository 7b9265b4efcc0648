/*
 * Tests TMemMap, a named block of memory shared between processes, and the SharedMemoryBlock
 * beneath it. A size header reached through GetRealPointer is read by both sides: GetMemSize
 * reports it, and ReadBuffer and WriteBuffer are held to it and to the block's real size. A block
 * is created, opened by name with an expected size, or opened from a handle; bad requests throw
 * EMemMapException, while a missing name shows a notice and yields no memory. fork gives a real
 * second process for the sharing and lifetime checks.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/mem_map.h"
#include "platform/shared_memory.h"
#include "platform/user_notices.h"

namespace {

// The process id in the name keeps concurrent test runs on different blocks.
std::string UniqueName(const char* what) {
    return std::string("test-") + what + "-" + std::to_string(getpid());
}

// Runs `child` in a second process and gives its exit code.
template <typename F>
int InOtherProcess(F child) {
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = fork();
    // The child leaves through _exit, so the copied test framework runs none of its exit handling;
    // a child that does not exit normally gives -1.
    if (pid == 0)
        _exit(child());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(MemMap, TwoProcessesShareABlock) {
    const std::string name = UniqueName("share");
    // Created with 100 bytes, all set to 'h'.
    auto helper = TMemMap::Create(name, 100);  // the helper program's side
    ASSERT_TRUE(helper);
    std::memset(helper->GetMemPtr(), 'h', 100);
    EXPECT_EQ(helper->GetMemSize(), 100);

    // The program's side, in another process: opens the block expecting 32
    // bytes, reads what the helper left and answers in it.
    const int code = InOtherProcess([&] {
        // Opening with an expected 32 bytes rewrites the shared header to 32, which the creator
        // then sees too.
        auto map = TMemMap::CreateFromExistingMap(name, 32);
        if (!map || !map->GetMemPtr())
            return 1;
        if (map->GetMemSize() != 32)
            return 2;
        char seen[32];
        map->ReadBuffer(seen);
        if (std::string(seen, 32) != std::string(32, 'h'))
            return 3;
        map->WriteBuffer("answer", 6);
        return 0;
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(helper->GetMemSize(), 32);  // the header now reads 32 for both
    EXPECT_EQ(std::string(static_cast<char*>(helper->GetMemPtr()), 6), "answer");
}

TEST(MemMap, WritesAreHeldToTheBlock) {
    auto map = TMemMap::Create(UniqueName("limits"), 32);
    char data[64] = {};
    // A write of 33 bytes overruns the 32-byte block, exactly 32 fits, and a negative size is
    // refused as well.
    EXPECT_THROW(map->WriteBuffer(data, 33), EMemMapException);
    EXPECT_NO_THROW(map->WriteBuffer(data, 32));
    EXPECT_THROW(map->WriteBuffer(data, -1), EMemMapException);
    try {
        map->WriteBuffer(data, 33);
    } catch (const EMemMapException& e) {
        EXPECT_STREQ(e.what(), "Buffer 'Size' is too big!");
    }
    // A header set larger than the block by the other side is never trusted.
    const int32_t huge = 1 << 30;
    // Writes a header of 2^30 straight into the block, as another process could.
    std::memcpy(map->GetRealPointer(), &huge, 4);
    char big[40];
    std::memset(big, 'q', sizeof big);
    map->ReadBuffer(big);  // copies at most the block's 32 bytes
    EXPECT_EQ(big[32], 'q');
    // Writes stay held to the real 32 bytes despite the huge header.
    EXPECT_THROW(map->WriteBuffer(data, 33), EMemMapException);
}

TEST(MemMap, OpeningMoreThanTheBlockHoldsIsRefused) {
    const std::string name = UniqueName("small");
    auto helper = TMemMap::Create(name, 16);
    // Asking for 4096 bytes from a 16-byte block throws, and the creator's header keeps its 16.
    EXPECT_THROW(TMemMap::CreateFromExistingMap(name, 4096), EMemMapException);
    EXPECT_EQ(helper->GetMemSize(), 16);  // untouched
}

TEST(MemMap, AMissingBlockIsReportedAndGivesNoMemory) {
    HeadlessNotices().shown.clear();
    const std::string name = UniqueName("nobody");
    // A missing name does not throw: the object exists with a null memory pointer, GetMemSize
    // throws, and one notice naming the block is shown; Create with size 0 only opens an existing
    // block, so it gives null here.
    auto map = TMemMap::CreateFromExistingMap(name, 10);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->GetMemPtr(), nullptr);
    EXPECT_THROW(map->GetMemSize(), EMemMapException);
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(HeadlessNotices().shown[0].text, "Could Not Open This Memory Mapped File: " + name);
    EXPECT_EQ(TMemMap::Create(name, 0), nullptr);
}

TEST(MemMap, FreeingTheObjectKeepsTheBlock) {
    const std::string name = UniqueName("lives");
    auto creator = TMemMap::Create(name, 8);
    { auto opened = TMemMap::CreateFromExistingMap(name, 8); }
    creator.reset();
    auto again = TMemMap::Create(name, 0);
    ASSERT_TRUE(again);
    auto byHandle = TMemMap::CreateFromHandle(again->GetHandle(), 8);
    EXPECT_EQ(byHandle->GetMemSize(), 8);
    EXPECT_THROW(TMemMap::CreateFromHandle(0, 8), EMemMapException);
    // SystemName turns both kinds of slash into underscores and adds the prefix shown.
    EXPECT_EQ(SharedMemoryBlock::SystemName("a/b\\c"), "/jamvera.a_b_c");
}

TEST(MemMap, ABlockGoesWithTheProcessThatCreatedIt) {
    const std::string name = UniqueName("creator-exit");
    // Unlike the _exit in InOtherProcess, std::exit runs normal exit handling, and that ends the
    // block with its creator.
    const int code = InOtherProcess([&] {
        auto block = SharedMemoryBlock::Create(name, 64);
        if (!block)
            return 1;
        std::exit(0);  // a normal end: the block is removed
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(SharedMemoryBlock::Open(name), nullptr);
}
