/*
 * Keeps an editable list of granted ids over a fixed member list and derives the granted and the
 * still eligible users from it on each read. An edit copies the list, changes the copy and stores
 * it back, which raises grantedIdsChanged; that signal is passed on to both derived signals.
 */
#include "features/record_access/controllers/record_access_controller.h"

#include "core/utils/app_user_lookup.h"
#include "features/record_access/services/record_access_user_picker_service.h"

#include <algorithm>
#include <utility>

namespace quorvalin {

namespace {

std::optional<AppUser> accessCreatorUser(const QList<AppUser> &users, const std::optional<QString> &creatorUserId)
{
    // A missing id and a blank one are treated alike.
    const QString id = creatorUserId.value_or(QString()).trimmed();
    if (id.isEmpty())
        return std::nullopt;
    return resolveAppUserById(users, id);
}

} // namespace

// m_creatorUser is built from m_users and m_creatorUserId, so it must stay declared after them in
// the class. It reads the members, as the parameters have been moved from by then.
RecordAccessController::RecordAccessController(QList<AppUser> users, RecordAccessTarget target, std::optional<QString> creatorUserId,
                                               QStringList grantedIds, QObject *parent)
    : QObject(parent), m_users(std::move(users)), m_target(target), m_creatorUserId(std::move(creatorUserId)),
      m_creatorUser(accessCreatorUser(m_users, m_creatorUserId))
{
    // Stored before the connections are made, so the starting list does not raise the derived
    // signals.
    m_grantedIds.setValue(std::move(grantedIds));
    connect(this, &RecordAccessController::grantedIdsChanged, this, &RecordAccessController::grantedUsersChanged);
    connect(this, &RecordAccessController::grantedIdsChanged, this, &RecordAccessController::eligibleUsersChanged);
}

RecordAccessController::~RecordAccessController() = default;

QList<AppUser> RecordAccessController::grantedUsers() const
{
    QList<AppUser> granted;
    for (const QString &id : m_grantedIds.value()) {
        if (std::optional<AppUser> user = resolveAppUserById(m_users, id))
            granted.append(*user);
    }
    return granted;
}

QList<AppUser> RecordAccessController::eligibleUsers() const
{
    return RecordAccessUserPickerService::eligibleUsers(m_users, m_creatorUserId, m_target, m_grantedIds.value());
}

void RecordAccessController::grantUser(const QString &id)
{
    const QString wanted = id.trimmed();
    if (wanted.isEmpty())
        return;
    QStringList granted = m_grantedIds.value();
    if (granted.contains(wanted))
        return;
    // Worked out from the current grants at each call, so a stale row in the interface cannot
    // grant somebody who is no longer eligible.
    const QList<AppUser> eligible = eligibleUsers();
    const bool isEligible = std::any_of(eligible.cbegin(), eligible.cend(), [&](const AppUser &user) { return user.id() == wanted; });
    if (!isEligible)
        return;
    granted.append(wanted);
    m_grantedIds.setValue(granted);
}

void RecordAccessController::revokeUser(const QString &id)
{
    QStringList granted = m_grantedIds.value();
    // The id is compared untrimmed, unlike in grantUser, so an id stored with spaces can be
    // removed as it stands. An unknown id stores nothing and raises no signal.
    if (!granted.removeOne(id))
        return;
    m_grantedIds.setValue(granted);
}

} // namespace quorvalin
