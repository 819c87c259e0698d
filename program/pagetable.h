#pragma once

#include "core.h"

class QWidget;

// The number → page table. It sits above every road's library, so that Core
// and the pages below never see one another's headers; the program and the
// tests hand createPage() to Core::setPageFactory() at start-up.
class PageTable
{
public:
    // A new page without parent, or nullptr for a number without a page.
    static QWidget* createPage(Core::PageIndexes index);
};
