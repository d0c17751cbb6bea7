/*
 * Opens the customer edit page and suspends the caller until the page ends. The result object
 * gathers three endings, the finished signal, destruction and loss of the parent item, into one
 * done signal, and the first to arrive decides the outcome.
 */
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_page_route.h"

#include "core/services/navigator_page_push.h"

#include <QCoroSignal>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace quorvalin {

void EditOfferCustomerPageResult::watch(QObject *page)
{
    // Connected by name because finished is looked up on the page object at run time, not on a C++
    // type.
    QObject::connect(page, SIGNAL(finished(QVariant)), this, SLOT(finish(QVariant)));
    QObject::connect(page, &QObject::destroyed, this, &EditOfferCustomerPageResult::markGone);
    // A popped page is destroyed after its transition; leaving the stack already ends it.
    if (auto *item = qobject_cast<QQuickItem *>(page)) {
        QPointer<QQuickItem> watched = item;
        QObject::connect(item, &QQuickItem::parentChanged, this, [this, watched] {
            if (!watched || !watched->parentItem())
                markGone();
        });
    }
}

void EditOfferCustomerPageResult::finish(const QVariant &offer)
{
    if (m_done)
        return;
    // Stored before done is emitted, since the waiting coroutine reads the offer as soon as it
    // resumes.
    if (offer.canConvert<Offer>())
        m_offer = offer.value<Offer>();
    m_done = true;
    Q_EMIT done();
}

void EditOfferCustomerPageResult::markGone()
{
    // An empty variant converts to no offer, so the result stays empty. After a save this changes
    // nothing, as m_done is already set.
    finish(QVariant());
}

QCoro::Task<std::optional<Offer>> EditOfferCustomerPageRoute::push(QQuickItem *context, Offer offer, bool requireContactDetails)
{
    QVariantMap properties;
    properties.insert(QStringLiteral("offer"), QVariant::fromValue(offer));
    properties.insert(QStringLiteral("requireContactDetails"), requireContactDetails);
    QPointer<QObject> page = NavigatorPagePush::push(context, QUrl(kPageUrl), properties);
    auto result = std::make_unique<EditOfferCustomerPageResult>();
    if (!page)
        co_return std::nullopt;
    result->watch(page);
    // Waiting for a done that was already emitted would never resume, hence the check first.
    if (!result->isDone()) {
        auto finished = qCoro(result.get(), &EditOfferCustomerPageResult::done);
        co_await finished;
    }
    const std::optional<Offer> saved = result->offer();
    co_return saved;
}

} // namespace quorvalin
