#pragma once

#include "features/account_deletion/models/account_deletion_scope.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace quorvalin {

// Deletes the signed-in member's account at the cloud (and, for the root user, the whole
// organisation). The sign-out around it belongs to the sign-in controller.
class AccountDeletionClient {
public:
    virtual ~AccountDeletionClient() = default;

    // The process-wide deletion, registered by the deletion feature at start-up; null until then.
    static std::shared_ptr<AccountDeletionClient> registered();
    static void setRegistered(std::shared_ptr<AccountDeletionClient> client);

    // Re-authenticates with the e-mail and password, then deletes; the scope the server reports.
    virtual QCoro::Task<AccountDeletionScope> deleteAccount(QString email, QString password) = 0;
};

} // namespace quorvalin
