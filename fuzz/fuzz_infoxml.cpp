// "Info.xml" of an installed map folder: family ID and version.
#include "core.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzInput::write(data, size, QStringLiteral("Info.xml"));
    Core::getMapFID(path);
    Core::getMapVersion(path);
    return 0;
}
