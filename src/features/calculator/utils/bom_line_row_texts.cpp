/*
 * Turns one bill line into the texts of its row. The static of function gathers them, using the
 * small format functions for money, thickness and weight and BomQuantityDisplay for the quantity.
 * That display finds the unit through the line's name, so the name must be in the current
 * interface language.
 */
#include "features/calculator/utils/bom_line_row_texts.h"

#include "core/utils/currency_formatter.h"
#include "core/utils/fixed_point_text.h"
#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/calculator/utils/bom_quantity_display.h"

#include <cmath>
#include <optional>

namespace quorvalin {

namespace {

const QString kRowTextsNoAmount = QStringLiteral("-");

} // namespace

QString BomLineRowTexts::money(double amountTl)
{
    return CurrencyFormatter::format(amountTl) + QStringLiteral(" TL");
}

QString BomLineRowTexts::thickness(double thicknessMm)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // infinity needs the second test.
    if (!(thicknessMm > 0) || !std::isfinite(thicknessMm))
        return {};
    QString text = FixedPointText::format(thicknessMm, 1);
    // The decimal comma is put in by hand, independent of the number language.
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text + QStringLiteral(" mm");
}

QString BomLineRowTexts::weight(double weightKg, const QString &numberLanguage)
{
    if (!(weightKg > 0) || !std::isfinite(weightKg))
        return {};
    // Whole kilograms from 1 kg up; below that no digit count is given and the number helper's
    // default applies.
    const std::optional<int> digits = weightKg < 1 ? std::nullopt : std::optional<int>(0);
    return LocaleNumberHelper::format(numberLanguage, weightKg, digits) + QStringLiteral(" kg");
}

BomLineRowTexts BomLineRowTexts::of(const BomItem &item, const QString &numberLanguage)
{
    BomLineRowTexts texts;
    texts.name = item.name();
    texts.thicknessText = thickness(item.thicknessMm());
    texts.quantityText = BomQuantityDisplay::formatWithUnit(numberLanguage, item.name(), item.quantity());
    texts.totalText = item.totalPriceTl() > 0 ? money(item.totalPriceTl()) : kRowTextsNoAmount;
    // A sheet line's unit price is per kg: without the measure it reads as a price per piece.
    const QString unitPrice = money(item.unitPriceTl()) + (item.pricedPerKg() ? QStringLiteral("/kg") : QString());
    // The translated caption must contain "{price}", or the row shows the caption without an
    // amount.
    texts.unitPriceText = item.unitPriceTl() > 0
        ? LabelTranslation::translate(QStringLiteral("bom_line_unit_price")).replace(QStringLiteral("{price}"), unitPrice)
        : kRowTextsNoAmount;
    if (item.pricedPerKg())
        texts.weightText = weight(item.weightKg(), numberLanguage);
    return texts;
}

} // namespace quorvalin
