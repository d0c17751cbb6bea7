#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "core/services/firestore_legacy_migration_state.h"
#include "platform/cloud/cloud_map.h"
#include "platform/cloud/cloud_query_snapshot.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

class CloudDatabase;

// Copies the data of the older single-company layout (top-level users, app_config,
// organization_settings, offers and the saved tank of users/default_user) into the tenant layout
// of the legacy company "company", once per device, before its company context is set. Sources
// are never changed; every copy is a merge under the same document id, so two devices copying
// at once leave the same documents.
//
// Each step skips itself when its target is already filled; whether it is, the server answers
// (FirestoreLegacyMigrationPresenceFunction), since a listing could show documents this account
// may not read. The mark is set only when every step copied its data or was refused
// ("permission-denied": this account may not read or write it); after any other failure the next
// sign-in runs the migration again. Refusals of what every member may do (writing the company
// document, asking about the targets) are the exception: they mean the account is not a member of
// the company yet and nothing could be copied, so they leave the mark unset too, silently.
class FirestoreLegacyMigrationService {
public:
    using AccessCheck = std::function<QCoro::Task<void>()>;

    // Over the default application's database: a StateError while the cloud is off.
    FirestoreLegacyMigrationService();
    // No access check: FirebaseConnectivityGuard::requireAccess.
    explicit FirestoreLegacyMigrationService(std::shared_ptr<CloudDatabase> database, FirestoreLegacyMigrationState state = FirestoreLegacyMigrationState(),
                                             AccessCheck requireAccess = {});

    // Nothing for a blank id, for a company other than the legacy one, or once marked. A failing
    // access check or preference write reaches the caller; a failing step is logged and the
    // migration goes on with the next.
    QCoro::Task<void> migrateIfNeeded(QString companyId);

    const FirestoreLegacyMigrationState &state() const { return m_state; }

private:
    using Step = QCoro::Task<void> (FirestoreLegacyMigrationService::*)(FirestorePathResolver);
    struct NamedStep {
        QString name;
        Step run;
        bool refusalCountsAsDone = true;
    };
    static const std::vector<NamedStep> &steps();

    // True when the step finished, or was refused and the step counts that as done.
    QCoro::Task<bool> runMigrationStep(NamedStep step, FirestorePathResolver paths);
    QCoro::Task<void> ensureCompanyDocument(FirestorePathResolver paths);
    QCoro::Task<void> migrateUsers(FirestorePathResolver paths);
    QCoro::Task<void> migrateUserSubcollections(FirestorePathResolver paths, QString userId);
    QCoro::Task<void> copySubcollection(QString sourceCollection, QString targetCollection);
    QCoro::Task<void> migrateAppConfig(FirestorePathResolver paths);
    QCoro::Task<void> migrateOrganizationSettings(FirestorePathResolver paths);
    QCoro::Task<void> migrateOffers(FirestorePathResolver paths);
    QCoro::Task<void> migrateTankConfiguration(FirestorePathResolver paths);

    // A document merged into a target that does not exist yet.
    QCoro::Task<void> copyDocument(QString sourceDocument, QString targetDocument);
    // Merges every document into the target collection, in batches of at most kBatchLimit.
    QCoro::Task<void> writeInBatches(std::vector<CloudDocumentSnapshot> documents, QString targetCollection);
    QCoro::Task<bool> documentExists(QString documentPath);
    QCoro::Task<bool> collectionHasDocuments(QString collectionPath);
    // Nothing when the document is missing or reading it is refused.
    QCoro::Task<std::optional<CloudMap>> getLegacyDocument(QString documentPath);
    // Nothing when reading the collection is refused.
    QCoro::Task<std::optional<CloudQuerySnapshot>> getLegacyCollection(QString collectionPath);

    std::shared_ptr<CloudDatabase> m_database;
    FirestoreLegacyMigrationState m_state;
    AccessCheck m_requireAccess;
};

} // namespace quorvalin
