#pragma once

namespace quorvalin {

// The user's changes to a tank's price. Typed amounts are in the display currency with VAT;
// percentages are percent. A manual price of 0 means none. Built with designated initializers.
class TankPriceAdjustments {
public:
    struct Fields {
        double discountPercent = 0;
        double discountAmountInclVat = 0;
        double additionalMarginPercent = 0;
        double additionalAmountInclVat = 0;
        double manualPriceInclVat = 0;
        double paymentTypeAdjustmentPercent = 0;
        bool isShippingExcluded = false;
        bool isAssemblyExcluded = false;

        bool operator==(const Fields &other) const = default;
    };

    TankPriceAdjustments() = default;
    explicit TankPriceAdjustments(Fields fields) : m_fields(fields) {}

    double discountPercent() const { return m_fields.discountPercent; }
    double discountAmountInclVat() const { return m_fields.discountAmountInclVat; }
    double additionalMarginPercent() const { return m_fields.additionalMarginPercent; }
    double additionalAmountInclVat() const { return m_fields.additionalAmountInclVat; }
    double manualPriceInclVat() const { return m_fields.manualPriceInclVat; }
    double paymentTypeAdjustmentPercent() const { return m_fields.paymentTypeAdjustmentPercent; }
    bool isShippingExcluded() const { return m_fields.isShippingExcluded; }
    bool isAssemblyExcluded() const { return m_fields.isAssemblyExcluded; }
    const Fields &fields() const { return m_fields; }

    bool operator==(const TankPriceAdjustments &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin
