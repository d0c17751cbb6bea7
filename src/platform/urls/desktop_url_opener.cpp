#include "platform/urls/desktop_url_opener.h"

#include <QDesktopServices>

namespace quorvalin {

bool DesktopUrlOpener::canOpen(const QUrl &url)
{
    // The desktop cannot tell ahead whether a handler exists; openUrl() answers that.
    return url.isValid() && !url.scheme().isEmpty();
}

bool DesktopUrlOpener::open(const QUrl &url, UrlLaunchMode)
{
    return QDesktopServices::openUrl(url);
}

} // namespace quorvalin
