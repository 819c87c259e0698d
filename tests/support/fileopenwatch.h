#pragma once

#include <QString>

// Tells whether anything opened or read one file since it started watching
// (Linux inotify), so a test can prove that shown text loaded no local file.
class FileOpenWatch
{
public:
    explicit FileOpenWatch(const QString& path);
    ~FileOpenWatch();
    FileOpenWatch(const FileOpenWatch&) = delete;
    FileOpenWatch& operator=(const FileOpenWatch&) = delete;

    bool isWatching() const { return watch >= 0; }
    // True when the file was opened or read since the last call.
    bool touched();

private:
    int fd = -1;
    int watch = -1;
};
