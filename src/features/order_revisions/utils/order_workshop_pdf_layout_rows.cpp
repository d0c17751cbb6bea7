/*
 * Turns a bill's lines into the printable rows of the work order. The index is built first from
 * every key list used here; the row builders then walk their own key lists and look each key up in
 * it, so the printed order comes from the lists and not from the bill. What a missing line or a
 * zero quantity does differs by panel: the row is dropped, or printed with zero. The tension rows
 * take their counts from the calculator's tank and only the plate's label from the index.
 */
#include "features/order_revisions/utils/order_workshop_pdf_layout_rows.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/calculator/utils/bom_quantity_display.h"
#include "features/calculator/utils/bom_sheets_helper.h"
#include "features/order_revisions/utils/order_work_order_tension_sheet_display.h"
#include "features/order_revisions/utils/order_workshop_pdf_layout_row_values.h"

namespace quorvalin {

namespace {

// Shared by the index and the tension rows; both have to use the same key, or the plate's own name
// would not be found.
const QString kLayoutTensionPlateKey = QStringLiteral("bom_item_gergi_plakasi");

const QStringList &layoutSteelStructureKeys()
{
    // Built on the first call and kept, so callers may hold the reference. Rows print in this
    // order, after the modules.
    static const QStringList keys = {QStringLiteral("bom_item_taban_saci"), QStringLiteral("bom_item_tavan_saci"),
                                     QStringLiteral("bom_item_kose_direkleri"), QStringLiteral("bom_item_ic_direkler")};
    return keys;
}

const QStringList &layoutSealKeys()
{
    static const QStringList keys = {QStringLiteral("bom_item_epdm_conta_18mm"), QStringLiteral("bom_item_epdm_conta_30x30"),
                                     QStringLiteral("bom_item_epdm_conta_5x40")};
    return keys;
}

// Found only when the bill has a line for them; the other right-panel keys always give a row.
bool isOptionalRightPanelKey(const QString &key)
{
    // Decides what a missing line means in buildRightPanelRows: for these two keys no row, for the
    // others a row with quantity 0.
    return key == QLatin1String("bom_item_plastik_kaide") || key == QLatin1String("bom_item_tirmanma_merdiveni");
}

// Gives null when the index has no line for the key. Otherwise the pointer leads into the index
// itself, so it holds only while the index lives and is not changed.
const BomItem *findLayoutLine(const OrderWorkshopBomFormatter::LineIndex &index, const QString &key)
{
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &found->second;
}

QString layoutThicknessText(double thicknessMm, const QString &numberLanguage)
{
    // Zero or negative thickness prints a plain "0" without going through the number formatter.
    return thicknessMm > 0 ? LocaleNumberHelper::format(numberLanguage, thicknessMm, 1) : QStringLiteral("0");
}

OrderWorkshopPdfSteelRow layoutSteelRow(const QString &key, const BomItem &item, const QString &numberLanguage)
{
    // The key goes along to the quantity and unit helpers as well as the label, so all three texts
    // belong to the same item. The fields are filled by position: label, thickness, quantity,
    // unit.
    return {LabelTranslation::translate(key), layoutThicknessText(item.thicknessMm(), numberLanguage),
            BomQuantityDisplay::format(numberLanguage, item.quantity(), key), OrderWorkshopBomFormatter::unitLabel(key)};
}

// Takes the quantity on its own instead of a bill line, so the right panel can print a row for a
// key that has no line.
OrderWorkshopPdfAccessoryRow layoutAccessoryRow(const QString &key, double quantity, const QString &numberLanguage)
{
    return {LabelTranslation::translate(key), BomQuantityDisplay::format(numberLanguage, quantity, key),
            OrderWorkshopBomFormatter::unitLabel(key)};
}

} // namespace

// A key has to be in this list to be found by the row builders below. A key added to one of their
// lists must reach this one too, or its row would be missing or show 0.
OrderWorkshopBomFormatter::LineIndex OrderWorkshopPdfLayoutRows::indexItemsByTranslationKey(const std::vector<BomItem> &items,
                                                                                            bool isStainless)
{
    QStringList keys = OrderWorkshopBomFormatter::moduleKeys();
    keys.append(layoutSteelStructureKeys());
    keys.append(kLayoutTensionPlateKey);
    keys.append(layoutSealKeys());
    // Both bolts are indexed whatever the material; buildRightPanelRows then asks for just one of
    // them. The right-panel list names that bolt again, so its key stands in the list twice.
    keys.append({QStringLiteral("bom_item_bolt_stainless"), QStringLiteral("bom_item_bolt_galvanized")});
    keys.append(OrderWorkshopPdfLayoutRowValues::rightPanelMaterialKeys(isStainless));
    keys.append(QStringLiteral("bom_item_gergi_saci"));
    return OrderWorkshopBomFormatter::linesByKey(items, keys);
}

std::vector<OrderWorkshopPdfSteelRow> OrderWorkshopPdfLayoutRows::buildLeftPanelSteelRows(const OrderWorkshopBomFormatter::LineIndex &index,
                                                                                         const QString &numberLanguage)
{
    std::vector<OrderWorkshopPdfSteelRow> rows;
    for (const QString &key : OrderWorkshopBomFormatter::moduleKeys()) {
        // A module line with quantity 0 gives no row.
        if (const BomItem *item = findLayoutLine(index, key); item && item->quantity() > 0)
            rows.push_back(layoutSteelRow(key, *item, numberLanguage));
    }
    for (const QString &key : layoutSteelStructureKeys()) {
        // Unlike the modules, a structure line prints even with quantity 0; only a missing line
        // drops the row.
        if (const BomItem *item = findLayoutLine(index, key))
            rows.push_back(layoutSteelRow(key, *item, numberLanguage));
    }
    return rows;
}

std::vector<OrderWorkshopPdfSteelRow> OrderWorkshopPdfLayoutRows::buildTensionRows(const OrderWorkshopBomFormatter::LineIndex &index,
                                                                                  const QString &numberLanguage,
                                                                                  const BomCalculatorService &calculator)
{
    const TankParametersModel &tank = calculator.tankParameters();
    // Asked before anything else, so a tank without workshop tension gives no plate row even when
    // the bill has a plate line.
    if (!BomSheetsHelper::hasWorkshopTension(tank))
        return {};
    const BomItem *plate = findLayoutLine(index, kLayoutTensionPlateKey);
    // The bill's own name wins when it is more than spaces; a missing line or a blank name falls
    // back to the translated label.
    const QString plateLabel = plate && !plate->name().trimmed().isEmpty()
                                   ? plate->name()
                                   : LabelTranslation::translate(QStringLiteral("order_workshop_pdf_tension_plate"));
    std::vector<OrderWorkshopPdfSteelRow> rows;
    // The count comes from the tank, not from the bill line's quantity, so the row is there
    // without a line too. The thickness column stays empty for plates and faces alike.
    rows.push_back({plateLabel, QString(),
                    BomQuantityDisplay::format(numberLanguage, BomSheetsHelper::workshopTensionPlateCount(tank), kLayoutTensionPlateKey),
                    OrderWorkshopBomFormatter::unitLabel(QStringLiteral("adet"))});
    // The face rows arrive with their quantities already formatted in the number language, so they
    // are only copied into the steel row's shape.
    for (const OrderWorkOrderTensionSheetFaceRow &face : OrderWorkOrderTensionSheetDisplay::faceRows(numberLanguage, calculator))
        rows.push_back({face.label, QString(), face.quantityText, face.unitLabel});
    return rows;
}

std::vector<OrderWorkshopPdfAccessoryRow> OrderWorkshopPdfLayoutRows::buildSealRows(const OrderWorkshopBomFormatter::LineIndex &index,
                                                                                   const QString &numberLanguage)
{
    std::vector<OrderWorkshopPdfAccessoryRow> rows;
    for (const QString &key : layoutSealKeys()) {
        // A gasket needs both a line and a quantity above 0. With 18 mm at 12, 30x30 at 0 and no
        // 5x40 line, only the 18 mm row is printed.
        if (const BomItem *item = findLayoutLine(index, key); item && item->quantity() > 0)
            rows.push_back(layoutAccessoryRow(key, item->quantity(), numberLanguage));
    }
    return rows;
}

std::vector<OrderWorkshopPdfAccessoryRow> OrderWorkshopPdfLayoutRows::buildRightPanelRows(bool isStainless,
                                                                                         const OrderWorkshopBomFormatter::LineIndex &index,
                                                                                         const QString &numberLanguage)
{
    std::vector<OrderWorkshopPdfAccessoryRow> rows;
    for (const QString &key : OrderWorkshopPdfLayoutRowValues::rightPanelMaterialKeys(isStainless)) {
        const BomItem *item = findLayoutLine(index, key);
        // Only a missing line drops the base or the ladder; a line with quantity 0 still prints.
        if (!item && isOptionalRightPanelKey(key))
            continue;
        // Without a line the quantity is 0: a bill with no silicone line still gives a silicone
        // row.
        rows.push_back(layoutAccessoryRow(key, item ? item->quantity() : 0, numberLanguage));
    }
    return rows;
}

} // namespace quorvalin
