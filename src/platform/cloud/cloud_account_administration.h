#pragma once

#include <QCoroTask>
#include <QString>

namespace quorvalin {

// The sign-in accounts as the server side manages them, beside the documents. Function handlers
// get one in CloudFunctionCall::accounts; clients never do. A networked server implements it over
// its own account store.
class CloudAccountAdministration {
public:
    virtual ~CloudAccountAdministration() = default;

    // Deletes the account with its sessions (a holder's next request fails with
    // "unauthenticated") and its pending e-mail actions. An account that no longer exists is no
    // failure, so a repeated deletion finishes quietly. Fails with CloudException:
    // "permission-denied" for a holder without administrator rights.
    virtual QCoro::Task<void> deleteAccount(QString uid) = 0;
};

} // namespace quorvalin
