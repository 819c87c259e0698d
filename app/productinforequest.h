#pragma once

#include <QObject>
#include <QPointer>

class QNetworkReply;
class QProgressBar;

// Fetches the product record ("get_info"), stores it in Core and shows the
// firmware notice. At most one runs; it deletes itself once its reply is handled.
// Any failure is shown as an error box and leaves the calling page in place.
class ProductInfoRequest : public QObject
{
    Q_OBJECT

public:
    static void start();
    ~ProductInfoRequest() override;

private:
    ProductInfoRequest();
    void onError();
    void onFinished();
    void end();

    QNetworkReply* reply = nullptr;
    QPointer<QProgressBar> busyBar;
    // Set once the reply's outcome was dealt with; the error signal comes before finished.
    bool handled = false;

    static ProductInfoRequest* running;
};
