/*
 * Builds a company's starting records and sends them in one batch commit, and separately gives a
 * company its first app configuration. writeNewTenant draws a new company id, derives the document
 * paths from it and returns it, so that a caller can pass it on to seedAppConfigIfMissing. Both
 * coroutines copy the shared database pointer into a local before they wait, so what runs after a
 * wait does not go back to the writer object.
 */
#include "features/auth/services/tenant_bootstrap_writer.h"

#include "core/app/app_version.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firestore_path_resolver.h"
#include "core/models/app_config.h"
#include "core/models/organization_settings.h"
#include "core/utils/app_user_lookup.h"
#include "core/utils/firestore_retry.h"
#include "core/utils/user_edit_policy.h"
#include "features/auth/models/app_user.h"
#include "features/auth/models/tenant_bootstrap_exception.h"
#include "features/auth/utils/bootstrap_display_name.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_value.h"
#include "platform/cloud/cloud_write_batch.h"

#include <utility>

namespace quorvalin {

namespace {

const QString kBootstrapUpdatedAt = QStringLiteral("updatedAt");
const QString kBootstrappedAt = QStringLiteral("bootstrappedAt");

AppUser bootstrapFirstMember(const QString &uid, const QString &email)
{
    // A root administrator and manager holds every permission.
    const AppUser member(uid, deriveBootstrapDisplayName(email), email);
    // copyWith makes the flagged copy first and withManagerPermissions works on that copy, so the
    // permissions are added to a member that already carries both flags.
    return UserEditPolicy::withManagerPermissions(member.copyWith({.isRoot = true, .isManager = true}));
}

} // namespace

TenantBootstrapWriter::TenantBootstrapWriter() : TenantBootstrapWriter(FirebaseBootstrap::requireDatabase()) {}

TenantBootstrapWriter::TenantBootstrapWriter(std::shared_ptr<CloudDatabase> database) : m_database(std::move(database)) {}

QCoro::Task<TenantBootstrapResult> TenantBootstrapWriter::writeNewTenant(QString uid, QString email, bool emailVerificationRequired)
{
    // The trimmed id names both the user document and the global user document, so an id with
    // spaces around it reaches the same records as the bare one. An id of spaces alone becomes
    // empty and is refused below.
    const QString id = uid.trimmed();
    const QString normalizedEmail = normalizeEmail(email);
    if (id.isEmpty() || normalizedEmail.isEmpty())
        throw TenantBootstrapException();
    // Drawn once, outside the lambda that commits, so running that lambda again writes the same
    // company and not a second one.
    const QString companyId = CloudPath::newDocumentId();
    const FirestorePathResolver paths(m_database, companyId, GlobalUser::kDefaultProductId);
    const GlobalUser globalUser(id, companyId, normalizedEmail, GlobalUser::kDefaultProductId, true, emailVerificationRequired);
    CloudMap settings = OrganizationSettings::defaults().toFirestore();
    // A marker that the server replaces with its own time at the commit, so the stored time does
    // not depend on this device's clock.
    settings.insert(kBootstrapUpdatedAt, CloudValue::serverTimestamp());
    CloudMap globalUserData = globalUser.toFirestore();
    globalUserData.insert(kBootstrapUpdatedAt, CloudValue::serverTimestamp());

    CloudWriteBatch batch;
    batch.merge(paths.companyDocument(), {{QStringLiteral("companyId"), companyId}, {kBootstrappedAt, CloudValue::serverTimestamp()}})
        .merge(paths.productRootDocument(),
               {{QStringLiteral("productId"), GlobalUser::kDefaultProductId}, {kBootstrappedAt, CloudValue::serverTimestamp()}})
        .merge(paths.organizationSettingsDocument(), settings)
        .set(paths.usersCollection() + QLatin1Char('/') + id, bootstrapFirstMember(id, normalizedEmail).toJson())
        // The account's index entry goes with its company: an account never points at a company
        // that was not written, and a company never lacks the entry of its first member.
        .merge(paths.globalUserDocument(id), globalUserData);
    auto database = m_database;
    // The lambda owns copies of the pointer and the batch, so it needs neither this object nor the
    // locals above.
    auto committing = FirestoreRetry::run([database, batch] { return database->commit(batch); });
    co_await committing;
    co_return TenantBootstrapResult{companyId, globalUser};
}

QCoro::Task<void> TenantBootstrapWriter::seedAppConfigIfMissing(QString companyId)
{
    const QString id = companyId.trimmed();
    if (id.isEmpty())
        co_return;
    auto database = m_database;
    // Computed once for both the read and the write, so the document that was checked is the one
    // that gets written.
    const QString path = FirestorePathResolver(database, id, GlobalUser::kDefaultProductId).appConfigDocument();
    auto reading = FirestoreRetry::run([database, path] { return database->get(path); });
    const CloudDocumentSnapshot existing = co_await reading;
    if (existing.exists)
        co_return;
    // The running version fills both arguments of the seed, so a new configuration starts with two
    // equal versions.
    const QString version = QString::fromLatin1(kAppVersion);
    CloudMap data = AppConfig::seed(version, version).toFirestore();
    data.insert(kBootstrapUpdatedAt, CloudValue::serverTimestamp());
    CloudWriteBatch batch;
    batch.set(path, data);
    auto writing = FirestoreRetry::run([database, batch] { return database->commit(batch); });
    co_await writing;
}

} // namespace quorvalin
