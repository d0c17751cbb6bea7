/*
 * Collects the sales choices for a revision offer and closes the page with them as one context.
 * The setters fill the records until componentComplete freezes them, works out the cost and starts
 * the numbering in the background. While numberingBusy is set, buildContext refuses, so
 * continueToPricing cannot send numbers that are still provisional. The numbering coroutine holds
 * the page only through a QPointer and checks it, the closed flag and the signed-in user before it
 * stores anything.
 */
#include "features/order_revisions/pages/sales_setup/order_revision_sales_setup_page_state.h"

#include "core/utils/detached_task.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/models/offer_detail_info_row.h"
#include "features/order_revisions/pages/sales_setup/order_revision_sales_setup_collaborators.h"
#include "features/orders/services/order_revision_group_resolver.h"
#include "features/order_revisions/utils/order_revision_detail_display.h"
#include "platform/errors/attempt.h"

#include <algorithm>
#include <utility>

namespace quorvalin {

namespace {

const QString kOnOfferHint = QStringLiteral("order_revision_operational_cost_on_offer_hint");
const QString kInternalHint = QStringLiteral("order_revision_operational_cost_internal_hint");
const QString kNoteRequired = QStringLiteral("order_revision_reason_note_required");

} // namespace

OrderRevisionSalesSetupPageState::OrderRevisionSalesSetupPageState(QObject *parent) : QObject(parent)
{
    // Both choices start with a valid value, so the user can continue without touching them.
    m_reason.setValue(OrderRevisionReasonStorage::storageValue(OrderRevisionReason::assemblySpace));
    m_costBearer.setValue(OrderRevisionOperationalCostBearerStorage::storageValue(OrderRevisionOperationalCostBearer::customer));
    // The binding reads m_costBearer, so the hint is worked out again whenever the bearer changes
    // and no setter has to update it.
    m_costHintKey.setBinding([this] {
        const bool onOffer = OrderRevisionOperationalCostBearerStorage::fromStorageValue(m_costBearer.value())
                             == OrderRevisionOperationalCostBearer::customer;
        return onOffer ? kOnOfferHint : kInternalHint;
    });
    // Follows the controller's current user from here on, which is how isCurrent notices a changed
    // sign-in.
    m_currentUser.setBinding(AuthController::instance().bindableCurrentUser().makeBinding());
}

OrderRevisionSalesSetupPageState::~OrderRevisionSalesSetupPageState() = default;

void OrderRevisionSalesSetupPageState::componentComplete()
{
    // From here the record setters return early, so the cost and the numbering rest on the same
    // records that the context later carries.
    m_started = true;
    m_openedBy = m_currentUser.value();
    // A revision without grouped orders still counts as one order. A cost of 120 for this order
    // becomes 360 for a group of three, and stays 120 for an empty group.
    const qsizetype orders = std::max<qsizetype>(1, m_revision.effectiveGroupedOrderIds().size());
    m_operationalCostInclVat =
        OrderRevisionSalesSetupCollaborators::instance().operationalCostInclVat(m_order, m_offer) * double(orders);
    // The cost is a plain member, not a bindable property, so the change has to be announced by
    // hand.
    Q_EMIT operationalCostInclVatChanged();
    // Provisional numbers from the records themselves, shown while the lookup runs and kept if it
    // fails.
    m_rootOfferNumber.setValue(m_offer.offerNumber());
    m_revisionNumber.setValue(m_revision.revisionNumber());
    // The coroutine gets its own copies of the offer and revision, so it needs nothing from the
    // page while it waits.
    DetachedTask::start(runNumbering(Self(this), m_offer, m_revision));
}

void OrderRevisionSalesSetupPageState::setOrderVariant(const QVariant &order)
{
    // Order has no default value, which QVariant::value needs: read the held one directly.
    if (m_started || order.metaType() != QMetaType::fromType<Order>())
        return;
    // The cast is valid only because the check above demands exactly Order; a type that merely
    // converts to it would not do.
    m_order = *static_cast<const Order *>(order.constData());
    Q_EMIT inputsChanged();
}

void OrderRevisionSalesSetupPageState::setOfferVariant(const QVariant &offer)
{
    if (m_started || !offer.canConvert<Offer>())
        return;
    m_offer = offer.value<Offer>();
    Q_EMIT inputsChanged();
}

void OrderRevisionSalesSetupPageState::setRevisionVariant(const QVariant &revision)
{
    if (m_started || !revision.canConvert<OrderRevision>())
        return;
    m_revision = revision.value<OrderRevision>();
    Q_EMIT inputsChanged();
}

void OrderRevisionSalesSetupPageState::setReason(const QString &value)
{
    // The round trip through the enum means this setter stores a name that storageValue produces,
    // not the raw text.
    m_reason.setValue(OrderRevisionReasonStorage::storageValue(OrderRevisionReasonStorage::fromStorageValue(value)));
}

void OrderRevisionSalesSetupPageState::setCostBearer(const QString &value)
{
    m_costBearer.setValue(
        OrderRevisionOperationalCostBearerStorage::storageValue(OrderRevisionOperationalCostBearerStorage::fromStorageValue(value)));
}

void OrderRevisionSalesSetupPageState::setNote(const QString &value)
{
    // Cuts by UTF-16 units: text of 10005 units keeps the first 9999. If the note already holds
    // exactly those, the early return leaves the note and its error as they are.
    const QString kept = value.left(kNoteMaxLength);
    if (kept == m_note.value())
        return;
    m_note.setValue(kept);
    m_noteError.setValue(QString());
}

QStringList OrderRevisionSalesSetupPageState::reasonValues()
{
    QStringList values;
    for (const OrderRevisionReason reason : OrderRevisionReasonStorage::kAll)
        values.append(OrderRevisionReasonStorage::storageValue(reason));
    return values;
}

QStringList OrderRevisionSalesSetupPageState::costBearerValues()
{
    QStringList values;
    for (const OrderRevisionOperationalCostBearer bearer : OrderRevisionOperationalCostBearerStorage::kAll)
        values.append(OrderRevisionOperationalCostBearerStorage::storageValue(bearer));
    return values;
}

QVariantList OrderRevisionSalesSetupPageState::requestedRows(const QVariant &revision, const QString &,
                                                             const QString &numberLanguage) const
{
    if (!revision.canConvert<OrderRevision>())
        return {};
    return OfferDetailInfoRow::toVariantList(OrderRevisionDetailDisplay::requestedConfigurationRows(
        revision.value<OrderRevision>().requestedConfiguration(), numberLanguage));
}

std::optional<RevisionOfferContext> OrderRevisionSalesSetupPageState::buildContext()
{
    // Without this the context could carry the provisional numbers set in componentComplete.
    if (numberingBusy())
        return std::nullopt;
    const OrderRevisionReason chosenReason = OrderRevisionReasonStorage::fromStorageValue(reason());
    const QString trimmedNote = note().trimmed();
    // A note of spaces only is empty after trimming and is refused here. For the other reasons an
    // empty note passes.
    if (chosenReason == OrderRevisionReason::other && trimmedNote.isEmpty()) {
        m_noteError.setValue(kNoteRequired);
        return std::nullopt;
    }
    RevisionOfferContext context;
    context.order = m_order;
    context.baseOffer = m_offer;
    context.offerRevisionNumber = revisionNumber();
    context.rootOfferNumber = rootOfferNumber();
    // The same list whose size multiplied the cost, so the amount and the orders in the context
    // agree.
    context.groupedOrderIds = m_revision.effectiveGroupedOrderIds();
    context.revision = m_revision;
    context.reason = chosenReason;
    context.reasonNote = trimmedNote;
    context.operationalCostBearer = OrderRevisionOperationalCostBearerStorage::fromStorageValue(costBearer());
    context.operationalCostInclVat = m_operationalCostInclVat;
    return context;
}

bool OrderRevisionSalesSetupPageState::continueToPricing()
{
    if (m_closed)
        return false;
    const std::optional<RevisionOfferContext> context = buildContext();
    if (!context)
        return false;
    // Only the signal goes out here; m_closed stays unset until markClosed is called.
    Q_EMIT finished(QVariant::fromValue(*context));
    return true;
}

void OrderRevisionSalesSetupPageState::markClosed()
{
    m_closed = true;
}

bool OrderRevisionSalesSetupPageState::isCurrent() const
{
    // Compares the shared pointers, not the users' contents, so a newly created AppUser object
    // counts as a change even if its fields are equal.
    return !m_closed && m_currentUser.value() == m_openedBy;
}

QCoro::Task<OrderRevisionSalesSetupPageState::Numbers> OrderRevisionSalesSetupPageState::resolveNumbers(Offer offer,
                                                                                                       OrderRevision revision)
{
    // Shared ownership keeps this object alive across both waits, and both lookups use the same
    // one even if setInstance replaces it in between.
    const std::shared_ptr<OrderRevisionSalesSetupCollaborators> collaborators = OrderRevisionSalesSetupCollaborators::shared();
    auto resolvingRoot = collaborators->resolveRootOfferNumber(std::move(offer));
    const QString root = co_await resolvingRoot;
    // Starts only after the root number has arrived, so a failure there skips this lookup. The two
    // numbers are returned together, and the page never stores one without the other.
    auto resolvingMembers = collaborators->pendingMembers(std::move(revision));
    const std::vector<OrderRevision> members = co_await resolvingMembers;
    co_return Numbers{.rootOfferNumber = root, .revisionNumber = OrderRevisionGroupResolver::maxRevisionNumber(members)};
}

QCoro::Task<void> OrderRevisionSalesSetupPageState::runNumbering(Self self, Offer offer, OrderRevision revision)
{
    // attempt hands a failure back as a value, so the checks and the busy flag below are handled
    // before it is thrown on.
    auto numbering = attempt(resolveNumbers(std::move(offer), std::move(revision)));
    const Attempt<Numbers> numbers = co_await numbering;
    // A page that is gone drops the result, a failure included; so does a sign-in that changed
    // meanwhile, but the page it leaves behind is no longer busy.
    if (!self || self->m_closed)
        co_return;
    // Taken once, before the writes below notify their listeners, so storing and rethrowing follow
    // the same answer.
    const bool sameUser = self->isCurrent();
    if (numbers.value && sameUser) {
        self->m_rootOfferNumber.setValue(numbers.value->rootOfferNumber);
        self->m_revisionNumber.setValue(numbers.value->revisionNumber);
    }
    // Cleared after the numbers are stored, so whoever reacts to the flag already finds the final
    // ones. It is cleared on failure too, which lets the user continue with the provisional
    // numbers.
    self->m_numberingBusy.setValue(false);
    if (numbers.failure && sameUser)
        std::rethrow_exception(numbers.failure);
}

} // namespace quorvalin
