#pragma once

#include <QString>

// The Garmin IMG container on a card: whether its first TYP subfile carries
// a family ID. Only reads, and always ends.
class CardImage
{
public:
    static bool hasFamilyId(const QString& path, int fid);
};
