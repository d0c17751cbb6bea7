#include "features/settings/utils/thickness_recipe_texts.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "core/utils/volume_threshold_rules_resolver.h"
#include "features/calculator/models/bom_price_parameter.h"

#include <cmath>

namespace quorvalin {

namespace {

// Longer than any thickness, price or volume anyone types; a paste of a page is not read.
constexpr qsizetype kMaxRecipeNumberLength = 64;

} // namespace

QVariantMap RecipeBandLine::toVariantMap() const
{
    return {{QStringLiteral("rangeLabel"), rangeLabel}, {QStringLiteral("valueLabel"), valueLabel}};
}

std::optional<double> ThicknessRecipeTexts::parse(const QString &text, const QString &lang)
{
    if (text.size() > kMaxRecipeNumberLength)
        return std::nullopt;
    const std::optional<double> value = LocaleNumberHelper::tryParse(text, lang);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

QString ThicknessRecipeTexts::format(double value, const QString &lang)
{
    return LocaleNumberHelper::format(lang, value);
}

QString ThicknessRecipeTexts::mmLabel(double mm, const QString &lang)
{
    return format(mm, lang) + QStringLiteral(" mm");
}

QString ThicknessRecipeTexts::priceSuffix(PriceCurrency currency)
{
    return QStringLiteral(" ") + priceCurrencyDisplayCode(currency) + translate(QStringLiteral("thickness_rules_price_per_kg"));
}

std::optional<QString> ThicknessRecipeTexts::positiveValidator(const std::optional<QString> &text, const QString &lang)
{
    if (!text || text->isEmpty())
        return QStringLiteral("please_enter_value");
    const std::optional<double> value = parse(*text, lang);
    if (value && *value > 0)
        return std::nullopt;
    return QStringLiteral("thickness_rules_positive_required");
}

bool ThicknessRecipeTexts::mmEquals(double a, double b)
{
    return std::abs(normalizeDynamicSheetThicknessPriceMm(a) - normalizeDynamicSheetThicknessPriceMm(b)) < 0.001;
}

std::vector<RecipeBandLine> ThicknessRecipeTexts::volumeBandLines(const std::vector<BaseVolumeThresholdRule> &rules,
                                                                  const QString &lang)
{
    std::vector<RecipeBandLine> lines;
    if (rules.empty())
        return lines;
    const std::vector<BaseVolumeThresholdRule> sorted = VolumeThresholdRulesResolver::sortedByThreshold(rules);
    const QString mm = QStringLiteral(" mm");
    for (size_t i = 0; i < sorted.size(); ++i) {
        QString range;
        if (i == 0) {
            range = translate(QStringLiteral("thickness_rules_volume_band_upto"))
                        .replace(QStringLiteral("{v}"), format(sorted[i].thresholdM3(), lang));
        } else {
            range = translate(QStringLiteral("thickness_rules_volume_band_between"))
                        .replace(QStringLiteral("{v1}"), format(sorted[i - 1].thresholdM3(), lang))
                        .replace(QStringLiteral("{v2}"), format(sorted[i].thresholdM3(), lang));
        }
        lines.push_back({range, format(sorted[i].belowOrEqualMm(), lang) + mm});
    }
    lines.push_back({translate(QStringLiteral("thickness_rules_volume_band_above"))
                         .replace(QStringLiteral("{v}"), format(sorted.back().thresholdM3(), lang)),
                     mmLabel(sorted.back().aboveMm(), lang)});
    return lines;
}

std::optional<double> ThicknessRecipeTexts::inventoryMatch(const std::vector<double> &inventoryMm, double mm)
{
    for (const double candidate : inventoryMm) {
        if (mmEquals(candidate, mm))
            return candidate;
    }
    return std::nullopt;
}

} // namespace quorvalin
