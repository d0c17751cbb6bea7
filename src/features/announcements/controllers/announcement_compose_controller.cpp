/*
 * Keeps the state of the announcement form and derives from it whether it may be sent and whom it
 * reaches. The typed texts, mode, selections and sender are bindable properties, and bindings
 * compute the lengths, the send rule, the targeting and the estimate from them. The copied users
 * are plain members, so setUsers() raises a revision and emits signals by hand to refresh what
 * depends on them. send() turns the form into a record, has the service create it and then waits
 * for its delivery.
 */
#include "features/announcements/controllers/announcement_compose_controller.h"

#include "features/announcements/constants/announcement_page_constants.h"
#include "features/announcements/utils/announcement_push_formatter.h"
#include "features/announcements/utils/announcement_recipient_estimator.h"
#include "platform/clock/clock.h"
#include "platform/errors/state_error.h"

#include <QUuid>
#include <QVariantMap>

namespace quorvalin {

namespace {

// The user ids are taken by value because the sender is removed from them; the caller's selection
// stays as it is. Mode All ignores both lists.
AnnouncementTargeting targetingOf(AnnouncementTargetingMode mode, QStringList userIds, const QStringList &permissionKeys,
                                  const std::optional<QString> &sender)
{
    switch (mode) {
    case AnnouncementTargetingMode::All:
        return AnnouncementTargeting::all();
    case AnnouncementTargetingMode::Users:
        if (sender)
            userIds.removeAll(*sender);
        return AnnouncementTargeting::users(std::move(userIds));
    case AnnouncementTargetingMode::Permissions:
        return AnnouncementTargeting::permissions(permissionKeys);
    }
    // Reached only by a value outside the enumerators; without it the function could end without a
    // result.
    return AnnouncementTargeting::all();
}

} // namespace

AnnouncementComposeController::AnnouncementComposeController(AnnouncementService service, QObject *parent)
    : QObject(parent), m_service(std::move(service))
{
    // Surrounding white space does not count: "  Hi " has length 2, and a text of blanks only has
    // length 0.
    m_titleLength.setBinding([this] { return int(m_titleText.value().trimmed().size()); });
    m_bodyLength.setBinding([this] { return int(m_bodyText.value().trimmed().size()); });
    // A binding depends on what its last run read. Returning early on a bad title is therefore
    // fine: only a new title length can change that answer, and the next run reads further. A
    // title of 50 units passes, one of 51 does not.
    m_canSend.setBinding([this] {
        const int title = m_titleLength.value();
        const int body = m_bodyLength.value();
        if (title < 1 || title > AnnouncementPageConstants::kTitleMaxLength)
            return false;
        if (body < 1 || body > AnnouncementPageConstants::kBodyMaxLength)
            return false;
        switch (m_targetingMode.value()) {
        case AnnouncementTargetingMode::All:
            return true;
        case AnnouncementTargetingMode::Users:
            // Tests the selection as stored, without filtering out the sender; toggleUser() and
            // setSenderUserId() keep the sender out of it.
            return !m_selectedUserIds.value().isEmpty();
        case AnnouncementTargetingMode::Permissions:
            return !m_selectedPermissionKeys.value().isEmpty();
        }
        return false;
    });
    // Qt 6.4 frees a binding's dependency list while it notifies when a re-evaluation registers
    // more than four dependencies: each binding here reads at most four properties, once each.
    m_targeting.setBinding([this] {
        return targetingOf(m_targetingMode.value(), m_selectedUserIds.value(), m_selectedPermissionKeys.value(),
                           m_senderUserId.value());
    });
    m_estimatedRecipientCount.setBinding([this] {
        // The value is not needed, but reading it registers the dependency: the users and their
        // active flags are plain members, and a change to them would not rerun this binding.
        m_usersRevision.value();
        const AnnouncementTargeting targeting = m_targeting.value();
        return AnnouncementRecipientEstimator::estimateActiveRecipients(m_users, targeting, m_activeStatusByUserId,
                                                                        m_activeStatusesLoaded, m_senderUserId.value());
    });
}

AnnouncementComposeController::~AnnouncementComposeController() = default;

// Going from users to permissions empties the picked users and leaves the keys alone. A write
// through bindableTargetingMode() does not pass here and clears nothing.
void AnnouncementComposeController::setTargetingMode(AnnouncementTargetingMode mode)
{
    m_targetingMode = mode;
    if (mode != AnnouncementTargetingMode::Users)
        m_selectedUserIds = QStringList();
    if (mode != AnnouncementTargetingMode::Permissions)
        m_selectedPermissionKeys = QStringList();
}

void AnnouncementComposeController::setSenderUserId(const std::optional<QString> &userId)
{
    // Compared before the assignment, since afterwards the two would be equal and the signal below
    // would not be sent.
    const bool changed = m_senderUserId.value() != userId;
    m_senderUserId = userId;
    if (userId && m_selectedUserIds.value().contains(*userId)) {
        // The list is edited as a copy and written back, so that the bindings reading the property
        // are notified.
        QStringList ids = m_selectedUserIds.value();
        ids.removeAll(*userId);
        m_selectedUserIds = ids;
    }
    // The selectable users are computed on request and not bound, so their signal has to be sent
    // by hand.
    if (changed)
        Q_EMIT selectableUsersChanged();
}

void AnnouncementComposeController::setUsers(QList<AppUser> users, QHash<QString, bool> activeStatusByUserId,
                                             bool activeStatusesLoaded, bool canManageUsers)
{
    m_users = std::move(users);
    m_activeStatusByUserId = std::move(activeStatusByUserId);
    m_activeStatusesLoaded = activeStatusesLoaded;
    m_canManageUsers = canManageUsers;
    // Comes after the members above are set: raising the revision can rerun the estimate, which
    // must see the new users and flags together.
    m_usersRevision = m_usersRevision.value() + 1;
    Q_EMIT usersChanged();
    Q_EMIT selectableUsersChanged();
    // The targeting does not depend on the users, so its own notification would not announce that
    // the recipients changed.
    Q_EMIT recipientsChanged();
}

// Keeps the order of the copied users and leaves out the sender and those the estimator does not
// count as active.
QList<AppUser> AnnouncementComposeController::selectableUserList() const
{
    const std::optional<QString> &sender = m_senderUserId.value();
    QList<AppUser> selectable;
    for (const AppUser &user : m_users) {
        if (sender && user.id() == *sender)
            continue;
        if (AnnouncementRecipientEstimator::isActive(user, m_activeStatusByUserId, m_activeStatusesLoaded))
            selectable.append(user);
    }
    return selectable;
}

namespace {

// A missing photo becomes an empty string, so each row has the same six keys with text values.
QVariantList userRows(const QList<AppUser> &users)
{
    QVariantList rows;
    for (const AppUser &user : users) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), user.id()},
            {QStringLiteral("name"), user.name()},
            {QStringLiteral("email"), user.email()},
            {QStringLiteral("displayName"), AnnouncementPushFormatter::resolveSenderDisplayName(user.name(), user.email())},
            {QStringLiteral("photoUrl"), user.profilePhotoUrl().value_or(QString())},
            {QStringLiteral("photoBase64"), user.profilePhotoBase64().value_or(QString())},
        });
    }
    return rows;
}

} // namespace

QVariantList AnnouncementComposeController::selectableUsers() const
{
    return userRows(selectableUserList());
}

QVariantList AnnouncementComposeController::recipients() const
{
    // Takes the same inputs as the bound estimate, so the list and the count describe the same
    // people.
    return userRows(AnnouncementRecipientEstimator::activeRecipients(m_users, m_targeting.value(), m_activeStatusByUserId,
                                                                     m_activeStatusesLoaded, m_senderUserId.value()));
}

void AnnouncementComposeController::setSelectedUserIds(QStringList ids)
{
    m_selectedUserIds = std::move(ids);
}

void AnnouncementComposeController::toggleUser(const QString &userId)
{
    const std::optional<QString> &sender = m_senderUserId.value();
    if (sender && userId == *sender)
        return;
    QStringList ids = m_selectedUserIds.value();
    // Removal is tried first, so a selected user can still be taken out at the limit. With 100
    // selected, a further id is refused and the property is not written.
    if (ids.contains(userId))
        ids.removeAll(userId);
    else if (ids.size() < AnnouncementPageConstants::kMaxSelectedUsers)
        ids.append(userId);
    else
        return;
    setSelectedUserIds(std::move(ids));
}

void AnnouncementComposeController::togglePermission(const QString &key)
{
    QStringList keys = m_selectedPermissionKeys.value();
    // The same order as for users: a selected key can be removed at the limit, while a new one is
    // refused there.
    if (keys.contains(key))
        keys.removeAll(key);
    else if (keys.size() < AnnouncementPageConstants::kMaxSelectedPermissions)
        keys.append(key);
    else
        return;
    m_selectedPermissionKeys = std::move(keys);
}

void AnnouncementComposeController::resetForm()
{
    m_titleText = QString();
    m_bodyText = QString();
    // Written directly rather than through setTargetingMode(), so both selections are emptied
    // explicitly below.
    m_targetingMode = AnnouncementTargetingMode::All;
    m_selectedUserIds = QStringList();
    m_selectedPermissionKeys = QStringList();
}

QString AnnouncementComposeController::pushPreviewBody(const QString &senderDisplayName) const
{
    return AnnouncementPushFormatter::formatPushBody(bodyText(), senderDisplayName);
}

// Computes the targeting afresh with the helper the m_targeting binding uses, so both follow the
// same rules.
AnnouncementTargeting AnnouncementComposeController::buildTargeting() const
{
    return targetingOf(m_targetingMode.value(), m_selectedUserIds.value(), m_selectedPermissionKeys.value(), m_senderUserId.value());
}

int AnnouncementComposeController::estimatedRecipientCount(const std::optional<QString> &excludeUserId) const
{
    // excludeUserId replaces the stored sender only in the estimator's argument; in users mode
    // buildTargeting() still drops the stored sender from the selection.
    return AnnouncementRecipientEstimator::estimateActiveRecipients(m_users, buildTargeting(), m_activeStatusByUserId,
                                                                    m_activeStatusesLoaded, excludeUserId);
}

QCoro::Task<CompanyAnnouncement> AnnouncementComposeController::send(AppUser sender)
{
    // Thrown inside a coroutine, so the error reaches the caller when the task is awaited, not at
    // the call itself.
    if (!canSend())
        throw StateError(kInvalidFormMessage);
    CompanyAnnouncement::Fields fields;
    // The id is made here, which lets the wait below refer to the announcement without reading
    // anything back from its creation.
    fields.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    fields.title = titleText().trimmed();
    fields.body = bodyText().trimmed();
    fields.status = AnnouncementSendStatus::Pending;
    fields.sentByUserId = sender.id();
    fields.sentByDisplayName = AnnouncementPushFormatter::resolveSenderDisplayName(sender.name(), sender.email());
    fields.createdAt = CloudTimestamp(Clock::instance().nowMicrosecondsSinceEpoch());
    fields.targeting = buildTargeting();
    // The form is read completely before the first wait, so a later edit or resetForm() does not
    // alter what is being sent.
    const CompanyAnnouncement announcement(std::move(fields));
    // The service is a value: a copy keeps the wait alive should the page go meanwhile.
    const AnnouncementService service = m_service;
    auto creating = service.createAnnouncement(announcement);
    // A failed creation throws here, and the wait for delivery is then never started.
    co_await creating;
    auto waiting = service.waitForDeliveryComplete(announcement.id());
    const CompanyAnnouncement delivered = co_await waiting;
    co_return delivered;
}

} // namespace quorvalin
