#pragma once

#include <QUrl>

namespace quorvalin {

// Where an opened address is shown.
enum class UrlLaunchMode {
    PlatformDefault,
    ExternalApplication,
};

// The platform's address opener: web pages in the browser, "tel" addresses in the phone
// handler. Callers decide which addresses they hand over.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Whether some application can take the address.
    virtual bool canOpen(const QUrl &url) = 0;
    // True when the address was handed to an application.
    virtual bool open(const QUrl &url, UrlLaunchMode mode) = 0;
};

} // namespace quorvalin
