/*
 * Works out how much of the pause between announcements is left and formats it as a countdown,
 * using only the times passed in.
 */
#include "features/announcements/utils/announcement_send_cooldown.h"

#include <algorithm>

namespace quorvalin {

std::optional<CloudTimestamp> AnnouncementSendCooldown::startOf(const std::optional<CloudTimestamp> &createdAt,
                                                                const std::optional<CloudTimestamp> &documentCreateTime)
{
    if (createdAt && documentCreateTime)
        return std::min(*createdAt, *documentCreateTime);
    return createdAt ? createdAt : documentCreateTime;
}

std::optional<std::chrono::microseconds> AnnouncementSendCooldown::remaining(const std::optional<CloudTimestamp> &newestStart,
                                                                             CloudTimestamp now)
{
    if (!newestStart)
        return std::nullopt;
    const std::chrono::microseconds elapsed(now.microsecondsSinceEpoch() - newestStart->microsecondsSinceEpoch());
    // Exactly five minutes already ends the pause, so a returned value is always above zero.
    if (elapsed >= kInterval)
        return std::nullopt;
    // A start 10 seconds ahead of now gives -10 s elapsed; raised to zero, it leaves 5:00 instead
    // of 5:10.
    return kInterval - std::max(elapsed, std::chrono::microseconds(0));
}

QString AnnouncementSendCooldown::formatRemaining(std::chrono::microseconds remaining)
{
    // 245.9 s becomes 245, shown as 4:05; negative input shows 0:00.
    const qint64 wholeSeconds = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(remaining).count());
    return QStringLiteral("%1:%2").arg(wholeSeconds / 60).arg(wholeSeconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace quorvalin
