/*
 * Converts send statuses to their stored names and back, and tells final ones from pending.
 * fromName searches through name(), so the spellings exist in one place only.
 */
#include "features/announcements/models/announcement_send_status.h"

namespace quorvalin {

QString AnnouncementSendStatusNames::name(AnnouncementSendStatus status)
{
    switch (status) {
    case AnnouncementSendStatus::Pending:
        return QStringLiteral("pending");
    case AnnouncementSendStatus::Sent:
        return QStringLiteral("sent");
    case AnnouncementSendStatus::Partial:
        return QStringLiteral("partial");
    case AnnouncementSendStatus::Failed:
        return QStringLiteral("failed");
    }
    // Reached only by a value outside the enumerators, which then reads as pending.
    return QStringLiteral("pending");
}

std::optional<AnnouncementSendStatus> AnnouncementSendStatusNames::fromName(const QString &name)
{
    // The match is exact and case-sensitive: "sent" gives Sent, "SENT" gives nothing. A new status
    // must be added to this list to be readable.
    for (AnnouncementSendStatus status : {AnnouncementSendStatus::Pending, AnnouncementSendStatus::Sent,
                                          AnnouncementSendStatus::Partial, AnnouncementSendStatus::Failed}) {
        if (AnnouncementSendStatusNames::name(status) == name)
            return status;
    }
    return std::nullopt;
}

bool AnnouncementSendStatusNames::isFinal(AnnouncementSendStatus status)
{
    return status != AnnouncementSendStatus::Pending;
}

} // namespace quorvalin
