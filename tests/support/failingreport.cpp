#include "failingreport.h"

#include "vendorservice.h"
#include "webservice.h"

#include <QtTest>

FailingReport::FailingReport(VendorService& service, const QString& key, bool silent)
{
    if (silent) {
        WebService::setReportTimeout(300);
        service.setStall(key);
    } else {
        service.setStatus(key, 500);
    }
}

FailingReport::~FailingReport()
{
    WebService::setReportTimeout(60000);
}

void FailingReport::addRows()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("error status") << false;
    QTest::newRow("silent service") << true;
}
