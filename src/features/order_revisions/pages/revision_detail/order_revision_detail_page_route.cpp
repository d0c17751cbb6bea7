/*
 * Turns a typed call into a page push and the page's closing value back into a typed variant.
 * Order, revision and callbacks travel as QVariant properties, and the QVariant the page finishes
 * with is matched against Order, then OrderRevision.
 */
#include "features/order_revisions/pages/revision_detail/order_revision_detail_page_route.h"

#include "core/services/navigator_page_result.h"
#include "features/order_revisions/pages/revision_detail/order_revision_detail_page_state.h"

#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <utility>

namespace quorvalin {

QCoro::Task<OrderRevisionDetailPageResult> OrderRevisionDetailPageRoute::open(QQuickItem *context, Order order, OrderRevision revision,
                                                                              OrderUpdated onOrderUpdated,
                                                                              CreateRevisionOffer onCreateRevisionOffer)
{
    OrderRevisionDetailPageCallbacks callbacks;
    callbacks.onOrderUpdated = std::move(onOrderUpdated);
    callbacks.onCreateRevisionOffer = std::move(onCreateRevisionOffer);
    QVariantMap properties;
    properties.insert(QStringLiteral("order"), QVariant::fromValue(order));
    properties.insert(QStringLiteral("revision"), QVariant::fromValue(revision));
    // onCreateRevisionOffer may be empty; the page state's createOffer then returns without doing
    // anything.
    properties.insert(QStringLiteral("callbacks"), QVariant::fromValue(callbacks));
    auto showing = NavigatorPageResult::pushAndWaitForResult(context, QUrl(kPageUrl), properties);
    const QVariant result = co_await showing;
    // Order has no default value, which QVariant::value needs: read the held one directly.
    if (result.metaType() == QMetaType::fromType<Order>())
        co_return OrderRevisionDetailPageResult(*static_cast<const Order *>(result.constData()));
    // The comparison is for the exact type, so no conversion can slip in.
    if (result.metaType() == QMetaType::fromType<OrderRevision>())
        co_return OrderRevisionDetailPageResult(result.value<OrderRevision>());
    // Closing through the close action finishes with an empty QVariant, which matches neither type
    // and ends here as std::monostate.
    co_return OrderRevisionDetailPageResult{};
}

} // namespace quorvalin
