#pragma once

#include "platform/urls/url_opener.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <stdexcept>

namespace quorvalin::test {

// Records what would be opened. Schemes in `unhandled` have no application; `failOpen` makes
// opening answer false and `throwOnOpen` makes it throw.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool canOpen(const QUrl &url) override
    {
        asked.append(url);
        return !unhandled.contains(url.scheme());
    }
    bool open(const QUrl &url, UrlLaunchMode mode) override
    {
        if (throwOnOpen)
            throw std::runtime_error("no handler process");
        opened.append(url);
        modes.append(mode);
        return !failOpen;
    }

    QSet<QString> unhandled;
    bool failOpen = false;
    bool throwOnOpen = false;
    QList<QUrl> asked;
    QList<QUrl> opened;
    QList<UrlLaunchMode> modes;
};

} // namespace quorvalin::test
