/*
 * Opens a non-blocking inotify descriptor with one watch for open and access events on the path;
 * touched() drains the queued events and reports whether there were any. A failed init or watch
 * leaves -1.
 */
#include "fileopenwatch.h"

#include <sys/inotify.h>
#include <unistd.h>

FileOpenWatch::FileOpenWatch(const QString& path)
    : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (fd >= 0)
        watch = inotify_add_watch(fd, path.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS);
}

FileOpenWatch::~FileOpenWatch()
{
    if (fd >= 0)
        ::close(fd);
}

bool FileOpenWatch::touched()
{
    bool any = false;
    alignas(inotify_event) char buffer[4096];
    // Non-blocking: the queue is drained and the call returns at once.
    while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0)
        any = true;
    return any;
}
