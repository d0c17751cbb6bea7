#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/orders/repositories/firestore_order_repository.h"
#include "features/orders/repositories/local_order_repository.h"
#include "platform/cloud/cloud_database.h"
#include "platform/preferences/preference_store.h"

#include <memory>

namespace quorvalin::test {

// The orders store of company c1 over one client, with its own local copy in the preferences
// given; financial records are not copied locally.
inline std::unique_ptr<FirestoreOrderRepository> cloudOrderStoreOfC1(PreferenceStore *preferences, std::shared_ptr<CloudDatabase> client)
{
    auto local = std::make_shared<LocalOrderRepository>(preferences, [] { return std::optional<QString>(QStringLiteral("c1")); });
    const auto noRecordCopy = [](FinancialRecord) -> QCoro::Task<void> { co_return; };
    return std::make_unique<FirestoreOrderRepository>(
        local, [client] { return FirestorePathResolver(client, QStringLiteral("c1"), QStringLiteral("modular_tank")); }, noRecordCopy);
}

} // namespace quorvalin::test
