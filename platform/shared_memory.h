// Named blocks of memory shared between processes, on POSIX shared memory:
// the stand-in for the paging-file backed named file mappings that the
// program and its helper programs exchange data through. A block this
// process created is removed from the system when the process ends, as a
// mapping disappears with its creator's handle.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class SharedMemoryBlock {
  public:
    // Creates the named block with at least `bytes` bytes (an existing block
    // of that name is opened and grown when smaller). None on failure.
    static std::unique_ptr<SharedMemoryBlock> Create(std::string_view name, size_t bytes);
    // Opens an existing block; none when there is no such block.
    static std::unique_ptr<SharedMemoryBlock> Open(std::string_view name);
    // Maps a block from its handle (a descriptor); the handle stays open
    // with the block. None on failure.
    static std::unique_ptr<SharedMemoryBlock> FromHandle(int handle);
    ~SharedMemoryBlock();
    SharedMemoryBlock(const SharedMemoryBlock&) = delete;
    SharedMemoryBlock& operator=(const SharedMemoryBlock&) = delete;

    void* data() const { return data_; }
    size_t size() const { return size_; }
    int handle() const { return fd_; }

    // The system name of a program block name: "/jamvera." and the name with
    // '/' and '\' turned into '_'. Helper programs use the same rule.
    static std::string SystemName(std::string_view name);

  private:
    SharedMemoryBlock(int fd, void* data, size_t size) : fd_(fd), data_(data), size_(size) {}
    static std::unique_ptr<SharedMemoryBlock> Map(int fd);

    int fd_;
    void* data_;
    size_t size_;
};
