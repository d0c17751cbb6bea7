/*
 * Tells an active member of the legacy company whether a target collection of the copy holds
 * documents yet. registerIn puts answerPresence into the server module, and each call then passes
 * its checks in a fixed order: sign-in, request text, the caller's company through
 * presenceCallerCompany, and the requested path. The first two need no database read, and the
 * collection itself is queried only after all of them have passed. A failed check leaves as a
 * CloudException, and the migration service tells "permission-denied" apart from other codes.
 */
#include "core/services/firestore_legacy_migration_presence_function.h"

#include "core/firebase/firestore_path_resolver.h"
#include "core/services/firestore_legacy_migration_constants.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_query_snapshot.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <memory>
#include <utility>

namespace quorvalin {

namespace {

namespace Presence = FirestoreLegacyMigrationPresenceFunction;

// Only a stored boolean false counts. A missing flag or one of another type gives false here, so a
// record without "isActive" is treated as active.
bool presenceFlagIsFalse(const CloudDocumentSnapshot &document, const QString &key)
{
    const CloudValue *value = document.data.find(key);
    return value && value->isBool() && !value->toBool();
}

// The company the caller's global user entry names, when the entry and the caller's member record
// (if it has one yet) leave it active; refused otherwise.
QCoro::Task<QString> presenceCallerCompany(std::shared_ptr<CloudDatabase> database, QString uid)
{
    const FirestorePathResolver global(database, QString(), FirestoreLegacyMigrationConstants::kProductId);
    auto readingGlobal = database->get(global.globalUserDocument(uid));
    const CloudDocumentSnapshot globalUser = co_await readingGlobal;
    const CloudValue *company = globalUser.exists ? globalUser.data.find(QStringLiteral("companyId")) : nullptr;
    // A missing entry, a missing field, a value that is not text and a blank text all end as the
    // empty string, so the one check below refuses them together.
    const QString companyId = company && company->isText() ? company->toText().trimmed() : QString();
    if (companyId.isEmpty() || presenceFlagIsFalse(globalUser, QStringLiteral("isActive")))
        throw CloudException::permissionDenied(QStringLiteral("the caller is no member of a company"));
    if (companyId != FirestoreLegacyMigrationConstants::kLegacyCompanyId)
        throw CloudException::permissionDenied(QStringLiteral("only the legacy company has a copy to check"));
    const FirestorePathResolver paths(database, companyId, FirestoreLegacyMigrationConstants::kProductId);
    auto readingMember = database->get(paths.usersCollection() + QLatin1Char('/') + uid);
    const CloudDocumentSnapshot member = co_await readingMember;
    // A missing member record passes, because the users step asks this question before it writes
    // the member records; demanding one would refuse the first run.
    if (member.exists && presenceFlagIsFalse(member, QStringLiteral("isActive")))
        throw CloudException::permissionDenied(QStringLiteral("the caller is no active member of the company"));
    co_return companyId;
}

QCoro::Task<CloudMap> answerPresence(CloudFunctionCall call)
{
    if (!call.caller.uid || call.caller.uid->isEmpty())
        throw CloudException::unauthenticated(QStringLiteral("asking about the copy's targets needs a sign-in"));
    const CloudValue *requested = call.data.find(Presence::kCollectionPathKey);
    if (!requested || !requested->isText())
        throw CloudException::invalidArgument(QStringLiteral("the request names no collection"));
    const QString collectionPath = requested->toText();
    const std::shared_ptr<CloudDatabase> database = call.database;
    auto identifying = presenceCallerCompany(database, *call.caller.uid);
    const QString companyId = co_await identifying;
    // Only the targets whose presence the copy asks about, spelled as the copy spells them.
    const FirestorePathResolver paths(database, companyId, FirestoreLegacyMigrationConstants::kProductId);
    // The comparison is exact text against the resolver's own paths, so even a trailing slash
    // makes the request a refusal. The paths come from the caller's company, not from the request.
    if (collectionPath != paths.usersCollection() && collectionPath != paths.offersCollection())
        throw CloudException::permissionDenied(QStringLiteral("the collection is not a target of the copy"));
    // One document is enough to answer, so the cost does not grow with the collection.
    auto reading = database->query(CloudQuery(collectionPath).limit(1));
    const CloudQuerySnapshot found = co_await reading;
    // Only the flag leaves the server: never a document.
    co_return CloudMap{{Presence::kHasDocumentsKey, !found.documents.empty()}};
}

} // namespace

void FirestoreLegacyMigrationPresenceFunction::registerIn(CloudServerModule &module)
{
    module.addFunction(kName, answerPresence);
}

} // namespace quorvalin
