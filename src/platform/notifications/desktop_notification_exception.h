#pragma once

#include "platform/errors/coded_exception.h"

namespace quorvalin {

// A desktop notice that could not be shown: the desktop runs no notification service
// ("missing-plugin"), or the service refused the request ("failed"). The message is the bus's
// error text; it never holds a notice's title or body.
class DesktopNotificationException : public CodedException {
public:
    static constexpr char kMissingPlugin[] = "missing-plugin";
    static constexpr char kFailed[] = "failed";

    static DesktopNotificationException missingPlugin(QString message) { return {kMissingPlugin, std::move(message)}; }
    static DesktopNotificationException failed(QString message) { return {kFailed, std::move(message)}; }

private:
    DesktopNotificationException(QString code, QString message) : CodedException(std::move(code), std::move(message)) {}
};

} // namespace quorvalin
