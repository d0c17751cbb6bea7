/*
 * Loads and saves the company-independent user record by auth uid, and asks a server function for
 * the active flags of many uids in one call. A method that reaches the cloud first awaits the
 * connectivity guard, then runs its request through FirestoreRetry, with lambdas that own copies
 * of what they need. Single records are read and merged directly at their document path, while the
 * bulk status never touches those documents.
 */
#include "features/auth/repositories/firestore_global_user_repository.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/utils/firestore_retry.h"
#include "features/auth/server/member_active_states_function.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_value.h"

#include <QSet>

#include <optional>
#include <utility>

namespace quorvalin {

namespace {

const QString kGlobalUserPlaceholderCompany = QStringLiteral("global");

} // namespace

FirestoreGlobalUserRepository::FirestoreGlobalUserRepository()
    : FirestoreGlobalUserRepository(FirebaseBootstrap::requireDatabase())
{
}

// m_database copies the pointer before m_paths moves it away. This relies on m_database being
// declared first in the class, since members are initialised in declaration order.
FirestoreGlobalUserRepository::FirestoreGlobalUserRepository(std::shared_ptr<CloudDatabase> database)
    : m_database(database), m_paths(std::move(database), kGlobalUserPlaceholderCompany, GlobalUser::kDefaultProductId)
{
}

QCoro::Task<std::optional<GlobalUser>> FirestoreGlobalUserRepository::getByAuthUid(QString uid)
{
    const QString id = uid.trimmed();
    // A blank uid ends here, ahead of the guard, so it answers "no user" even while cloud access
    // is refused.
    if (id.isEmpty())
        co_return std::nullopt;
    auto guarding = FirebaseConnectivityGuard::requireAccess();
    co_await guarding;
    // The lambda holds its own reference to the database, so a repeated attempt does not reach
    // through this repository.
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
    // Inserted after toFirestore, so the server's time replaces an "updatedAt" that the user's own
    // map may carry.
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
    // Only these two keys are merged, so the other fields of the record stay as stored.
    batch.merge(m_paths.globalUserDocument(id),
                CloudMap{{QStringLiteral("isActive"), isActive}, {QStringLiteral("updatedAt"), CloudValue::serverTimestamp()}});
    auto database = m_database;
    auto saving = FirestoreRetry::run([database, batch] { return database->commit(batch); });
    co_await saving;
}

QCoro::Task<QHash<QString, bool>> FirestoreGlobalUserRepository::getActiveStatusByAuthUids(QStringList uids)
{
    // Trims, drops blanks and removes duplicates in first-seen order: " a ", "a" and "" become
    // just "a". The result is keyed by the trimmed id, so callers must look it up in that form.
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
    // A member may read only its own entry: the server answers a manager or the root user for
    // the whole company in one call, and refuses anyone else (the refusal reaches the caller).
    CloudArray requested;
    for (const QString &id : std::as_const(distinct))
        requested.push_back(id);
    auto database = m_database;
    const CloudMap request{{MemberActiveStatesFunction::kUidsKey, requested}};
    auto calling = FirestoreRetry::run([database, request] { return database->call(MemberActiveStatesFunction::kName, request); });
    const CloudMap answer = co_await calling;
    // A missing or non-map states entry leaves byUid null, and every requested id then counts as
    // active.
    const CloudValue *states = answer.find(MemberActiveStatesFunction::kStatesKey);
    const CloudMap *byUid = states && states->isMap() ? &states->toMap() : nullptr;
    for (const QString &id : std::as_const(distinct)) {
        // A member without an entry, or not of the company, counts as active.
        const CloudValue *state = byUid ? byUid->find(id) : nullptr;
        // Only a stored boolean false makes a member inactive. With the answer {a: false, b: "no"}
        // for a, b and c, a is false while b and c are true.
        result.insert(id, !(state && state->isBool() && !state->toBool()));
    }
    co_return result;
}

} // namespace quorvalin
