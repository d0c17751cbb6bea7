#pragma once

#include "features/orders/models/order.h"

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

// The rows of the orders list, one per shown order in date-group order, with what a card shows.
// A new set of rows replaces changed rows in place when the same orders stand in the same
// order; otherwise the model starts afresh. Texts that depend on the languages are made when
// the view asks for them.
class OrdersListRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The orders list controller holds the rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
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

    struct Row {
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

        bool operator==(const Row &other) const
        {
            return (order == other.order || *order == *other.order) && creationDay == other.creationDay && showsGroupLabel == other.showsGroupLabel
                && creatorName == other.creatorName && pendingRevision == other.pendingRevision && revised == other.revised
                && isSelected == other.isSelected;
        }
    };

    explicit OrdersListRowModel(QObject *parent = nullptr);

    const std::vector<Row> &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    void setRows(std::vector<Row> rows);
    // The number language of volumes and dates; a change refreshes every row's texts.
    void setNumberLanguage(const QString &numberLanguage);
    // The interface language changed: every row's texts again.
    void refreshTexts();
    // The row of an order id, or -1.
    Q_INVOKABLE int indexOfOrder(const QString &orderId) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    std::vector<Row> m_rows;
    QString m_numberLanguage = QStringLiteral("en");
};

} // namespace quorvalin
