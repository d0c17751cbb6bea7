#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>

#include <memory>

namespace quorvalin {

// One file handed to the system's share sheet.
struct ShareSheetRequest {
    QString filePath;
    QString mimeType;
    // Where the sheet points to, in screen coordinates (the share button).
    QRectF anchor;
    // The view that asked: its window hosts whatever the sheet shows.
    QPointer<QQuickItem> context;
};

// The platform's share sheet. The desktop has none: its stand-in offers to save a copy and opens
// the file with the default application. The share is started, not awaited.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    // The process-wide sheet (the desktop stand-in unless a test installed another).
    static ShareSheet &instance();
    // Installs another sheet (tests); nullptr puts the desktop one back. Returns the previous one.
    static std::shared_ptr<ShareSheet> setInstance(std::shared_ptr<ShareSheet> sheet);

    virtual void shareFile(const ShareSheetRequest &request) = 0;
};

} // namespace quorvalin
