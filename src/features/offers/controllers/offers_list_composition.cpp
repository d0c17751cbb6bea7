/*
 * Keeps the chain opened from the offers list: a selected offer, then its linked order, then a
 * stack of further panes with their data. Each level depends on the one before it, so another
 * offer or order empties what lies after it, and going back removes one level at a time from the
 * end. The pane list and the three pane values are separate state: setting a value shows no pane
 * by itself, while popping a pane also clears its value.
 */
#include "features/offers/controllers/offers_list_controller.h"

#include "core/utils/detached_task.h"

// The offers list's composition: the selected offer, its linked order and the panes after it.

namespace quorvalin {

QString OffersListController::linkedOrderId() const
{
    const std::optional<Order> order = m_linkedOrder.value();
    return order ? order->id() : QString();
}

QVariant OffersListController::linkedOrderValue() const
{
    const std::optional<Order> order = m_linkedOrder.value();
    return order ? QVariant::fromValue(*order) : QVariant();
}

void OffersListController::replaceLinkedOrder(const QVariant &order)
{
    // The exact type is compared, which makes the cast below valid; a variant of another type, an
    // empty one included, is ignored.
    if (order.metaType() != QMetaType::fromType<Order>())
        return;
    const Order value = *static_cast<const Order *>(order.constData());
    const std::optional<Order> current = m_linkedOrder.value();
    // A copy of another order than the one shown changes nothing here.
    if (current && current->id() == value.id())
        setLinkedOrder(value);
}

QVariantList OffersListController::compositionLinkedPaneValues() const
{
    QVariantList values;
    for (OffersCompositionLinkedPane pane : m_linkedPanes.value())
        values.append(int(pane));
    return values;
}

QVariant OffersListController::linkedSourceOfferValue() const
{
    const std::optional<Offer> offer = m_linkedSourceOffer.value();
    return offer ? QVariant::fromValue(*offer) : QVariant();
}

// Composition ------------------------------------------------------------------------------

void OffersListController::selectOfferForComposition(const QString &offerId)
{
    // Selecting the same offer again keeps its order and panes. For another offer they are cleared
    // before the id changes, so listeners of the id do not meet the old offer's order.
    if (m_selectedOfferId.value() != offerId) {
        setLinkedOrder(std::nullopt);
        clearCompositionLinkedPanes();
    }
    m_selectedOfferId = offerId;
}

void OffersListController::showLinkedOrder(const Order &order)
{
    const std::optional<Order> current = m_linkedOrder.value();
    // A newer copy of the order already shown leaves the panes open; only another order, or the
    // first one, clears them.
    if (!current || current->id() != order.id())
        clearCompositionLinkedPanes();
    setLinkedOrder(order);
}

void OffersListController::setLinkedWorkOrderSheet(QVariant sheet)
{
    m_linkedWorkOrderSheet = std::move(sheet);
}

void OffersListController::setLinkedFinancialRecord(QVariant record)
{
    m_linkedFinancialRecord = std::move(record);
}

void OffersListController::setLinkedSourceOffer(std::optional<Offer> offer)
{
    m_linkedSourceOffer = std::move(offer);
}

void OffersListController::pushLinkedPane(OffersCompositionLinkedPane pane)
{
    QList<OffersCompositionLinkedPane> panes = m_linkedPanes.value();
    // A pane is in the list at most once, and pushing it again moves it to the end: pushing
    // WorkOrder, Accounting and WorkOrder leaves Accounting, WorkOrder.
    panes.removeAll(pane);
    panes.append(pane);
    m_linkedPanes = panes;
}

// Closes the last open level and answers whether there was one; false tells the caller that only
// the plain list is left.
bool OffersListController::popCompositionPane()
{
    QList<OffersCompositionLinkedPane> panes = m_linkedPanes.value();
    if (!panes.isEmpty()) {
        const OffersCompositionLinkedPane top = panes.takeLast();
        // The list is written first, so the pane is already out of it when its data becomes empty.
        m_linkedPanes = panes;
        switch (top) {
        case OffersCompositionLinkedPane::WorkOrder:
            m_linkedWorkOrderSheet = QVariant();
            break;
        case OffersCompositionLinkedPane::Accounting:
            m_linkedFinancialRecord = QVariant();
            break;
        case OffersCompositionLinkedPane::SourceOffer:
            m_linkedSourceOffer = std::nullopt;
            break;
        }
        return true;
    }
    if (m_linkedOrder.value()) {
        setLinkedOrder(std::nullopt);
        // No pane is left in the list here, but a pane value can have been set without a push, and
        // this clears it too.
        clearCompositionLinkedPanes();
        return true;
    }
    if (m_selectedOfferId.value()) {
        m_selectedOfferId = std::nullopt;
        return true;
    }
    return false;
}

void OffersListController::clearCompositionLinkedPanes()
{
    // Qt 6.4 compares two empty lists with memcmp on null data: set only a list that holds panes.
    if (!m_linkedPanes.value().isEmpty())
        m_linkedPanes = QList<OffersCompositionLinkedPane>();
    m_linkedWorkOrderSheet = QVariant();
    m_linkedFinancialRecord = QVariant();
    m_linkedSourceOffer = std::nullopt;
}

QCoro::Task<void> OffersListController::openOfferDetail(QQuickItem *context, Offer offer)
{
    auto opening = m_dependencies.openDetail(context, std::move(offer));
    co_await opening;
}

void OffersListController::openOfferDetailFrom(QQuickItem *context, const QString &offerId)
{
    // Looks only among the shown rows: an id that the filter hides opens nothing.
    for (const OffersListRowModel::Row &row : m_rows.rows()) {
        if (row.offer->id() == offerId) {
            // The offer is copied into the task, so a rebuild of the rows while the page opens
            // does not affect it.
            DetachedTask::start(openOfferDetail(context, *row.offer));
            return;
        }
    }
}

QVariantMap OffersListController::offerSummaryOf(const QVariant &offer) const
{
    if (offer.metaType() != QMetaType::fromType<Offer>())
        return {};
    const Offer value = offer.value<Offer>();
    return {{QStringLiteral("id"), value.id()},
            {QStringLiteral("offerNumber"), value.offerNumber()},
            {QStringLiteral("customerTitle"), value.customerTitle()}};
}

} // namespace quorvalin
