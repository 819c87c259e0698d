/*
 * Opens only valid http or https addresses with a host; any other address returns false without
 * reaching the desktop.
 */
#include "weblink.h"

#include <QDesktopServices>
#include <QUrl>

bool WebLink::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool WebLink::open(const QUrl& url)
{
    return isWebAddress(url) && QDesktopServices::openUrl(url);
}
