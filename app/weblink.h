#pragma once

class QUrl;

// Opens a web page in the default browser. Addresses come from the web service,
// so only http and https are handed to the desktop: a "file:" or other scheme
// could start a local program.
class WebLink
{
public:
    // http or https with a host: the only addresses the program opens or fetches.
    static bool isWebAddress(const QUrl& url);
    static bool open(const QUrl& url);
};
