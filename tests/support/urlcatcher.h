#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the links that pages open instead of a browser:
//     UrlCatcher catcher;
//     QDesktopServices::setUrlHandler("https", &catcher, "open");
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};
