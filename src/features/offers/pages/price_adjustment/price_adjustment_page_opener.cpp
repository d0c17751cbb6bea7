/*
 * Pushes the price adjustment page and waits for its outcome as an optional offer. Both public
 * openers only pack their context under the property name the page expects and share openWith for
 * the push and the wait. registerRoutes hands the URL and the edit opener to the route holders, so
 * it must run before a feature opens the page through them.
 */
#include "features/offers/pages/price_adjustment/price_adjustment_page_opener.h"

#include "core/services/navigator_page_push.h"
#include "features/calculator/pages/tank_configurator/price_adjustment_page_route.h"
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_page_route.h"
#include "features/offers/services/edit_offer_pricing_route.h"

#include <QCoroSignal>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace quorvalin::PriceAdjustmentPageOpener {

namespace {

QCoro::Task<std::optional<Offer>> openWith(QQuickItem *context, QVariantMap properties)
{
    // No page means there is nothing to wait for, so the caller gets the same empty result as for
    // a page left without a save.
    QPointer<QObject> page = NavigatorPagePush::push(context, QUrl(kPageUrl), properties);
    if (!page)
        co_return std::nullopt;
    // The same finished(offer)-or-gone contract as the customer edit page.
    auto result = std::make_unique<EditOfferCustomerPageResult>();
    // Watching starts before the isDone check, and the signal is awaited only when the result is
    // still open; waiting for a done that had already been emitted would never resume.
    result->watch(page);
    if (!result->isDone()) {
        auto finished = qCoro(result.get(), &EditOfferCustomerPageResult::done);
        co_await finished;
    }
    const std::optional<Offer> saved = result->offer();
    co_return saved;
}

} // namespace

QCoro::Task<std::optional<Offer>> openForEdit(QQuickItem *context, EditOfferContext editContext)
{
    QVariantMap properties;
    properties.insert(QStringLiteral("editOfferContext"), QVariant::fromValue(editContext));
    auto opening = openWith(context, std::move(properties));
    const std::optional<Offer> saved = co_await opening;
    co_return saved;
}

QCoro::Task<std::optional<Offer>> openForRevision(QQuickItem *context, RevisionOfferContext revisionContext)
{
    QVariantMap properties;
    properties.insert(QStringLiteral("revisionOfferContext"), QVariant::fromValue(revisionContext));
    auto opening = openWith(context, std::move(properties));
    const std::optional<Offer> saved = co_await opening;
    co_return saved;
}

void registerRoutes()
{
    PriceAdjustmentPageRoute::setPageUrl(QUrl(kPageUrl));
    // Only the edit opener is registered; openForRevision is not handed over here.
    EditOfferPricingRoute::setOpener(&openForEdit);
}

} // namespace quorvalin::PriceAdjustmentPageOpener
