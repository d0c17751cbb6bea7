/*
 * Moves a set of pricing inputs between a controller, a plain value and a QVariantMap. A caller
 * can capture one overlay, apply another, and apply the captured one to go back. Reading a map
 * goes key by key through two strict readers that return the entry, return the fallback's value or
 * throw, so a bad entry yields no overlay at all and no controller has been touched by then.
 */
#include "features/calculator/share_preview/configurator_share_pricing_overlay.h"

#include "features/calculator/controllers/tank_configurator_controller.h"
#include "platform/errors/argument_error.h"

#include <QMetaType>

#include <cmath>

namespace quorvalin {

namespace {

// An absent key, an invalid variant and a null one all count as not given and yield the fallback,
// which is returned unchecked.
double overlayNumber(const QVariantMap &map, const QString &key, double fallback)
{
    const auto found = map.constFind(key);
    if (found == map.constEnd() || !found->isValid() || found->isNull())
        return fallback;
    bool ok = false;
    const double value = found->toDouble(&ok);
    const bool numeric = found->metaType().id() != QMetaType::QString && found->metaType().id() != QMetaType::Bool;
    // Infinity and NaN held as doubles convert with ok set, hence the separate finiteness test.
    if (!ok || !numeric || !std::isfinite(value))
        throw ArgumentError(key, QStringLiteral("not a finite number"), found->toString());
    return value;
}

// Treats absent values as overlayNumber does. A number or a text such as "false" throws, because
// toBool would quietly convert it.
bool overlayFlag(const QVariantMap &map, const QString &key, bool fallback)
{
    const auto found = map.constFind(key);
    if (found == map.constEnd() || !found->isValid() || found->isNull())
        return fallback;
    if (found->metaType().id() != QMetaType::Bool)
        throw ArgumentError(key, QStringLiteral("not a boolean"), found->toString());
    return found->toBool();
}

} // namespace

// The result holds plain copies, so later changes to the controller do not alter it.
ConfiguratorSharePricingOverlay ConfiguratorSharePricingOverlay::captureFromController(const TankConfiguratorController &controller)
{
    ConfiguratorSharePricingOverlay overlay;
    overlay.discountPercent = controller.discountPercent();
    overlay.discountAmountInclVat = controller.discountAmountInclVat();
    overlay.additionalMarginPercent = controller.additionalMarginPercent();
    overlay.additionalAmountInclVat = controller.additionalAmountInclVat();
    overlay.manualPriceInclVat = controller.manualPriceInclVat();
    overlay.isShippingExcluded = controller.isShippingExcluded();
    overlay.isAssemblyExcluded = controller.isAssemblyExcluded();
    overlay.paymentTypeAdjustmentPercent = controller.paymentTypeAdjustmentPercent();
    return overlay;
}

// Fields left at 0 or false are written too and replace what the controller held.
void ConfiguratorSharePricingOverlay::applyToController(TankConfiguratorController &controller) const
{
    controller.setDiscountPercent(discountPercent);
    controller.setDiscountAmountInclVat(discountAmountInclVat);
    controller.setAdditionalMarginPercent(additionalMarginPercent);
    controller.setAdditionalAmountInclVat(additionalAmountInclVat);
    controller.setManualPriceInclVat(manualPriceInclVat);
    controller.setIsShippingExcluded(isShippingExcluded);
    controller.setIsAssemblyExcluded(isAssemblyExcluded);
    controller.setPaymentTypeAdjustmentPercent(paymentTypeAdjustmentPercent);
}

// Keys not listed here are ignored. With discountPercent 5 as the map's only entry and a fallback
// whose manualPriceInclVat is 900, the result has 5, 900 and the fallback's other six values.
ConfiguratorSharePricingOverlay ConfiguratorSharePricingOverlay::fromVariantMap(const QVariantMap &map,
                                                                                const ConfiguratorSharePricingOverlay &fallback)
{
    ConfiguratorSharePricingOverlay overlay;
    overlay.discountPercent = overlayNumber(map, QStringLiteral("discountPercent"), fallback.discountPercent);
    overlay.discountAmountInclVat = overlayNumber(map, QStringLiteral("discountAmountInclVat"), fallback.discountAmountInclVat);
    overlay.additionalMarginPercent = overlayNumber(map, QStringLiteral("additionalMarginPercent"), fallback.additionalMarginPercent);
    overlay.additionalAmountInclVat = overlayNumber(map, QStringLiteral("additionalAmountInclVat"), fallback.additionalAmountInclVat);
    overlay.manualPriceInclVat = overlayNumber(map, QStringLiteral("manualPriceInclVat"), fallback.manualPriceInclVat);
    overlay.isShippingExcluded = overlayFlag(map, QStringLiteral("isShippingExcluded"), fallback.isShippingExcluded);
    overlay.isAssemblyExcluded = overlayFlag(map, QStringLiteral("isAssemblyExcluded"), fallback.isAssemblyExcluded);
    overlay.paymentTypeAdjustmentPercent =
        overlayNumber(map, QStringLiteral("paymentTypeAdjustmentPercent"), fallback.paymentTypeAdjustmentPercent);
    return overlay;
}

// The keys must match those in fromVariantMap letter for letter: a mismatch would not fail there
// but silently take the fallback.
QVariantMap ConfiguratorSharePricingOverlay::toVariantMap() const
{
    return {
        {QStringLiteral("discountPercent"), discountPercent},
        {QStringLiteral("discountAmountInclVat"), discountAmountInclVat},
        {QStringLiteral("additionalMarginPercent"), additionalMarginPercent},
        {QStringLiteral("additionalAmountInclVat"), additionalAmountInclVat},
        {QStringLiteral("manualPriceInclVat"), manualPriceInclVat},
        {QStringLiteral("isShippingExcluded"), isShippingExcluded},
        {QStringLiteral("isAssemblyExcluded"), isAssemblyExcluded},
        {QStringLiteral("paymentTypeAdjustmentPercent"), paymentTypeAdjustmentPercent},
    };
}

} // namespace quorvalin
