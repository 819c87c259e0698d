#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// The parsers under test read files: each input goes to one reused file in
// the temporary folder.
class FuzzInput
{
public:
    static QString write(const uint8_t* data, size_t size, const QString& name = QStringLiteral("input"));
};
