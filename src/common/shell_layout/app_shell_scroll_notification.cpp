/*
 * Converts a QML scroll event into the value that the chrome scroll rule judges, filling gaps with
 * defaults.
 */
#include "common/shell_layout/app_shell_scroll_notification.h"

#include <QVariant>

#include <cmath>

namespace quorvalin {

namespace {

double shellScrollNumber(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0.0;
}

} // namespace

AppShellScrollNotification AppShellScrollNotification::fromVariantMap(const QVariantMap &map)
{
    AppShellScrollNotification notification;
    // A missing depth reads as 0 and a missing vertical as true, so such a map passes the rule's
    // first test.
    notification.depth = map.value(QStringLiteral("depth"), 0).toInt();
    notification.vertical = map.value(QStringLiteral("vertical"), true).toBool();
    notification.offset = shellScrollNumber(map.value(QStringLiteral("offset")));
    notification.maxScrollExtent = shellScrollNumber(map.value(QStringLiteral("maxScrollExtent")));
    const QVariant delta = map.value(QStringLiteral("delta"));
    // An absent or null delta stays empty, meaning no step is known; an unreadable one becomes a
    // step of 0.
    if (delta.isValid() && !delta.isNull())
        notification.delta = shellScrollNumber(delta);
    notification.dragging = map.value(QStringLiteral("dragging"), false).toBool();
    return notification;
}

} // namespace quorvalin
