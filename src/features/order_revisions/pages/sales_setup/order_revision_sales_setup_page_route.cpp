/*
 * Pushes the sales setup page with its three records as initial properties, suspends until that
 * page closes, and turns its untyped result into an optional context.
 */
#include "features/order_revisions/pages/sales_setup/order_revision_sales_setup_page_route.h"

#include "core/services/navigator_page_result.h"

#include <QUrl>
#include <QVariant>
#include <QVariantMap>

namespace quorvalin {

QCoro::Task<std::optional<RevisionOfferContext>> OrderRevisionSalesSetupPageRoute::open(QQuickItem *context, Order order, Offer offer,
                                                                                         OrderRevision revision)
{
    QVariantMap properties;
    // These keys have to match the property names of the page being opened.
    properties.insert(QStringLiteral("order"), QVariant::fromValue(order));
    properties.insert(QStringLiteral("offer"), QVariant::fromValue(offer));
    properties.insert(QStringLiteral("revision"), QVariant::fromValue(revision));
    auto showing = NavigatorPageResult::pushAndWaitForResult(context, QUrl(kPageUrl), properties);
    const QVariant result = co_await showing;
    // An empty result, as when the user goes back, does not convert and becomes nullopt.
    if (!result.canConvert<RevisionOfferContext>())
        co_return std::nullopt;
    const RevisionOfferContext chosen = result.value<RevisionOfferContext>();
    co_return chosen;
}

} // namespace quorvalin
