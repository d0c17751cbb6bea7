/*
 * Converts payment types between JSON and objects, formats their adjustments for display and finds
 * an adjustment by label. Reading is lenient: parseList accepts older lists of plain texts as well
 * as objects, and passes objects to fromJson, which clamps the percentage. Labels double as lookup
 * keys, so they are kept exactly as read.
 */
#include "features/settings/models/payment_type_config.h"

#include "core/utils/locale_number_helper.h"
#include "core/utils/pricing_hash.h"
#include "core/utils/text_parsing_helpers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {

// The text form of a stored value: a text as it is, other values as they are written.
QString textForm(const nlohmann::ordered_json &value)
{
    // Texts are taken out directly because dump() would wrap them in quotes and escape characters.
    // A number such as 5 goes through dump() and becomes "5".
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

double readAdjustment(const nlohmann::ordered_json &map)
{
    const auto found = map.find("adjustmentPercent");
    if (found == map.end() || found->is_null())
        return 0;
    if (found->is_number())
        return found->get<double>();
    const std::optional<double> parsed = TextParsingHelpers::tryParsePlainDouble(textForm(*found));
    // NaN has to be caught here, since std::clamp in fromJson would let it through: its
    // comparisons with both limits are false.
    if (!parsed || std::isnan(*parsed))
        return 0;
    return *parsed;
}

} // namespace

nlohmann::ordered_json PaymentTypeConfig::toJson() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["label"] = m_label.toStdString();
    map["adjustmentPercent"] = m_adjustmentPercent;
    return map;
}

PaymentTypeConfig PaymentTypeConfig::fromJson(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        return PaymentTypeConfig(QString(), 0);
    const auto label = map.find("label");
    const QString labelText = (label == map.end() || label->is_null()) ? QString() : textForm(*label);
    // Out-of-range values are pulled to the nearest limit instead of being refused: 150 becomes 99
    // and -120 becomes -99.
    const double adjustment = std::clamp(readAdjustment(map), kMinAdjustmentPercent, kMaxAdjustmentPercent);
    return PaymentTypeConfig(labelText, adjustment);
}

// These texts are keys as well as captions; after a change here, a label stored earlier no longer
// matches in adjustmentForLabel.
std::vector<PaymentTypeConfig> PaymentTypeConfig::defaults()
{
    return {PaymentTypeConfig(QStringLiteral("SİPARİŞTE PEŞİN OLARAK"), 0),
            PaymentTypeConfig(QStringLiteral("30 GÜN VADELİ ÇEK"), 0),
            PaymentTypeConfig(QStringLiteral("KREDİ KARTI TEK ÇEKİM"), 0)};
}

std::vector<PaymentTypeConfig> PaymentTypeConfig::parseList(const nlohmann::ordered_json &value)
{
    if (!value.is_array())
        return defaults();
    std::vector<PaymentTypeConfig> types;
    // The form is decided item by item, so one list may mix texts and objects, and the order is
    // kept.
    for (const nlohmann::ordered_json &item : value) {
        if (item.is_string())
            types.push_back(fromLegacyLabel(QString::fromStdString(item.get<std::string>())));
        else if (item.is_object())
            types.push_back(fromJson(item));
        else
            types.emplace_back(textForm(item), 0);
    }
    return types;
}

nlohmann::ordered_json PaymentTypeConfig::listToJson(const std::vector<PaymentTypeConfig> &types)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const PaymentTypeConfig &type : types)
        array.push_back(type.toJson());
    return array;
}

QString PaymentTypeConfig::adjustmentDisplayLabelFor(const QString &lang) const
{
    // The number is formatted without its sign, which is then put before the finished percentage.
    // Turkish writes the percent sign first, so -3.5 goes from "3,5" to "%3,5" to "-%3,5"; a
    // signed number would put the minus after the percent sign.
    const QString number = LocaleNumberHelper::format(lang, std::fabs(m_adjustmentPercent));
    const QString percentage = LocaleNumberHelper::formatPercentage(number, lang);
    if (m_adjustmentPercent > 0)
        return QStringLiteral("+") + percentage;
    if (m_adjustmentPercent < 0)
        return QStringLiteral("-") + percentage;
    return percentage;
}

// With duplicate labels the first in the list decides. An unknown label gives 0, the same result
// as a type without adjustment.
double PaymentTypeConfig::adjustmentForLabel(const std::vector<PaymentTypeConfig> &types, const QString &label)
{
    for (const PaymentTypeConfig &type : types) {
        if (type.label() == label)
            return type.adjustmentPercent();
    }
    return 0;
}

// Mixes in the label and the percentage, the two members that equality compares.
size_t qHash(const PaymentTypeConfig &type, size_t seed) noexcept
{
    seed = PricingHash::combine(seed, ::qHash(type.label()));
    return PricingHash::combine(seed, PricingHash::ofDouble(type.adjustmentPercent()));
}

} // namespace quorvalin
