#pragma once

#include "platform/urls/url_opener.h"

namespace quorvalin {

// Opens addresses with the desktop's handlers (QDesktopServices); the desktop has no separate
// in-application view, so every mode opens in the external application.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool canOpen(const QUrl &url) override;
    bool open(const QUrl &url, UrlLaunchMode mode) override;
};

} // namespace quorvalin
