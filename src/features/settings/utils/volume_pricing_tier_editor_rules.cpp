#include "features/settings/utils/volume_pricing_tier_editor_rules.h"

#include "core/utils/locale_number_helper.h"
#include "core/utils/volume_pricing_tier_list_helper.h"
#include "features/settings/utils/parameters_form_validators.h"

#include <algorithm>

namespace quorvalin {

namespace {

constexpr double kDefaultMarginPercent = 25;
constexpr double kDefaultMaxDiscountPercent = 20;

} // namespace

bool VolumePricingTierEditorRules::hasBaseTier(const std::vector<VolumePricingTier> &tiers)
{
    return std::any_of(tiers.begin(), tiers.end(), [](const VolumePricingTier &tier) { return tier.minVolumeM3() == 0; });
}

VolumePricingTierEditorRules::Proposal VolumePricingTierEditorRules::proposalFor(const std::vector<VolumePricingTier> &sortedTiers)
{
    Proposal proposal;
    proposal.minVolumeM3 = VolumePricingTierListHelper::suggestedNextMinVolumeM3(sortedTiers);
    proposal.marginPercent = sortedTiers.empty() ? kDefaultMarginPercent : sortedTiers.back().marginPercent();
    proposal.maxDiscountPercent = sortedTiers.empty() ? kDefaultMaxDiscountPercent : sortedTiers.back().maxDiscountPercent();
    return proposal;
}

std::optional<QString> VolumePricingTierEditorRules::validateMinVolume(const QString &text, const QString &lang,
                                                                       std::optional<int> sortedIndex,
                                                                       const std::vector<VolumePricingTier> &sortedTiers)
{
    if (std::optional<QString> problem = ParametersFormValidators::positiveNumber(text, lang))
        return problem;
    return VolumePricingTierListHelper::validateMinVolumeM3(sortedIndex, sortedTiers, *parsed(text, lang));
}

std::optional<QString> VolumePricingTierEditorRules::validateRatio(const QString &text, const QString &lang)
{
    return ParametersFormValidators::ratePercent(text, lang);
}

QString VolumePricingTierEditorRules::minVolumeText(const QString &lang, std::optional<double> value)
{
    return value ? LocaleNumberHelper::format(lang, *value, 2) : QString();
}

QString VolumePricingTierEditorRules::ratioText(const QString &lang, double value)
{
    return LocaleNumberHelper::format(lang, value);
}

std::optional<double> VolumePricingTierEditorRules::parsed(const QString &text, const QString &lang)
{
    return LocaleNumberHelper::tryParse(text.trimmed(), lang);
}

bool VolumePricingTierEditorRules::isFormValid(const Initial &initial, const Fields &fields, const QString &lang,
                                               const std::vector<VolumePricingTier> &sortedTiers)
{
    if (validateRatio(fields.margin, lang) || validateRatio(fields.discount, lang))
        return false;
    return initial.isBaseTier || !validateMinVolume(fields.minVolume, lang, initial.sortedIndex, sortedTiers);
}

bool VolumePricingTierEditorRules::hasChanges(const Initial &initial, const Fields &fields, const QString &lang)
{
    const auto differs = [&lang](const QString &text, std::optional<double> start) {
        const std::optional<double> value = parsed(text, lang);
        return !value || !start || *value != *start;
    };
    if (differs(fields.margin, initial.marginPercent) || differs(fields.discount, initial.maxDiscountPercent))
        return true;
    return !initial.isBaseTier && differs(fields.minVolume, initial.minVolumeM3);
}

bool VolumePricingTierEditorRules::canConfirm(const Initial &initial, const Fields &fields, const QString &lang,
                                              const std::vector<VolumePricingTier> &sortedTiers)
{
    if (!isFormValid(initial, fields, lang, sortedTiers))
        return false;
    return !initial.editing || hasChanges(initial, fields, lang);
}

std::optional<VolumePricingTier> VolumePricingTierEditorRules::draft(const QString &id, const Initial &initial,
                                                                     const Fields &fields, const QString &lang)
{
    const std::optional<double> margin = parsed(fields.margin, lang);
    const std::optional<double> discount = parsed(fields.discount, lang);
    const std::optional<double> minVolume = initial.isBaseTier ? std::optional<double>(0) : parsed(fields.minVolume, lang);
    if (!margin || !discount || !minVolume)
        return std::nullopt;
    return VolumePricingTier(id, *minVolume, *margin, *discount);
}

QString VolumePricingTierEditorRules::tileSubtitle(const QString &lang, double marginPercent, double maxDiscountPercent,
                                                   const std::function<QString(const QString &)> &translate)
{
    return translate(QStringLiteral("volume_pricing_tier_margin_label")) + QStringLiteral(" %") + ratioText(lang, marginPercent)
        + QStringLiteral(" · ") + translate(QStringLiteral("volume_pricing_tier_max_discount_label")) + QStringLiteral(" %")
        + ratioText(lang, maxDiscountPercent);
}

} // namespace quorvalin
