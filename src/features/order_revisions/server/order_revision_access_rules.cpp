/*
 * Decides which client requests on a company's order revisions go through, as one rule registered
 * for their paths. Every request first passes shared checks of uid, path depth and text lengths,
 * then the caller's member record is read once into a RevisionRuleCaller and the operation picks
 * its own check. Who may see a revision follows from its order, read from the same company and
 * product. Writes are judged twice: the decoded revisions go to OrderRevisionPolicy, and the raw
 * maps show which keys change. A request that matches no allowed case is refused.
 */
#include "features/order_revisions/server/order_revision_access_rules.h"

#include "features/offers/server/offer_rule_standing.h"
#include "features/offers/utils/order_revision_policy.h"
#include "features/order_revisions/repositories/order_revision_cloud_form.h"
#include "features/order_revisions/repositories/order_revision_read_scope.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QDebug>
#include <QSet>
#include <QStringList>

#include <exception>
#include <initializer_list>
#include <optional>

namespace quorvalin {

namespace {

using RevisionRuleOperation = CloudRuleRequest::Operation;
namespace RevisionStanding = OfferRuleStanding;

// companies/{companyId}/{productId}/root/order_revisions/{revisionId}
constexpr int kRevisionRuleCompanySegment = 1;
// Counted from 0, so it is also the length of the collection path: 5 segments name the collection,
// 6 name one revision.
constexpr int kRevisionRuleIdSegment = 5;
constexpr qsizetype kRevisionRuleMaxTextLength = 9999;

const QString kRevisionRuleOrderId = QStringLiteral("orderId");
const QString kRevisionRuleStatus = QStringLiteral("status");

// What the checks know of the caller, filled once per request in allowsRevisionRequest. While
// member is empty, list, create and update refuse and viewsRevisionOrder answers no.
struct RevisionRuleCaller {
    QString uid;
    // Marked root when the deployment's root address is its e-mail, so that the policy sees it.
    std::optional<AppUser> member;
    // Stays false without a member. Only the cost correction in allowsRevisionUpdate asks for it.
    bool manager = false;
};

// Joins segments 0 to 3, for example "companies/c1/p1/root", so that orders and sibling revisions
// are looked up under the company and product of the request.
QString revisionRuleProductRoot(const CloudRuleRequest &request)
{
    return request.segments.mid(0, kRevisionRuleIdSegment - 1).join(QLatin1Char('/'));
}

// The raw order document, or none when the id cannot name one. The id comes from a document or a
// query and is joined into a path, so it has to be a single text segment first: an id with a "/"
// in it would point at another path.
std::optional<CloudMap> revisionRuleOrderData(const CloudRuleRequest &request, CloudRuleContext &context, const CloudValue &orderId)
{
    if (!orderId.isText() || !RevisionStanding::isSegment(orderId.toText()))
        return std::nullopt;
    return context.read(revisionRuleProductRoot(request) + QStringLiteral("/orders/") + orderId.toText());
}

// Members who see all offers pass before the order is looked at, so they also reach revisions
// whose order is missing. For everyone else a missing order means no.
bool viewsRevisionOrder(const RevisionRuleCaller &caller, const std::optional<CloudMap> &order, const QString &rootUserEmail)
{
    if (!caller.member)
        return false;
    if (RevisionStanding::seesAllOffers(*caller.member, rootUserEmail))
        return true;
    // Orders carry their creator and grants under the same keys as offers.
    return order && RevisionStanding::viewsOffer(*caller.member, caller.uid, *order, rootUserEmail);
}

// A decoding failure ends as an empty result and a debug line, so no std::exception from a
// malformed document leaves the rule.
std::optional<OrderRevision> revisionRuleDecode(const QString &revisionId, const CloudMap &data)
{
    try {
        return OrderRevisionCloudForm::decode(revisionId, data);
    } catch (const std::exception &error) {
        // A revision that does not read cannot be judged: only the server side repairs it.
        qDebug().noquote() << QStringLiteral("Revision rule refused a revision that does not read: %1 (%2)")
                                  .arg(revisionId, QString::fromStdString(error.what()));
        return std::nullopt;
    }
}

// Empty both for a missing and for an unreadable order, which gives create and update a single
// test. The id is known to be text once data is present, because revisionRuleOrderData reads
// nothing for any other id.
std::optional<Order> revisionRuleDecodeOrder(const CloudValue &orderId, const std::optional<CloudMap> &data)
{
    if (!data)
        return std::nullopt;
    try {
        return FirestoreOrderRepositoryMapping::mapOrderData(orderId.toText(), *data);
    } catch (const std::exception &error) {
        // An order that does not read grants nothing on its revisions.
        qDebug().noquote() << QStringLiteral("Revision rule refused an order that does not read: %1 (%2)")
                                  .arg(orderId.toText(), QString::fromStdString(error.what()));
        return std::nullopt;
    }
}

// The order ids a list query names through "orderId" (equal to one, or in at most 30); none
// when it names none that way.
std::optional<QStringList> revisionRuleQueriedOrders(const CloudQuery &query)
{
    // The first usable filter on the order id decides and later ones are not looked at: "orderId
    // in [A, B]" answers A and B.
    for (const CloudQuery::Filter &filter : query.filters()) {
        if (filter.field != kRevisionRuleOrderId)
            continue;
        if (filter.op == CloudFilterOperator::Equal && filter.value.isText())
            return QStringList{filter.value.toText()};
        if (filter.op == CloudFilterOperator::In && filter.value.isArray()) {
            const CloudArray &values = filter.value.toArray();
            // An empty list must not be returned as an answer: the loop in allowsRevisionList
            // would then have no order to check and would allow the query.
            if (values.empty() || values.size() > size_t(OrderRevisionReadScope::kChunkSize))
                continue;
            QStringList ids;
            for (const CloudValue &value : values) {
                // One value that is not text ends the search. Dropping it instead would leave a
                // list that no longer covers everything the query asks for.
                if (!value.isText())
                    return std::nullopt;
                ids.append(value.toText());
            }
            return ids;
        }
    }
    return std::nullopt;
}

// Judges the query and not its results: each order it names is read and must be visible to the
// caller. One order that is hidden or missing refuses the whole list, so callers have to ask only
// for orders they see.
bool allowsRevisionList(const CloudRuleRequest &request, CloudRuleContext &context, const RevisionRuleCaller &caller,
                        const QString &rootUserEmail)
{
    if (!caller.member)
        return false;
    if (RevisionStanding::seesAllOffers(*caller.member, rootUserEmail))
        return true;
    // Without a query nothing ties the results to particular orders, so only members who see
    // everything get this far and pass, just above.
    if (!request.query)
        return false;
    const std::optional<QStringList> orderIds = revisionRuleQueriedOrders(*request.query);
    if (!orderIds)
        return false;
    for (const QString &orderId : *orderIds) {
        if (!viewsRevisionOrder(caller, revisionRuleOrderData(request, context, CloudValue(orderId)), rootUserEmail))
            return false;
    }
    return true;
}

// Works on the raw map, before any decoding, for every request that brings data. Only the length
// of text values is judged here, in UTF-16 units as QString counts them: 9999 pass, 10000 do not.
bool revisionRuleTextsFit(const CloudMap &data)
{
    for (const QString &key : {QStringLiteral("reasonNote"), QStringLiteral("rejectionReason")}) {
        const CloudValue *value = data.find(key);
        if (value && value->isText() && value->toText().size() > kRevisionRuleMaxTextLength)
            return false;
    }
    return true;
}

// The status as written: one of today's names, never a retired one.
bool revisionRuleWritesCurrentStatus(const CloudMap &incoming, const OrderRevision &revision)
{
    // The decoded status is turned back into its stored name and compared with the raw value.
    // Comparing decoded statuses would not notice an older name that decodes to the same status.
    return incoming.value(kRevisionRuleStatus) == CloudValue(OrderRevisionStatusStorage::storageValue(revision.status()));
}

// A missing actor fails just like the uid of somebody else, so a write that needs an actor has to
// name the caller.
bool isRevisionActor(const std::optional<QString> &actor, const RevisionRuleCaller &caller)
{
    return actor && *actor == caller.uid;
}

// Goes from cheap to costly: the raw map, then the decoded revision, then the order, and last the
// order's other revisions. The policy is asked only when all of these could be judged.
bool allowsRevisionCreate(const CloudRuleRequest &request, CloudRuleContext &context, const RevisionRuleCaller &caller,
                          const QString &rootUserEmail)
{
    if (!caller.member || !request.incoming)
        return false;
    const CloudMap &data = *request.incoming;
    const QString &revisionId = request.segments[kRevisionRuleIdSegment];
    // The id inside the document must repeat the one in the path, as later updates may not change
    // it.
    if (data.value(QStringLiteral("id")) != CloudValue(revisionId))
        return false;
    // Compared in stored form, so an older name for the same status is refused too.
    if (data.value(kRevisionRuleStatus) != CloudValue(OrderRevisionStatusStorage::storageValue(OrderRevisionStatus::pendingOffer)))
        return false;
    const std::optional<OrderRevision> revision = revisionRuleDecode(revisionId, data);
    if (!revision || !isRevisionActor(revision->requestedByUserId(), caller))
        return false;
    // A request starts with no offer, cost, approval or rejection.
    if (revision->revisionOfferId() || revision->revisionOfferNumber() || revision->operationalCostBearer()
        || revision->operationalCostInclVat() != 0 || revision->offerCreatedAt() || revision->offerCreatedByUserId()
        || revision->customerApprovedAt() || revision->customerApprovedByUserId() || revision->rejectedAt()
        || revision->rejectedByUserId() || revision->rejectionReason())
        return false;
    const CloudValue orderId(revision->orderId());
    // The order is needed in both forms: visibility is judged on the raw map, the policy takes the
    // decoded Order.
    const std::optional<CloudMap> orderData = revisionRuleOrderData(request, context, orderId);
    const std::optional<Order> order = revisionRuleDecodeOrder(orderId, orderData);
    if (!order || !viewsRevisionOrder(caller, orderData, rootUserEmail))
        return false;
    // The order's pending revision as committed: a second request waits for the first to end.
    std::optional<OrderRevision> pending;
    const QString revisions = revisionRuleProductRoot(request) + QStringLiteral("/order_revisions");
    // The id of each revision is the last segment of its path: ".../order_revisions/r7" gives
    // "r7". The policy takes a single pending revision, so if several are found the last one
    // stands for them.
    for (const auto &[path, stored] : context.documentsWith(revisions, kRevisionRuleOrderId, orderId)) {
        const std::optional<OrderRevision> other = revisionRuleDecode(path.section(QLatin1Char('/'), -1), stored);
        if (other && isPendingRevisionStatus(other->status()))
            pending = other;
    }
    return OrderRevisionPolicy::canRequestRevision(*order, caller.member, pending);
}

// The keys whose stored value the request changes.
QSet<QString> revisionRuleChangedKeys(const CloudRuleRequest &request)
{
    // The keys of both sides are collected first, so that added and removed fields count as
    // changes too. With {status, reason} stored and {status, rejectedAt} incoming under the same
    // status, the result is {reason, rejectedAt}. Both maps must be present; allowsRevisionUpdate
    // checks that before calling.
    QSet<QString> keys;
    for (const QString &key : request.existing()->keys())
        keys.insert(key);
    for (const QString &key : request.incoming->keys())
        keys.insert(key);
    QSet<QString> changed;
    for (const QString &key : keys) {
        if (!request.keepsField(key))
            changed.insert(key);
    }
    return changed;
}

// Written once by the request and never again.
const QSet<QString> &revisionRequestKeys()
{
    // The schema version is among them, so an update cannot move a revision to another version of
    // the stored form.
    static const QSet<QString> keys{QStringLiteral("id"),          QStringLiteral("orderId"),
                                    QStringLiteral("revisionNumber"), QStringLiteral("requestedConfiguration"),
                                    QStringLiteral("requestedAt"),  QStringLiteral("requestedByUserId"),
                                    QStringLiteral("revisionGroupId"), QStringLiteral("groupedOrderIds"),
                                    QStringLiteral("schemaVersion")};
    return keys;
}

// Keys of older records that a rewrite in today's form drops.
const QSet<QString> &retiredRevisionKeys()
{
    static const QSet<QString> keys{QStringLiteral("technicalApprovedAt"), QStringLiteral("technicalApprovedByUserId"),
                                    QStringLiteral("commercialApprovedAt"), QStringLiteral("commercialApprovedByUserId")};
    return keys;
}

// All transitions may touch these keys, also those that do not reject. That lets a write clear
// leftovers, while revisionRuleHasNoRejection makes sure that nothing is filled in.
const QSet<QString> &revisionRejectionKeys()
{
    static const QSet<QString> keys{QStringLiteral("rejectedAt"), QStringLiteral("rejectedByUserId"), QStringLiteral("rejectionReason")};
    return keys;
}

// The status is always included, since a transition changes it by definition. No keys with a
// rejection gives four: status, rejectedAt, rejectedByUserId and rejectionReason.
QSet<QString> revisionTransitionKeys(std::initializer_list<const char *> keys, bool withRejection)
{
    QSet<QString> allowed{kRevisionRuleStatus};
    for (const char *key : keys)
        allowed.insert(QLatin1String(key));
    if (withRejection)
        allowed.unite(revisionRejectionKeys());
    return allowed;
}

// The allowed keys are an upper limit: a transition need not change all of them, and the values it
// must set are tested by the caller. A changed "technicalApprovedAt" passes if the incoming map no
// longer has it, and fails if it is still there with another value.
bool revisionRuleChangesOnly(const QSet<QString> &changed, const QSet<QString> &allowed, const CloudMap &incoming)
{
    for (const QString &key : changed) {
        // A retired key may leave the document, never come back.
        if (retiredRevisionKeys().contains(key) && !incoming.contains(key))
            continue;
        if (!allowed.contains(key))
            return false;
    }
    return true;
}

bool revisionRuleHasNoRejection(const OrderRevision &revision)
{
    return !revision.rejectedAt() && !revision.rejectedByUserId() && !revision.rejectionReason();
}

// One step of the workflow, judged on the revision and the order as committed.
bool allowsRevisionTransition(const OrderRevision &stored, const OrderRevision &changed, const Order &order, const QSet<QString> &keys,
                              const CloudMap &incoming, const RevisionRuleCaller &caller)
{
    // The pair of statuses selects the branch, and a pair without one is refused, such as
    // pendingOffer straight to approved. The policy is asked about the stored revision, so the
    // values being written cannot influence whether the step is open.
    const OrderRevisionStatus from = stored.status();
    const OrderRevisionStatus to = changed.status();
    if (from == OrderRevisionStatus::pendingOffer && to == OrderRevisionStatus::pendingCustomerApproval) {
        // The offer's id and number, its creation time and the caller as its creator are required.
        // The reason and the operational cost may change in the same write but do not have to.
        return OrderRevisionPolicy::canCreateRevisionOffer(stored, caller.member) && changed.revisionOfferId()
               && changed.revisionOfferNumber() && changed.offerCreatedAt() && isRevisionActor(changed.offerCreatedByUserId(), caller)
               && revisionRuleHasNoRejection(changed)
               && revisionRuleChangesOnly(keys,
                                          revisionTransitionKeys({"revisionOfferId", "revisionOfferNumber", "reason", "reasonNote",
                                                                  "operationalCostBearer", "operationalCostInclVat", "offerCreatedAt",
                                                                  "offerCreatedByUserId"},
                                                                 true),
                                          incoming);
    }
    // The offer and the cost are not among the allowed keys, so an approval cannot alter what is
    // being approved.
    if (from == OrderRevisionStatus::pendingCustomerApproval && to == OrderRevisionStatus::approved) {
        return OrderRevisionPolicy::canApproveRevision(stored, caller.member) && changed.customerApprovedAt()
               && isRevisionActor(changed.customerApprovedByUserId(), caller) && revisionRuleHasNoRejection(changed)
               && revisionRuleChangesOnly(keys, revisionTransitionKeys({"customerApprovedAt", "customerApprovedByUserId"}, true), incoming);
    }
    // No starting status is named here: canRejectRevision judges that from the stored revision.
    // The reason is required, and one made of spaces alone counts as empty.
    if (to == OrderRevisionStatus::rejected) {
        return OrderRevisionPolicy::canRejectRevision(stored, caller.member) && changed.rejectedAt()
               && isRevisionActor(changed.rejectedByUserId(), caller) && changed.rejectionReason()
               && !changed.rejectionReason()->trimmed().isEmpty() && revisionRuleChangesOnly(keys, revisionTransitionKeys({}, true), incoming);
    }
    // The only transition whose policy also needs the order. The offer's id and number and the
    // cost must be gone afterwards, while offerCreatedAt and offerCreatedByUserId are not allowed
    // keys and stay as stored.
    if (to == OrderRevisionStatus::cancelled) {
        return OrderRevisionPolicy::canCancelRevision(order, stored, caller.member) && !changed.revisionOfferId()
               && !changed.revisionOfferNumber() && !changed.operationalCostBearer() && changed.operationalCostInclVat() == 0
               && revisionRuleHasNoRejection(changed)
               && revisionRuleChangesOnly(
                   keys, revisionTransitionKeys({"revisionOfferId", "revisionOfferNumber", "operationalCostBearer", "operationalCostInclVat"}, true),
                   incoming);
    }
    return false;
}

// Visibility comes first, then the untouchable request fields, and then either a cost correction
// or a workflow transition, depending on whether the status changes.
bool allowsRevisionUpdate(const CloudRuleRequest &request, CloudRuleContext &context, const RevisionRuleCaller &caller,
                          const QString &rootUserEmail)
{
    const CloudMap *storedData = request.existing();
    if (!caller.member || !storedData || !request.incoming)
        return false;
    const CloudMap &incoming = *request.incoming;
    // Taken from the stored document and not from the incoming one, so that a request cannot pick
    // the order its rights are judged on.
    const CloudValue orderId = storedData->value(kRevisionRuleOrderId);
    const std::optional<CloudMap> orderData = revisionRuleOrderData(request, context, orderId);
    if (!viewsRevisionOrder(caller, orderData, rootUserEmail))
        return false;
    const QSet<QString> changed = revisionRuleChangedKeys(request);
    // A write that changes nothing needs no right beyond seeing the order.
    if (changed.isEmpty())
        return true;
    // This covers orderId as well, so from here on the stored and the incoming revision belong to
    // the same order.
    for (const QString &key : revisionRequestKeys()) {
        if (changed.contains(key))
            return false;
    }
    const QString &revisionId = request.segments[kRevisionRuleIdSegment];
    const std::optional<OrderRevision> stored = revisionRuleDecode(revisionId, *storedData);
    // The incoming side is decoded only if the stored one was, so the single test of updated
    // covers both values dereferenced below.
    const std::optional<OrderRevision> updated = stored ? revisionRuleDecode(revisionId, incoming) : std::nullopt;
    if (!updated)
        return false;
    // The sets must be equal: a cost correction that changes any second field is refused, even one
    // that merely drops a retired key.
    if (!changed.contains(kRevisionRuleStatus)) {
        // A correction of the cost outside the workflow.
        return caller.manager && changed == QSet<QString>{QStringLiteral("operationalCostInclVat")};
    }
    if (!revisionRuleWritesCurrentStatus(incoming, *updated))
        return false;
    const std::optional<Order> order = revisionRuleDecodeOrder(orderId, orderData);
    return order && allowsRevisionTransition(*stored, *updated, *order, changed, incoming, caller);
}

// The entry point for every operation. What holds for all of them is checked here, so the
// functions below can index the path segments and rely on a caller uid that is not empty.
bool allowsRevisionRequest(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    if (!request.caller.uid || request.caller.uid->isEmpty())
        return false;
    const bool collection = request.segments.size() == kRevisionRuleIdSegment;
    // The registered pattern ends in "**", so the depth is checked here: a list needs exactly 5
    // segments, every other operation exactly 6.
    if (request.operation == RevisionRuleOperation::List ? !collection : request.segments.size() != kRevisionRuleIdSegment + 1)
        return false; // nothing lives below a revision
    if (request.incoming && !revisionRuleTextsFit(*request.incoming))
        return false;
    RevisionRuleCaller caller;
    caller.uid = *request.caller.uid;
    caller.member = RevisionStanding::member(context, request.segments[kRevisionRuleCompanySegment], caller.uid);
    if (caller.member) {
        // Has to happen before any policy call: OrderRevisionPolicy gets only the member and not
        // the root address, so it could not tell by itself.
        if (RevisionStanding::isRoot(*caller.member, rootUserEmail))
            caller.member = caller.member->copyWith({.isRoot = true});
        caller.manager = RevisionStanding::isManagerOrRoot(*caller.member, rootUserEmail);
    }
    // There is no default case, so compilers that check enum switches can point out a new
    // operation. Until it gets a case, the return at the end refuses it.
    switch (request.operation) {
    case RevisionRuleOperation::Get: {
        const CloudMap *stored = request.existing();
        // A missing revision tells nothing.
        return !stored
               || viewsRevisionOrder(caller, revisionRuleOrderData(request, context, stored->value(kRevisionRuleOrderId)), rootUserEmail);
    }
    case RevisionRuleOperation::List:
        return allowsRevisionList(request, context, caller, rootUserEmail);
    case RevisionRuleOperation::Create:
        return allowsRevisionCreate(request, context, caller, rootUserEmail);
    case RevisionRuleOperation::Update:
        return allowsRevisionUpdate(request, context, caller, rootUserEmail);
    case RevisionRuleOperation::Delete:
        // Revisions are the trace of the workflow: they end as rejected or cancelled.
        return false;
    }
    return false;
}

} // namespace

void OrderRevisionAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    // The root address is captured by value, because the rule runs long after this call and its
    // reference parameter have ended.
    module.addRule(QStringLiteral("companies/*/*/root/order_revisions/**"),
                   [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       return allowsRevisionRequest(request, context, rootUserEmail);
                   });
}

} // namespace quorvalin
