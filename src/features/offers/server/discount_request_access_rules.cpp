/*
 * Decides whether a signed-in caller may read, list, create or update a discount request, and
 * refuses deletes. The registered rule enters at allowsDiscountRequest, which checks the uid and
 * the path length, loads the caller's member record and then hands over to one function per
 * operation. Those functions rely on that order: they dereference the member without checking it
 * again. Create judges the offer as the batch leaves it, while get and list read it as committed.
 * No state is kept between calls.
 */
#include "features/offers/server/discount_request_access_rules.h"

#include "features/offers/models/discount_request_status.h"
#include "features/offers/server/offer_rule_standing.h"
#include "features/offers/utils/discount_request_policy.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QStringList>

namespace quorvalin {

namespace {

using RequestRuleOperation = CloudRuleRequest::Operation;
namespace RequestStanding = OfferRuleStanding;

// companies/{companyId}/{productId}/root/discount_requests/{requestId}
constexpr int kRequestRuleCompanySegment = 1;
// Also the segment count of the collection path: companies/c1/p1/root/discount_requests has five
// segments, a request's own path six.
constexpr int kRequestRuleIdSegment = 5;

const QString kRequestOfferId = QStringLiteral("offerId");
const QString kRequestRequester = QStringLiteral("requestedByUserId");
const QString kRequestManager = QStringLiteral("assignedManagerUserId");
const QString kRequestStatus = QStringLiteral("status");
const QString kRequestReason = QStringLiteral("reason");
// The five fields from here on record a resolution: a create must not contain them, and an update
// may change only those of its own outcome.
const QString kRequestCompletedAt = QStringLiteral("completedAt");
const QString kRequestCompletedBy = QStringLiteral("completedByUserId");
const QString kRequestRejectedAt = QStringLiteral("rejectedAt");
const QString kRequestRejectedBy = QStringLiteral("rejectedByUserId");
const QString kRequestRejectionReason = QStringLiteral("rejectionReason");

// A missing value and one that is not text both read as empty text, so comparing the result with a
// uid needs a uid that is not empty; allowsDiscountRequest ensures that.
QString requestRuleText(const CloudMap &request, const QString &key)
{
    const CloudValue *value = request.find(key);
    return value && value->isText() ? value->toText() : QString();
}

QString requestRuleStatus(DiscountRequestStatus status)
{
    return DiscountRequestStatusStorage::storageValue(status);
}

// The offer a request names, as committed (after the batch, for a request created with its offer).
std::optional<CloudMap> requestOffer(const CloudRuleRequest &request, CloudRuleContext &context, const QString &offerId, bool afterBatch)
{
    // The id comes from request data or a query filter and becomes part of a path, so one that is
    // no path segment finds no offer.
    if (!RequestStanding::isSegment(offerId))
        return std::nullopt;
    // Keeping the first four segments holds the lookup to the request's own company and product:
    // from companies/c1/p1/root/discount_requests/r1, offer o1 gives
    // companies/c1/p1/root/offers/o1.
    const QString path = request.segments.mid(0, kRequestRuleIdSegment - 1).join(QLatin1Char('/')) + QStringLiteral("/offers/") + offerId;
    return afterBatch ? context.readAfter(path) : context.read(path);
}

// The member lookup can come back empty; allowsDiscountRequest refuses then, so the functions it
// calls may dereference member.
struct RequestRuleCaller {
    QString uid;
    std::optional<AppUser> member;
};

bool viewsRequestOffer(const CloudRuleRequest &request, CloudRuleContext &context, const RequestRuleCaller &caller, const QString &offerId,
                       const QString &rootUserEmail)
{
    const std::optional<CloudMap> offer = requestOffer(request, context, offerId, false);
    return offer && RequestStanding::viewsOffer(*caller.member, caller.uid, *offer, rootUserEmail);
}

bool allowsRequestList(const CloudRuleRequest &request, CloudRuleContext &context, const RequestRuleCaller &caller,
                       const QString &rootUserEmail)
{
    if (RequestStanding::isManagerOrRoot(*caller.member, rootUserEmail))
        return true;
    if (!request.query)
        return false;
    // One filter that ties the result to the caller is enough; the others are passed over and do
    // not cause a refusal.
    for (const CloudQuery::Filter &filter : request.query->filters()) {
        if (filter.op != CloudFilterOperator::Equal || !filter.value.isText())
            continue;
        if (filter.field == kRequestRequester && filter.value.toText() == caller.uid)
            return true;
        if (filter.field == kRequestOfferId && viewsRequestOffer(request, context, caller, filter.value.toText(), rootUserEmail))
            return true;
    }
    return false;
}

bool allowsRequestGet(const CloudRuleRequest &request, CloudRuleContext &context, const RequestRuleCaller &caller,
                      const QString &rootUserEmail)
{
    const CloudMap *stored = request.existing();
    if (!stored)
        return true; // a missing request tells nothing
    // The tests stop at the first success, so the offer is read only for a caller who is neither
    // manager, root user nor requester.
    return RequestStanding::isManagerOrRoot(*caller.member, rootUserEmail) || requestRuleText(*stored, kRequestRequester) == caller.uid
           || viewsRequestOffer(request, context, caller, requestRuleText(*stored, kRequestOfferId), rootUserEmail);
}

bool reasonWithinLimit(const CloudMap &request, const QString &key)
{
    const CloudValue *reason = request.find(key);
    // A missing reason passes, but a present one must be text, so a null is refused. Outer spaces
    // do not count: with a limit of 500, 490 characters between 20 spaces pass.
    return !reason || (reason->isText() && reason->toText().trimmed().size() <= DiscountRequestPolicy::maxReasonLength);
}

bool allowsRequestCreate(const CloudRuleRequest &request, CloudRuleContext &context, const RequestRuleCaller &caller,
                         const QString &rootUserEmail)
{
    const CloudMap *incoming = request.incoming;
    if (!incoming || requestRuleText(*incoming, kRequestStatus) != requestRuleStatus(DiscountRequestStatus::pending)
        || requestRuleText(*incoming, kRequestRequester) != caller.uid || !reasonWithinLimit(*incoming, kRequestReason))
        return false;
    // Presence alone refuses the create, even when the field holds null.
    for (const QString &resolution : {kRequestCompletedAt, kRequestCompletedBy, kRequestRejectedAt, kRequestRejectedBy, kRequestRejectionReason}) {
        if (incoming->contains(resolution))
            return false;
    }
    const AppUser &member = *caller.member;
    // The role is tested before createQuotes, so that permission does not let a manager create a
    // request.
    if (RequestStanding::isManagerOrRoot(member, rootUserEmail) || !member.createQuotes())
        return false;
    const std::optional<CloudMap> offer = requestOffer(request, context, requestRuleText(*incoming, kRequestOfferId), true);
    // Only the presence of aFull is asked, not what it holds.
    return offer && !RequestStanding::isTrue(*offer, QStringLiteral("isRevision")) && offer->contains(QStringLiteral("aFull"))
           && RequestStanding::viewsOffer(member, caller.uid, *offer, rootUserEmail);
}

// Every field but the allowed ones keeps its value.
bool changesOnly(const CloudRuleRequest &request, const QStringList &allowed)
{
    // Keys from both sides are needed: the stored ones reveal removed fields, the incoming ones
    // added fields. A key on both sides is just tested twice. Both maps must exist, which
    // allowsRequestUpdate checks first.
    QStringList keys = request.existing()->keys() + request.incoming->keys();
    for (const QString &key : keys) {
        if (!allowed.contains(key) && !request.keepsField(key))
            return false;
    }
    return true;
}

// A resolver field the caller writes names the caller.
bool namesCaller(const CloudMap &incoming, const QString &key, const QString &uid)
{
    // A field that is present but not text reads as empty and so fails against the caller's uid.
    return !incoming.contains(key) || requestRuleText(incoming, key) == uid;
}

bool allowsRequestUpdate(const CloudRuleRequest &request, const RequestRuleCaller &caller, const QString &rootUserEmail)
{
    const CloudMap *stored = request.existing();
    const CloudMap *incoming = request.incoming;
    // Requiring a stored pending status makes the other statuses final: a completed, rejected or
    // cancelled request accepts no further update.
    if (!stored || !incoming || requestRuleText(*stored, kRequestStatus) != requestRuleStatus(DiscountRequestStatus::pending))
        return false;
    const QString next = requestRuleText(*incoming, kRequestStatus);
    // Cancelling is settled here, before the deciding roles are looked at, so a manager or the
    // root user cannot cancel another member's request.
    if (next == requestRuleStatus(DiscountRequestStatus::cancelled))
        return requestRuleText(*stored, kRequestRequester) == caller.uid && changesOnly(request, {kRequestStatus});
    const AppUser &member = *caller.member;
    // The assignment is taken from the stored request, so an update cannot make its caller the
    // assigned manager and decide in one step.
    const bool decides = RequestStanding::isRoot(member, rootUserEmail)
                         || (member.isManager() && requestRuleText(*stored, kRequestManager) == caller.uid);
    if (!decides)
        return false;
    if (next == requestRuleStatus(DiscountRequestStatus::completed))
        return changesOnly(request, {kRequestStatus, kRequestCompletedAt, kRequestCompletedBy})
               && namesCaller(*incoming, kRequestCompletedBy, caller.uid);
    if (next == requestRuleStatus(DiscountRequestStatus::rejected))
        return changesOnly(request, {kRequestStatus, kRequestRejectedAt, kRequestRejectedBy, kRequestRejectionReason})
               && namesCaller(*incoming, kRequestRejectedBy, caller.uid) && reasonWithinLimit(*incoming, kRequestRejectionReason);
    // Reached for any other next status, including pending again, so a write that leaves the
    // request pending is refused even when it changes nothing.
    return false;
}

bool allowsDiscountRequest(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    // An empty uid must stop here, because it would equal the empty text that requestRuleText
    // returns for a missing requester or manager.
    if (!request.caller.uid || request.caller.uid->isEmpty())
        return false;
    const bool collection = request.segments.size() == kRequestRuleIdSegment;
    // A list must address the collection with five segments, the other operations a document with
    // six. The registered pattern ends in ** and can match deeper paths, which are refused here.
    // The check also comes before the company segment is indexed.
    if (request.operation == RequestRuleOperation::List ? !collection : request.segments.size() != kRequestRuleIdSegment + 1)
        return false;
    RequestRuleCaller caller{*request.caller.uid,
                             RequestStanding::member(context, request.segments[kRequestRuleCompanySegment], *request.caller.uid)};
    if (!caller.member)
        return false;
    switch (request.operation) {
    case RequestRuleOperation::Get:
        return allowsRequestGet(request, context, caller, rootUserEmail);
    case RequestRuleOperation::List:
        return allowsRequestList(request, context, caller, rootUserEmail);
    case RequestRuleOperation::Create:
        return allowsRequestCreate(request, context, caller, rootUserEmail);
    case RequestRuleOperation::Update:
        return allowsRequestUpdate(request, caller, rootUserEmail);
    case RequestRuleOperation::Delete:
        return false;
    }
    return false;
}

} // namespace

void DiscountRequestAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    // The e-mail is captured by value, since the rule is called after registerIn has returned and
    // its reference argument may be gone.
    module.addRule(QStringLiteral("companies/*/*/root/discount_requests/**"),
                   [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       return allowsDiscountRequest(request, context, rootUserEmail);
                   });
}

} // namespace quorvalin
