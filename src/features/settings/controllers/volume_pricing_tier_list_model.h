#pragma once

#include "features/settings/models/volume_pricing_tier.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvalin {

// The tier draft of a parameters controller as rows for QML, in the draft's order (sorted by
// minimum volume). At most ten rows: a change resets the model.
class VolumePricingTierListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ParametersController")

public:
    enum Role { TierIdRole = Qt::UserRole + 1, MinVolumeM3Role, MarginPercentRole, MaxDiscountPercentRole, IsBaseTierRole };

    explicit VolumePricingTierListModel(QObject *parent = nullptr);

    void setTiers(std::vector<VolumePricingTier> tiers);
    const std::vector<VolumePricingTier> &tiers() const { return m_tiers; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<VolumePricingTier> m_tiers;
};

} // namespace quorvalin
