/*
 * Turns the composition state into values QML can read and moves that state as panes open and
 * close. The linked panes form a stack with the newest last, and each push or pop passes the new
 * stack to syncLegacyComposition, which derives the composition mode and the extended pane from
 * its top. The data of a pane is held apart from the stack, so opening a pane and filling it are
 * separate calls. Going back unwinds one step per call: the newest pane, then a mode or pane left
 * without a stack, then the selection.
 */
#include "features/orders/controllers/orders_list_controller.h"

#include "core/utils/detached_task.h"
#include "features/orders/utils/order_list_status_filter_storage.h"

#include <QFile>
#include <QUrl>

// The orders list's composition (the selected order and the panes linked to it) and the values
// its QML controls ask for.

namespace quorvalin {

QVariantList OrdersListController::linkedPaneValues() const
{
    QVariantList values;
    for (OrdersDesktopExtendedPane pane : m_linkedPanes.value())
        values.append(int(pane));
    return values;
}

// An absent record becomes an invalid QVariant, so QML can tell it from a record with default
// fields.
QVariant OrdersListController::linkedFinancialRecordValue() const
{
    const std::optional<FinancialRecord> record = m_linkedFinancialRecord.value();
    return record ? QVariant::fromValue(*record) : QVariant();
}

QVariant OrdersListController::linkedSourceOfferValue() const
{
    const std::optional<Offer> offer = m_linkedSourceOffer.value();
    return offer ? QVariant::fromValue(*offer) : QVariant();
}

// Flips one status in the bits. The status is an index into the storage's values, and an index
// outside them changes no status: the bits only pass through the selection and back.
int OrdersListController::toggledStatusBits(int bits, int status)
{
    const std::optional<OrderListStatusFilter> filter =
        status >= 0 && status < int(OrderListStatusFilterStorage::values().size())
            ? std::optional(OrderListStatusFilterStorage::values()[std::size_t(status)])
            : std::nullopt;
    const OrderListStatusFilterSelection selection = OrderListStatusFilterSelection::fromBits(bits);
    return filter ? selection.toggle(*filter).bits() : selection.bits();
}

// Index 0 answers false whatever the bits are, although toggledStatusBits and statusLabelKey
// accept it.
bool OrdersListController::statusBitsContain(int bits, int status)
{
    if (status <= 0 || status >= int(OrderListStatusFilterStorage::values().size()))
        return false;
    return OrderListStatusFilterSelection::fromBits(bits).contains(OrderListStatusFilterStorage::values()[std::size_t(status)]);
}

bool OrdersListController::statusBitsAreAll(int bits)
{
    return OrderListStatusFilterSelection::fromBits(bits).isAllSelected();
}

int OrdersListController::statusBitsCount(int bits)
{
    return OrderListStatusFilterSelection::fromBits(bits).count();
}

QString OrdersListController::statusBitsSummary(int bits)
{
    return OrderListStatusFilterSelection::fromBits(bits).summaryLabel();
}

QString OrdersListController::statusLabelKey(int status)
{
    if (status < 0 || status >= int(OrderListStatusFilterStorage::values().size()))
        return QString();
    return OrderListStatusFilterStorage::labelKey(OrderListStatusFilterStorage::values()[std::size_t(status)]);
}

// Composition ------------------------------------------------------------------------------

void OrdersListController::selectOrderForComposition(const QString &orderId)
{
    // The linked panes show data of the order selected before, so a new selection closes them all,
    // even when the same id is selected again.
    m_selectedOrderId = orderId;
    resetOrdersCompositionPanes();
}

// Returns to the plain list and detail with no linked data. The selected order stays, which lets
// popCompositionPane use this as a step of its own.
void OrdersListController::resetOrdersCompositionPanes()
{
    m_compositionMode = OrdersCompositionMode::ListDetail;
    m_extendedPane = OrdersDesktopExtendedPane::none;
    // Qt 6.4 compares two empty lists with memcmp on null data: set only a list that holds panes.
    if (!m_linkedPanes.value().isEmpty())
        m_linkedPanes = QList<OrdersDesktopExtendedPane>();
    m_linkedWorkOrderSheet = QVariant();
    m_linkedFinancialRecord = std::nullopt;
    m_linkedSourceOffer = std::nullopt;
}

// Only stores the data; the pane itself opens through pushCompositionLinkedPane.
void OrdersListController::setLinkedWorkOrderSheet(QVariant sheet)
{
    m_linkedWorkOrderSheet = std::move(sheet);
}

void OrdersListController::setLinkedFinancialRecord(std::optional<FinancialRecord> record)
{
    m_linkedFinancialRecord = std::move(record);
}

void OrdersListController::setLinkedSourceOffer(std::optional<Offer> offer)
{
    m_linkedSourceOffer = std::move(offer);
}

// A pane is on the stack at most once: pushing an open one moves it to the top. With workOrder,
// accounting on the stack, pushing workOrder gives accounting, workOrder.
void OrdersListController::pushCompositionLinkedPane(OrdersDesktopExtendedPane pane, bool isDesktop)
{
    if (pane == OrdersDesktopExtendedPane::none)
        return;
    QList<OrdersDesktopExtendedPane> panes = m_linkedPanes.value();
    panes.removeAll(pane);
    panes.append(pane);
    m_linkedPanes = panes;
    syncLegacyComposition(panes, isDesktop);
}

// Derives the mode and the extended pane from the stack's top. On desktop the mode stays
// ListDetail and the pane is named in m_extendedPane; otherwise the mode names the pane and
// m_extendedPane is none. popCompositionPane relies on this split.
void OrdersListController::syncLegacyComposition(const QList<OrdersDesktopExtendedPane> &stack, bool isDesktop)
{
    if (stack.isEmpty()) {
        m_compositionMode = OrdersCompositionMode::ListDetail;
        m_extendedPane = OrdersDesktopExtendedPane::none;
        return;
    }
    const OrdersDesktopExtendedPane top = stack.last();
    if (isDesktop) {
        m_compositionMode = OrdersCompositionMode::ListDetail;
        m_extendedPane = top;
        return;
    }
    switch (top) {
    case OrdersDesktopExtendedPane::workOrder:
        m_compositionMode = OrdersCompositionMode::DetailWorkOrder;
        break;
    case OrdersDesktopExtendedPane::accounting:
        m_compositionMode = OrdersCompositionMode::DetailAccounting;
        break;
    case OrdersDesktopExtendedPane::sourceOffer:
        m_compositionMode = OrdersCompositionMode::DetailSourceOffer;
        break;
    case OrdersDesktopExtendedPane::none:
        m_compositionMode = OrdersCompositionMode::ListDetail;
        break;
    }
    m_extendedPane = OrdersDesktopExtendedPane::none;
}

// Drops the data of one closed pane; panes still below it on the stack keep theirs.
void OrdersListController::clearLinkedPaneData(OrdersDesktopExtendedPane pane)
{
    switch (pane) {
    case OrdersDesktopExtendedPane::workOrder:
        m_linkedWorkOrderSheet = QVariant();
        break;
    case OrdersDesktopExtendedPane::accounting:
        m_linkedFinancialRecord = std::nullopt;
        break;
    case OrdersDesktopExtendedPane::sourceOffer:
        m_linkedSourceOffer = std::nullopt;
        break;
    case OrdersDesktopExtendedPane::none:
        break;
    }
}

bool OrdersListController::popCompositionPane()
{
    QList<OrdersDesktopExtendedPane> panes = m_linkedPanes.value();
    if (!panes.isEmpty()) {
        const OrdersDesktopExtendedPane top = panes.takeLast();
        // The layout is not stored but read back from the mode: with panes open, only a desktop
        // push leaves ListDetail. It must be read before syncLegacyComposition sets the mode anew.
        const bool isDesktop = m_compositionMode.value() == OrdersCompositionMode::ListDetail;
        m_linkedPanes = panes;
        clearLinkedPaneData(top);
        syncLegacyComposition(panes, isDesktop);
        return true;
    }
    // With no pane left, back gives up the selection. False means there was nothing to close, so
    // the caller can handle back itself.
    if (m_compositionMode.value() == OrdersCompositionMode::ListDetail && m_extendedPane.value() == OrdersDesktopExtendedPane::none) {
        if (!m_selectedOrderId.value())
            return false;
        m_selectedOrderId = std::nullopt;
        return true;
    }
    // A mode or extended pane is set though the stack is empty. Clearing it counts as one step,
    // and the selection waits for the next.
    resetOrdersCompositionPanes();
    return true;
}

// The order is taken by value because the page outlives the call: a change saved there replaces
// the cached copy and rebuilds the rows while this coroutine still waits.
QCoro::Task<void> OrdersListController::openOrderDetail(QQuickItem *context, Order order)
{
    auto opening = m_dependencies.openDetail(context, std::move(order), [this](const Order &changed) { replaceOrderInCache(changed); });
    co_await opening;
    auto refreshing = refreshRevisionBadgeOrderIds();
    co_await refreshing;
}

void OrdersListController::openOrderDetailFrom(QQuickItem *context, const QString &orderId)
{
    // Only the rows now shown are searched, so an id that the filter hides opens nothing.
    for (const OrdersListRowModel::Row &row : m_rows.rows()) {
        if (row.order->id() == orderId) {
            DetachedTask::start(openOrderDetail(context, *row.order));
            return;
        }
    }
}

bool OrdersListController::pageAvailable(const QString &url)
{
    const QUrl address(url);
    // Maps the address to a resource path: "qrc:/a/B.qml" has the path "/a/B.qml" and is looked up
    // as ":/a/B.qml". Other schemes give false.
    return address.scheme() == QStringLiteral("qrc") && QFile::exists(u':' + address.path());
}

QVariantMap OrdersListController::recordSummaryOf(const QVariant &record) const
{
    // The type must match exactly, with no conversion tried, which is what makes the cast of the
    // raw data valid.
    if (record.metaType() == QMetaType::fromType<Order>()) {
        const Order order = *static_cast<const Order *>(record.constData());
        return {{QStringLiteral("id"), order.id()}, {QStringLiteral("customerTitle"), order.customerTitle()}};
    }
    if (record.metaType() == QMetaType::fromType<Offer>()) {
        const Offer offer = record.value<Offer>();
        return {{QStringLiteral("id"), offer.id()}, {QStringLiteral("customerTitle"), offer.customerTitle()}};
    }
    return {};
}

} // namespace quorvalin
