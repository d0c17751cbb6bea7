/*
 * Picks the printable lines out of a bill of materials, finds lines by translation key, and words
 * the total weight and the units. A lookup goes from the key to its text and from there to a
 * line's name, so its result depends on the language in force when it runs.
 */
#include "features/order_revisions/utils/order_workshop_bom_formatter.h"

#include "core/utils/label_translation.h"
#include "features/calculator/utils/bom_quantity_display.h"
#include "features/calculator/utils/total_sheet_weight_display.h"

namespace quorvalin {

std::vector<BomItem> OrderWorkshopBomFormatter::visibleItems(const std::vector<BomItem> &items)
{
    std::vector<BomItem> visible;
    visible.reserve(items.size());
    for (const BomItem &item : items) {
        if (item.quantity() > 0 || item.weightKg() > 0)
            visible.push_back(item);
    }
    return visible;
}

OrderWorkshopBomFormatter::LineIndex OrderWorkshopBomFormatter::linesByKey(const std::vector<BomItem> &items, const QStringList &keys)
{
    // Fetched once before the loop, so one call resolves its keys against the same texts.
    const std::optional<const QHash<QString, QString> *> texts = LabelTranslation::currentTexts();
    LineIndex index;
    for (const QString &key : keys) {
        if (index.contains(key))
            continue;
        const QString name = LabelTranslation::translateIn(texts, key);
        // An empty text would otherwise match a line whose name is empty.
        if (name.isEmpty())
            continue;
        for (const BomItem &item : items) {
            // The same test as in visibleItems, so filtered and unfiltered lists give the same
            // index.
            if ((item.quantity() > 0 || item.weightKg() > 0) && item.name() == name) {
                index.emplace(key, item);
                break;
            }
        }
    }
    return index;
}

QStringList OrderWorkshopBomFormatter::moduleKeys()
{
    QStringList keys;
    for (int layer = 1; layer <= 5; ++layer) {
        keys.append(QStringLiteral("bom_item_tam_modul_%1_kat").arg(layer));
        keys.append(QStringLiteral("bom_item_yarim_modul_%1_kat").arg(layer));
    }
    return keys;
}

QString OrderWorkshopBomFormatter::formatTotalWeight(const QString &numberLanguage, double weightKg)
{
    // Negated so that NaN prints the dash too; weightKg <= 0 would let it through.
    if (!(weightKg > 0))
        return QStringLiteral("-");
    return TotalSheetWeightDisplay::format(numberLanguage, weightKg) + QStringLiteral(" kg");
}

QString OrderWorkshopBomFormatter::unitLabel(const QString &translationKey)
{
    const QString unitKey = BomQuantityDisplay::unitKeyForTranslationKey(translationKey);
    // The unit texts are stored under the prefix "unit_", which the bare key lacks.
    const QString label = LabelTranslation::translate(QStringLiteral("unit_") + unitKey);
    return label.isEmpty() ? unitKey : label;
}

} // namespace quorvalin
