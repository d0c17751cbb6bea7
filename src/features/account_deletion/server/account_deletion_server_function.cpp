#include "features/account_deletion/server/account_deletion_server_function.h"

#include "core/firebase/firestore_path_resolver.h"
#include "platform/cloud/cloud_account_administration.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_value.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QDebug>
#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

namespace quorvalin {

namespace {

const QString kDeletionFnCompanyId = QStringLiteral("companyId");
const QString kDeletionFnIsRoot = QStringLiteral("isRoot");
// Member records hold no product line; the resolver wants one.
const QString kDeletionFnProductId = QStringLiteral("modular_tank");

// What the caller's stored records say: the company of the global user (empty for none or a
// malformed one) and whether the member record there holds a boolean "isRoot" true.
struct DeletionCaller {
    QString uid;
    QString companyId;
    bool isRoot = false;
};

QString deletionFnCompanyOf(const CloudDocumentSnapshot &globalUser)
{
    if (!globalUser.exists)
        return {};
    const CloudValue *stored = globalUser.data.find(kDeletionFnCompanyId);
    if (!stored || !stored->isText())
        return {};
    const QString companyId = stored->toText().trimmed();
    if (companyId.isEmpty())
        return {};
    try {
        CloudPath::checkSegment(companyId);
    } catch (const CloudException &) {
        // A company id that names no path cannot own anything: the caller counts as companyless.
        qDebug() << "Account deletion: the caller's global user names no valid company";
        return {};
    }
    return companyId;
}

QCoro::Task<DeletionCaller> deletionFnReadCaller(std::shared_ptr<CloudDatabase> database, QString uid)
{
    DeletionCaller caller{uid, {}, false};
    // Global users do not depend on the company: the resolver builds their path without one.
    const FirestorePathResolver global(database, QString(), kDeletionFnProductId);
    auto readingGlobal = database->get(global.globalUserDocument(uid));
    const CloudDocumentSnapshot globalUser = co_await readingGlobal;
    caller.companyId = deletionFnCompanyOf(globalUser);
    if (caller.companyId.isEmpty())
        co_return caller;
    const FirestorePathResolver paths(database, caller.companyId, kDeletionFnProductId);
    auto readingMember = database->get(paths.usersCollection() + QLatin1Char('/') + uid);
    const CloudDocumentSnapshot member = co_await readingMember;
    const CloudValue *isRoot = member.exists ? member.data.find(kDeletionFnIsRoot) : nullptr;
    caller.isRoot = isRoot && isRoot->isBool() && isRoot->toBool();
    co_return caller;
}

// The caller's member record, the company document (tenant only) and the caller's global user in
// one commit, then the caller's account: the last steps of either scope.
QCoro::Task<void> deletionFnRemoveCaller(CloudFunctionCall call, DeletionCaller caller, bool withCompany)
{
    const std::shared_ptr<CloudDatabase> database = call.database;
    const FirestorePathResolver paths(database, caller.companyId, kDeletionFnProductId);
    CloudWriteBatch last;
    if (!caller.companyId.isEmpty()) {
        last.remove(paths.usersCollection() + QLatin1Char('/') + caller.uid);
        if (withCompany)
            last.remove(paths.companyDocument());
    }
    last.remove(paths.globalUserDocument(caller.uid));
    auto committing = database->commit(last);
    co_await committing;
    auto deleting = call.accounts->deleteAccount(caller.uid);
    co_await deleting;
}

QCoro::Task<void> deletionFnPersonal(CloudFunctionCall call, DeletionCaller caller)
{
    const std::shared_ptr<CloudDatabase> database = call.database;
    if (!caller.companyId.isEmpty()) {
        const FirestorePathResolver paths(database, caller.companyId, kDeletionFnProductId);
        const QString memberPath = paths.usersCollection() + QLatin1Char('/') + caller.uid;
        auto listing = database->documentPathsUnder(memberPath);
        std::vector<QString> below = co_await listing;
        std::erase(below, memberPath);
        auto removing = database->removeDocuments(below);
        co_await removing;
    }
    auto finishing = deletionFnRemoveCaller(call, caller, false);
    co_await finishing;
}

QCoro::Task<void> deletionFnTenant(CloudFunctionCall call, DeletionCaller caller)
{
    const std::shared_ptr<CloudDatabase> database = call.database;
    const FirestorePathResolver paths(database, caller.companyId, kDeletionFnProductId);
    const QString companyPath = paths.companyDocument();
    const QString usersCollection = paths.usersCollection();
    const QString callerMemberPath = usersCollection + QLatin1Char('/') + caller.uid;

    auto listing = database->documentPathsUnder(companyPath);
    std::vector<QString> companyDocuments = co_await listing;
    QStringList memberIds;
    for (const QString &path : companyDocuments) {
        if (CloudPath::parentOf(path) == usersCollection)
            memberIds.append(path.mid(usersCollection.size() + 1));
    }
    auto findingIndex = database->query(CloudQuery(paths.globalUsersCollection()).where(kDeletionFnCompanyId, QStringLiteral("=="), CloudValue(caller.companyId)));
    const CloudQuerySnapshot index = co_await findingIndex;

    // Every account of the company but the caller's: those its global users name, and members
    // whose account no other company claims (a member without a global user of its own).
    QStringList accountIds;
    std::vector<QString> globalUserPaths;
    QSet<QString> indexed;
    for (const CloudDocumentSnapshot &entry : index.documents) {
        indexed.insert(entry.id);
        if (entry.id == caller.uid)
            continue;
        accountIds.append(entry.id);
        globalUserPaths.push_back(entry.path);
    }
    for (const QString &memberId : memberIds) {
        if (memberId == caller.uid || indexed.contains(memberId))
            continue;
        auto readingGlobal = database->get(paths.globalUserDocument(memberId));
        const CloudDocumentSnapshot globalUser = co_await readingGlobal;
        if (!globalUser.exists)
            accountIds.append(memberId);
    }

    // Accounts first: while a member's records stay, a second call still finds the account.
    for (const QString &accountId : accountIds) {
        auto deleting = call.accounts->deleteAccount(accountId);
        co_await deleting;
    }
    auto removingIndex = database->removeDocuments(globalUserPaths);
    co_await removingIndex;
    std::erase_if(companyDocuments, [&](const QString &path) { return path == callerMemberPath || path == companyPath; });
    auto removingCompany = database->removeDocuments(companyDocuments);
    co_await removingCompany;
    auto finishing = deletionFnRemoveCaller(call, caller, true);
    co_await finishing;
}

} // namespace

QCoro::Task<CloudMap> AccountDeletionServerFunction::handle(CloudFunctionCall call)
{
    if (!call.caller.uid || call.caller.uid->isEmpty())
        throw CloudException::unauthenticated(QStringLiteral("deleting an account needs a signed-in account"));
    if (!call.accounts)
        throw CloudException::internal(QStringLiteral("no account administration"));
    auto reading = deletionFnReadCaller(call.database, *call.caller.uid);
    const DeletionCaller caller = co_await reading;
    if (caller.isRoot) {
        auto deleting = deletionFnTenant(call, caller);
        co_await deleting;
        co_return CloudMap{{kScopeKey, CloudValue(kTenantScope)}};
    }
    auto deleting = deletionFnPersonal(call, caller);
    co_await deleting;
    co_return CloudMap{{kScopeKey, CloudValue(kPersonalScope)}};
}

void AccountDeletionServerFunction::registerIn(CloudServerModule &module)
{
    module.addFunction(kName, [](CloudFunctionCall call) { return handle(std::move(call)); });
}

} // namespace quorvalin
