#pragma once

#include "common/lists/record_row_model.h"
#include "features/offers/models/discount_request_status.h"
#include "features/offers/models/offer.h"

#include <QHash>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

// One shown offer with what its card shows besides the record.
struct OffersListRow {
    // Shared with the controller's record cache: the same pointer means the same record.
    std::shared_ptr<const Offer> offer;
    QString groupLabel;
    bool showsGroupLabel = false;
    // None while prepared-by names are not shown.
    std::optional<QString> preparedByName;
    bool hasActiveOrder = false;
    std::optional<DiscountRequestListBadgeStatus> badge;
    bool isSelected = false;

    const QString &id() const { return offer->id(); }
    const Offer &record() const { return *offer; }

    bool operator==(const OffersListRow &other) const
    {
        return (offer == other.offer || *offer == *other.offer) && groupLabel == other.groupLabel && showsGroupLabel == other.showsGroupLabel
            && preparedByName == other.preparedByName && hasActiveOrder == other.hasActiveOrder && badge == other.badge
            && isSelected == other.isSelected;
    }
};

// The rows of the offers list, one per shown offer in date-group order, with what a card shows.
// A new set of rows is applied in place by offer id (see RecordRowModel). Texts that depend on
// the languages are made when the view asks for them.
class OffersListRowModel : public RecordRowModel<OffersListRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The offers list controller holds the rows.")

public:
    using Row = OffersListRow;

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

    explicit OffersListRowModel(QObject *parent = nullptr);

    // The row of an offer id, or -1.
    Q_INVOKABLE int indexOfOffer(const QString &offerId) const { return indexOfId(offerId); }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace quorvalin
