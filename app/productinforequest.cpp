/*
 * Runs the product-record request, one at a time. start() creates the object only when none is
 * running; the constructor shows a busy bar over the main window and sends "get_info", and the
 * reply's signals lead to onError or onFinished. `handled` lets only the first of these act, and
 * that path ends in end(), which schedules deletion of the reply and of this object and clears
 * `running`. A parsed record is handed to Core, and the firmware page then replaces the current
 * one.
 */
#include "productinforequest.h"

#include "core.h"
#include "productinfo.h"
#include "webservice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QProgressBar>
#include <QWidget>

// The live request or null; both end() and the destructor clear it.
ProductInfoRequest* ProductInfoRequest::running = nullptr;

namespace {
QString corruptedText()
{
    return QObject::tr("Corrupted product info detected");
}

// The record is the document's object, or the first element of an array.
bool recordObject(const QByteArray& body, QJsonObject* object)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return false;
    if (document.isObject()) {
        *object = document.object();
        return true;
    }
    // An array whose first element is not an object yields an empty object. It still counts as
    // found and parses to all defaults.
    if (document.isArray() && !document.array().isEmpty()) {
        *object = document.array().at(0).toObject();
        return true;
    }
    return false;
}
}

void ProductInfoRequest::start()
{
    // A second call while a request runs is ignored, so repeated clicks send one request.
    if (running)
        return;
    running = new ProductInfoRequest;
}

ProductInfoRequest::ProductInfoRequest()
{
    Core* core = Core::instance();
    core->setSuccessfulSDUpdate(false);

    // Without a shown main window there is nowhere to put the bar.
    if (QWidget* window = core->mainWindow()) {
        busyBar = new QProgressBar(window);
        busyBar->setObjectName(QStringLiteral("NetworkingIndicator"));
        // A 0 to 0 range makes the bar a busy indicator with no progress value.
        busyBar->setRange(0, 0);
        busyBar->raise();
        busyBar->setFixedWidth(window->width());
        busyBar->show();
    }

    reply = WebService::get(QStringLiteral("get_info"),
                            {{QStringLiteral("language"), Core::lang()},
                             {QStringLiteral("quarloupdate_version"), QStringLiteral("2.1.1")}});
    connect(reply, &QNetworkReply::errorOccurred, this, &ProductInfoRequest::onError);
    connect(reply, &QNetworkReply::finished, this, &ProductInfoRequest::onFinished);
}

ProductInfoRequest::~ProductInfoRequest()
{
    // busyBar is a QPointer, so a bar already destroyed with its window makes this delete a null
    // pointer.
    delete busyBar;
    if (running == this)
        running = nullptr;
}

void ProductInfoRequest::onError()
{
    if (handled)
        return;
    handled = true;
    if (busyBar)
        busyBar->hide();
    Core::instance()->showError(reply->errorString());
    end();
}

void ProductInfoRequest::onFinished()
{
    if (handled)
        return;
    // A reply that ends with an error goes through onError, so the error box shows once whichever
    // signal comes first.
    if (reply->error() != QNetworkReply::NoError) {
        onError();
        return;
    }
    handled = true;

    if (busyBar)
        busyBar->hide();
    const QByteArray body = reply->readAll();
    Core* core = Core::instance();

    // "Error:" is six bytes, hence mid(6). Example: "Error:  unknown id\n" shows "unknown id".
    if (body.startsWith("Error:")) {
        // The service's text ends at a NUL byte, if it holds one.
        const QByteArray text = body.mid(6).trimmed();
        // qstrnlen stops at the first NUL and never reads past the text's size.
        core->showError(QString::fromUtf8(text.constData(), int(qstrnlen(text.constData(), uint(text.size())))));
        end();
        return;
    }

    QJsonObject object;
    if (!recordObject(body, &object)) {
        core->showError(corruptedText());
        end();
        return;
    }

    // Deleted here only when parsing throws; otherwise it is passed to Core.
    auto* record = new ProductInfo;
    try {
        record->setProductInfo(object);
    } catch (const QString& message) {
        delete record;
        // An empty thrown message falls back to the generic corrupted text.
        core->showError(message.isEmpty() ? corruptedText() : message);
        end();
        return;
    }

    core->setProductInformation(record);
    // end() only schedules deletion, so this object is still valid for the page change that
    // follows.
    end();
    // Replaces the calling page.
    core->setPage(Core::UpdateFirmwarePageIndex);
}

void ProductInfoRequest::end()
{
    reply->deleteLater();
    if (running == this)
        running = nullptr;
    deleteLater();
}
