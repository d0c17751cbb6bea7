#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace quorvalin {

// A way of paying that the company accepts, with its price adjustment in percent (negative: a
// discount, positive: a surcharge), from -99 to 99. The label is also the key by which an
// offer's chosen payment type is found again.
class PaymentTypeConfig {
public:
    static constexpr double kMinAdjustmentPercent = -99;
    static constexpr double kMaxAdjustmentPercent = 99;

    PaymentTypeConfig(QString label, double adjustmentPercent)
        : m_label(std::move(label)), m_adjustmentPercent(adjustmentPercent)
    {
    }

    const QString &label() const { return m_label; }
    double adjustmentPercent() const { return m_adjustmentPercent; }
    PaymentTypeConfig withLabel(QString label) const { return {std::move(label), m_adjustmentPercent}; }
    PaymentTypeConfig withAdjustmentPercent(double value) const { return {m_label, value}; }

    // {"label", "adjustmentPercent"}.
    nlohmann::ordered_json toJson() const;
    // Lenient: a label of another type becomes its text form, an adjustment given as text is
    // read with a decimal point, anything unreadable is 0; the adjustment is clamped to -99..99.
    static PaymentTypeConfig fromJson(const nlohmann::ordered_json &map);
    static PaymentTypeConfig fromLegacyLabel(const QString &label) { return {label, 0}; }
    // The three built-in payment types, each with 0 %.
    static std::vector<PaymentTypeConfig> defaults();
    // Not a list: the defaults; an empty list: no payment types; texts become labels with 0 %,
    // objects are read with fromJson, anything else becomes its text form with 0 %.
    static std::vector<PaymentTypeConfig> parseList(const nlohmann::ordered_json &value);
    // The array of toJson objects.
    static nlohmann::ordered_json listToJson(const std::vector<PaymentTypeConfig> &types);

    // The signed percentage in number language `lang`: "+5%", "-3.5%" (en), "-%3,5" (tr),
    // "-3,5 %" (de); 0 gets no sign.
    QString adjustmentDisplayLabelFor(const QString &lang) const;

    // The adjustment of the first payment type whose label equals `label` exactly, else 0.
    static double adjustmentForLabel(const std::vector<PaymentTypeConfig> &types, const QString &label);

    bool operator==(const PaymentTypeConfig &other) const = default;

private:
    QString m_label;
    double m_adjustmentPercent;
};

size_t qHash(const PaymentTypeConfig &type, size_t seed = 0) noexcept;

} // namespace quorvalin
