/*
 * Converts targeting modes to their stored names and back. fromName compares against name(), so
 * both directions share one set of spellings, and the match is case-sensitive.
 */
#include "features/announcements/models/announcement_targeting_mode.h"

namespace quorvalin {

QString AnnouncementTargetingModeNames::name(AnnouncementTargetingMode mode)
{
    switch (mode) {
    case AnnouncementTargetingMode::All:
        return QStringLiteral("all");
    case AnnouncementTargetingMode::Users:
        return QStringLiteral("users");
    case AnnouncementTargetingMode::Permissions:
        return QStringLiteral("permissions");
    }
    // Only a value outside the enumerators gets here, and it is named like All, the mode that
    // targeting also falls back to when reading.
    return QStringLiteral("all");
}

std::optional<AnnouncementTargetingMode> AnnouncementTargetingModeNames::fromName(const QString &name)
{
    // Declaration order: the first mode of that name wins.
    for (AnnouncementTargetingMode mode :
         {AnnouncementTargetingMode::All, AnnouncementTargetingMode::Users, AnnouncementTargetingMode::Permissions}) {
        if (AnnouncementTargetingModeNames::name(mode) == name)
            return mode;
    }
    return std::nullopt;
}

} // namespace quorvalin
