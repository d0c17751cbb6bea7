/*
 * Replaces the revision launcher's surroundings with lambdas that share one record. A test fills
 * in the answers, passes the steps to the launcher and then checks the logged calls and the values
 * captured from the screens. Each lambda holds the record by shared pointer, so it lives as long
 * as the steps do. Answers are read when a step runs, so they can still be changed after the steps
 * are built.
 */
#pragma once

// The revision launcher's steps as a record: every store read, configurator change and screen is
// written to `calls`, and each screen answers what the case set. `hideAfter` unmounts the calling
// view once the named call has been made.

#include "features/order_revisions/services/order_revision_launch_steps.h"

#include <QStringList>

#include <map>
#include <memory>

namespace quorvalin::test {

struct OrderRevisionLaunchRecord {
    // Entries read "name:ids", with several ids joined by a slash, in the order the calls were
    // made.
    QStringList calls;
    std::optional<AppUser> user;
    std::optional<OrderRevision> pendingRevision;
    std::map<QString, Offer> offers;
    bool shown = true;
    // Takes the logged name without its ids. Left empty it matches no step, and the view stays
    // shown.
    QString hideAfter;
    std::optional<RevisionOfferContext> salesSetupResult;
    OrderRevisionDetailPageResult detailPageResult;
    // What the revision page was handed.
    OrderRevisionDetailPageRoute::OrderUpdated detailOrderUpdated;
    OrderRevisionDetailPageRoute::CreateRevisionOffer detailCreateOffer;
    std::optional<Order> configuratorOrder;

    void record(const QString &call)
    {
        calls.append(call);
        // Compares the part before the first colon: "offerById:T-1" matches "offerById", and an
        // entry without a colon is compared whole. The entry is added first, so the call that
        // hides the view is in the log as well.
        if (call.section(QLatin1Char(':'), 0, 0) == hideAfter)
            shown = false;
    }
};

// Steps over the record; `fakeSalesOffer` replaces the launcher's own sales offer as well.
inline OrderRevisionLaunchSteps recordingLaunchSteps(const std::shared_ptr<OrderRevisionLaunchRecord> &record, bool fakeSalesOffer)
{
    OrderRevisionLaunchSteps steps;
    steps.currentUser = [record] { return record->user; };
    // The coroutine reaches the record through the lambda stored in the steps. It awaits nothing,
    // so it is finished when the call returns; with a wait added, the steps would have to outlive
    // it.
    steps.pendingRevisionOf = [record](QString orderId) -> QCoro::Task<std::optional<OrderRevision>> {
        record->record(QStringLiteral("pendingRevisionOf:") + orderId);
        co_return record->pendingRevision;
    };
    steps.offerById = [record](QString offerId) -> QCoro::Task<std::optional<Offer>> {
        record->record(QStringLiteral("offerById:") + offerId);
        const auto found = record->offers.find(offerId);
        // An unknown id gives an empty answer, though the lookup has been logged.
        co_return found == record->offers.end() ? std::nullopt : std::optional<Offer>(found->second);
    };
    // Not logged, so checks for visibility do not disturb the expected order of calls.
    steps.isShown = [record](QQuickItem *) { return record->shown; };
    steps.loadOrderIntoConfigurator = [record](const Order &order) { record->record(QStringLiteral("loadOrder:") + order.id()); };
    steps.applyRevisionToConfigurator = [record](const Order &order, const OrderRevision &revision) {
        record->record(QStringLiteral("applyRevision:") + order.id() + QLatin1Char('/') + revision.id());
    };
    steps.refreshExchangeRates = [record]() -> QCoro::Task<void> {
        // The logged name is shorter than the step's, and hideAfter has to use the logged one. The
        // same goes for "loadOrder" and "applyRevision".
        record->record(QStringLiteral("refreshRates"));
        co_return;
    };
    steps.applyParentOffer = [record](Offer offer) -> QCoro::Task<void> {
        record->record(QStringLiteral("applyParentOffer:") + offer.id());
        co_return;
    };
    steps.openConfigurator = [record](QQuickItem *, Order order) -> QCoro::Task<void> {
        // The whole order is kept because the log carries only its id.
        record->configuratorOrder = order;
        record->record(QStringLiteral("openConfigurator:") + order.id());
        co_return;
    };
    steps.openSalesSetup = [record](QQuickItem *, Order order, Offer offer,
                                    OrderRevision revision) -> QCoro::Task<std::optional<RevisionOfferContext>> {
        record->record(QStringLiteral("openSalesSetup:") + order.id() + QLatin1Char('/') + offer.id() + QLatin1Char('/') + revision.id());
        co_return record->salesSetupResult;
    };
    steps.openPriceAdjustment = [record](QQuickItem *, RevisionOfferContext context) -> QCoro::Task<void> {
        record->record(QStringLiteral("openPriceAdjustment:") + context.revision.id());
        co_return;
    };
    steps.openDetailPage = [record](QQuickItem *, Order order, OrderRevision revision, OrderRevisionDetailPageRoute::OrderUpdated updated,
                                    OrderRevisionDetailPageRoute::CreateRevisionOffer createOffer)
        -> QCoro::Task<OrderRevisionDetailPageResult> {
        // Both callbacks are kept so that a test can invoke them as the page would. The log shows
        // whether an offer callback was given: "openDetailPage:o-1/r-1+createOffer" with one, and
        // no suffix without.
        record->detailOrderUpdated = updated;
        record->detailCreateOffer = createOffer;
        record->record(QStringLiteral("openDetailPage:") + order.id() + QLatin1Char('/') + revision.id()
                       + (createOffer ? QStringLiteral("+createOffer") : QString()));
        co_return record->detailPageResult;
    };
    // When false, launchSalesOffer keeps the value it has in a fresh OrderRevisionLaunchSteps.
    if (fakeSalesOffer)
        steps.launchSalesOffer = [record](QQuickItem *, Order order, Offer offer, OrderRevision revision) -> QCoro::Task<void> {
            record->record(QStringLiteral("launchSalesOffer:") + order.id() + QLatin1Char('/') + offer.id() + QLatin1Char('/')
                           + revision.id());
            co_return;
        };
    return steps;
}

} // namespace quorvalin::test
