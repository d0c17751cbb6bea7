/*
 * Reads an announcement's targeting from a cloud map and writes it back. Reading tolerates missing
 * or mistyped fields, while writing keeps only the list that belongs to the mode. A map with mode
 * "all" and user ids therefore keeps the ids in memory but is written back with null for them.
 */
#include "features/announcements/models/announcement_targeting.h"

#include "platform/cloud/cloud_value.h"

namespace quorvalin {

namespace {

const QString kTargetingMode = QStringLiteral("mode");
const QString kTargetingUserIds = QStringLiteral("userIds");
const QString kTargetingPermissions = QStringLiteral("permissions");

CloudValue textListOrNull(bool written, const QStringList &texts)
{
    // Null means the mode does not use this list; a list in use but empty is written as an empty
    // array instead.
    if (!written)
        return nullptr;
    CloudArray array;
    array.reserve(texts.size());
    for (const QString &text : texts)
        array.emplace_back(text);
    return array;
}

} // namespace

// A null pointer stands for an absent field and gives an empty list. An array of "a", 7, "b" gives
// "a", "b".
QStringList announcementTextList(const CloudValue *value)
{
    QStringList texts;
    if (!value || !value->isArray())
        return texts;
    for (const CloudValue &element : value->toArray()) {
        if (const QString *text = element.textData())
            texts.append(*text);
    }
    return texts;
}

AnnouncementTargeting AnnouncementTargeting::fromFirestore(const CloudMap &data)
{
    AnnouncementTargetingMode mode = AnnouncementTargetingMode::All;
    if (const CloudValue *stored = data.find(kTargetingMode); stored && stored->isText())
        mode = AnnouncementTargetingModeNames::fromName(stored->toText()).value_or(AnnouncementTargetingMode::All);
    return {mode, announcementTextList(data.find(kTargetingUserIds)),
            announcementTextList(data.find(kTargetingPermissions))};
}

CloudMap AnnouncementTargeting::toFirestore() const
{
    return CloudMap{
        {kTargetingMode, AnnouncementTargetingModeNames::name(m_mode)},
        {kTargetingUserIds, textListOrNull(m_mode == AnnouncementTargetingMode::Users, m_userIds)},
        {kTargetingPermissions, textListOrNull(m_mode == AnnouncementTargetingMode::Permissions, m_permissions)},
    };
}

} // namespace quorvalin
