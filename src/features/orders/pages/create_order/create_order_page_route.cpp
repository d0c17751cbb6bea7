/*
 * Opens the create order page and suspends the calling coroutine until the page hands over an
 * order or goes away. The result object listens for the page's finished signal, its destruction
 * and the loss of its visual parent; the first of these settles the outcome and later ones are
 * ignored.
 */
#include "features/orders/pages/create_order/create_order_page_route.h"

#include "core/services/navigator_page_push.h"

#include <QCoroSignal>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace quorvalin {

void CreateOrderPageResult::watch(QObject *page)
{
    // Connected by name because the page is known only as a QObject; Qt matches the signature at
    // run time, so a renamed signal still compiles.
    QObject::connect(page, SIGNAL(finished(QVariant)), this, SLOT(finish(QVariant)));
    QObject::connect(page, &QObject::destroyed, this, &CreateOrderPageResult::markGone);
    // A popped page is destroyed after its transition; leaving the stack already ends it.
    if (auto *item = qobject_cast<QQuickItem *>(page)) {
        QPointer<QQuickItem> watched = item;
        QObject::connect(item, &QQuickItem::parentChanged, this, [this, watched] {
            if (!watched || !watched->parentItem())
                markGone();
        });
    }
}

void CreateOrderPageResult::finish(const QVariant &order)
{
    // A page that delivered an order is later removed too, and that second call must not end the
    // wait again.
    if (m_done)
        return;
    // Order has no default value, which QVariant::value needs: read the held one directly.
    if (order.metaType() == QMetaType::fromType<Order>())
        m_order = *static_cast<const Order *>(order.constData());
    // Set before the signal, so whoever reacts to done() finds the order and the flag in place. A
    // value that is not an Order also settles the result, with no order.
    m_done = true;
    Q_EMIT done();
}

void CreateOrderPageResult::markGone()
{
    finish(QVariant());
}

QCoro::Task<std::optional<Order>> CreateOrderPageRoute::open(QQuickItem *context, Offer offer)
{
    QVariantMap properties;
    properties.insert(QStringLiteral("offer"), QVariant::fromValue(offer));
    QPointer<QObject> page = NavigatorPagePush::push(context, QUrl(kPageUrl), properties);
    auto result = std::make_unique<CreateOrderPageResult>();
    if (!page)
        co_return std::nullopt;
    result->watch(page);
    // A signal sent earlier would not be seen by a wait begun now, so an outcome that is already
    // settled skips the wait.
    if (!result->isDone()) {
        auto finished = qCoro(result.get(), &CreateOrderPageResult::done);
        co_await finished;
    }
    const std::optional<Order> created = result->order();
    co_return created;
}

} // namespace quorvalin
