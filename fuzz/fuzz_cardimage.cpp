// The family ID test of a card's "gmapsupp.img".
#include "fuzzinput.h"
#include "insertsdpage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzInput::write(data, size, QStringLiteral("gmapsupp.img"));
    InsertSDPage::checkFID(path.toUtf8(), 7101);
    return 0;
}
