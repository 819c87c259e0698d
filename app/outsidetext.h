#pragma once

class QString;

// Names and texts from outside the program (the product record, the service's
// replies, names read from an archive, a folder or a disk) as they are shown:
// literally. Mark-up in them stays text, their line breaks and spaces stay
// as they are, and their direction controls cannot turn the program's own
// text around them.
class OutsideText
{
public:
    // For a Qt::PlainText label or a box's item.
    static QString plain(const QString& text);
    // For joining the program's own rich text.
    static QString rich(const QString& text);
};
