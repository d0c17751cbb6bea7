/*
 * Gives the sales setup page one replaceable object for its outside lookups. The default methods
 * forward to the cost calculator, the offer numbering and the group resolver, and a test can
 * install a subclass instead. Reads and replacements go through the same static pointer, which is
 * never left null.
 */
#include "features/order_revisions/pages/sales_setup/order_revision_sales_setup_collaborators.h"

#include "features/offers/utils/revision_offer_number.h"
#include "features/orders/services/order_revision_group_resolver.h"
#include "features/order_revisions/utils/order_revision_operational_cost_calculator.h"

#include <utility>

namespace quorvalin {

namespace {

// Built on the first call and returned by reference, so setInstance can assign to the very pointer
// that instance and shared read.
std::shared_ptr<OrderRevisionSalesSetupCollaborators> &installedSalesSetupCollaborators()
{
    static std::shared_ptr<OrderRevisionSalesSetupCollaborators> collaborators =
        std::make_shared<OrderRevisionSalesSetupCollaborators>();
    return collaborators;
}

} // namespace

double OrderRevisionSalesSetupCollaborators::operationalCostInclVat(const Order &order, const Offer &offer)
{
    return OrderRevisionOperationalCostCalculator::operationalCostInclVat(order, offer);
}

QCoro::Task<QString> OrderRevisionSalesSetupCollaborators::resolveRootOfferNumber(Offer offer)
{
    auto resolving = RevisionOfferNumber::resolveRootOfferNumber(std::move(offer));
    const QString number = co_await resolving;
    co_return number;
}

QCoro::Task<std::vector<OrderRevision>> OrderRevisionSalesSetupCollaborators::pendingMembers(OrderRevision revision)
{
    auto resolving = OrderRevisionGroupResolver::pendingMembers(std::move(revision));
    std::vector<OrderRevision> members = co_await resolving;
    co_return members;
}

OrderRevisionSalesSetupCollaborators &OrderRevisionSalesSetupCollaborators::instance()
{
    // The caller gets no ownership: a later setInstance may destroy this object, so work that
    // suspends holds shared() instead.
    return *installedSalesSetupCollaborators();
}

std::shared_ptr<OrderRevisionSalesSetupCollaborators> OrderRevisionSalesSetupCollaborators::shared()
{
    return installedSalesSetupCollaborators();
}

void OrderRevisionSalesSetupCollaborators::setInstance(std::shared_ptr<OrderRevisionSalesSetupCollaborators> collaborators)
{
    // Null installs a new default object, which keeps the dereference in instance() valid.
    installedSalesSetupCollaborators() =
        collaborators ? std::move(collaborators) : std::make_shared<OrderRevisionSalesSetupCollaborators>();
}

} // namespace quorvalin
