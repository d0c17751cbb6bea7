/*
 * Wraps one order for QML and replaces it whole: each id setter builds a new order from the
 * current one with a single field exchanged and passes it to setOrder, which stores it and
 * signals. The id properties share that signal, so changing one makes bindings on the others read
 * again.
 */
#include "features/calculator/pages/tank_configurator/revision_request_context.h"

#include <utility>

namespace quorvalin {

RevisionRequestContext::RevisionRequestContext(QObject *parent)
    : QObject(parent), m_order(QString(), std::nullopt, {}, QString(), std::nullopt)
{
}

RevisionRequestContext::RevisionRequestContext(Order order, QObject *parent) : QObject(parent), m_order(std::move(order)) {}

void RevisionRequestContext::setOrder(Order order)
{
    m_order = std::move(order);
    Q_EMIT orderChanged();
}

void RevisionRequestContext::setOrderId(const QString &id)
{
    setOrder(Order(id, m_order.createdByUserId(), m_order.visibleToUserIds(), m_order.sourceOfferId(), m_order.activeSourceOfferId()));
}

void RevisionRequestContext::setSourceOfferId(const QString &id)
{
    setOrder(Order(m_order.id(), m_order.createdByUserId(), m_order.visibleToUserIds(), id, m_order.activeSourceOfferId()));
}

// An empty id is stored as no id, the inverse of the getter, which turns no id into an empty
// string.
void RevisionRequestContext::setActiveSourceOfferId(const QString &id)
{
    setOrder(Order(m_order.id(), m_order.createdByUserId(), m_order.visibleToUserIds(), m_order.sourceOfferId(),
                   id.isEmpty() ? std::nullopt : std::optional<QString>(id)));
}

} // namespace quorvalin
