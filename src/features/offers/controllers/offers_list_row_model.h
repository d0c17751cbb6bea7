#pragma once

#include "features/offers/models/discount_request_status.h"
#include "features/offers/models/offer.h"

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

// The rows of the offers list, one per shown offer in date-group order, with what a card shows.
// A new set of rows is applied in place by offer id: rows that went are removed, new ones
// inserted at their place, changed ones replaced; only a new order of the same offers resets the
// model. Texts that depend on the languages are made when the view asks for them.
class OffersListRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The offers list controller holds the rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        OfferRole = Qt::UserRole + 1,
        OfferIdRole,
        CustomerTitleRole,
        OfferNumberRole,
        CurrencyRole,
        PriceTextRole,
        VolumeTextRole,
        IsStainlessRole,
        MaterialLabelRole,
        IsOfficialRole,
        IsVatFreeRole,
        ShowsPreparedByRole,
        PreparedByNameRole,
        HasActiveOrderRole,
        // A DiscountRequestListBadgeStatus, or -1 without a badge.
        BadgeRole,
        IsSelectedRole,
        GroupLabelRole,
        ShowsGroupLabelRole,
        DiscountChipRole,
        MarginChipRole,
    };

    struct Row {
        // Shared with the controller's record cache: the same pointer means the same record.
        std::shared_ptr<const Offer> offer;
        QString groupLabel;
        bool showsGroupLabel = false;
        // None while prepared-by names are not shown.
        std::optional<QString> preparedByName;
        bool hasActiveOrder = false;
        std::optional<DiscountRequestListBadgeStatus> badge;
        bool isSelected = false;

        bool operator==(const Row &other) const = default;
    };

    explicit OffersListRowModel(QObject *parent = nullptr);

    const std::vector<Row> &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    // Moves the shown rows to these, in place where it can.
    void setRows(std::vector<Row> rows);
    // The number language of prices, volumes and chips; a change refreshes every row's texts.
    void setNumberLanguage(const QString &numberLanguage);
    // The interface language changed: every row's texts again.
    void refreshTexts();
    // The row of an offer id, or -1.
    Q_INVOKABLE int indexOfOffer(const QString &offerId) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    void replaceAll(std::vector<Row> rows);
    void removeMissing(const QHash<QString, int> &newIds);
    bool keptInSameOrder(const std::vector<Row> &rows) const;
    void insertAndUpdate(std::vector<Row> rows);
    void emitChanged(int first, int last);

    std::vector<Row> m_rows;
    QString m_numberLanguage = QStringLiteral("en");
};

} // namespace quorvalin
