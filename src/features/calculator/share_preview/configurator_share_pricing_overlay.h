#pragma once

#include <QVariantMap>

namespace quorvalin {

class TankConfiguratorController;

// The eight pricing inputs of the configurator state, as the price page shows them: the share
// picture is drawn with these and the configurator's own values are put back afterwards. The
// payment type's label is not part of it.
struct ConfiguratorSharePricingOverlay {
    double discountPercent = 0;
    double discountAmountInclVat = 0;
    double additionalMarginPercent = 0;
    double additionalAmountInclVat = 0;
    double manualPriceInclVat = 0;
    bool isShippingExcluded = false;
    bool isAssemblyExcluded = false;
    double paymentTypeAdjustmentPercent = 0;

    bool operator==(const ConfiguratorSharePricingOverlay &) const = default;

    static ConfiguratorSharePricingOverlay captureFromController(const TankConfiguratorController &controller);
    // Writes the values in the order of the fields above.
    void applyToController(TankConfiguratorController &controller) const;

    // The overlay a QML price page hands over (keys named as the fields). A missing key keeps the
    // fallback's value; a value of the wrong kind throws ArgumentError.
    static ConfiguratorSharePricingOverlay fromVariantMap(const QVariantMap &map,
                                                          const ConfiguratorSharePricingOverlay &fallback);
    QVariantMap toVariantMap() const;
};

} // namespace quorvalin
