#pragma once

#include "platform/cloud/cloud_account_administration.h"
#include "platform/cloud/cloud_caller.h"

#include <memory>

namespace quorvalin {

class AuthAccountStore;

// Account administration over the account tables of the embedded database file, for the holder
// it was made for: only the administrator (a function handler) may use it.
class EmbeddedAccountAdministration final : public CloudAccountAdministration {
public:
    EmbeddedAccountAdministration(std::shared_ptr<AuthAccountStore> store, CloudCaller holder);

    QCoro::Task<void> deleteAccount(QString uid) override;

private:
    std::shared_ptr<AuthAccountStore> m_store;
    CloudCaller m_holder;
};

} // namespace quorvalin
