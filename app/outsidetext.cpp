#include "outsidetext.h"

#include <QString>

namespace {
bool isDirectionControl(QChar c)
{
    // LRE, RLE, PDF, LRO, RLO and LRI, RLI, FSI, PDI.
    return (c.unicode() >= 0x202A && c.unicode() <= 0x202E) || (c.unicode() >= 0x2066 && c.unicode() <= 0x2069);
}

// Mark-up folds line breaks, tabs and runs of spaces into one space, and drops
// spaces at a line's ends.
bool markupFoldsWhiteSpace(const QString& text)
{
    if (text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' ')) || text.contains(QLatin1String("  ")))
        return true;
    for (const QChar c : text) {
        if (c.isSpace() && c != QLatin1Char(' '))
            return true;
    }
    return false;
}
}

QString OutsideText::plain(const QString& text)
{
    int controls = 0;
    int pops = 0;
    for (const QChar c : text) {
        if (isDirectionControl(c)) {
            ++controls;
            if (c.unicode() == 0x2069)
                ++pops;
        }
    }
    if (controls == 0)
        return text;
    // A first-strong isolate holds every embedding and override begun inside
    // it, and its pop ends them all. Each pop inside the name may close one of
    // ours, so it gets one more opening than it has pops, and as many closings
    // as anything inside could have left open.
    const int open = pops + 1;
    const int close = open + controls;
    return QString(open, QChar(0x2068)) + text + QString(close, QChar(0x2069));
}

QString OutsideText::rich(const QString& text)
{
    const QString escaped = plain(text).toHtmlEscaped();
    if (!markupFoldsWhiteSpace(text))
        return escaped;
    return QStringLiteral("<span style=\"white-space:pre-wrap\">") + escaped + QStringLiteral("</span>");
}
