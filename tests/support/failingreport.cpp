/*
 * Makes a version report fail: either the service returns status 500 for the key, or it stalls
 * while the report time-out is cut to 300 ms. addRows() supplies both cases as data rows.
 */
#include "failingreport.h"

#include "vendorservice.h"
#include "webservice.h"

#include <QtTest>

FailingReport::FailingReport(VendorService& service, const QString& key, bool silent)
{
    if (silent) {
        Environment::change([](Environment& e) { e.reportTimeoutMs = 300; });
        service.setStall(key);
    } else {
        service.setStatus(key, 500);
    }
}

FailingReport::~FailingReport() = default;

void FailingReport::addRows()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("error status") << false;
    QTest::newRow("silent service") << true;
}
