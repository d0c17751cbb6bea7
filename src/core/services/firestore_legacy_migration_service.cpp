/*
 * Runs a fixed table of steps that fill the legacy company's paths from the older layout, and sets
 * the completion mark once each step counts as done. migrateIfNeeded filters by company, mark and
 * access, then hands the entries of steps() to runMigrationStep, which turns exceptions into done
 * or not done. Targets are examined through documentExists and collectionHasDocuments, which raise
 * MigrationTargetRefused on a refusal. Sources are read through getLegacyDocument and
 * getLegacyCollection, which treat a refusal as nothing to copy. Which side was refused therefore
 * decides whether the mark can be set.
 */
#include "core/services/firestore_legacy_migration_service.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/services/firestore_legacy_migration_constants.h"
#include "core/services/firestore_legacy_migration_presence_function.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>

#include <exception>

namespace quorvalin {

namespace {

// Paths of the older layout, at the top level of the database.
const QString kLegacyUsers = QStringLiteral("users");
const QString kLegacyOffers = QStringLiteral("offers");
const QString kLegacyAppConfig = QStringLiteral("app_config/global");
const QString kLegacyOrganizationSettings = QStringLiteral("organization_settings/global");
const QString kLegacyTankConfiguration = QStringLiteral("users/default_user/configs/current_tank");
// This and the next are names of collections below a user document, not top-level paths;
// migrateUserSubcollections appends them to the user's path.
const QString kActiveSession = QStringLiteral("active_session");
const QString kSessionEvents = QStringLiteral("session_events");

// A failure that is no cloud error has no code, and an empty optional never equals the text, so it
// is not taken for a refusal.
bool isRefusal(const std::exception_ptr &failure)
{
    return cloudErrorCodeOf(failure) == QStringLiteral("permission-denied");
}

// A presence test of a target was refused. Every member reads its company's documents, so the
// account is not a member of the company (yet): unlike other refusals this leaves the step undone.
class MigrationTargetRefused : public std::exception {
public:
    const char *what() const noexcept override { return "the migration target cannot be read"; }
};

// An exception_ptr reveals its type only when rethrown, hence the try block. The pointer must not
// be null; runMigrationStep returns before this call when there was no failure.
bool isTargetRefusal(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const MigrationTargetRefused &) {
        return true;
    } catch (...) {
        // Any other failure: not this one.
        return false;
    }
}

} // namespace

FirestoreLegacyMigrationService::FirestoreLegacyMigrationService() : FirestoreLegacyMigrationService(FirebaseBootstrap::requireDatabase()) {}

// An empty check is replaced by the connectivity guard, so m_requireAccess can be called without a
// test.
FirestoreLegacyMigrationService::FirestoreLegacyMigrationService(std::shared_ptr<CloudDatabase> database, FirestoreLegacyMigrationState state,
                                                                 AccessCheck requireAccess)
    : m_database(std::move(database)), m_state(state),
      m_requireAccess(requireAccess ? std::move(requireAccess) : AccessCheck(&FirebaseConnectivityGuard::requireAccess))
{
}

// Built on the first call and shared afterwards; the order of the rows is the order of running.
// The last column is refusalCountsAsDone, which is false only for the company document: a refused
// write there means that the account is no member yet, not that there is nothing to do.
const std::vector<FirestoreLegacyMigrationService::NamedStep> &FirestoreLegacyMigrationService::steps()
{
    static const std::vector<NamedStep> table = {
        {QStringLiteral("company document"), &FirestoreLegacyMigrationService::ensureCompanyDocument, false},
        {QStringLiteral("users"), &FirestoreLegacyMigrationService::migrateUsers, true},
        {QStringLiteral("app config"), &FirestoreLegacyMigrationService::migrateAppConfig, true},
        {QStringLiteral("organization settings"), &FirestoreLegacyMigrationService::migrateOrganizationSettings, true},
        {QStringLiteral("offers"), &FirestoreLegacyMigrationService::migrateOffers, true},
        {QStringLiteral("tank configuration"), &FirestoreLegacyMigrationService::migrateTankConfiguration, true},
    };
    return table;
}

// The coroutine uses the service's fields after each suspension, so the service must outlive the
// returned task.
QCoro::Task<void> FirestoreLegacyMigrationService::migrateIfNeeded(QString companyId)
{
    // Only the legacy company has data in the older layout (only its members may read it); a
    // blank id is none of it either.
    const QString company = companyId.trimmed();
    if (company != FirestoreLegacyMigrationConstants::kLegacyCompanyId)
        co_return;
    // The mark is looked up before the access check, so a device that has finished returns without
    // needing access.
    auto checking = m_state.isComplete(company);
    const bool complete = co_await checking;
    if (complete)
        co_return;
    auto access = m_requireAccess();
    co_await access;
    const FirestorePathResolver paths(m_database, company, FirestoreLegacyMigrationConstants::kProductId);
    bool everyStepDone = true;
    for (const NamedStep &step : steps()) {
        auto running = runMigrationStep(step, paths);
        const bool done = co_await running;
        // The step has been awaited before its result is combined, so a failed step does not keep
        // later ones from running. If only "offers" fails, "tank configuration" still runs, but
        // the mark stays unset.
        everyStepDone = everyStepDone && done;
    }
    // Without the mark the next sign-in tries again; the steps that finished skip themselves.
    if (!everyStepDone)
        co_return;
    auto marking = m_state.markComplete(company);
    co_await marking;
}

// The step and the resolver are taken by value, so the coroutine holds its own copies while it is
// suspended.
QCoro::Task<bool> FirestoreLegacyMigrationService::runMigrationStep(NamedStep step, FirestorePathResolver paths)
{
    // The attempt delivers an exception of the step as a value in outcome.failure, which lets the
    // loop in migrateIfNeeded go on with the next step.
    auto running = attempt((this->*step.run)(paths));
    const Attempt<void> outcome = co_await running;
    if (!outcome.failure)
        co_return true;
    // Reached when a source or target write is refused outside the helpers' own handling. A
    // refused commit in the users step gives true, a refused merge of the company document gives
    // false.
    if (isRefusal(outcome.failure))
        co_return step.refusalCountsAsDone;
    // Asked apart from isRefusal because refusalCountsAsDone must not apply here: the users step
    // has it set, yet a refused look at its target has to leave the mark unset. Nothing is logged,
    // as this is expected before the account joins the company.
    if (isTargetRefusal(outcome.failure))
        co_return false;
    const QString prefix = QStringLiteral("Legacy Firestore migration failed during ") + step.name + QStringLiteral(": ");
    if (const std::optional<QString> code = cloudErrorCodeOf(outcome.failure))
        qDebug().noquote() << prefix + *code;
    else
        qDebug().noquote() << prefix + failureText(outcome.failure);
    co_return false;
}

QCoro::Task<void> FirestoreLegacyMigrationService::ensureCompanyDocument(FirestorePathResolver paths)
{
    // Only its root user or a manager may change a company document that exists.
    auto checking = documentExists(paths.companyDocument());
    const bool exists = co_await checking;
    if (exists)
        co_return;
    // Only the id and the time are merged, so other fields stay if the document has appeared since
    // the check.
    auto merging = m_database->merge(paths.companyDocument(), {{QStringLiteral("companyId"), paths.companyId()},
                                                               {QStringLiteral("updatedAt"), CloudValue::serverTimestamp()}});
    co_await merging;
}

QCoro::Task<void> FirestoreLegacyMigrationService::migrateUsers(FirestorePathResolver paths)
{
    const QString target = paths.usersCollection();
    auto checking = collectionHasDocuments(target);
    const bool filled = co_await checking;
    if (filled)
        co_return;
    auto reading = getLegacyCollection(kLegacyUsers);
    const std::optional<CloudQuerySnapshot> users = co_await reading;
    // No value means the read was refused, an empty snapshot that there are no users. Both end the
    // step normally, so it counts as done.
    if (!users || users->isEmpty())
        co_return;
    auto writing = writeInBatches(users->documents, target);
    co_await writing;
    // A user document's data does not include the collections below it, so these are copied
    // separately for each user, under the same user id. Two users lead to four calls of
    // copySubcollection, one after another.
    for (const CloudDocumentSnapshot &user : users->documents) {
        auto copying = migrateUserSubcollections(paths, user.id);
        co_await copying;
    }
}

QCoro::Task<void> FirestoreLegacyMigrationService::migrateUserSubcollections(FirestorePathResolver paths, QString userId)
{
    const QString source = kLegacyUsers + QLatin1Char('/') + userId + QLatin1Char('/');
    const QString target = paths.usersCollection() + QLatin1Char('/') + userId + QLatin1Char('/');
    auto sessions = copySubcollection(source + kActiveSession, target + kActiveSession);
    co_await sessions;
    // The target comes from the resolver here, while the active session's target is the user's
    // path with the same name appended.
    auto events = copySubcollection(source + kSessionEvents, paths.sessionEventsCollection(userId));
    co_await events;
}

// Does not look at the target; a caller that must not write into a filled collection asks first,
// as migrateOffers does. A refused or empty source writes nothing and is no failure.
QCoro::Task<void> FirestoreLegacyMigrationService::copySubcollection(QString sourceCollection, QString targetCollection)
{
    auto reading = getLegacyCollection(sourceCollection);
    const std::optional<CloudQuerySnapshot> documents = co_await reading;
    if (!documents || documents->isEmpty())
        co_return;
    auto writing = writeInBatches(documents->documents, targetCollection);
    co_await writing;
}

QCoro::Task<void> FirestoreLegacyMigrationService::migrateAppConfig(FirestorePathResolver paths)
{
    auto copying = copyDocument(kLegacyAppConfig, paths.appConfigDocument());
    co_await copying;
}

QCoro::Task<void> FirestoreLegacyMigrationService::migrateOrganizationSettings(FirestorePathResolver paths)
{
    auto copying = copyDocument(kLegacyOrganizationSettings, paths.organizationSettingsDocument());
    co_await copying;
}

QCoro::Task<void> FirestoreLegacyMigrationService::migrateOffers(FirestorePathResolver paths)
{
    const QString target = paths.offersCollection();
    // Asked before the legacy offers are read, so a filled target costs one server call and no
    // listing.
    auto checking = collectionHasDocuments(target);
    const bool filled = co_await checking;
    if (filled)
        co_return;
    auto copying = copySubcollection(kLegacyOffers, target);
    co_await copying;
}

// The source sits below the user document default_user, but the copy lands directly under the
// product root, where it no longer belongs to a user.
QCoro::Task<void> FirestoreLegacyMigrationService::migrateTankConfiguration(FirestorePathResolver paths)
{
    // Only this copy writes configs/current_tank, so the resolver has no member for it.
    const QString target = paths.productRootDocument() + QStringLiteral("/configs/current_tank");
    auto copying = copyDocument(kLegacyTankConfiguration, target);
    co_await copying;
}

// The check comes first because the target may already hold newer values, which the legacy ones
// would overwrite. A missing or refused source leaves the target absent and the step still counts
// as done.
QCoro::Task<void> FirestoreLegacyMigrationService::copyDocument(QString sourceDocument, QString targetDocument)
{
    auto checking = documentExists(targetDocument);
    const bool exists = co_await checking;
    if (exists)
        co_return;
    auto reading = getLegacyDocument(sourceDocument);
    const std::optional<CloudMap> data = co_await reading;
    if (!data)
        co_return;
    auto merging = m_database->merge(targetDocument, *data);
    co_await merging;
}

// Fills a batch, commits it when it reaches the limit and starts another. With a limit of 3, seven
// documents would go out as 3, 3 and 1, and six as 3 and 3 with nothing left for the commit after
// the loop.
QCoro::Task<void> FirestoreLegacyMigrationService::writeInBatches(std::vector<CloudDocumentSnapshot> documents, QString targetCollection)
{
    CloudWriteBatch batch;
    for (const CloudDocumentSnapshot &document : documents) {
        batch.merge(targetCollection + QLatin1Char('/') + document.id, document.data);
        if (batch.size() < FirestoreLegacyMigrationConstants::kBatchLimit)
            continue;
        auto committing = m_database->commit(batch);
        co_await committing;
        // Without a new batch the size would stay at the limit, and each further document would
        // commit the earlier writes again.
        batch = CloudWriteBatch();
    }
    // Covers an empty input as well as a count that is an exact multiple of the limit.
    if (batch.isEmpty())
        co_return;
    auto committing = m_database->commit(batch);
    co_await committing;
}

QCoro::Task<bool> FirestoreLegacyMigrationService::documentExists(QString documentPath)
{
    // Asks the server rather than a local cache, since the answer decides whether legacy data is
    // written.
    auto reading = attempt(m_database->get(documentPath, CloudSource::Server));
    const Attempt<CloudDocumentSnapshot> read = co_await reading;
    // The refusal is given another type here; left as "permission-denied" it would make
    // runMigrationStep count a step such as "app config" as done and let the mark be set.
    if (read.failure && isRefusal(read.failure))
        throw MigrationTargetRefused();
    if (read.failure)
        std::rethrow_exception(read.failure);
    co_return read.value->exists;
}

QCoro::Task<bool> FirestoreLegacyMigrationService::collectionHasDocuments(QString collectionPath)
{
    // The server answers the question: listing the target would show a document the caller may
    // not be allowed to read.
    namespace Presence = FirestoreLegacyMigrationPresenceFunction;
    auto asking = attempt(m_database->call(Presence::kName, CloudMap{{Presence::kCollectionPathKey, collectionPath}}));
    const Attempt<CloudMap> answer = co_await asking;
    if (answer.failure && isRefusal(answer.failure))
        throw MigrationTargetRefused();
    if (answer.failure)
        std::rethrow_exception(answer.failure);
    // An answer without a boolean is a failure, not a "no": taking it for an empty target would
    // let the copy write into a collection that may be filled.
    const CloudValue *flag = answer.value->find(Presence::kHasDocumentsKey);
    if (!flag || !flag->isBool())
        throw CloudException::internal(QStringLiteral("the presence answer holds no flag"));
    co_return flag->toBool();
}

// Unlike documentExists, this takes a refusal as a plain absence, because a source the account may
// not read leaves it nothing to copy. Other failures go on to runMigrationStep.
QCoro::Task<std::optional<CloudMap>> FirestoreLegacyMigrationService::getLegacyDocument(QString documentPath)
{
    auto reading = attempt(m_database->get(documentPath));
    Attempt<CloudDocumentSnapshot> read = co_await reading;
    if (read.failure && isRefusal(read.failure))
        co_return std::nullopt;
    if (read.failure)
        std::rethrow_exception(read.failure);
    if (!read.value->exists)
        co_return std::nullopt;
    const CloudMap data = read.value->data;
    co_return data;
}

// An empty collection gives a snapshot without documents rather than no value, so callers test for
// both.
QCoro::Task<std::optional<CloudQuerySnapshot>> FirestoreLegacyMigrationService::getLegacyCollection(QString collectionPath)
{
    auto reading = attempt(m_database->query(CloudQuery(collectionPath)));
    Attempt<CloudQuerySnapshot> read = co_await reading;
    if (read.failure && isRefusal(read.failure))
        co_return std::nullopt;
    if (read.failure)
        std::rethrow_exception(read.failure);
    const CloudQuerySnapshot snapshot = *read.value;
    co_return snapshot;
}

} // namespace quorvalin
