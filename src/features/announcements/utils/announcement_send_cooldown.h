#pragma once

#include "platform/cloud/cloud_timestamp.h"

#include <QString>

#include <chrono>
#include <optional>

namespace quorvalin {

// The pause between two announcements of a company. The server refuses a send within five
// minutes of the previous one by commit times; the form mirrors that rule, so a device clock
// that runs ahead can never block senders for longer than the pause itself.
namespace AnnouncementSendCooldown {

inline constexpr std::chrono::microseconds kInterval = std::chrono::minutes(5);

// Where the pause of an announcement starts: the earlier of its "createdAt" and the time its
// document was created (either may be absent).
std::optional<CloudTimestamp> startOf(const std::optional<CloudTimestamp> &createdAt,
                                      const std::optional<CloudTimestamp> &documentCreateTime);
// The time left, at most five minutes (a start in the future gives five minutes); nothing when
// there is no start or five minutes have passed.
std::optional<std::chrono::microseconds> remaining(const std::optional<CloudTimestamp> &newestStart,
                                                   CloudTimestamp now);
// Whole minutes, a colon and the two-digit whole seconds ("4:05"); fractions are dropped.
QString formatRemaining(std::chrono::microseconds remaining);

} // namespace AnnouncementSendCooldown

} // namespace quorvalin
