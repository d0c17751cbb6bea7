/*
 * Keeps the process-wide deletion client in one function-local slot shared by both accessors.
 * Registering another client releases the slot's share of the old one; null empties the slot.
 */
#include "features/account_deletion/services/account_deletion_client.h"

namespace quorvalin {

namespace {

std::shared_ptr<AccountDeletionClient> &registeredAccountDeletion()
{
    static std::shared_ptr<AccountDeletionClient> client;
    return client;
}

} // namespace

std::shared_ptr<AccountDeletionClient> AccountDeletionClient::registered()
{
    return registeredAccountDeletion();
}

void AccountDeletionClient::setRegistered(std::shared_ptr<AccountDeletionClient> client)
{
    registeredAccountDeletion() = std::move(client);
}

} // namespace quorvalin
