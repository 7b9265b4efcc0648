/*
 * Backs named blocks with POSIX shared memory objects mapped shared and read-write. Create, Open
 * and FromHandle each obtain a descriptor and hand it to Map, which sizes the mapping from the
 * object itself. Names this process created are kept in a mutex-guarded set and unlinked at exit.
 */
#include "platform/shared_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <set>

namespace {

// Names this process created, removed when it ends.
std::mutex gCreatedMutex;
std::set<std::string>& Created() {
    static std::set<std::string> names;
    return names;
}

void UnlinkCreated() {
    std::lock_guard lock(gCreatedMutex);
    for (const std::string& name : Created())
        shm_unlink(name.c_str());
}

// The exit handler is registered along with the first remembered name.
void RememberCreated(const std::string& name) {
    std::lock_guard lock(gCreatedMutex);
    if (Created().empty())
        std::atexit(UnlinkCreated);
    Created().insert(name);
}

}  // namespace

std::string SharedMemoryBlock::SystemName(std::string_view name) {
    std::string out = "/jamvera.";
    for (char c : name)
        out.push_back(c == '/' || c == '\\' || c == '\0' ? '_' : c);
    return out;
}

std::unique_ptr<SharedMemoryBlock> SharedMemoryBlock::Map(int fd) {
    struct stat st {};
    // Map owns fd from here and closes it on each failure; a zero-size object counts as failure.
    if (fstat(fd, &st) != 0 || st.st_size <= 0) {
        close(fd);
        return nullptr;
    }
    const auto size = static_cast<size_t>(st.st_size);
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<SharedMemoryBlock>(new SharedMemoryBlock(fd, data, size));
}

std::unique_ptr<SharedMemoryBlock> SharedMemoryBlock::Create(std::string_view name, size_t bytes) {
    if (bytes == 0)
        return nullptr;
    const std::string system = SystemName(name);
    // O_EXCL shows whether this call made the object, so only such names are unlinked at exit.
    int fd = shm_open(system.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        RememberCreated(system);
    } else {
        fd = shm_open(system.c_str(), O_RDWR, 0600);
        if (fd < 0)
            return nullptr;
    }
    struct stat st {};
    // The object is only grown: asking for 4096 bytes of an existing 8192-byte block keeps 8192,
    // and Map maps all of it.
    if (fstat(fd, &st) != 0 || (static_cast<size_t>(st.st_size) < bytes &&
                                ftruncate(fd, static_cast<off_t>(bytes)) != 0)) {
        close(fd);
        return nullptr;
    }
    return Map(fd);
}

std::unique_ptr<SharedMemoryBlock> SharedMemoryBlock::Open(std::string_view name) {
    const int fd = shm_open(SystemName(name).c_str(), O_RDWR, 0600);
    return fd < 0 ? nullptr : Map(fd);
}

std::unique_ptr<SharedMemoryBlock> SharedMemoryBlock::FromHandle(int handle) {
    if (handle <= 0)
        return nullptr;
    // The block closes only this duplicate, never the caller's descriptor.
    const int fd = fcntl(handle, F_DUPFD_CLOEXEC, 0);
    return fd < 0 ? nullptr : Map(fd);
}

SharedMemoryBlock::~SharedMemoryBlock() {
    munmap(data_, size_);
    close(fd_);
}
