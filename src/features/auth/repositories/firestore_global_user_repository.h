#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/auth/repositories/global_user_repository.h"

#include <memory>

namespace quorvalin {

class CloudDatabase;

// The global user index in the cloud: global_users/{uid}, outside every company, so it can be
// read before any company is resolved. Every write merges and stamps "updatedAt".
class FirestoreGlobalUserRepository final : public GlobalUserRepository {
public:
    // Over the default application's database; a StateError while the cloud is not available.
    FirestoreGlobalUserRepository();
    explicit FirestoreGlobalUserRepository(std::shared_ptr<CloudDatabase> database);

    QCoro::Task<std::optional<GlobalUser>> getByAuthUid(QString uid) override;
    QCoro::Task<void> save(GlobalUser user) override;
    QCoro::Task<void> updateIsActive(QString uid, bool isActive) override;
    // Through the server's "getMemberActiveStates", in one call: only a manager or the root user
    // is answered (a refusal fails the read); a member without an entry counts as active.
    QCoro::Task<QHash<QString, bool>> getActiveStatusByAuthUids(QStringList uids) override;

private:
    std::shared_ptr<CloudDatabase> m_database;
    // The index lies outside every company: the placeholder company never reaches a path.
    FirestorePathResolver m_paths;
};

} // namespace quorvalin
