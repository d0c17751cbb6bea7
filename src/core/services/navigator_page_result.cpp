#include "core/services/navigator_page_result.h"

#include "core/services/navigator_page_push.h"

#include <QCoroSignal>
#include <QPointer>

#include <memory>

namespace quorvalin {

void NavigatorPageResult::take(const QVariant &value)
{
    if (m_taken)
        return;
    m_taken = true;
    m_value = value;
}

QCoro::Task<QVariant> NavigatorPageResult::pushAndWaitForResult(QQuickItem *context, QUrl url, QVariantMap properties)
{
    QPointer<QObject> page = NavigatorPagePush::push(context, url, properties);
    auto result = std::make_unique<NavigatorPageResult>();
    auto watch = std::make_unique<NavigatorPageWatch>();
    if (!page)
        co_return QVariant();
    // The page hands its value over before it pops itself, so the value is in before the watch ends.
    QObject::connect(page, SIGNAL(finished(QVariant)), result.get(), SLOT(take(QVariant)));
    watch->watch(page);
    if (!watch->isDone()) {
        auto closed = qCoro(watch.get(), &NavigatorPageWatch::done);
        co_await closed;
    }
    const QVariant value = result->value();
    co_return value;
}

} // namespace quorvalin
