/*
 * Answers which members of the caller's company are active. The call passes through three gates in
 * order: a signed-in caller, a well-formed uid list, and a caller who manages the company named by
 * their own global entry. Only then are the company's member records and global entries queried
 * and joined by uid. The company comes from the stored entry and not from the request, so a caller
 * cannot ask about another one.
 */
#include "features/auth/server/member_active_states_function.h"

#include "core/firebase/firestore_path_resolver.h"
#include "features/auth/server/company_member_standing.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <utility>

namespace quorvalin {

namespace {

namespace Fn = MemberActiveStatesFunction;

// A missing flag or one of another type does not count as false, so an account stays active until
// an explicit false is stored.
bool flagIsFalse(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    return value && value->isBool() && !value->toBool();
}

// Another type reads as empty text, which managingCompanyOf treats as no company.
QString textOf(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    return value && value->isText() ? value->toText() : QString();
}

// The requested uids: distinct, trimmed, each a plain path segment.
QStringList requestedUids(const CloudMap &data)
{
    // A missing or non-array list fails the call, while unusable elements are just skipped: ["a",
    // " a ", 5, "", "b"] gives a and b, in the order of the request.
    const CloudValue *value = data.find(Fn::kUidsKey);
    if (!value || !value->isArray())
        throw CloudException::invalidArgument(QStringLiteral("the request names no members"));
    QStringList uids;
    QSet<QString> seen;
    for (const CloudValue &element : value->toArray()) {
        const QString uid = element.isText() ? element.toText().trimmed() : QString();
        if (uid.isEmpty() || !CompanyMemberStanding::isPathSegment(uid) || seen.contains(uid))
            continue;
        seen.insert(uid);
        uids.append(uid);
    }
    return uids;
}

// The caller's company, when the caller is a manager or the root user there.
QCoro::Task<QString> managingCompanyOf(std::shared_ptr<CloudDatabase> database, QString uid, QString rootUserEmail)
{
    // The company is not known yet; this resolver serves only to find the global entry.
    const FirestorePathResolver paths(database, QString(), QString());
    auto readingGlobal = database->get(paths.globalUserDocument(uid));
    const CloudDocumentSnapshot global = co_await readingGlobal;
    const QString companyId = global.exists ? textOf(global.data, QStringLiteral("companyId")).trimmed() : QString();
    // The id becomes part of a document path below, so it must be a valid segment first. Without
    // an entry it is empty, and the test stops there.
    if (companyId.isEmpty() || !CompanyMemberStanding::isPathSegment(companyId) || flagIsFalse(global.data, QStringLiteral("isActive")))
        throw CloudException::permissionDenied(QStringLiteral("the caller is no member of a company"));
    auto readingMember = database->get(CompanyMemberStanding::memberPath(companyId, uid));
    const CloudDocumentSnapshot record = co_await readingMember;
    const std::optional<AppUser> member = record.exists ? CompanyMemberStanding::decode(record.data, uid) : std::nullopt;
    // The member record carries its own switch, checked besides the global one: either being false
    // refuses the caller. An undecodable record is refused too.
    if (!member || flagIsFalse(record.data, QStringLiteral("isActive")) || !CompanyMemberStanding::isManagerOrRoot(*member, rootUserEmail))
        throw CloudException::permissionDenied(QStringLiteral("only a manager or the root user reads the members' access"));
    co_return companyId;
}

// Both parameters are taken by value, because the coroutine uses them after suspending, when the
// caller's objects may be gone.
QCoro::Task<CloudMap> memberActiveStates(CloudFunctionCall call, QString rootUserEmail)
{
    if (!call.caller.uid || call.caller.uid->isEmpty())
        throw CloudException::unauthenticated(QStringLiteral("reading the members' access needs a sign-in"));
    // Parsed before the first database read, so a malformed request costs none.
    const QStringList uids = requestedUids(call.data);
    auto resolving = managingCompanyOf(call.database, *call.caller.uid, rootUserEmail);
    const QString companyId = co_await resolving;

    const FirestorePathResolver paths(call.database, companyId, QString());
    auto readingMembers = call.database->query(CloudQuery(paths.usersCollection()));
    const CloudQuerySnapshot members = co_await readingMembers;
    QSet<QString> memberIds;
    for (const CloudDocumentSnapshot &member : members.documents)
        memberIds.insert(member.id);

    // Filtering by company keeps entries bound elsewhere out of the map, and one query serves
    // however many uids were asked for.
    auto readingEntries = call.database->query(CloudQuery(paths.globalUsersCollection()).where(QStringLiteral("companyId"), CloudFilterOperator::Equal, companyId));
    const CloudQuerySnapshot entries = co_await readingEntries;
    QHash<QString, bool> activeById;
    for (const CloudDocumentSnapshot &entry : entries.documents)
        activeById.insert(entry.id, !flagIsFalse(entry.data, QStringLiteral("isActive")));

    CloudMap states;
    // With a, b and c requested, records for a and b, and a single entry switching a off, the
    // answer is a false and b true. Leaving c out tells the caller that it is no member, rather
    // than inactive.
    for (const QString &uid : uids) {
        if (memberIds.contains(uid))
            states.insert(uid, activeById.value(uid, true));
    }
    co_return CloudMap{{Fn::kStatesKey, states}};
}

} // namespace

void MemberActiveStatesFunction::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    // The lambda is no coroutine itself: it copies the address into the task's own parameter, so
    // the running task does not depend on the capture.
    module.addFunction(kName, [rootUserEmail](CloudFunctionCall call) { return memberActiveStates(std::move(call), rootUserEmail); });
}

} // namespace quorvalin
