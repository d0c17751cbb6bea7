#pragma once

#include "common/lists/record_row_model.h"
#include "features/orders/models/order.h"

#include <QHash>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

// One shown order with what its card shows besides the record.
struct OrdersListRow {
    // Shared with the controller's cache: the same pointer means the same record.
    std::shared_ptr<const Order> order;
    // The creation day (year, month, day as one number): one heading per day. Its text is
    // made when the view asks for it.
    int creationDay = 0;
    bool showsGroupLabel = false;
    // None while creator names are not shown.
    std::optional<QString> creatorName;
    bool pendingRevision = false;
    bool revised = false;
    bool isSelected = false;

    const QString &id() const { return order->id(); }
    const Order &record() const { return *order; }

    bool operator==(const OrdersListRow &other) const
    {
        return (order == other.order || *order == *other.order) && creationDay == other.creationDay && showsGroupLabel == other.showsGroupLabel
            && creatorName == other.creatorName && pendingRevision == other.pendingRevision && revised == other.revised
            && isSelected == other.isSelected;
    }
};

// The rows of the orders list, one per shown order in date-group order, with what a card shows.
// A new set of rows is applied in place (see RecordRowModel). Texts that depend on the languages
// are made when the view asks for them.
class OrdersListRowModel : public RecordRowModel<OrdersListRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The orders list controller holds the rows.")

public:
    using Row = OrdersListRow;

    enum Role {
        OrderRole = Qt::UserRole + 1,
        OrderIdRole,
        CustomerTitleRole,
        SourceOfferNumberRole,
        WorkOrderNumberRole,
        RevisionLineRole,
        WorkOrderLineRole,
        VolumeTextRole,
        MaterialLabelRole,
        IsStainlessRole,
        IsOfficialRole,
        PendingRevisionRole,
        ShowsCreatorRole,
        CreatorNameRole,
        RevisedRole,
        StatusLabelRole,
        StatusVariantRole,
        PriorityLabelRole,
        IsUrgentRole,
        AssemblyLabelRole,
        IsSelectedRole,
        GroupLabelRole,
        ShowsGroupLabelRole,
    };

    explicit OrdersListRowModel(QObject *parent = nullptr);

    // The row of an order id, or -1.
    Q_INVOKABLE int indexOfOrder(const QString &orderId) const { return indexOfId(orderId); }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace quorvalin
