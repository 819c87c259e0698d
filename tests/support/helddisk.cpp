/*
 * Supplies DownloadWriter write functions: one blocks each writer until letThrough(), the other
 * fails with ENOSPC once its room is spent. State is shared, so a write function in use outlives
 * the HeldDisk, and destruction opens the gate for every waiter.
 */
#include "helddisk.h"

#include <QSemaphore>

#include <atomic>
#include <cerrno>

#include <unistd.h>

struct HeldDisk::State
{
    std::atomic<bool> entered{false};
    QSemaphore through;
    std::atomic<bool> open{false};
};

HeldDisk::HeldDisk()
    : state(std::make_shared<State>())
{
}

HeldDisk::~HeldDisk()
{
    letThrough();
}

DownloadWriter::WriteFunction HeldDisk::write() const
{
    return [state = state](int fd, const char* data, qint64 size) {
        if (!state->open) {
            state->entered = true;
            state->through.acquire();
        }
        return qint64(::write(fd, data, size_t(size)));
    };
}

DownloadWriter::WriteFunction HeldDisk::fullAfter(qint64 room)
{
    auto left = std::make_shared<std::atomic<qint64>>(room);
    return [left](int fd, const char* data, qint64 size) -> qint64 {
        // A write larger than the room left fails whole, and none of it is written.
        if (*left < size) {
            errno = ENOSPC;
            return -1;
        }
        *left -= size;
        return ::write(fd, data, size_t(size));
    };
}

bool HeldDisk::holdsAWrite() const
{
    return state->entered;
}

void HeldDisk::letThrough()
{
    state->open = true;
    // More than any writer can be waiting for.
    state->through.release(1 << 20);
}
