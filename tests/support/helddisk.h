#pragma once

#include "downloadwriter.h"

#include <memory>

// A disk for download writers whose writes wait until the test lets them
// through, or that is full after a given number of bytes. Its state lives as
// long as the last write function made from it, so a writer left running by
// a test may finish at any time. Destroying it lets every write through.
//
//     HeldDisk disk;
//     Environment::change([&](Environment& e) { e.downloadWrite = disk.write(); });
//     ... // the download starts
//     QTRY_VERIFY(disk.holdsAWrite());
//     ... // the write is held
//     disk.letThrough();
class HeldDisk
{
public:
    HeldDisk();
    ~HeldDisk();
    HeldDisk(const HeldDisk&) = delete;
    HeldDisk& operator=(const HeldDisk&) = delete;

    // Writes that hold until letThrough().
    DownloadWriter::WriteFunction write() const;
    // Writes that go through until `room` bytes are written, then fail as on a full disk.
    static DownloadWriter::WriteFunction fullAfter(qint64 room);

    // A write waits now, or went through after waiting.
    bool holdsAWrite() const;
    // This write and all later ones go through.
    void letThrough();

private:
    struct State;
    std::shared_ptr<State> state;
};
