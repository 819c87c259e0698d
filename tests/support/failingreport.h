#pragma once

#include "environment.h"

#include <QString>

class VendorService;

// A version report that fails, with an error status or by staying silent
// until the (shortened) report time-out ends it. The time-out is set back to
// what it was when this goes.
//
//     void failedReport_data() { FailingReport::addRows(); }
//     void failedReport()
//     {
//         QFETCH(bool, silent);
//         const FailingReport failing(*service, reportKey, silent);
//         ...
class FailingReport
{
public:
    FailingReport(VendorService& service, const QString& key, bool silent);
    ~FailingReport();

    // The column "silent" with a row for each way of failing.
    static void addRows();

private:
    const Environment::Scope restore;
};
