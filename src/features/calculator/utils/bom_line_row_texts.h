#pragma once

#include "features/calculator/models/bom_item.h"

#include <QString>

namespace quorvalin {

// What one bill-of-materials row shows. Money is in TL in the one fixed money style; numbers
// and units in the number language; the unit price caption in the interface language.
struct BomLineRowTexts {
    QString name;
    // "1,5 mm" in every language; empty for a line that is not sheet (no chip).
    QString thicknessText;
    // Quantity and unit ("13 m").
    QString quantityText;
    // "12.345,67 TL", or "-" when the total is not above 0.
    QString totalText;
    // "Unit 48,00 TL" ("Unit 55,20 TL/kg" for a line priced by weight), or "-" when the unit
    // price is not above 0.
    QString unitPriceText;
    // The weight a line priced by weight is billed for ("375 kg"), so that its total can be
    // checked against the unit price; empty for other lines and for no weight (no chip).
    QString weightText = {};

    bool operator==(const BomLineRowTexts &other) const = default;

    static BomLineRowTexts of(const BomItem &item, const QString &numberLanguage);
    // "1.234,50 TL".
    static QString money(double amountTl);
    static QString thickness(double thicknessMm);
    // Whole kilograms in the number language; below 1 kg up to two decimals, so that a light
    // part never reads 0 kg. Empty when not above 0.
    static QString weight(double weightKg, const QString &numberLanguage);
};

} // namespace quorvalin
