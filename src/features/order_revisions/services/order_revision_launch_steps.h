#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/models/revision_offer_context.h"
#include "features/order_revisions/pages/revision_detail/order_revision_detail_page_route.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

namespace quorvalin {

// What the revision launcher and the order detail's revision handler reach outside themselves:
// the signed-in user, the stores, the shared configurator and the screens they push. Gathered in
// one value so that tests replace all of them at once; callers copy it before their first wait.
struct OrderRevisionLaunchSteps {
    std::function<std::optional<AppUser>()> currentUser = {};
    std::function<QCoro::Task<std::optional<OrderRevision>>(QString orderId)> pendingRevisionOf = {};
    std::function<QCoro::Task<std::optional<Offer>>(QString offerId)> offerById = {};
    // Whether the calling view is still mounted; the item is alive when asked.
    std::function<bool(QQuickItem *)> isShown = {};

    // The order's tank into the shared configurator.
    std::function<void(const Order &)> loadOrderIntoConfigurator = {};
    // The revision's requested tank and the order's thickness overrides into the shared configurator.
    std::function<void(const Order &, const OrderRevision &)> applyRevisionToConfigurator = {};
    // Completes whether or not the rates could be read.
    std::function<QCoro::Task<void>()> refreshExchangeRates = {};
    std::function<QCoro::Task<void>(Offer parentOffer)> applyParentOffer = {};

    // The configurator in revision-request mode; completes when it has closed.
    std::function<QCoro::Task<void>(QQuickItem *, Order)> openConfigurator = {};
    std::function<QCoro::Task<std::optional<RevisionOfferContext>>(QQuickItem *, Order, Offer, OrderRevision)> openSalesSetup = {};
    // The price adjustment page in revision mode; completes when it has closed.
    std::function<QCoro::Task<void>(QQuickItem *, RevisionOfferContext)> openPriceAdjustment = {};
    std::function<QCoro::Task<OrderRevisionDetailPageResult>(QQuickItem *, Order, OrderRevision,
                                                             OrderRevisionDetailPageRoute::OrderUpdated,
                                                             OrderRevisionDetailPageRoute::CreateRevisionOffer)>
        openDetailPage = {};
    // The sales setup and pricing of a pending revision (the launcher's own, unless replaced).
    std::function<QCoro::Task<void>(QQuickItem *, Order, Offer, OrderRevision)> launchSalesOffer = {};

    // The installed steps, each empty member filled with the application's own.
    static OrderRevisionLaunchSteps current();
    // Null puts the application's own back (tests).
    static void install(std::shared_ptr<const OrderRevisionLaunchSteps> steps);
};

} // namespace quorvalin
