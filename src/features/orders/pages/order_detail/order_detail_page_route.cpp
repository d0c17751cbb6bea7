/*
 * Pushes the order detail page and completes once the page's watch reports it done, so a caller
 * can await the whole visit.
 */
#include "features/orders/pages/order_detail/order_detail_page_route.h"

#include "core/services/navigator_page_push.h"
#include "features/orders/pages/order_detail/order_detail_page_state.h"

#include <QCoroSignal>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace quorvalin {

namespace {

const QUrl kOrderDetailPageUrl{QStringLiteral("qrc:/qt/qml/Quorvalin/features/orders/pages/order_detail/OrderDetailPage.qml")};

} // namespace

QCoro::Task<void> OrderDetailPageRoute::open(QQuickItem *context, Order order, OrderUpdated onOrderUpdated, bool allowLinkedOfferShortcut)
{
    const QVariantMap properties{{QStringLiteral("order"), QVariant::fromValue(order)},
                                 {QStringLiteral("allowLinkedOfferShortcut"), allowLinkedOfferShortcut}};
    QPointer<QObject> page = NavigatorPagePush::push(context, kOrderDetailPageUrl, properties);
    // When no page was pushed the task ends at once and the callback is dropped.
    if (!page)
        co_return;
    // The page's state hands every saved copy to the caller directly, not through QML.
    if (auto *state = page->property("detailState").value<OrderDetailPageState *>())
        state->setOnOrderUpdated(std::move(onOrderUpdated));
    // The coroutine owns the watch, which keeps it alive through the wait.
    auto watch = std::make_unique<NavigatorPageWatch>();
    watch->watch(page);
    // Checked before waiting, because a done signal emitted earlier would not come again and the
    // task would never resume.
    if (!watch->isDone()) {
        auto closed = qCoro(watch.get(), &NavigatorPageWatch::done);
        co_await closed;
    }
}

} // namespace quorvalin
