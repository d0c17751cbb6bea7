#include "features/offers/server/offer_access_rules.h"

#include "core/services/firestore_legacy_migration_constants.h"
#include "features/offers/server/offer_pricing_standing.h"
#include "features/offers/server/offer_rule_standing.h"
#include "features/offers/utils/offer_edit_policy.h"
#include "features/offers/utils/record_access_policy.h"
#include "features/order_revisions/models/order_revision_status.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QSet>
#include <QStringList>

namespace quorvalin {

namespace {

using OfferRuleOperation = CloudRuleRequest::Operation;
namespace OfferStanding = OfferRuleStanding;

// companies/{companyId}/{productId}/root/offers/{offerId}
constexpr int kOfferRuleCompanySegment = 1;
constexpr int kOfferRuleProductSegment = 2;
constexpr int kOfferRuleIdSegment = 5;

const QString kOfferCreatedBy = QStringLiteral("createdByUserId");
const QString kOfferSharedWith = QStringLiteral("visibleToUserIds");
const QString kOfferIdField = QStringLiteral("id");
const QString kOfferArchiveSentAt = QStringLiteral("archiveEmailSentAt");
const QString kOfferIsRevision = QStringLiteral("isRevision");
const QString kOfferContactName = QStringLiteral("contactName");
const QString kOfferContactPhone = QStringLiteral("contactPhone");

const QSet<QString> &offerCustomerFields()
{
    static const QSet<QString> fields = {QStringLiteral("customerTitle"), QStringLiteral("city"), kOfferContactName, kOfferContactPhone};
    return fields;
}

// The top-level fields whose value the request changes.
QSet<QString> offerChangedFields(const CloudRuleRequest &request)
{
    QSet<QString> keys;
    if (const CloudMap *stored = request.existing())
        for (const QString &key : stored->keys())
            keys.insert(key);
    if (request.incoming)
        for (const QString &key : request.incoming->keys())
            keys.insert(key);
    QSet<QString> changed;
    for (const QString &key : keys) {
        if (!request.keepsField(key))
            changed.insert(key);
    }
    return changed;
}

bool offerFieldIsBlank(const CloudMap &offer, const QString &key)
{
    const CloudValue *value = offer.find(key);
    return !value || value->isNull() || (value->isText() && value->toText().isEmpty());
}

// Contact fields that were empty, filled and nothing else: what creating an order from the offer
// writes back.
bool onlyFillsEmptyContacts(const QSet<QString> &changed, const CloudMap &stored)
{
    if (changed.isEmpty())
        return false;
    for (const QString &field : changed) {
        if ((field != kOfferContactName && field != kOfferContactPhone) || !offerFieldIsBlank(stored, field))
            return false;
    }
    return true;
}

bool constrainedToCaller(const CloudQuery &query, const QString &uid)
{
    for (const CloudQuery::Filter &filter : query.filters()) {
        if (!filter.value.isText() || filter.value.toText() != uid)
            continue;
        if (filter.op == CloudFilterOperator::Equal && filter.field == kOfferCreatedBy)
            return true;
        if (filter.op == CloudFilterOperator::ArrayContains && filter.field == kOfferSharedWith)
            return true;
    }
    return false;
}

bool isLegacyOfferCompany(const CloudRuleRequest &request)
{
    return request.segments[kOfferRuleCompanySegment] == FirestoreLegacyMigrationConstants::kLegacyCompanyId
           && request.segments[kOfferRuleProductSegment] == FirestoreLegacyMigrationConstants::kProductId;
}

// An unchanged copy of an offer of the older layout (offers/{id}), which every member of the
// legacy company reads already.
bool isLegacyOfferCopy(const CloudRuleRequest &request, CloudRuleContext &context)
{
    if (request.operation != OfferRuleOperation::Create || !request.incoming || !isLegacyOfferCompany(request))
        return false;
    const std::optional<CloudMap> original = context.read(QStringLiteral("offers/") + request.segments[kOfferRuleIdSegment]);
    return original && *original == *request.incoming;
}

struct OfferRuleCaller {
    QString uid;
    std::optional<AppUser> member;
};

// Whether every document the query can answer is one the caller reads. (Whether the legacy
// company's offers are there at all, the copy of the older layout asks a function.)
bool allowsOfferList(const CloudRuleRequest &request, const OfferRuleCaller &caller, const QString &rootUserEmail)
{
    if (caller.member && OfferStanding::seesAllOffers(*caller.member, rootUserEmail))
        return true;
    return caller.member && request.query && constrainedToCaller(*request.query, caller.uid);
}

// The pricing the write leaves, as the screens let the member set it: the root user and managers
// price any offer; anyone else never while an order made from the offer is active, and with a
// discount within the staff limit of the offer's volume tier.
bool allowsOfferPricing(const CloudRuleRequest &request, CloudRuleContext &context, const AppUser &member,
                        const QString &rootUserEmail)
{
    const QString &companyId = request.segments[kOfferRuleCompanySegment];
    const QString &productId = request.segments[kOfferRuleProductSegment];
    const bool isRevision = OfferStanding::isTrue(*request.incoming, kOfferIsRevision);
    // The screens' rule for an offer with an active linked order (which leaves only the root user
    // and managers), asked only of those it would refuse.
    if (!OfferEditPolicy::canEditViewedOfferPricing(member, OfferStanding::isRoot(member, rootUserEmail), isRevision, true)
        && OfferPricingStanding::hasActiveLinkedOrder(context, companyId, productId, request.segments[kOfferRuleIdSegment]))
        return false;
    if (OfferStanding::isManagerOrRoot(member, rootUserEmail))
        return true;
    return OfferPricingStanding::staysWithinStaffDiscount(context, companyId, productId, *request.incoming, request.existing());
}

bool allowsOfferCreate(const CloudRuleRequest &request, CloudRuleContext &context, const OfferRuleCaller &caller,
                       const QString &rootUserEmail)
{
    if (!caller.member || !request.incoming || OfferStanding::offerCreator(*request.incoming) != caller.uid)
        return false;
    const AppUser &member = *caller.member;
    const bool mayCreate = OfferStanding::isManagerOrRoot(member, rootUserEmail) || member.createQuotes()
                           || (OfferStanding::isTrue(*request.incoming, kOfferIsRevision) && member.viewAllRecords());
    return mayCreate && allowsOfferPricing(request, context, member, rootUserEmail);
}

// Whether an order names the offer as its source or active source: its grants follow the
// order's. The rule context finds one field's value, so the order is not tied to the caller.
bool offerHasOrderChain(const CloudRuleRequest &request, CloudRuleContext &context)
{
    const QString orders = request.segments.mid(0, kOfferRuleIdSegment - 1).join(QLatin1Char('/')) + QStringLiteral("/orders");
    const CloudValue offerId(request.segments[kOfferRuleIdSegment]);
    return context.anyDocumentWith(orders, QStringLiteral("sourceOfferId"), offerId)
           || context.anyDocumentWith(orders, QStringLiteral("activeSourceOfferId"), offerId);
}

std::optional<QString> offerRuleText(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    if (!value || !value->isText())
        return std::nullopt;
    return value->toText();
}

// The offer's grant list as attaching it writes it.
CloudValue offerRuleNormalizedGrants(const CloudMap &offer)
{
    QStringList ids;
    const CloudValue *list = offer.find(kOfferSharedWith);
    if (list && list->isArray()) {
        for (const CloudValue &value : list->toArray()) {
            if (value.isText())
                ids.append(value.toText());
        }
    }
    CloudArray grants;
    for (const QString &id : RecordAccessPolicy::normalizedGrantIds(ids))
        grants.emplace_back(id);
    return CloudValue(grants);
}

// Whether the offer belongs to the order's chain: the attached offer itself, the order's source
// or active source offer as the batch leaves the order, or the offer of another revision of it.
bool offerInOrderChain(CloudRuleContext &context, const QString &root, const QString &offerId, const QString &attachedOfferId,
                       const QString &orderId)
{
    if (offerId == attachedOfferId)
        return true;
    if (!OfferStanding::isSegment(orderId))
        return false;
    if (const std::optional<CloudMap> order = context.readAfter(root + QStringLiteral("/orders/") + orderId)) {
        if (offerRuleText(*order, QStringLiteral("sourceOfferId")) == offerId
            || offerRuleText(*order, QStringLiteral("activeSourceOfferId")) == offerId)
            return true;
    }
    const CloudValue orderValue(orderId);
    for (const auto &[path, revision] : context.documentsWith(root + QStringLiteral("/order_revisions"), QStringLiteral("revisionOfferId"),
                                                              CloudValue(offerId))) {
        if (revision.value(QStringLiteral("orderId")) == orderValue)
            return true;
    }
    return false;
}

// Attaching a revision offer shares its grants across the offers of each member order's
// chain: only in the batch that moves a revision from waiting for its offer to waiting for the
// customer with that offer, with exactly the offer's list, by a member who may create it.
bool grantsAttachedRevisionOffer(const CloudRuleRequest &request, CloudRuleContext &context, const AppUser &member,
                                 const QString &rootUserEmail)
{
    if (!OfferStanding::isManagerOrRoot(member, rootUserEmail) && !member.createQuotes() && !member.createOrders())
        return false;
    const QString root = request.segments.mid(0, kOfferRuleIdSegment - 1).join(QLatin1Char('/'));
    const QString revisions = root + QStringLiteral("/order_revisions");
    const QString &offerId = request.segments[kOfferRuleIdSegment];
    const CloudValue granted = request.incoming->value(kOfferSharedWith);
    const CloudValue waitingForOffer(OrderRevisionStatusStorage::storageValue(OrderRevisionStatus::pendingOffer));
    const CloudValue waitingForCustomer(OrderRevisionStatusStorage::storageValue(OrderRevisionStatus::pendingCustomerApproval));
    const QStringList paths = context.batchDocumentPaths();
    for (const QString &path : paths) {
        if (CloudPath::parentOf(path) != revisions)
            continue;
        const std::optional<CloudMap> before = context.read(path);
        const std::optional<CloudMap> after = context.readAfter(path);
        if (!before || !after || before->value(QStringLiteral("status")) != waitingForOffer
            || after->value(QStringLiteral("status")) != waitingForCustomer)
            continue;
        const QString attached = offerRuleText(*after, QStringLiteral("revisionOfferId")).value_or(QString());
        if (!OfferStanding::isSegment(attached))
            continue;
        const std::optional<CloudMap> attachedOffer = context.readAfter(root + QStringLiteral("/offers/") + attached);
        if (!attachedOffer || offerRuleNormalizedGrants(*attachedOffer) != granted)
            continue;
        if (offerInOrderChain(context, root, offerId, attached, offerRuleText(*after, QStringLiteral("orderId")).value_or(QString())))
            return true;
    }
    return false;
}

bool allowsOfferUpdate(const CloudRuleRequest &request, CloudRuleContext &context, const OfferRuleCaller &caller,
                       const QString &rootUserEmail)
{
    const CloudMap *stored = request.existing();
    if (!caller.member || !stored || !request.incoming)
        return false;
    const AppUser &member = *caller.member;
    if (!OfferStanding::viewsOffer(member, caller.uid, *stored, rootUserEmail))
        return false;
    if (!request.keepsField(kOfferCreatedBy) || !request.keepsField(kOfferIdField))
        return false;
    const QSet<QString> changed = offerChangedFields(request);
    if (changed.isEmpty())
        return true;
    if (changed == QSet<QString>{kOfferArchiveSentAt} && !request.incoming->value(kOfferArchiveSentAt).isNull())
        return true;
    // Members who create orders carry an order's grants across the offers of its chain.
    if (changed == QSet<QString>{kOfferSharedWith} && OfferStanding::createsOrders(member, rootUserEmail) && offerHasOrderChain(request, context))
        return true;
    if (changed == QSet<QString>{kOfferSharedWith} && grantsAttachedRevisionOffer(request, context, member, rootUserEmail))
        return true;
    const bool managerOrRoot = OfferStanding::isManagerOrRoot(member, rootUserEmail);
    const bool fillsContacts = onlyFillsEmptyContacts(changed & offerCustomerFields(), *stored);
    if (changed == (changed & offerCustomerFields()) && fillsContacts && OfferStanding::createsOrders(member, rootUserEmail))
        return true;
    const bool revision = OfferStanding::isTrue(*stored, kOfferIsRevision) && OfferStanding::isTrue(*request.incoming, kOfferIsRevision);
    if (!managerOrRoot && !member.createQuotes() && !(revision && member.viewAllRecords()))
        return false;
    if (changed.intersects(offerCustomerFields()) && !managerOrRoot
        && !(fillsContacts && OfferStanding::createsOrders(member, rootUserEmail)))
        return false;
    if (changed.contains(kOfferSharedWith) && !managerOrRoot && OfferStanding::offerCreator(*stored) != caller.uid)
        return false;
    // A discount is judged only when the pricing changes: an older offer saved again for another
    // reason keeps what it was priced with, whatever the settings say now.
    if (changed.intersects(OfferPricingStanding::fields()) && !allowsOfferPricing(request, context, member, rootUserEmail))
        return false;
    return true;
}

bool allowsOfferRequest(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    if (!request.caller.uid || request.caller.uid->isEmpty())
        return false;
    const bool collection = request.segments.size() == kOfferRuleIdSegment;
    if (request.operation == OfferRuleOperation::List ? !collection : request.segments.size() != kOfferRuleIdSegment + 1)
        return false; // nothing lives below an offer
    OfferRuleCaller caller{*request.caller.uid, OfferStanding::member(context, request.segments[kOfferRuleCompanySegment], *request.caller.uid)};
    switch (request.operation) {
    case OfferRuleOperation::Get: {
        const CloudMap *stored = request.existing();
        // A missing offer tells nothing.
        return !stored || (caller.member && OfferStanding::viewsOffer(*caller.member, caller.uid, *stored, rootUserEmail));
    }
    case OfferRuleOperation::List:
        return allowsOfferList(request, caller, rootUserEmail);
    case OfferRuleOperation::Create:
        return isLegacyOfferCopy(request, context) || allowsOfferCreate(request, context, caller, rootUserEmail);
    case OfferRuleOperation::Update:
        return allowsOfferUpdate(request, context, caller, rootUserEmail);
    case OfferRuleOperation::Delete:
        return caller.member && OfferStanding::isManagerOrRoot(*caller.member, rootUserEmail);
    }
    return false;
}

} // namespace

void OfferAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    module.addRule(QStringLiteral("companies/*/*/root/offers/**"), [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
        return allowsOfferRequest(request, context, rootUserEmail);
    });
}

} // namespace quorvalin
