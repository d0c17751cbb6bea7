#pragma once

#include "features/auth/models/app_user.h"
#include "features/record_access/models/record_access_target.h"

#include <QList>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// The editable grant list of one offer or order, over the company's member list as loaded.
// Nothing is written here: the caller saves grantedIds through RecordAccessService.
//
// Granted ids that match no member (a deleted colleague) have no entry in grantedUsers but
// stay in grantedIds, so saving keeps them.
class RecordAccessController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList grantedIds READ grantedIds NOTIFY grantedIdsChanged BINDABLE bindableGrantedIds)
    // Computed from grantedIds on each read (AppUser has no equality, which bindable storage
    // needs); inside a binding they depend on grantedIds, and they notify when it changes.
    Q_PROPERTY(QList<AppUser> grantedUsers READ grantedUsers NOTIFY grantedUsersChanged)
    Q_PROPERTY(QList<AppUser> eligibleUsers READ eligibleUsers NOTIFY eligibleUsersChanged)
    Q_PROPERTY(std::optional<AppUser> creatorUser READ creatorUser CONSTANT)

public:
    RecordAccessController(QList<AppUser> users, RecordAccessTarget target, std::optional<QString> creatorUserId,
                           QStringList grantedIds, QObject *parent = nullptr);
    ~RecordAccessController() override;

    const QList<AppUser> &users() const { return m_users; }
    RecordAccessTarget target() const { return m_target; }
    const std::optional<QString> &creatorUserId() const { return m_creatorUserId; }

    // In the order of granting.
    QStringList grantedIds() const { return m_grantedIds.value(); }
    QBindable<QStringList> bindableGrantedIds() { return &m_grantedIds; }
    // The members for the granted ids, in grant order.
    QList<AppUser> grantedUsers() const;
    // The members who may still be granted (RecordAccessUserPickerService), in member-list order.
    QList<AppUser> eligibleUsers() const;
    // The member for the trimmed creator id; none when it is empty or matches no member.
    const std::optional<AppUser> &creatorUser() const { return m_creatorUser; }

    // Grants the member with exactly that id (after trimming) when the member is eligible;
    // anything else leaves the list as it is.
    Q_INVOKABLE void grantUser(const QString &id);
    // Removes the first occurrence of the id.
    Q_INVOKABLE void revokeUser(const QString &id);

Q_SIGNALS:
    void grantedIdsChanged();
    void grantedUsersChanged();
    void eligibleUsersChanged();

private:
    const QList<AppUser> m_users;
    const RecordAccessTarget m_target;
    const std::optional<QString> m_creatorUserId;
    const std::optional<AppUser> m_creatorUser;

    Q_OBJECT_BINDABLE_PROPERTY(RecordAccessController, QStringList, m_grantedIds, &RecordAccessController::grantedIdsChanged)
};

} // namespace quorvalin
