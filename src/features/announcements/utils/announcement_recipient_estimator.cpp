/*
 * Filters a user list down to the people an announcement reaches. Each user passes three tests in
 * turn: the targeting mode must select them, they must not be the excluded user, and they must
 * count as active. The count is taken from the same filtered list, so the number and the
 * recipients follow one rule. Nothing is stored between calls; the caller supplies the users and
 * the activity flags.
 */
#include "features/announcements/utils/announcement_recipient_estimator.h"

namespace quorvalin {

namespace {

// Looks at the targeting alone; activity and exclusion are tested later in activeRecipients.
bool isAnnouncementCandidate(const AppUser &user, const AnnouncementTargeting &targeting)
{
    switch (targeting.mode()) {
    case AnnouncementTargetingMode::All:
        return true;
    case AnnouncementTargetingMode::Users:
        return targeting.userIds().contains(user.id());
    case AnnouncementTargetingMode::Permissions:
        // One matching permission is enough, and an empty permission list selects nobody.
        for (const QString &key : targeting.permissions()) {
            if (AnnouncementRecipientEstimator::holdsPermission(user, key))
                return true;
        }
        return false;
    }
    return false;
}

} // namespace

// Keys are compared exactly, including case. An unknown key selects nobody, so it cannot widen the
// audience.
bool AnnouncementRecipientEstimator::holdsPermission(const AppUser &user, const QString &permissionKey)
{
    if (permissionKey == QLatin1String("isManager"))
        return user.isManager();
    if (permissionKey == QLatin1String("viewAllRecords"))
        return user.viewAllRecords();
    if (permissionKey == QLatin1String("viewFinancialRecords"))
        return user.viewFinancialRecords();
    if (permissionKey == QLatin1String("createQuotes"))
        return user.createQuotes();
    if (permissionKey == QLatin1String("createOrders"))
        return user.createOrders();
    if (permissionKey == QLatin1String("approveOrders"))
        return user.approveOrders();
    if (permissionKey == QLatin1String("enterProductionStages"))
        return user.enterProductionStages();
    if (permissionKey == QLatin1String("enterAssemblyAndDelivery"))
        return user.enterAssemblyAndDelivery();
    return false;
}

bool AnnouncementRecipientEstimator::isActive(const AppUser &user, const QHash<QString, bool> &activeStatusByUserId,
                                              bool activeStatusesLoaded)
{
    if (!activeStatusesLoaded)
        return true;
    const auto found = activeStatusByUserId.constFind(user.id());
    // Only a stored false makes a user inactive. With A true, B false and C missing, A and C count
    // as active and B does not.
    return found == activeStatusByUserId.constEnd() || found.value();
}

QList<AppUser> AnnouncementRecipientEstimator::activeRecipients(const QList<AppUser> &users,
                                                                const AnnouncementTargeting &targeting,
                                                                const QHash<QString, bool> &activeStatusByUserId,
                                                                bool activeStatusesLoaded,
                                                                const std::optional<QString> &excludeUserId)
{
    QList<AppUser> recipients;
    for (const AppUser &user : users) {
        if (!isAnnouncementCandidate(user, targeting))
            continue;
        // The exclusion applies in every mode, even when the user was picked by id; without a
        // value nobody is left out.
        if (excludeUserId && user.id() == *excludeUserId)
            continue;
        if (isActive(user, activeStatusByUserId, activeStatusesLoaded))
            recipients.append(user);
    }
    return recipients;
}

int AnnouncementRecipientEstimator::estimateActiveRecipients(const QList<AppUser> &users,
                                                             const AnnouncementTargeting &targeting,
                                                             const QHash<QString, bool> &activeStatusByUserId,
                                                             bool activeStatusesLoaded,
                                                             const std::optional<QString> &excludeUserId)
{
    return int(activeRecipients(users, targeting, activeStatusByUserId, activeStatusesLoaded, excludeUserId).size());
}

} // namespace quorvalin
