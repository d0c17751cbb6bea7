#pragma once

#include "features/settings/models/volume_pricing_tier.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

// The rules of the pricing tier editor sheet, on the sorted tier list the sheet was opened with.
// Keys come back untranslated; texts are in the number language `lang` ("tr", "de" or "en").
namespace VolumePricingTierEditorRules {

// What a new tier starts with.
struct Proposal {
    double minVolumeM3 = 0;
    double marginPercent = 0;
    double maxDiscountPercent = 0;
};

// What the sheet opened with: the parsed initial texts, so that a value shown rounded to two
// decimals counts as unchanged.
struct Initial {
    bool editing = false;
    bool isBaseTier = false;
    std::optional<int> sortedIndex;
    std::optional<double> minVolumeM3;
    std::optional<double> marginPercent;
    std::optional<double> maxDiscountPercent;
};

struct Fields {
    QString minVolume = {};
    QString margin = {};
    QString discount = {};
};

bool hasBaseTier(const std::vector<VolumePricingTier> &tiers);
// The highest tier's ratios (25 and 20 without tiers) and the next suggested minimum.
Proposal proposalFor(const std::vector<VolumePricingTier> &sortedTiers);

// "required_field", "please_enter_valid_number", then the list's "volume_pricing_min_volume_*"
// keys; nothing for a good minimum.
std::optional<QString> validateMinVolume(const QString &text, const QString &lang, std::optional<int> sortedIndex,
                                         const std::vector<VolumePricingTier> &sortedTiers);
std::optional<QString> validateRatio(const QString &text, const QString &lang);

// Two decimals; empty for none.
QString minVolumeText(const QString &lang, std::optional<double> value);
// Up to two decimals, trailing zeros dropped (12.5 stays 12.5).
QString ratioText(const QString &lang, double value);
// The field's number, read strictly; nothing for text that does not parse.
std::optional<double> parsed(const QString &text, const QString &lang);

bool isFormValid(const Initial &initial, const Fields &fields, const QString &lang,
                 const std::vector<VolumePricingTier> &sortedTiers);
// A field that does not parse counts as changed.
bool hasChanges(const Initial &initial, const Fields &fields, const QString &lang);
bool canConfirm(const Initial &initial, const Fields &fields, const QString &lang,
                const std::vector<VolumePricingTier> &sortedTiers);
// The tier the sheet gives back: the base tier at 0 m³; nothing while a field does not parse.
std::optional<VolumePricingTier> draft(const QString &id, const Initial &initial, const Fields &fields, const QString &lang);

// The tile's subtitle: "<margin label> %<margin> · <discount label> %<discount>".
QString tileSubtitle(const QString &lang, double marginPercent, double maxDiscountPercent,
                     const std::function<QString(const QString &)> &translate);

} // namespace VolumePricingTierEditorRules

} // namespace quorvalin
