#include "features/settings/controllers/volume_pricing_tier_list_model.h"

namespace quorvalin {

VolumePricingTierListModel::VolumePricingTierListModel(QObject *parent) : QAbstractListModel(parent) {}

void VolumePricingTierListModel::setTiers(std::vector<VolumePricingTier> tiers)
{
    if (tiers == m_tiers)
        return;
    beginResetModel();
    m_tiers = std::move(tiers);
    endResetModel();
}

int VolumePricingTierListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tiers.size());
}

QVariant VolumePricingTierListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(m_tiers.size()))
        return {};
    const VolumePricingTier &tier = m_tiers[size_t(index.row())];
    switch (role) {
    case TierIdRole: return tier.id();
    case MinVolumeM3Role: return tier.minVolumeM3();
    case MarginPercentRole: return tier.marginPercent();
    case MaxDiscountPercentRole: return tier.maxDiscountPercent();
    case IsBaseTierRole: return tier.minVolumeM3() == 0;
    default: return {};
    }
}

QHash<int, QByteArray> VolumePricingTierListModel::roleNames() const
{
    return {{TierIdRole, "tierId"},
            {MinVolumeM3Role, "minVolumeM3"},
            {MarginPercentRole, "marginPercent"},
            {MaxDiscountPercentRole, "maxDiscountPercent"},
            {IsBaseTierRole, "isBaseTier"}};
}

} // namespace quorvalin
