/*
 * Answers two questions for signed-in accounts from the server: whether an older member record
 * belongs to them, and whether any company exists yet. Matching runs through a chain of early
 * exits (verified address, no company bound yet, a record with the same address) and writes
 * nothing until all have passed. The company's own member collection is searched first and the
 * older "users" collection only when that gives nothing. The writes are gathered in one batch and
 * the positive answer is built after its commit.
 */
#include "features/auth/server/tenant_server_functions.h"

#include "core/firebase/firestore_path_resolver.h"
#include "core/models/global_user.h"
#include "core/services/firestore_legacy_migration_constants.h"
#include "core/utils/app_user_lookup.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_value.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/cloud/server/cloud_server_module.h"
#include "platform/errors/attempt.h"

#include <QDebug>

#include <optional>
#include <utility>

namespace quorvalin {

namespace {

const QString kTenantFnEmail = QStringLiteral("email");
const QString kTenantFnCompanyId = QStringLiteral("companyId");
const QString kTenantFnProductId = QStringLiteral("productId");

// The data of the first document, in the order delivered, whose text "email" equals the e-mail
// after trimming and lower-casing; documents without a text "email" are skipped. A cloud error
// ends the look-up with none and one debug line.
QCoro::Task<std::optional<CloudMap>> tenantFnFindByEmail(std::shared_ptr<CloudDatabase> database, QString collection, QString email,
                                                         QString failureLine)
{
    // The query has no filter, so the whole collection is read; that lets a stored address with
    // capitals or surrounding spaces still match. attempt() turns an exception into a value that
    // can be sorted below.
    auto reading = attempt(database->query(CloudQuery(collection)));
    const Attempt<CloudQuerySnapshot> read = co_await reading;
    if (read.failure) {
        // Only errors with a cloud error code are absorbed; others go on to the caller. An
        // absorbed error looks the same to the caller as a search without a match.
        const std::optional<QString> code = cloudErrorCodeOf(read.failure);
        if (!code)
            std::rethrow_exception(read.failure);
        qDebug().noquote() << failureLine + *code;
        co_return std::nullopt;
    }
    for (const CloudDocumentSnapshot &document : read.value->documents) {
        const CloudValue *stored = document.data.find(kTenantFnEmail);
        // Only the stored side is normalized here, so the caller must pass an address already
        // trimmed and in lower case, or nothing matches.
        if (stored && stored->isText() && stored->toText().trimmed().toLower() == email) {
            CloudMap data = document.data;
            co_return data;
        }
    }
    co_return std::nullopt;
}

// The call is taken by value so that its database and account stay alive in the coroutine across
// every wait.
QCoro::Task<CloudMap> tenantFnMatchLegacyAccount(CloudFunctionCall call)
{
    const CloudMap noMatch{{TenantServerFunctions::kMatchedKey, false}};
    // A missing sign-in is an error, unlike the later exits, which answer {"matched": false}.
    if (!call.caller.uid || call.caller.uid->isEmpty())
        throw CloudException::unauthenticated(QStringLiteral("matching a legacy account needs a signed-in account"));
    const QString uid = *call.caller.uid;
    // The address is the account's own, and only a verified one proves that the caller owns the
    // older member record that carries it.
    if (!call.account || !call.account->emailVerified)
        co_return noMatch;
    const QString email = normalizeEmail(call.account->email);
    // An empty address would equal any record whose "email" is blank and bind the account to a
    // stranger's record, so it ends here.
    if (email.isEmpty())
        co_return noMatch;

    // Both ids are constants and not call arguments, so a caller cannot choose the company it is
    // bound to.
    const QString companyId = FirestoreLegacyMigrationConstants::kLegacyCompanyId;
    const QString productId = FirestoreLegacyMigrationConstants::kProductId;
    const FirestorePathResolver paths(call.database, companyId, productId);
    // An account already bound to a company is never moved to another one here.
    auto readingIndex = call.database->get(paths.globalUserDocument(uid));
    const CloudDocumentSnapshot index = co_await readingIndex;
    // An entry that exists with a missing or blank companyId counts as unbound and may still be
    // matched.
    if (index.exists && !index.data.value(kTenantFnCompanyId).toText().trimmed().isEmpty())
        co_return noMatch;

    CloudWriteBatch batch;
    auto findingMember = tenantFnFindByEmail(call.database, paths.usersCollection(), email, QStringLiteral("Company user lookup failed: "));
    // A record found here is left untouched; only the global user entry is written for it.
    const std::optional<CloudMap> member = co_await findingMember;
    if (!member) {
        auto findingLegacy =
            tenantFnFindByEmail(call.database, QStringLiteral("users"), email, QStringLiteral("Legacy user lookup failed: "));
        const std::optional<CloudMap> legacy = co_await findingLegacy;
        if (!legacy)
            co_return noMatch;
        // The older record's fields are carried over, but the copy is stored under the caller's
        // uid, whatever key the older document had.
        CloudMap copy = *legacy;
        copy.insert(QStringLiteral("id"), uid);
        copy.insert(kTenantFnEmail, email);
        batch.merge(paths.usersCollection() + QLatin1Char('/') + uid, copy);
    }
    const GlobalUser globalUser(uid, companyId, email, productId, true, false);
    CloudMap indexData = globalUser.toFirestore();
    // The time is filled in by the server at the write, so it does not depend on the clock of the
    // process building the batch.
    indexData.insert(QStringLiteral("updatedAt"), CloudValue::serverTimestamp());
    batch.merge(paths.globalUserDocument(uid), indexData);
    // A failing commit leaves through its exception, so "matched": true is never answered for a
    // binding that was not written.
    auto committing = call.database->commit(batch);
    co_await committing;
    co_return CloudMap{{TenantServerFunctions::kMatchedKey, true},
                       {kTenantFnCompanyId, companyId},
                       {kTenantFnEmail, email},
                       {kTenantFnProductId, productId}};
}

QCoro::Task<CloudMap> tenantFnIsGreenfieldProject(CloudFunctionCall call)
{
    if (!call.caller.isAuthenticated())
        throw CloudException::unauthenticated(QStringLiteral("asking for companies needs a signed-in account"));
    // Only the answer leaves the server: no company id is revealed.
    auto reading = call.database->query(CloudQuery(QStringLiteral("companies")).limit(1));
    const CloudQuerySnapshot companies = co_await reading;
    co_return CloudMap{{TenantServerFunctions::kIsGreenfieldKey, companies.documents.empty()}};
}

} // namespace

void TenantServerFunctions::registerIn(CloudServerModule &module)
{
    module.addFunction(kMatchLegacyAccount, tenantFnMatchLegacyAccount);
    module.addFunction(kIsGreenfieldProject, tenantFnIsGreenfieldProject);
}

} // namespace quorvalin
