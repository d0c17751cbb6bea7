#include "features/order_revisions/repositories/empty_order_revision_repository.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <memory>

namespace quorvalin {

QCoro::Task<std::vector<OrderRevision>> EmptyOrderRevisionRepository::getRevisionsByOrderId(QString)
{
    co_return std::vector<OrderRevision>{};
}

CloudListenerRegistration EmptyOrderRevisionRepository::watchRevisionBadgeSets(BadgeSetsWatcher onSets, WatchErrorHandler)
{
    auto live = std::make_shared<bool>(true);
    // Queued, so the sets arrive after the caller holds its registration, as a cloud watch's do.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [live, onSets = std::move(onSets)] {
            if (!*live)
                return;
            *live = false;
            onSets(OrderRevisionBadgeSets{});
        },
        Qt::QueuedConnection);
    return CloudListenerRegistration([live] { *live = false; });
}

QCoro::Task<OrderRevisionBadgeSets> EmptyOrderRevisionRepository::getRevisionBadgeSets()
{
    co_return OrderRevisionBadgeSets{};
}

} // namespace quorvalin
