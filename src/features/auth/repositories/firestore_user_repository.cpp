#include "features/auth/repositories/firestore_user_repository.h"

#include "core/app/deployment_settings.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "core/utils/app_user_lookup.h"
#include "features/auth/utils/user_root_migration.h"
#include "features/auth/utils/user_seed_list.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_path.h"
#include "platform/errors/attempt.h"
#include "platform/errors/type_error.h"

#include <QDebug>

#include <optional>

namespace quorvalin {

namespace {

QString userStoreDocumentPath(const FirestorePathResolver &scope, const QString &id)
{
    // An id holding "/" would otherwise name a document further down.
    CloudPath::checkSegment(id);
    return scope.usersCollection() + QLatin1Char('/') + id;
}

// The stored "id" gives way to the document id. A member that does not read is left out with
// one line: one damaged document must not hide the whole company from every screen.
QList<AppUser> userStoreReadableMembers(const std::vector<CloudDocumentSnapshot> &documents)
{
    QList<AppUser> users;
    for (const CloudDocumentSnapshot &document : documents) {
        CloudMap data = document.data;
        data.insert(QStringLiteral("id"), document.id);
        try {
            users.append(AppUser::fromJson(data));
        } catch (const TypeError &) {
            qDebug() << "Skipped a member document that cannot be read:" << document.id;
        }
    }
    return users;
}

// One after another, each awaited; a failure leaves the members before it written.
QCoro::Task<void> userStoreWriteEach(FirestorePathResolver scope, std::vector<AppUser> users, bool merging)
{
    for (const AppUser &user : users) {
        const QString path = userStoreDocumentPath(scope, user.id());
        if (merging) {
            auto writing = scope.database()->merge(path, user.toJson());
            co_await writing;
        } else {
            auto writing = scope.database()->set(path, user.toJson());
            co_await writing;
        }
    }
}

// The first members of an empty company. The local list counts only when somebody built it:
// the untouched seed and the sample members are preview data of this installation.
QCoro::Task<std::vector<AppUser>> userStoreSeed(FirestorePathResolver scope, std::shared_ptr<LocalUserRepository> local)
{
    std::vector<AppUser> localUsers;
    if (local) {
        auto reading = attempt(local->getUsers());
        const Attempt<std::vector<AppUser>> read = co_await reading;
        // A local list that does not read seeds like an empty one.
        if (read.value)
            localUsers = *read.value;
    }
    std::vector<AppUser> chosen;
    if (!UserSeedList::isUntouchedSeed(localUsers)) {
        for (const AppUser &user : localUsers) {
            if (!UserSeedList::isSampleMember(user))
                chosen.push_back(user);
        }
    }
    if (chosen.empty()) {
        const QString rootUserEmail = DeploymentSettings::instance().rootUserEmail;
        if (normalizeEmail(rootUserEmail).isEmpty())
            co_return chosen;
        chosen.push_back(UserSeedList::rootRecord(rootUserEmail));
    }
    auto writing = userStoreWriteEach(scope, chosen, false);
    co_await writing;
    co_return chosen;
}

// The list one answer of the database stands for: seeded when the company is empty, else
// promoted and, when the promotion changed anything, written back whole.
QCoro::Task<std::vector<AppUser>> userStoreListOf(FirestorePathResolver scope, std::shared_ptr<LocalUserRepository> local,
                                                  CloudQuerySnapshot snapshot)
{
    if (snapshot.isEmpty()) {
        // Only the database itself can say that a company has no members yet.
        if (snapshot.fromCache)
            co_return std::vector<AppUser>{};
        auto seeding = userStoreSeed(scope, local);
        const std::vector<AppUser> seeded = co_await seeding;
        co_return seeded;
    }
    const UserMigrationResult migrated = UserRootMigration::applyWithManagerPermissions(userStoreReadableMembers(snapshot.documents));
    const std::vector<AppUser> users(migrated.users.begin(), migrated.users.end());
    if (migrated.changed) {
        auto writing = userStoreWriteEach(scope, users, true);
        co_await writing;
    }
    co_return users;
}

// A watch's error handler hears cloud errors only.
CloudException userStoreWatchFailure(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CloudException &error) {
        return error;
    } catch (const FirebaseConnectivityBlockedException &error) {
        return CloudException::unavailable(QString::fromUtf8(error.what()));
    } catch (const std::exception &error) {
        return CloudException::internal(QString::fromUtf8(error.what()));
    } catch (...) {
        return CloudException::internal();
    }
}

// One watch: the snapshot waiting for its turn while the one before is still being handled.
struct UserStoreWatch {
    UserStoreWatch(FirestorePathResolver resolver, std::shared_ptr<LocalUserRepository> localStore,
                   UserRepository::UsersWatcher usersWatcher, UserRepository::WatchErrorHandler errorHandler)
        : scope(std::move(resolver)), local(std::move(localStore)), onUsers(std::move(usersWatcher)),
          onError(std::move(errorHandler))
    {
    }

    FirestorePathResolver scope;
    std::shared_ptr<LocalUserRepository> local;
    UserRepository::UsersWatcher onUsers;
    UserRepository::WatchErrorHandler onError;
    CloudListenerRegistration listener;
    std::optional<CloudQuerySnapshot> pending;
    bool handling = false;
    bool stopped = false;
};

void userStoreReport(const UserStoreWatch &watch, const CloudException &error)
{
    // A copy: the handler may end the watch.
    const UserRepository::WatchErrorHandler onError = watch.onError;
    if (onError)
        onError(error);
}

// Handles the waiting snapshots strictly one after another, so a write-back has finished
// before the next list is worked out.
QCoro::Task<void> userStoreDrain(std::shared_ptr<UserStoreWatch> watch)
{
    watch->handling = true;
    while (watch->pending && !watch->stopped) {
        const CloudQuerySnapshot snapshot = *watch->pending;
        watch->pending.reset();
        auto handling = attempt(userStoreListOf(watch->scope, watch->local, snapshot));
        const Attempt<std::vector<AppUser>> handled = co_await handling;
        if (watch->stopped)
            break;
        if (handled.failure) {
            userStoreReport(*watch, userStoreWatchFailure(handled.failure));
            continue;
        }
        const UserRepository::UsersWatcher onUsers = watch->onUsers;
        onUsers(*handled.value);
    }
    watch->handling = false;
}

// The task runs to its end on its own once dropped.
void userStoreStartDetached(QCoro::Task<void> task)
{
    Q_UNUSED(task);
}

void userStoreTake(const std::weak_ptr<UserStoreWatch> &weak, const CloudQuerySnapshot &snapshot)
{
    const std::shared_ptr<UserStoreWatch> watch = weak.lock();
    if (!watch || watch->stopped)
        return;
    // A snapshot merges the commits before it, so only the newest waiting one needs handling:
    // the ones the write-back itself causes are then handled once, not each.
    watch->pending = snapshot;
    if (!watch->handling)
        userStoreStartDetached(userStoreDrain(watch));
}

QCoro::Task<void> userStoreStartListening(std::shared_ptr<UserStoreWatch> watch)
{
    auto passing = attempt(FirebaseConnectivityGuard::requireAccess());
    const Attempt<void> passed = co_await passing;
    if (watch->stopped)
        co_return;
    if (passed.failure) {
        watch->stopped = true;
        userStoreReport(*watch, userStoreWatchFailure(passed.failure));
        co_return;
    }
    const std::weak_ptr<UserStoreWatch> weak = watch;
    watch->listener = watch->scope.database()->listen(
        CloudQuery(watch->scope.usersCollection()),
        [weak](const CloudQuerySnapshot &snapshot) { userStoreTake(weak, snapshot); },
        [weak](const CloudException &error) {
            const std::shared_ptr<UserStoreWatch> ended = weak.lock();
            if (!ended || ended->stopped)
                return;
            ended->stopped = true;
            userStoreReport(*ended, error);
        });
}

} // namespace

FirestoreUserRepository::FirestoreUserRepository(std::shared_ptr<LocalUserRepository> local)
    : FirestoreUserRepository(std::move(local), &FirestoreScope::active)
{
    FirebaseBootstrap::requireDatabase();
}

FirestoreUserRepository::FirestoreUserRepository(std::shared_ptr<LocalUserRepository> local, ScopeResolver scope)
    : m_local(std::move(local)), m_scope(std::move(scope))
{
}

QCoro::Task<std::vector<AppUser>> FirestoreUserRepository::getUsers()
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    auto reading = scope.database()->query(CloudQuery(scope.usersCollection()));
    const CloudQuerySnapshot snapshot = co_await reading;
    auto listing = userStoreListOf(scope, m_local, snapshot);
    const std::vector<AppUser> users = co_await listing;
    co_return users;
}

CloudListenerRegistration FirestoreUserRepository::watchUsers(UsersWatcher onUsers, WatchErrorHandler onError)
{
    auto watch = std::make_shared<UserStoreWatch>(m_scope(), m_local, std::move(onUsers), std::move(onError));
    userStoreStartDetached(userStoreStartListening(watch));
    return CloudListenerRegistration([watch] {
        watch->stopped = true;
        watch->pending.reset();
        watch->listener.remove();
    });
}

QCoro::Task<void> FirestoreUserRepository::addUser(AppUser user)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    auto writing = scope.database()->set(userStoreDocumentPath(scope, user.id()), user.toJson());
    co_await writing;
}

QCoro::Task<void> FirestoreUserRepository::updateUser(AppUser user)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    auto writing = scope.database()->merge(userStoreDocumentPath(scope, user.id()), user.toJson());
    co_await writing;
}

} // namespace quorvalin
