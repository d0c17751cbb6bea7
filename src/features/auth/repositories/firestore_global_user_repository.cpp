#include "features/auth/repositories/firestore_global_user_repository.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/utils/firestore_retry.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_value.h"
#include "platform/errors/attempt.h"

#include <QSet>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace quorvalin {

namespace {

const QString kGlobalUserPlaceholderCompany = QStringLiteral("global");

} // namespace

FirestoreGlobalUserRepository::FirestoreGlobalUserRepository()
    : FirestoreGlobalUserRepository(FirebaseBootstrap::requireDatabase())
{
}

FirestoreGlobalUserRepository::FirestoreGlobalUserRepository(std::shared_ptr<CloudDatabase> database)
    : m_database(database), m_paths(std::move(database), kGlobalUserPlaceholderCompany, GlobalUser::kDefaultProductId)
{
}

QCoro::Task<std::optional<GlobalUser>> FirestoreGlobalUserRepository::getByAuthUid(QString uid)
{
    const QString id = uid.trimmed();
    if (id.isEmpty())
        co_return std::nullopt;
    auto guarding = FirebaseConnectivityGuard::requireAccess();
    co_await guarding;
    auto database = m_database;
    const QString path = m_paths.globalUserDocument(id);
    auto reading = FirestoreRetry::run([database, path] { return database->get(path); });
    const CloudDocumentSnapshot snapshot = co_await reading;
    if (!snapshot.exists)
        co_return std::nullopt;
    co_return GlobalUser::fromFirestore(id, snapshot.data);
}

QCoro::Task<void> FirestoreGlobalUserRepository::save(GlobalUser user)
{
    auto guarding = FirebaseConnectivityGuard::requireAccess();
    co_await guarding;
    CloudMap data = user.toFirestore();
    data.insert(QStringLiteral("updatedAt"), CloudValue::serverTimestamp());
    CloudWriteBatch batch;
    batch.merge(m_paths.globalUserDocument(user.id()), data);
    auto database = m_database;
    auto saving = FirestoreRetry::run([database, batch] { return database->commit(batch); });
    co_await saving;
}

QCoro::Task<void> FirestoreGlobalUserRepository::updateIsActive(QString uid, bool isActive)
{
    const QString id = uid.trimmed();
    if (id.isEmpty())
        co_return;
    auto guarding = FirebaseConnectivityGuard::requireAccess();
    co_await guarding;
    CloudWriteBatch batch;
    batch.merge(m_paths.globalUserDocument(id),
                CloudMap{{QStringLiteral("isActive"), isActive}, {QStringLiteral("updatedAt"), CloudValue::serverTimestamp()}});
    auto database = m_database;
    auto saving = FirestoreRetry::run([database, batch] { return database->commit(batch); });
    co_await saving;
}

QCoro::Task<QHash<QString, bool>> FirestoreGlobalUserRepository::getActiveStatusByAuthUids(QStringList uids)
{
    QStringList distinct;
    QSet<QString> seen;
    for (const QString &uid : std::as_const(uids)) {
        const QString id = uid.trimmed();
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        distinct.append(id);
    }
    QHash<QString, bool> result;
    if (distinct.isEmpty())
        co_return result;
    auto guarding = FirebaseConnectivityGuard::requireAccess();
    co_await guarding;
    // Every read starts before the first is awaited, so they run side by side; all of them end
    // before a failure passes on.
    std::vector<QCoro::Task<Attempt<bool>>> reads;
    reads.reserve(size_t(distinct.size()));
    for (const QString &id : std::as_const(distinct))
        reads.push_back(attempt(readIsActive(id)));
    std::exception_ptr failure;
    for (qsizetype i = 0; i < distinct.size(); ++i) {
        QCoro::Task<Attempt<bool>> &reading = reads[size_t(i)];
        const Attempt<bool> read = co_await reading;
        if (read.failure) {
            if (!failure)
                failure = read.failure;
            continue;
        }
        result.insert(distinct.at(i), *read.value);
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

QCoro::Task<bool> FirestoreGlobalUserRepository::readIsActive(QString uid)
{
    auto database = m_database;
    const QString path = m_paths.globalUserDocument(uid);
    auto reading = attempt(FirestoreRetry::run([database, path] { return database->get(path); }));
    const Attempt<CloudDocumentSnapshot> read = co_await reading;
    if (read.failure) {
        // A member whose index entry cannot be seen is shown as active, as one without an entry.
        const std::optional<QString> code = cloudErrorCodeOf(read.failure);
        if (code == QLatin1String("permission-denied") || code == QLatin1String("not-found"))
            co_return true;
        std::rethrow_exception(read.failure);
    }
    if (!read.value->exists)
        co_return true;
    const CloudValue *isActive = read.value->data.find(QStringLiteral("isActive"));
    co_return isActive && isActive->isBool() ? isActive->toBool() : true;
}

} // namespace quorvalin
