#pragma once

#include "features/calculator/models/price_currency.h"
#include "features/settings/models/base_volume_threshold_rule.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace quorvalin {

// One band of a volume ladder as a recipe cell lists it: its volume range and its thickness.
struct RecipeBandLine {
    QString rangeLabel;
    QString valueLabel;

    bool operator==(const RecipeBandLine &other) const = default;
    QVariantMap toVariantMap() const;
};

// The texts the sheet thickness page and its sheets show and check, in a number language
// ("tr", "de" or "en"). Stateless.
namespace ThicknessRecipeTexts {

// Strict reading; a text of more characters than any number has is refused without parsing.
std::optional<double> parse(const QString &text, const QString &lang);
QString format(double value, const QString &lang);
// "1,5 mm".
QString mmLabel(double mm, const QString &lang);
// " USD/kg": a blank, the currency code and the translated per-kg text.
QString priceSuffix(PriceCurrency currency);
// "please_enter_value" for no or empty text, none for a number above 0, else
// "thickness_rules_positive_required".
std::optional<QString> positiveValidator(const std::optional<QString> &text, const QString &lang);
// Both normalised to their sheet thickness slot, then less than 0.001 apart.
bool mmEquals(double a, double b);
// One line per rule and one above the last, lowest volume first (on a sorted copy).
std::vector<RecipeBandLine> volumeBandLines(const std::vector<BaseVolumeThresholdRule> &rules, const QString &lang);
// The inventory thickness equal to mm, else nothing.
std::optional<double> inventoryMatch(const std::vector<double> &inventoryMm, double mm);

} // namespace ThicknessRecipeTexts

} // namespace quorvalin
