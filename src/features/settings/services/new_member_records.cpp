#include "features/settings/services/new_member_records.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/utils/firestore_retry.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_value.h"
#include "platform/cloud/cloud_write_batch.h"

#include <memory>

namespace quorvalin::NewMemberRecords {

QCoro::Task<void> commit(FirestorePathResolver scope, AppUser member, GlobalUser entry)
{
    // An id holding "/" would name a document further down.
    CloudPath::checkSegment(member.id());
    auto guarding = FirebaseConnectivityGuard::requireAccess();
    co_await guarding;
    CloudMap entryData = entry.toFirestore();
    entryData.insert(QStringLiteral("updatedAt"), CloudValue::serverTimestamp());
    CloudWriteBatch batch;
    batch.set(scope.usersCollection() + QLatin1Char('/') + member.id(), member.toJson())
        .merge(scope.globalUserDocument(entry.id()), entryData);
    std::shared_ptr<CloudDatabase> database = scope.database();
    // The same batch each time: a commit whose answer was lost is not applied twice.
    auto committing = FirestoreRetry::run([database, batch] { return database->commit(batch); });
    co_await committing;
}

} // namespace quorvalin::NewMemberRecords
