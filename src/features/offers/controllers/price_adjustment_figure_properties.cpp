/*
 * Splits one computed figures object into separate properties by giving each its own binding on
 * m_figures. When m_figures changes, the bindings are evaluated again, and a property sends its
 * signal only if its own value differs, so QML refreshes just what changed. No pricing is done
 * here.
 */
#include "features/offers/controllers/price_adjustment_figure_properties.h"

namespace quorvalin {

// The bindings are set once and hold for the object's lifetime, as long as nothing assigns to a
// property directly: an assignment removes its binding. They may be set before the owner binds
// m_figures, because they follow it later.
PriceAdjustmentFigureProperties::PriceAdjustmentFigureProperties(QObject *parent) : QObject(parent)
{
    m_previewExclVat.setBinding([this] { return m_figures.value().preview.exclVat; });
    m_previewInclVat.setBinding([this] { return m_figures.value().preview.inclVat; });
    m_previewFinalPriceTl.setBinding([this] { return m_figures.value().preview.finalPriceTl; });
    m_currency.setBinding([this] { return m_figures.value().view.currency; });
    m_currencySymbol.setBinding([this] { return m_figures.value().view.currencySymbol; });
    m_priceExclVat.setBinding([this] { return m_figures.value().view.priceExclVat; });
    m_priceInclVat.setBinding([this] { return m_figures.value().view.priceInclVat; });
    m_isBelowCost.setBinding([this] { return m_figures.value().view.isBelowCost; });
    m_maxPercent.setBinding([this] { return m_figures.value().discount.maxPercent; });
    m_maxAmountInclVat.setBinding([this] { return m_figures.value().discount.maxAmountInclVat; });
    m_discountExceedsMax.setBinding([this] { return m_figures.value().discount.exceedsMax; });
    m_discountHasError.setBinding([this] { return m_figures.value().discount.hasError; });
    m_discountErrorText.setBinding([this] { return m_figures.value().discountErrorText; });
    m_minAllowedInclVat.setBinding([this] { return m_figures.value().manual.minAllowedInclVat; });
    m_maxDiscountFraction.setBinding([this] { return m_figures.value().manual.maxDiscountFraction; });
    m_manualIsBelowMin.setBinding([this] { return m_figures.value().manual.isBelowMin; });
    m_manualHasError.setBinding([this] { return m_figures.value().manual.hasError; });
    // A missing comparison text becomes an empty string, as the property type has no empty state
    // of its own.
    m_manualComparisonText.setBinding([this] { return m_figures.value().manual.comparisonText.value_or(QString()); });
    m_manualIsActive.setBinding([this] { return m_figures.value().manual.isActive; });
    m_manualMinLabel.setBinding([this] { return m_figures.value().manualMinLabel; });
    m_manualErrorText.setBinding([this] { return m_figures.value().manualErrorText; });
    m_isDiscountAmountValid.setBinding([this] { return m_figures.value().isDiscountAmountValid; });
    m_isAmountValid.setBinding([this] { return m_figures.value().isAmountValid; });
    m_isManualPriceValid.setBinding([this] { return m_figures.value().isManualPriceValid; });
    // The one value obtained by calling a method of the figures instead of reading a field.
    m_isAllValid.setBinding([this] { return m_figures.value().isAllValid(); });
}

} // namespace quorvalin
