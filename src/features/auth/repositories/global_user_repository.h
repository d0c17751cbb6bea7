#pragma once

#include "core/models/global_user.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// The global user records that map an account to its company (cloud only).
class GlobalUserRepository {
public:
    virtual ~GlobalUserRepository() = default;

    virtual QCoro::Task<std::optional<GlobalUser>> getByAuthUid(QString uid) = 0;
    virtual QCoro::Task<void> save(GlobalUser user) = 0;
    virtual QCoro::Task<void> updateIsActive(QString uid, bool isActive) = 0;
    // Every distinct non-blank uid (trimmed) mapped to its active flag.
    virtual QCoro::Task<QHash<QString, bool>> getActiveStatusByAuthUids(QStringList uids) = 0;
};

} // namespace quorvalin
