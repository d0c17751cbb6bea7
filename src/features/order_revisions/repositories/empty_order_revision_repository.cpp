/*
 * Answers reads of order revisions with empty results and lets writes complete without keeping
 * anything. The watch is the one part with state: a flag shared by the queued delivery and the
 * returned registration decides whether the single empty set still goes out.
 */
#include "features/order_revisions/repositories/empty_order_revision_repository.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <memory>

namespace quorvalin {

QCoro::Task<std::optional<OrderRevision>> EmptyOrderRevisionRepository::getRevisionById(QString)
{
    co_return std::nullopt;
}

QCoro::Task<std::vector<OrderRevision>> EmptyOrderRevisionRepository::getRevisionsByOrderId(QString)
{
    co_return std::vector<OrderRevision>{};
}

QCoro::Task<std::optional<OrderRevision>> EmptyOrderRevisionRepository::getPendingRevisionByOrderId(QString)
{
    co_return std::nullopt;
}

QCoro::Task<QSet<QString>> EmptyOrderRevisionRepository::getPendingRevisionOrderIds()
{
    co_return QSet<QString>{};
}

CloudListenerRegistration EmptyOrderRevisionRepository::watchRevisionBadgeSets(BadgeSetsWatcher onSets, WatchErrorHandler)
{
    // Shared by the queued call and the registration, since either may outlive the other. A
    // registration removed before the event loop reaches the call turns the flag false, and the
    // watcher is then not called.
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

QCoro::Task<int> EmptyOrderRevisionRepository::allocateNextRevisionNumber(QString)
{
    // With no stored revision the next number is 1, on repeated calls too.
    co_return 1;
}

QCoro::Task<void> EmptyOrderRevisionRepository::saveRevision(OrderRevision)
{
    co_return;
}

QCoro::Task<void> EmptyOrderRevisionRepository::updateOperationalCostInclVat(QString, double)
{
    co_return;
}

} // namespace quorvalin
