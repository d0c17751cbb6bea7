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
    // "Unit 48,00 TL", or "-" when the unit price is not above 0.
    QString unitPriceText;

    bool operator==(const BomLineRowTexts &other) const = default;

    static BomLineRowTexts of(const BomItem &item, const QString &numberLanguage);
    // "1.234,50 TL".
    static QString money(double amountTl);
    static QString thickness(double thicknessMm);
};

} // namespace quorvalin
