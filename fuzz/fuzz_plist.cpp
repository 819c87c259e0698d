// Bundle property lists, XML or binary.
#include "fuzzinput.h"
#include "plistreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input is written as Info.plist, and only the short version key is looked up.
    PlistReader::stringValue(FuzzInput::write(data, size, QStringLiteral("Info.plist")),
                             QStringLiteral("CFBundleShortVersionString"));
    return 0;
}
