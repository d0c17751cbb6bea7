/*
 * Turns the free units of an offer into new orders, one order per unit. canCreateFromOffer tells
 * whether creation is open to the user, prepareOfferForOrderCreation settles the contact and
 * returns the offer to go on with, and saveOrders hands the order store a builder that it runs in
 * its transaction. Orders copy the offer's data, so contact details have to be merged before they
 * are built. Stores, the current user and new ids come from the shared collaborators.
 */
#include "features/orders/controllers/create_order_controller.h"

#include "common/utils/local_date_time.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/utils/create_order_contact_validation.h"
#include "features/offers/utils/offer_deliverables_policy.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/offers/utils/order_offer_unit_availability.h"
#include "features/offers/utils/order_visibility.h"
#include "features/offers/utils/record_access_policy.h"
#include "features/orders/models/order_source_offer_pricing_snapshot.h"
#include "features/orders/repositories/order_repository.h"
#include "features/orders/services/create_order_collaborators.h"
#include "features/orders/utils/order_create_contact_policy.h"
#include "features/orders/utils/order_source_offer_number.h"
#include "platform/errors/state_error.h"

#include <QJSEngine>

#include <memory>
#include <utility>

namespace quorvalin {

CreateOrderController &CreateOrderController::instance()
{
    // Made on first use and not deleted here, so the reference stays good for the rest of the
    // program.
    static CreateOrderController *controller = new CreateOrderController();
    return *controller;
}

CreateOrderController *CreateOrderController::create(QQmlEngine *, QJSEngine *)
{
    CreateOrderController *controller = &instance();
    // C++ and QML share the one object. Without this the engine would own it and could delete it
    // while C++ still uses the reference.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

bool CreateOrderController::canCreateFromOffer(const std::vector<Order> &ordersOfOffer, const Offer &offer,
                                               const std::optional<DiscountRequest> &pendingRequest,
                                               const std::optional<AppUser> &user)
{
    // Has to come before the checks below, which dereference the user.
    if (!user)
        return false;
    return OrderVisibility::canCreateOrder(*user) && OfferDeliverablesPolicy::canGeneratePdf(pendingRequest)
        && OrderOfferUnitAvailability::canCreateFromOffer(offer, ordersOfOffer);
}

// Coroutine arguments are taken by value, so they outlast the suspension while the offer is saved.
// Go on with the returned offer: it carries the merged contact, the caller's own copy does not.
QCoro::Task<Offer> CreateOrderController::prepareOfferForOrderCreation(QString contactName, QString contactPhone, Offer offer)
{
    if (!OrderCreateContactPolicy::needsContactCapture(offer))
        co_return offer;
    const Offer merged = OrderCreateContactPolicy::mergeContactDetails(contactName, contactPhone, offer);
    // Nothing new was entered, so the offer is returned without a save, and no store is needed.
    if (merged.contactName() == offer.contactName() && merged.contactPhone() == offer.contactPhone())
        co_return offer;
    OfferRepository *repository = CreateOrderCollaborators::instance().offerRepository();
    // A missing store is an error only once there is a changed contact to keep.
    if (!repository)
        throw StateError(QStringLiteral("No offer store to keep the captured contact on"));
    // Before any order: the captured contact stays on the offer even when no order is made.
    auto saving = repository->saveOffer(merged);
    // If saving fails, the exception leaves here and the caller gets no merged offer to build
    // orders from.
    co_await saving;
    co_return merged;
}

std::vector<Order> CreateOrderController::buildOrdersFromOffer(const std::vector<Order> &ordersOfOffer, const Offer &offer,
                                                               OrderPriority priority, const QString &specialNotes)
{
    return buildOrdersFromOffer(CreateOrderCollaborators::instance(), ordersOfOffer, offer, priority, specialNotes);
}

std::vector<Order> CreateOrderController::buildOrdersFromOffer(CreateOrderCollaborators &collaborators,
                                                               const std::vector<Order> &ordersOfOffer, const Offer &offer,
                                                               OrderPriority priority, const QString &specialNotes)
{
    // Units taken by the given orders are left out, so the result depends on how complete
    // ordersOfOffer is. With no free unit the list is empty, which is not an error.
    const std::vector<int> units = OrderOfferUnitAvailability::availableUnitIndices(offer, ordersOfOffer);
    if (units.empty())
        return {};
    // May be empty when no owner is found; the orders then carry no creator.
    const std::optional<QString> owner = OfferOwnerIdentity::currentOwnerId(collaborators.currentUser());
    const QStringList grants = RecordAccessPolicy::initialOrderGrantsFromOffer(owner, offer);
    const QString notes = specialNotes.trimmed();
    // Read once, so all orders of one batch carry the same creation time.
    const LocalDateTime now = LocalDateTime::now();
    const int unitCount = OrderOfferUnitAvailability::unitCount(offer);
    const OrderSourceOfferPricingSnapshot pricing = OrderSourceOfferPricingSnapshot::fromOffer(offer);

    // Holds what the orders of the batch share. Only the id, the unit index and the source offer
    // number are set per unit further down.
    Order::Fields common;
    common.sourceOfferQuantity = unitCount;
    common.sourceOfferId = offer.id();
    // An offer without a valid date leaves the orders' source date unset.
    if (offer.date().isValid())
        common.sourceOfferDate = LocalDateTime::fromQDateTime(offer.date());
    common.sourceOfferCurrency = pricing.currency;
    common.sourceOfferIsVatFree = pricing.isVatFree;
    common.sourceOfferUnitPriceExclVat = pricing.unitPriceExclVat;
    common.sourceOfferUnitPriceInclVat = pricing.unitPriceInclVat;
    common.sourceOfferIsShippingExcluded = pricing.isShippingExcluded;
    common.sourceOfferIsAssemblyExcluded = pricing.isAssemblyExcluded;
    common.sourceOfferPaymentType = pricing.paymentType;
    common.sourceOfferExchangeRate = pricing.exchangeRate;
    common.customerTitle = offer.customerTitle();
    common.city = offer.city();
    common.contactName = offer.contactName();
    common.contactPhone = offer.contactPhone();
    common.aFull = offer.aFull();
    common.aHalf = offer.aHalf();
    common.bFull = offer.bFull();
    common.bHalf = offer.bHalf();
    common.hFull = offer.hFull();
    common.hHalf = offer.hHalf();
    common.isStainless = offer.isStainless();
    common.isOfficial = offer.isOfficial();
    common.hasModuleConfiguration = offer.hasModuleConfiguration();
    common.legacyLengthM = offer.length();
    common.legacyWidthM = offer.width();
    common.legacyHeightM = offer.height();
    common.volume = offer.volume();
    common.material = offer.material();
    common.thicknessSnapshot = offer.thicknessSnapshot();
    // Each order stands for one unit, while sourceOfferQuantity keeps the offer's full count. An
    // offer of 3 units with 1 already ordered gives 2 orders, each with quantity 1 and a source
    // quantity of 3.
    common.quantity = 1;
    common.specialNotes = notes;
    common.priority = priority;
    // New orders wait for approval; until then canGenerateWorkshopPdf refuses them.
    common.status = OrderStatus::pendingApproval;
    common.createdAt = now;
    common.createdByUserId = owner;
    common.visibleToUserIds = grants;
    common.activeRevisionNumber = 0;
    common.activeProductionRevisionNumber = 0;
    common.isOnHold = false;
    common.schemaVersion = 5;

    std::vector<Order> orders;
    orders.reserve(units.size());
    for (const int unit : units) {
        // A fresh copy for each unit, because the fields are moved into the order below and common
        // must stay whole for the next one.
        Order::Fields fields = common;
        fields.id = collaborators.newOrderId();
        fields.sourceOfferUnitIndex = unit;
        // Uses the full unit count, not the number of free units, so the number does not depend on
        // how many units are still open.
        fields.sourceOfferNumber = OrderSourceOfferNumber::forUnit(offer.offerNumber(), unitCount, unit);
        orders.emplace_back(std::move(fields));
    }
    return orders;
}

QCoro::Task<std::vector<Order>> CreateOrderController::saveOrders(std::vector<Order> knownOrders, Offer offer,
                                                                  OrderPriority priority, QString specialNotes)
{
    // The shared pointer is kept here and copied into the builder, so the collaborators outlive
    // every run of it.
    const std::shared_ptr<CreateOrderCollaborators> collaborators = CreateOrderCollaborators::shared();
    OrderRepository *repository = collaborators->orderRepository();
    if (!repository)
        throw StateError(QStringLiteral("No order store to create the orders in"));
    // Runs inside the store's transaction, possibly more than once: each run sees the offer's
    // orders as stored then, so a unit another device took meanwhile is not taken again.
    OfferOrdersBuilder build = [collaborators, knownOrders, offer, priority,
                                specialNotes](const std::vector<Order> &storedOrdersOfOffer) {
        // Joins the caller's orders with the stored ones by id, so a unit counts as taken when
        // either side has an order for it. The result may be empty if nothing is free by then.
        const std::vector<Order> known = OrderOfferUnitAvailability::mergeById(knownOrders, storedOrdersOfOffer);
        // New ids are drawn on each run, so orders from an earlier run must not be mixed with
        // those of a later one.
        return buildOrdersFromOffer(*collaborators, known, offer, priority, specialNotes);
    };
    auto creating = repository->createOrdersForOffer(offer.id(), std::move(build));
    // The caller gets the orders as the store returns them, not those of a particular builder run.
    std::vector<Order> saved = co_await creating;
    co_return saved;
}

// This check and the phone check below pass their input on unchanged, so forms using the
// controller follow the same rules as direct users of CreateOrderContactValidation.
std::optional<QString> CreateOrderController::validateRequiredContactName(const std::optional<QString> &text)
{
    return CreateOrderContactValidation::validateRequiredContactName(text);
}

std::optional<QString> CreateOrderController::validateRequiredPhone(const std::optional<QString> &text, const QString &country)
{
    return CreateOrderContactValidation::validateRequiredPhone(text, country);
}

} // namespace quorvalin
