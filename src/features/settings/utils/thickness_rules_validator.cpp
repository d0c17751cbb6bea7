#include "features/settings/utils/thickness_rules_validator.h"

#include "features/settings/models/thickness_rules.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {

const QString kPositiveRequired = QStringLiteral("thickness_rules_positive_required");
const QString kLayerTableInvalid = QStringLiteral("thickness_rules_layer_table_invalid");
const QString kThresholdUnique = QStringLiteral("thickness_rules_base_volume_threshold_unique");

std::optional<QString> checkThickness(const VolumeAwareThickness &thickness)
{
    if (thickness.isFixed()) {
        if (thickness.fixedMm().value_or(0.0) > 0)
            return std::nullopt;
        return kPositiveRequired;
    }
    std::vector<double> thresholds;
    for (const BaseVolumeThresholdRule &rule : thickness.volumeRules()) {
        if (!(rule.thresholdM3() > 0) || !(rule.belowOrEqualMm() > 0) || !(rule.aboveMm() > 0))
            return kPositiveRequired;
        thresholds.push_back(rule.thresholdM3());
    }
    std::sort(thresholds.begin(), thresholds.end());
    for (size_t i = 1; i < thresholds.size(); ++i) {
        if (thresholds[i] - thresholds[i - 1] < 0.001)
            return kThresholdUnique;
    }
    return std::nullopt;
}

std::optional<QString> checkProfile(const MaterialThicknessProfile &profile)
{
    if (!(profile.roofOfficialMm() > 0))
        return kPositiveRequired;
    for (const VolumeAwareThickness *thickness :
         {&profile.roofNormalMm(), &profile.baseForLowK(), &profile.baseForK3Mm(), &profile.baseForK4Mm(),
          &profile.tensionThicknessMm(), &profile.postThicknessMm()}) {
        if (std::optional<QString> problem = checkThickness(*thickness))
            return problem;
    }
    for (int k = 1; k <= 4; ++k) {
        const std::vector<double> *official = profile.officialLayerMmByK().find(k);
        if (official == nullptr || official->size() != static_cast<size_t>(k))
            return kLayerTableInvalid;
        for (const double layer : *official) {
            if (!(layer > 0))
                return kPositiveRequired;
        }
        const std::vector<VolumeAwareThickness> *normal = profile.normalLayerMmByK().find(k);
        if (normal == nullptr || normal->size() != static_cast<size_t>(k))
            return kLayerTableInvalid;
        for (const VolumeAwareThickness &layer : *normal) {
            if (std::optional<QString> problem = checkThickness(layer))
                return problem;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> ThicknessRulesValidator::validate(const ThicknessRules &rules)
{
    if (std::optional<QString> problem = checkProfile(rules.chrome()))
        return problem;
    return checkProfile(rules.galvanized());
}

} // namespace quorvalin
