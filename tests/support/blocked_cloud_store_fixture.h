#pragma once

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_path_resolver.h"
#include "features/network/controllers/network_controller.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/connectivity_fixture.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace quorvalin::test {

// The cloud on, and no device network: every guarded call of the cloud store is refused before
// it is made. The store of company c1 sits over its own local copy; a store whose constructor
// takes more overrides makeStore.
template <typename Local, typename Cloud>
class BlockedCloudStoreFixture : public ConnectivityFixture {
protected:
    void SetUp() override
    {
        ConnectivityFixture::SetUp();
        NetworkController::resetInstanceForTests();
        FirebaseConnectivityGuard::forgetVerifiedAccess();
        cloudOn();
        device().report({"none"});
        local = std::make_shared<Local>(&preferences, [] { return std::optional<QString>(QStringLiteral("c1")); });
        repository = makeStore(local, [db = database] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
    }
    void TearDown() override
    {
        repository.reset();
        FirebaseConnectivityGuard::forgetVerifiedAccess();
        NetworkController::resetInstanceForTests();
        ConnectivityFixture::TearDown();
    }

    virtual std::unique_ptr<Cloud> makeStore(std::shared_ptr<Local> localCopy, std::function<FirestorePathResolver()> scope)
    {
        if constexpr (std::is_constructible_v<Cloud, std::shared_ptr<Local>, std::function<FirestorePathResolver()>>)
            return std::make_unique<Cloud>(std::move(localCopy), std::move(scope));
        else
            return nullptr;
    }

    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    std::shared_ptr<Local> local;
    std::unique_ptr<Cloud> repository;
};

} // namespace quorvalin::test
