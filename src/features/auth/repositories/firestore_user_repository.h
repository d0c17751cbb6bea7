#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/auth/repositories/local_user_repository.h"
#include "features/auth/repositories/user_repository.h"

#include <functional>
#include <memory>

namespace quorvalin {

// The members in the cloud: companies/{companyId}/users/{id}, each the full member map, the
// document id being the member's id. Reads promote the root member and give managers every
// permission, and write the whole list back when either changed something. Writes go to the
// cloud only, and a failed cloud call fails: the local store is read only to seed an empty
// company. A member document that cannot be read is left out of the list, with one debug line.
class FirestoreUserRepository final : public UserRepository {
public:
    // The path resolver of the tenant at the time of each call.
    using ScopeResolver = std::function<FirestorePathResolver()>;

    // Fails with a StateError while the cloud is not available.
    explicit FirestoreUserRepository(std::shared_ptr<LocalUserRepository> local);
    FirestoreUserRepository(std::shared_ptr<LocalUserRepository> local, ScopeResolver scope);

    // An empty company (an empty answer of the database, never a failed read) is seeded: with
    // the local list when it is one somebody built (not the untouched seed), without the sample
    // members; else with the root record alone when a root address is set; else with nothing.
    QCoro::Task<std::vector<AppUser>> getUsers() override;
    // Fails synchronously (StateError) while no company is resolved. Errors of the listen end
    // the watch; a failed seeding or write-back is reported and the watch goes on.
    CloudListenerRegistration watchUsers(UsersWatcher onUsers, WatchErrorHandler onError) override;
    // Replaces the member's document.
    QCoro::Task<void> addUser(AppUser user) override;
    // Merges the member's map into its document; other keys stay.
    QCoro::Task<void> updateUser(AppUser user) override;

private:
    std::shared_ptr<LocalUserRepository> m_local;
    ScopeResolver m_scope;
};

} // namespace quorvalin
