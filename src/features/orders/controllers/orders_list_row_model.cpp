#include "features/orders/controllers/orders_list_row_model.h"

#include "core/utils/locale_number_helper.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/orders/utils/mosaro_order_list_status_mapper.h"
#include "features/orders/utils/order_detail_display.h"
#include "features/orders/utils/order_list_assembly_badge_display.h"
#include "features/orders/utils/order_list_status_badge_display.h"
#include "features/orders/utils/order_status_display.h"
#include "features/orders/utils/order_work_order_display.h"

namespace quorvalin {

namespace {

bool sameOrdersRowIds(const std::vector<OrdersListRowModel::Row> &a, const std::vector<OrdersListRowModel::Row> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].order->id() != b[i].order->id())
            return false;
    }
    return true;
}

} // namespace

OrdersListRowModel::OrdersListRowModel(QObject *parent) : QAbstractListModel(parent) {}

void OrdersListRowModel::setRows(std::vector<Row> rows)
{
    if (m_rows.empty() && rows.empty())
        return;
    if (sameOrdersRowIds(m_rows, rows)) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (m_rows[i] == rows[i])
                continue;
            m_rows[i] = std::move(rows[i]);
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
        return;
    }
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void OrdersListRowModel::setNumberLanguage(const QString &numberLanguage)
{
    if (numberLanguage == m_numberLanguage)
        return;
    m_numberLanguage = numberLanguage;
    refreshTexts();
}

void OrdersListRowModel::refreshTexts()
{
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}

int OrdersListRowModel::indexOfOrder(const QString &orderId) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].order->id() == orderId)
            return int(i);
    }
    return -1;
}

int OrdersListRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OrdersListRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= m_rows.size())
        return {};
    const Row &row = m_rows[std::size_t(index.row())];
    const Order &order = *row.order;
    switch (role) {
    case OrderRole:
        return QVariant::fromValue(order);
    case OrderIdRole:
        return order.id();
    case CustomerTitleRole:
        return order.customerTitle();
    case SourceOfferNumberRole:
        return order.sourceOfferNumber();
    case WorkOrderNumberRole: {
        const std::optional<OrderWorkOrderBadge> badge = OrderWorkOrderDisplay::listLeadingBadge(order);
        return badge ? badge->number : QString();
    }
    case RevisionLineRole: {
        const std::optional<OrderWorkOrderBadge> badge = OrderWorkOrderDisplay::listLeadingBadge(order);
        return badge ? badge->revisionLine.value_or(QString()) : QString();
    }
    case WorkOrderLineRole:
        return order.workOrderNumber() ? QString() : OrderWorkOrderDisplay::listLabel(order);
    case VolumeTextRole:
        return LocaleNumberHelper::format(m_numberLanguage, order.volume(), 2);
    case MaterialLabelRole:
        return orderListMaterialLabel(order);
    case IsStainlessRole:
        return isStainlessMaterial(order.isStainless(), order.material());
    case IsOfficialRole:
        return order.isOfficial();
    case PendingRevisionRole:
        return row.pendingRevision;
    case ShowsCreatorRole:
        return row.creatorName.has_value();
    case CreatorNameRole:
        return row.creatorName.value_or(QString());
    case RevisedRole:
        return row.revised;
    case StatusLabelRole:
        return OrderListStatusBadgeDisplay::label(order);
    case StatusVariantRole:
        return int(MosaroOrderListStatusMapper::variant(order));
    case PriorityLabelRole:
        return OrderPriorityDisplay::showsListBadge(order) ? OrderPriorityDisplay::listBadgeLabel(order) : QString();
    case IsUrgentRole:
        return order.priority() == OrderPriority::urgent;
    case AssemblyLabelRole:
        return OrderListAssemblyBadgeDisplay::label(order, m_numberLanguage).value_or(QString());
    case IsSelectedRole:
        return row.isSelected;
    case GroupLabelRole:
        return OrderDetailDisplay::formatDate(order.createdAt(), m_numberLanguage);
    case ShowsGroupLabelRole:
        return row.showsGroupLabel;
    default:
        return {};
    }
}

QHash<int, QByteArray> OrdersListRowModel::roleNames() const
{
    return {{OrderRole, "order"},
            {OrderIdRole, "orderId"},
            {CustomerTitleRole, "customerTitle"},
            {SourceOfferNumberRole, "sourceOfferNumber"},
            {WorkOrderNumberRole, "workOrderNumber"},
            {RevisionLineRole, "revisionLine"},
            {WorkOrderLineRole, "workOrderLine"},
            {VolumeTextRole, "volumeText"},
            {MaterialLabelRole, "materialLabel"},
            {IsStainlessRole, "isStainless"},
            {IsOfficialRole, "isOfficial"},
            {PendingRevisionRole, "pendingRevision"},
            {ShowsCreatorRole, "showsCreator"},
            {CreatorNameRole, "creatorName"},
            {RevisedRole, "revised"},
            {StatusLabelRole, "statusLabel"},
            {StatusVariantRole, "statusVariant"},
            {PriorityLabelRole, "priorityLabel"},
            {IsUrgentRole, "isUrgent"},
            {AssemblyLabelRole, "assemblyLabel"},
            {IsSelectedRole, "isSelected"},
            {GroupLabelRole, "groupLabel"},
            {ShowsGroupLabelRole, "showsGroupLabel"}};
}

} // namespace quorvalin
