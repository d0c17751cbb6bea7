#include "features/settings/utils/thickness_rules_validator.h"

#include "features/settings/models/thickness_rules.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

const MaterialThicknessProfile &chrome()
{
    return ThicknessRules::defaultChromeProfile();
}

const MaterialThicknessProfile &galvanized()
{
    return ThicknessRules::defaultGalvanizedProfile();
}

VolumeAwareThickness ladder(std::vector<BaseVolumeThresholdRule> rules)
{
    return VolumeAwareThickness::ladder(std::move(rules));
}

OfficialLayerTable officialWithout(int k)
{
    OfficialLayerTable table;
    for (const auto &[key, layers] : chrome().officialLayerMmByK().entries()) {
        if (key != k)
            table.set(key, layers);
    }
    return table;
}

} // namespace

TEST(ThicknessRulesValidatorTest, namesTheFirstProblemStainlessFirst)
{
    const MaterialThicknessProfile incompleteGalvanized = galvanized().withOfficialLayerMmByK(officialWithout(4));
    struct Case {
        const char *name;
        ThicknessRules rules;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"defaults", ThicknessRules::defaults(), std::nullopt},
        {"zero official roof wins over a galvanized table problem",
         ThicknessRules(chrome().withRoofOfficialMm(0), incompleteGalvanized),
         QStringLiteral("thickness_rules_positive_required")},
        {"galvanized table missing K=4", ThicknessRules(chrome(), incompleteGalvanized),
         QStringLiteral("thickness_rules_layer_table_invalid")},
        {"three official entries for K=2",
         ThicknessRules(chrome().withOfficialLayerMmByK(chrome().officialLayerMmByK().with(2, {2.0, 1.5, 1.2})), galvanized()),
         QStringLiteral("thickness_rules_layer_table_invalid")},
        {"official entry of 0",
         ThicknessRules(chrome().withOfficialLayerMmByK(chrome().officialLayerMmByK().with(1, {0.0})), galvanized()),
         QStringLiteral("thickness_rules_positive_required")},
        {"normal table with a short list",
         ThicknessRules(chrome().withNormalLayerMmByK(chrome().normalLayerMmByK().with(3, {VolumeAwareThickness::fixed(2.0)})),
                        galvanized()),
         QStringLiteral("thickness_rules_layer_table_invalid")},
        {"thresholds 40 and 40.0005",
         ThicknessRules(chrome().withBaseForLowK(ladder({{40, 1.2, 1.5}, {40.0005, 1.5, 2.0}})), galvanized()),
         QStringLiteral("thickness_rules_base_volume_threshold_unique")},
        {"thresholds 40 and 40.01", ThicknessRules(chrome().withBaseForLowK(ladder({{40, 1.2, 1.5}, {40.01, 1.5, 2.0}})), galvanized()),
         std::nullopt},
        {"thresholds 80 then 40", ThicknessRules(chrome().withBaseForLowK(ladder({{80, 1.5, 2.0}, {40, 1.2, 1.5}})), galvanized()),
         std::nullopt},
        {"rule above of 0", ThicknessRules(chrome().withRoofNormalMm(ladder({{40, 1.2, 0}})), galvanized()),
         QStringLiteral("thickness_rules_positive_required")},
        {"fixed value without a thickness", ThicknessRules(chrome(), galvanized().withPostThicknessMm(VolumeAwareThickness())),
         QStringLiteral("thickness_rules_positive_required")},
        {"ladder inside a normal layer",
         ThicknessRules(chrome().withNormalLayerMmByK(chrome().normalLayerMmByK().with(
                            1, {ladder({{40, 1.2, 1.5}, {40.0001, 1.5, 2.0}})})),
                        galvanized()),
         QStringLiteral("thickness_rules_base_volume_threshold_unique")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThicknessRulesValidator::validate(c.rules), c.expected) << c.name;
}
