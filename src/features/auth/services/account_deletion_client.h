#pragma once

#include "features/account_deletion/models/account_deletion_scope.h"

#include <QCoroTask>
#include <QString>

namespace quorvalin {

// Deletes the signed-in member's account at the cloud (and, for the root user, the whole
// organisation). The sign-out around it belongs to the sign-in controller, which takes the client
// the account deletion feature registers in AuthSessionHooks unless it is given another.
class AccountDeletionClient {
public:
    virtual ~AccountDeletionClient() = default;

    // Re-authenticates with the e-mail and password, then deletes; the scope the server reports.
    virtual QCoro::Task<AccountDeletionScope> deleteAccount(QString email, QString password) = 0;
};

} // namespace quorvalin
