#pragma once

#include <QString>

// Reads values from property list files, XML or binary alike.
class PlistReader
{
public:
    // The text stored under key in the top dictionary; empty when the file is
    // missing or unreadable, or the value is absent or not a text.
    static QString stringValue(const QString& plistPath, const QString& key);
};
