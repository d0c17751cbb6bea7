#pragma once

#include "features/announcements/models/announcement_targeting_mode.h"
#include "platform/cloud/cloud_map.h"

#include <QStringList>

namespace quorvalin {

// Who an announcement is meant for: the mode and, for the users and permissions modes, the ids
// or permission keys in selection order. Immutable.
class AnnouncementTargeting {
public:
    AnnouncementTargeting() = default;
    AnnouncementTargeting(AnnouncementTargetingMode mode, QStringList userIds, QStringList permissions)
        : m_mode(mode), m_userIds(std::move(userIds)), m_permissions(std::move(permissions))
    {
    }

    // The whole company.
    static AnnouncementTargeting all() { return {}; }
    static AnnouncementTargeting users(QStringList userIds)
    {
        return {AnnouncementTargetingMode::Users, std::move(userIds), {}};
    }
    static AnnouncementTargeting permissions(QStringList keys)
    {
        return {AnnouncementTargetingMode::Permissions, {}, std::move(keys)};
    }

    AnnouncementTargetingMode mode() const { return m_mode; }
    const QStringList &userIds() const { return m_userIds; }
    const QStringList &permissions() const { return m_permissions; }

    // An unknown or absent mode reads as all; both lists are read whatever the mode, keeping
    // their texts and dropping other elements. Never fails.
    static AnnouncementTargeting fromFirestore(const CloudMap &data);
    // "mode", "userIds", "permissions" in that order; the list the mode does not use is an
    // explicit null.
    CloudMap toFirestore() const;

    bool operator==(const AnnouncementTargeting &other) const = default;

private:
    AnnouncementTargetingMode m_mode = AnnouncementTargetingMode::All;
    QStringList m_userIds;
    QStringList m_permissions;
};

// The texts of an array value in their order, other elements dropped; anything but an array
// gives an empty list. Shared by the announcement readers.
QStringList announcementTextList(const CloudValue *value);

} // namespace quorvalin
