#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

// Who may do what with an order revision. Pure; an absent user gives false unless said
// otherwise.
namespace OrderRevisionPolicy {

// The root user, or any of isManager, viewAllRecords and createQuotes.
bool hasCommercialRevisionAccess(const std::optional<AppUser> &user);
// Always outside revision mode; in revision mode only a signed-in user with commercial access.
bool canViewConfiguratorPricing(bool revisionMode, const std::optional<AppUser> &user);
// Approved, no pending revision given, not fully completed; root, isManager,
// enterProductionStages or enterAssemblyAndDelivery.
bool canRequestRevision(const Order &order, const std::optional<AppUser> &user,
                        const std::optional<OrderRevision> &pendingRevision = std::nullopt);
bool canCreateRevisionOffer(const OrderRevision &revision, const std::optional<AppUser> &user);
bool canApproveRevision(const OrderRevision &revision, const std::optional<AppUser> &user);
bool canRejectRevision(const OrderRevision &revision, const std::optional<AppUser> &user);
bool canCancelRevision(const Order &order, const OrderRevision &revision, const std::optional<AppUser> &user);
bool canEditRevisionPricing(const Order &order, const OrderRevision &revision, const std::optional<Offer> &revisionOffer,
                            const std::optional<AppUser> &user);
bool canViewRevisionPricing(const std::optional<AppUser> &user);

} // namespace OrderRevisionPolicy

} // namespace quorvalin
