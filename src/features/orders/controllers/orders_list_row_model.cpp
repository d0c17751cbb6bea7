/*
 * Answers a view's request for one field of one order card, chosen by role. The base class finds
 * the row; data then reads a value from the order or from what the row carries, or has a display
 * helper make a text. Helper texts are made on every call, so they follow the language in force at
 * that moment. roleNames ties the same roles to the names that QML delegates read, so a new role
 * needs an enum entry, a case in data and a name in that table.
 */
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

OrdersListRowModel::OrdersListRowModel(QObject *parent) : RecordRowModel(parent) {}

QVariant OrdersListRowModel::data(const QModelIndex &index, int role) const
{
    // An index for which the base class finds no row gives an invalid QVariant.
    const Row *shown = rowAt(index);
    if (!shown)
        return {};
    const Row &row = *shown;
    // Every row must hold an order, since the pointer is followed here for all roles.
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
        // Two things can be absent, the badge itself or its revision line, and both give an empty
        // text.
        return badge ? badge->revisionLine.value_or(QString()) : QString();
    }
    case WorkOrderLineRole:
        // Filled only for orders without a work order number; with one, this line stays empty.
        return order.workOrderNumber() ? QString() : OrderWorkOrderDisplay::listLabel(order);
    case VolumeTextRole:
        return LocaleNumberHelper::format(numberLanguage(), order.volume(), 2);
    case MaterialLabelRole:
        return orderListMaterialLabel(order);
    case IsStainlessRole:
        return isStainlessMaterial(order.isStainless(), order.material());
    case IsOfficialRole:
        return order.isOfficial();
    case PendingRevisionRole:
        return row.pendingRevision;
    case ShowsCreatorRole:
        // Tells hidden creator names apart from an empty name, which CreatorNameRole alone cannot
        // do: it gives an empty text for both.
        return row.creatorName.has_value();
    case CreatorNameRole:
        return row.creatorName.value_or(QString());
    case RevisedRole:
        return row.revised;
    case StatusLabelRole:
        return OrderListStatusBadgeDisplay::label(order);
    case StatusVariantRole:
        // Passed as a plain int, so delegates compare numbers and depend on the order of the
        // enum's values.
        return int(MosaroOrderListStatusMapper::variant(order));
    case PriorityLabelRole:
        return OrderPriorityDisplay::showsListBadge(order) ? OrderPriorityDisplay::listBadgeLabel(order) : QString();
    case IsUrgentRole:
        return order.priority() == OrderPriority::urgent;
    case AssemblyLabelRole:
        return OrderListAssemblyBadgeDisplay::label(order, numberLanguage()).value_or(QString());
    case IsSelectedRole:
        return row.isSelected;
    case GroupLabelRole:
        // Every row gives its date text, even inside a group; ShowsGroupLabelRole tells whether
        // the heading is shown.
        return OrderDetailDisplay::formatDate(order.createdAt(), numberLanguage());
    case ShowsGroupLabelRole:
        return row.showsGroupLabel;
    default:
        return {};
    }
}

QHash<int, QByteArray> OrdersListRowModel::roleNames() const
{
    // Delegates find these names at run time, so a renamed one breaks them without a compile error
    // here.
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
