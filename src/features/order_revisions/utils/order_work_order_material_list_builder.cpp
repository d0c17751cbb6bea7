/*
 * Turns calculated BOM items into the ordered material rows of a work order. A fixed key list
 * drives the loop, so the order of the incoming items does not affect the order of the rows.
 * Ordinary rows take their values from the items, while tension sheets and plates are counted from
 * the calculator's tank. The items and the calculator must therefore describe the same tank.
 */
#include "features/order_revisions/utils/order_work_order_material_list_builder.h"

#include "core/utils/label_translation.h"
#include "features/calculator/utils/bom_quantity_display.h"
#include "features/calculator/utils/bom_sheets_helper.h"
#include "features/order_revisions/utils/order_work_order_tension_sheet_display.h"
#include "features/order_revisions/utils/order_workshop_bom_formatter.h"

#include <QSet>

namespace quorvalin {

namespace {

// Both tension keys are named because the key list, the thickness rule and the branches in build
// must agree on them.
const QString kMaterialListTensionSheetKey = QStringLiteral("bom_item_gergi_saci");
const QString kMaterialListTensionPlateKey = QStringLiteral("bom_item_gergi_plakasi");

// Built once and shared read-only: the list does not change while the process runs.
const QStringList &orderedMaterialKeys()
{
    // Module keys come first, then the keys below in display order. An item whose key is not in
    // this list never reaches the result.
    static const QStringList keys = [] {
        QStringList list = OrderWorkshopBomFormatter::moduleKeys();
        list.append({
            QStringLiteral("bom_item_taban_saci"),        QStringLiteral("bom_item_tavan_saci"),
            QStringLiteral("bom_item_kose_direkleri"),    QStringLiteral("bom_item_ic_direkler"),
            kMaterialListTensionPlateKey,                             kMaterialListTensionSheetKey,
            QStringLiteral("bom_item_tirmanma_merdiveni"), QStringLiteral("bom_item_epdm_conta_18mm"),
            QStringLiteral("bom_item_epdm_conta_30x30"),  QStringLiteral("bom_item_epdm_conta_5x40"),
            QStringLiteral("bom_item_bolt_stainless"),    QStringLiteral("bom_item_bolt_galvanized"),
            QStringLiteral("bom_item_plastik_kaide"),     QStringLiteral("bom_item_plastik_kapak"),
            QStringLiteral("bom_item_conta_yapistirici"), QStringLiteral("bom_item_silikon"),
            QStringLiteral("bom_item_fittings"),          QStringLiteral("bom_item_seviye_hortumu"),
            QStringLiteral("bom_item_sprey_boya"),        QStringLiteral("bom_item_kaynak_teli"),
            QStringLiteral("bom_item_elektrik"),          QStringLiteral("bom_item_uretim_isciligi"),
            QStringLiteral("bom_item_nakliye"),           QStringLiteral("bom_item_montaj_isciligi"),
            QStringLiteral("bom_item_montaj_primi"),
        });
        return list;
    }();
    return keys;
}

// Keys that never give an ordinary row: the tension sheets come as face rows, the rest are
// services and consumables outside the workshop.
const QSet<QString> &skippedMaterialKeys()
{
    // Being in the ordered list is not enough to give a row: several of these keys, such as the
    // one for transport, are in both, and this set wins.
    static const QSet<QString> keys = {
        kMaterialListTensionSheetKey,
        QStringLiteral("bom_item_ara_gergi_saci"),
        QStringLiteral("bom_item_ara_gergi_plakasi"),
        QStringLiteral("bom_item_uretim_isciligi"),
        QStringLiteral("bom_item_elektrik"),
        QStringLiteral("bom_item_nakliye"),
        QStringLiteral("bom_item_montaj_isciligi"),
        QStringLiteral("bom_item_montaj_primi"),
        QStringLiteral("bom_item_kaynak_teli"),
    };
    return keys;
}

// Posts and tension parts are cut from stock whatever the sheet: no thickness. Otherwise one
// decimal after a comma in every language, as the workshop writes it.
QString materialListThickness(const QString &key, double thicknessMm)
{
    // Written as a negated comparison so that zero, negative and NaN thicknesses all give an empty
    // text.
    if (key == QLatin1String("bom_item_kose_direkleri") || key == QLatin1String("bom_item_ic_direkler") || key == kMaterialListTensionPlateKey ||
        key == kMaterialListTensionSheetKey || !(thicknessMm > 0))
        return {};
    // QString::number writes a point whatever the locale, so the replacement is reliable: 2 gives
    // "2,0" and 2.5 gives "2,5".
    return QString::number(thicknessMm, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

std::vector<OrderWorkOrderMaterialRow> OrderWorkOrderMaterialListBuilder::build(const std::vector<BomItem> &items,
                                                                                const QString &numberLanguage,
                                                                                const BomCalculatorService &calculator)
{
    const OrderWorkshopBomFormatter::LineIndex index = OrderWorkshopBomFormatter::linesByKey(items, orderedMaterialKeys());
    const TankParametersModel &tank = calculator.tankParameters();
    const bool hasTension = BomSheetsHelper::hasWorkshopTension(tank);
    std::vector<OrderWorkOrderMaterialRow> rows;
    for (const QString &key : orderedMaterialKeys()) {
        const auto found = index.find(key);
        // Null when the BOM has no line for the key; the tension branches can still give rows
        // then.
        const BomItem *item = found == index.end() ? nullptr : &found->second;
        if (key == kMaterialListTensionSheetKey) {
            if (!hasTension)
                continue;
            // One key can give up to two rows here, one per face, each with an empty thickness.
            for (const OrderWorkOrderTensionSheetFaceRow &face : OrderWorkOrderTensionSheetDisplay::faceRows(numberLanguage, calculator))
                rows.push_back({face.label, QString(), face.quantityText, face.unitLabel});
        } else if (key == kMaterialListTensionPlateKey) {
            // This branch has to stay ahead of the ordinary one: the plate key is not in the
            // skipped set, so its BOM quantity would otherwise be shown instead of the workshop
            // count.
            if (!hasTension)
                continue;
            // The item supplies only the name, with the translated key as fallback. The count
            // comes from the tank, so the row appears even without a BOM line.
            rows.push_back({item ? item->name() : LabelTranslation::translate(kMaterialListTensionPlateKey), QString(),
                            BomQuantityDisplay::format(numberLanguage, BomSheetsHelper::workshopTensionPlateCount(tank)),
                            OrderWorkshopBomFormatter::unitLabel(QStringLiteral("adet"))});
        } else if (!skippedMaterialKeys().contains(key) && item && (item->quantity() > 0 || item->weightKg() > 0)) {
            // Either a quantity or a weight is enough: an item with quantity 0 and weight 12.5 is
            // listed with quantity 0, and one with both at 0 is left out.
            rows.push_back({item->name(), materialListThickness(key, item->thicknessMm()),
                            BomQuantityDisplay::format(numberLanguage, item->quantity(), key), OrderWorkshopBomFormatter::unitLabel(key)});
        }
    }
    return rows;
}

} // namespace quorvalin
