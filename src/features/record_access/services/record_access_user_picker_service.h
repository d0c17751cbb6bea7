#pragma once

#include "features/auth/models/app_user.h"
#include "features/record_access/models/record_access_target.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// Which members a record may still be shared with. Pure.
namespace RecordAccessUserPickerService {

// In member-list order, the members who need a grant to see the record (not the root user, not
// a manager, without viewAllRecords), are not its creator (tested only for a non-empty creator
// id), are not granted yet, and may open the record's tab at all.
QList<AppUser> eligibleUsers(const QList<AppUser> &users, const std::optional<QString> &creatorId, RecordAccessTarget target,
                             const QStringList &grantedIds);

} // namespace RecordAccessUserPickerService

} // namespace quorvalin
