/*
 * Weighs one scroll notification against the content's length, the offset and the last step, and
 * answers at the first test that decides; no state is kept between calls. Because the tests are
 * ordered, the final step-size checks see only tall content scrolled away from the top.
 */
#include "common/shell_layout/app_shell_chrome_scroll_rule.h"

namespace quorvalin::AppShellChromeScrollRule {

AppShellChromeScrollAction actionFor(const AppShellScrollNotification &notification, double coveredExtent, double tallContentExtent)
{
    if (notification.depth != 0 || !notification.vertical)
        return AppShellChromeScrollAction::None;
    const double offset = notification.offset;
    const double maxExtent = notification.maxScrollExtent;
    // With 56 covered and the default 136, a maximum extent of 191 is short and 192 is tall.
    if (maxExtent < tallContentExtent + coveredExtent) {
        const bool upwardDrag = notification.dragging && notification.delta && *notification.delta < -kDeltaThreshold;
        return upwardDrag ? AppShellChromeScrollAction::Show : AppShellChromeScrollAction::None;
    }
    if (offset <= kTopOffset)
        return AppShellChromeScrollAction::Show;
    if (offset > maxExtent)
        return AppShellChromeScrollAction::None;
    // Without a finger down, movement in the last 48 may be the view settling, so it changes
    // nothing.
    if (!notification.dragging && offset >= maxExtent - kEndZone)
        return AppShellChromeScrollAction::None;
    if (!notification.delta)
        return AppShellChromeScrollAction::None;
    const double delta = *notification.delta;
    if (delta > kDeltaThreshold)
        return offset >= coveredExtent ? AppShellChromeScrollAction::Hide : AppShellChromeScrollAction::None;
    if (delta < -kDeltaThreshold)
        return AppShellChromeScrollAction::Show;
    return AppShellChromeScrollAction::None;
}

} // namespace quorvalin::AppShellChromeScrollRule
