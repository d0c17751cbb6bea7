/*
 * Turns a tank's quantities and price parameters into the finished lines of its bill. getBomItems
 * has one writer object filled by three functions in turn: wall modules, steel structure, then
 * consumables and services. Each function works out quantities and weights, while the writer
 * resolves the name, converts the price to TL and appends the line. The order of these calls is
 * the order of the bill, and BomDisplaySectionGrouper relies on it by taking the first 16 lines by
 * position. A part the tank does not need is written with quantity 0 instead of being left out.
 */
#include "features/calculator/utils/bom_items_generator.h"

#include "core/utils/fixed_point_text.h"
#include "core/utils/label_translation.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/calculator/utils/bom_dimensions_helper.h"
#include "features/calculator/utils/bom_sheets_helper.h"
#include "features/calculator/utils/bom_wall_module_totals.h"
#include "features/calculator/utils/tank_calculator.h"

#include <array>
#include <cmath>
#include <optional>

namespace quorvalin {

namespace {

// 1.25 m × 1.25 m per full module, half of it per half module, at 8 kg per m² and mm.
constexpr double kItemsFullModuleAreaM2 = 1.5625;
constexpr double kItemsHalfModuleAreaM2 = 0.78125;
constexpr double kItemsKgPerM2Mm = 8;

// Builds the lines in order with one set of rates and prices.
class BomLineWriter {
public:
    // The tank's material is settled here once: the stainless or the galvanized steel price serves
    // each sheet line of the bill. The steel lookup reads m_prices, so that member has to stay
    // declared before m_steel.
    BomLineWriter(const BomCalculatorService &calculator, double usdRate, double eurRate)
        : m_prices(calculator.priceParams()), m_usdRate(usdRate), m_eurRate(eurRate),
          m_steel(m_prices.byKey(calculator.tankParameters().isStainless() ? QStringLiteral("steel_stainless")
                                                                           : QStringLiteral("steel_galvanized"))),
          m_texts(LabelTranslation::currentTexts())
    {
    }

    // Priced per kg of steel at the line's thickness.
    void sheet(const QString &key, const QString &fallback, double thicknessMm, double quantity, double weightKg,
               std::optional<double> priceThicknessMm = std::nullopt)
    {
        const QString text = LabelTranslation::translateIn(m_texts, key);
        // The price can be looked up at another thickness than the one shown. Wall module lines
        // use this: a line with quantity 0 shows thickness 0 but keeps the unit price of its
        // layer.
        const double unitPrice = m_steel.toTlForThickness(priceThicknessMm.value_or(thicknessMm), m_usdRate, m_eurRate);
        // The total comes from the weight, not from the quantity: 10 modules weighing 250 kg at 50
        // TL per kg cost 12,500 TL. The quantity is only informative for the price of these lines.
        m_items.emplace_back(BomItem::Fields{.nameKey = key,
                                             .name = text.isEmpty() ? fallback : text,
                                             .thicknessMm = thicknessMm,
                                             .quantity = quantity,
                                             .weightKg = weightKg,
                                             .unitPriceTl = unitPrice,
                                             .totalPriceTl = weightKg * unitPrice,
                                             .pricedPerKg = true});
    }

    // Priced per quantity unit by one parameter, or at a computed unit price.
    void parameter(const QString &parameterKey, const QString &translationKey, double quantity, double weightKg = 0,
                   std::optional<double> customUnitPriceTl = std::nullopt)
    {
        const BomPriceParameter &parameter = m_prices.byKey(parameterKey);
        // A custom price replaces the parameter's own price completely, and the parameter then
        // only helps to name the line.
        const double unitPrice = customUnitPriceTl.value_or(parameter.toTl(m_usdRate, m_eurRate));
        QString nameKey = translationKey;
        QString name = translationKey.isEmpty() ? QString() : LabelTranslation::translateIn(m_texts, translationKey);
        // The name is tried in three steps: the given key, then "bom_item_" plus the parameter's
        // key, then the parameter's own name. The bolt lines pass no key and so start at the
        // second step, which for a parameter keyed bolt_stainless gives bom_item_bolt_stainless.
        // The name key follows the second step even when that has no text.
        if (name.isEmpty()) {
            if (!parameter.key().isEmpty()) {
                nameKey = QStringLiteral("bom_item_") + parameter.key();
                name = LabelTranslation::translateIn(m_texts, nameKey);
            }
            if (name.isEmpty())
                name = parameter.name();
        }
        // Here the total is quantity times unit price. The weight is carried along without
        // affecting the cost, the reverse of a sheet line.
        m_items.emplace_back(BomItem::Fields{.nameKey = nameKey,
                                             .name = name,
                                             .thicknessMm = 0,
                                             .quantity = quantity,
                                             .weightKg = weightKg,
                                             .unitPriceTl = unitPrice,
                                             .totalPriceTl = quantity * unitPrice});
    }

    // Gives a parameter's price at the writer's own rates, so that a composed price such as
    // transport uses the same rates as the other lines.
    double inTl(const QString &parameterKey) const { return m_prices.byKey(parameterKey).toTl(m_usdRate, m_eurRate); }

    // Moves the lines out of the writer, so it is called once, after the last line has been
    // written.
    std::vector<BomItem> take() { return std::move(m_items); }

private:
    // Prices are held by reference here and in m_steel, not copied, so the calculator's parameters
    // must outlive the writer.
    const BomUnitPriceParameters &m_prices;
    double m_usdRate;
    double m_eurRate;
    const BomPriceParameter &m_steel;
    // The language is read once per bill, not once per line.
    std::optional<const QHash<QString, QString> *> m_texts;
    // Filled in call order and never sorted; the index of a line is its position in the bill.
    std::vector<BomItem> m_items;
};

// The wall module lines' keys and fallback names per layer, built once instead of per bill.
const std::array<QString, 4> &bomItemsFullModuleKeys()
{
    // The arrays are indexed by layer - 1, and the names array must keep the same order as the
    // keys. BomQuantityDisplay rebuilds these keys from prefix, layer number and "_kat", so a
    // changed spelling has to be changed there too.
    static const std::array<QString, 4> keys{
        QStringLiteral("bom_item_tam_modul_1_kat"), QStringLiteral("bom_item_tam_modul_2_kat"),
        QStringLiteral("bom_item_tam_modul_3_kat"), QStringLiteral("bom_item_tam_modul_4_kat")};
    return keys;
}

const std::array<QString, 4> &bomItemsFullModuleNames()
{
    static const std::array<QString, 4> names{QStringLiteral("Tam Modül 1.Kat"), QStringLiteral("Tam Modül 2.Kat"),
                                              QStringLiteral("Tam Modül 3.Kat"), QStringLiteral("Tam Modül 4.Kat")};
    return names;
}

const std::array<QString, 4> &bomItemsHalfModuleKeys()
{
    static const std::array<QString, 4> keys{
        QStringLiteral("bom_item_yarim_modul_1_kat"), QStringLiteral("bom_item_yarim_modul_2_kat"),
        QStringLiteral("bom_item_yarim_modul_3_kat"), QStringLiteral("bom_item_yarim_modul_4_kat")};
    return keys;
}

const std::array<QString, 4> &bomItemsHalfModuleNames()
{
    static const std::array<QString, 4> names{QStringLiteral("Yarım Modül 1.Kat"), QStringLiteral("Yarım Modül 2.Kat"),
                                              QStringLiteral("Yarım Modül 3.Kat"), QStringLiteral("Yarım Modül 4.Kat")};
    return names;
}

// Writes four full module lines and then four half module lines, whatever the tank's height, which
// keeps the steel lines starting at position 8. With 3 full modules on side a and 2 on side b, a
// layer has 2 * 3 + 2 * 2 = 10 full positions; one half module on side a adds 2 half positions.
void writeWallModuleLines(BomLineWriter &lines, const TankParametersModel &tank, const std::vector<double> &layers)
{
    const int sides = 2 * tank.aFull() + 2 * tank.bFull();
    const int halfSides = 2 * tank.aHalf() + 2 * tank.bHalf();
    // Layers count from 1 and the vector from 0. A layer beyond the end of the vector gets
    // thickness 0 instead of reading past it.
    const auto layerThickness = [&](int layer) {
        return layer <= static_cast<int>(layers.size()) ? layers[layer - 1] : 0.0;
    };
    for (int layer = 1; layer <= 4; ++layer) {
        const double t = layerThickness(layer);
        const bool exists = layer <= tank.layerCount();
        // A half top layer has no full modules; its positions are counted among the half modules
        // below.
        const int quantity = exists && !tank.isHalfTopLayer(layer) ? sides : 0;
        // Weight is quantity * area * thickness * 8: 10 full modules of 2 mm weigh 10 * 1.5625 * 2
        // * 8 = 250 kg. The last argument passes the layer's thickness for the price even when the
        // shown thickness is 0.
        lines.sheet(bomItemsFullModuleKeys()[layer - 1], bomItemsFullModuleNames()[layer - 1],
                    quantity > 0 ? t : 0, quantity, quantity * kItemsFullModuleAreaM2 * t * kItemsKgPerM2Mm, t);
    }
    for (int layer = 1; layer <= 4; ++layer) {
        const double t = layerThickness(layer);
        const bool exists = layer <= tank.layerCount();
        // An ordinary layer needs half modules only at its half positions, but a half top layer
        // takes one for each full position. With 10 full and 2 half positions that is 2 in an
        // ordinary layer and 10 in a half top one.
        const int quantity = !exists ? 0 : tank.isHalfTopLayer(layer) ? sides : halfSides;
        lines.sheet(bomItemsHalfModuleKeys()[layer - 1], bomItemsHalfModuleNames()[layer - 1], quantity > 0 ? t : 0,
                    quantity, quantity * kItemsHalfModuleAreaM2 * t * kItemsKgPerM2Mm, t);
    }
}

// Writes the eight steel lines at positions 8 to 15. Adding, dropping or moving one here shifts
// the later lines, so the grouper's line counts must change with it.
void writeSteelStructureLines(BomLineWriter &lines, const TankQuantityInputs &inputs)
{
    const TankParametersModel &tank = inputs.tank();
    // Base and roof sheets are counted as one per two footprint modules and may be fractional: 6.5
    // modules give 3.25. The bill keeps the fraction, and BomQuantityDisplay rounds it up to 4 for
    // display.
    const double footprintHalf = tank.footprintInModules() / 2;
    const double postLength = BomSheetsHelper::postLengthM(tank);
    const double postMm = BomSheetsHelper::postThicknessMm(inputs);
    const double tensionMm = BomSheetsHelper::tensionThicknessMm(inputs);
    const double faceALength = BomSheetsHelper::tensionSheetFaceALengthM(inputs);
    const double faceBLength = BomSheetsHelper::tensionSheetFaceBLengthM(inputs);
    const int innerPosts = BomSheetsHelper::innerPostCount(tank);

    lines.sheet(QStringLiteral("bom_item_taban_saci"), QStringLiteral("Taban Sacı"),
                BomSheetsHelper::baseSheetThickness(inputs), footprintHalf, BomSheetsHelper::baseSheetWeightKg(inputs));
    lines.sheet(QStringLiteral("bom_item_tavan_saci"), QStringLiteral("Tavan Sacı"),
                BomSheetsHelper::roofSheetThickness(inputs), footprintHalf, BomSheetsHelper::roofSheetWeightKg(inputs));
    // Both post lines use the same rate per post, 0.0002 * 8000 = 1.6 kg per metre, and 0.0008 is
    // that rate for four corner posts. Four corner posts of 2 m weigh 12.8 kg. The post thickness
    // sets what is shown and the price per kg.
    lines.sheet(QStringLiteral("bom_item_kose_direkleri"), QStringLiteral("Köşe Direkleri"), postMm, 4,
                0.0008 * postLength * 8000);
    lines.sheet(QStringLiteral("bom_item_ic_direkler"), QStringLiteral("İç Direkler"), postMm, innerPosts,
                innerPosts * 0.0002 * postLength * 8000);
    lines.sheet(QStringLiteral("bom_item_gergi_plakasi"), QStringLiteral("Gergi Plakası"), tensionMm,
                BomDimensionsHelper::tensionPlateCount(tank), BomSheetsHelper::tensionPlateWeightKg(inputs));
    // The quantity is the total length in metres, not a number of sheets: 3 sheets of 2.5 m on
    // face A and 2 of 3.75 m on face B give 15 m. The intermediate sheets further down reuse the
    // same two face lengths with their own counts.
    lines.sheet(QStringLiteral("bom_item_gergi_saci"), QStringLiteral("Gergi Sacı"), tensionMm,
                FixedPointText::round(BomSheetsHelper::tensionSheetFaceACount(tank) * faceALength
                                          + BomSheetsHelper::tensionSheetFaceBCount(tank) * faceBLength,
                                      2),
                BomSheetsHelper::tensionSheetWeightKg(inputs));
    lines.sheet(QStringLiteral("bom_item_ara_gergi_plakasi"), QStringLiteral("Ara Gergi Plakası"), tensionMm,
                BomSheetsHelper::araGergiPlateCount(tank), BomSheetsHelper::araGergiPlateWeightKg(inputs));
    lines.sheet(QStringLiteral("bom_item_ara_gergi_saci"), QStringLiteral("Ara Gergi Sacı"), tensionMm,
                FixedPointText::round(BomSheetsHelper::araGergiSheetFaceACount(tank) * faceALength
                                          + BomSheetsHelper::araGergiSheetFaceBCount(tank) * faceBLength,
                                      2),
                BomSheetsHelper::araGergiSheetWeightKg(inputs));
}

// EPDM strip: 4.32 m per full-size and 3.12 m per half-size wall module, 6.48 m per started
// pair of base modules, 5.28 m more for a half pair.
double epdmStripMetres(const TankParametersModel &tank)
{
    const BomWallModuleTotals::WallModuleTotals walls = BomWallModuleTotals::calculateWallModuleTotals(tank);
    const double w = tank.footprintInModules() / 2;
    // The margin of 0.01 keeps a tiny floating-point remainder from counting as a half pair. For
    // 10 full-size and 2 half-size walls and a footprint of 6.5 modules, w is 3.25 and the strip
    // is 43.2 + 6.24 + 4 * 6.48 + 5.28 = 80.64 m.
    const double extra = w - std::floor(w) > 0.01 ? 5.28 : 0;
    return FixedPointText::round(walls.fullSize * 4.32 + walls.halfSize * 3.12 + std::ceil(w) * 6.48 + extra, 2);
}

// Writes the 18 lines priced per unit or at a composed price. Their place within the bill matters
// less than their names, because from position 16 on the grouper recognises the services by name.
void writeConsumableAndServiceLines(BomLineWriter &lines, const TankParametersModel &tank, const TankModuleSizes &sizes)
{
    const bool stainless = tank.isStainless();
    const double volume = BomDimensionsHelper::volumeM3(tank, sizes);
    const int seal18 = BomDimensionsHelper::seal18mm(tank);
    const int seal30 = BomDimensionsHelper::seal30x30(tank);
    const int allWalls = BomWallModuleTotals::wallModuleCount(tank);
    // The ladder is measured in metres, 1.08 per full layer and 0.48 per half layer, so two full
    // layers and one half layer give 2.64. A tank that needs no ladder still gets the line, with
    // quantity 0.
    const double ladder =
        TankCalculator::requiresClimbingLadder(tank) ? tank.hFull() * 1.08 + tank.hHalf() * 0.48 : 0;

    lines.parameter(QStringLiteral("ladder_base"), QStringLiteral("bom_item_tirmanma_merdiveni"), ladder);
    // Both seals are priced by quantity and weigh 0.06 kg per unit, so 50 units weigh 3 kg.
    lines.parameter(QStringLiteral("seal_18mm"), QStringLiteral("bom_item_epdm_conta_18mm"), seal18, seal18 * 0.06);
    lines.parameter(QStringLiteral("seal_30x30"), QStringLiteral("bom_item_epdm_conta_30x30"), seal30, seal30 * 0.06);
    lines.parameter(QStringLiteral("epdm"), QStringLiteral("bom_item_epdm_conta_5x40"), epdmStripMetres(tank));
    lines.parameter(stainless ? QStringLiteral("bolt_stainless") : QStringLiteral("bolt_galvanized"), QString(),
                    BomDimensionsHelper::totalBolts(tank));
    // Each side is counted in half-module steps: 2 full and 1 half module make 5 steps, 1 full
    // module makes 2, and together they need 10.
    lines.parameter(QStringLiteral("kaide"), QStringLiteral("bom_item_plastik_kaide"),
                    (tank.aHalf() + 2 * tank.aFull()) * (tank.bHalf() + 2 * tank.bFull()));
    lines.parameter(QStringLiteral("plastic_cover"), QStringLiteral("bom_item_plastik_kapak"), 1);
    // Whole packs are counted by rounding up: 12 m³ needs 3 for a stainless tank and 4 for a
    // galvanized one. The volume is a double, so the division keeps its fraction until it is
    // rounded.
    lines.parameter(QStringLiteral("glue_502"), QStringLiteral("bom_item_conta_yapistirici"),
                    std::ceil(volume / (stainless ? 5 : 3)));
    lines.parameter(QStringLiteral("silicone"), QStringLiteral("bom_item_silikon"), std::ceil(volume / 8));
    lines.parameter(stainless ? QStringLiteral("fittings_stainless") : QStringLiteral("fittings_galvanized"),
                    QStringLiteral("bom_item_fittings"), 1);
    lines.parameter(QStringLiteral("level_hose"), QStringLiteral("bom_item_seviye_hortumu"),
                    BomDimensionsHelper::heightCm(tank, sizes) / 100);
    lines.parameter(QStringLiteral("spray_paint"), QStringLiteral("bom_item_sprey_boya"), 1);
    lines.parameter(QStringLiteral("welding_wire"), QStringLiteral("bom_item_kaynak_teli"), 1);
    lines.parameter(QStringLiteral("labor"), QStringLiteral("bom_item_uretim_isciligi"), allWalls);
    lines.parameter(QStringLiteral("electricity"), QStringLiteral("bom_item_elektrik"),
                    BomWallModuleTotals::calculateActiveLayersWallModules(tank));

    // The transport price is built from the wall modules' perimeter per layer plus the footprint,
    // with the base fee added once. Two layers of perimeter 10 and a footprint of 6 charge the
    // rate 26 times.
    const double transport = (tank.layerCount() * tank.perimeterInModules() + tank.footprintInModules())
            * lines.inTl(QStringLiteral("transport"))
        + lines.inTl(QStringLiteral("transport_base"));
    // Quantity 1 makes the total equal to the composed price. The explicit weight 0 is there only
    // to reach the price argument behind it.
    lines.parameter(QStringLiteral("transport"), QStringLiteral("bom_item_nakliye"), 1, 0, transport);
    // Assembly is charged per wall module plus 10 TL per cubic metre, so a volume of 12 m³ adds
    // 120 TL. This line also carries the full amount as the price of one unit.
    lines.parameter(QStringLiteral("montage"), QStringLiteral("bom_item_montaj_isciligi"), 1, 0,
                    lines.inTl(QStringLiteral("montage")) * allWalls + volume * 10);
    lines.parameter(QStringLiteral("montage_bonus"), QStringLiteral("bom_item_montaj_primi"), allWalls);
}

} // namespace

// The module sizes are used twice: for the quantity inputs that steer sheet thicknesses and
// weights, and for the volume and height behind the consumables. Passing the same sizes to both
// keeps the bill consistent.
std::vector<BomItem> BomItemsGenerator::getBomItems(const BomCalculatorService &calculator, double usdRate,
                                                    double eurRate, const TankModuleSizes &sizes)
{
    const TankQuantityInputs inputs = calculator.quantityInputs(sizes);
    BomLineWriter lines(calculator, usdRate, eurRate);
    writeWallModuleLines(lines, inputs.tank(), BomSheetsHelper::layerThicknesses(inputs));
    writeSteelStructureLines(lines, inputs);
    writeConsumableAndServiceLines(lines, inputs.tank(), sizes);
    return lines.take();
}

// Adds the stored line totals as they are, without rounding, so lines priced by weight and by
// quantity can be mixed. An empty bill costs 0.
double BomItemsGenerator::totalCostTl(const std::vector<BomItem> &items)
{
    double total = 0;
    for (const BomItem &item : items)
        total += item.totalPriceTl();
    return total;
}

} // namespace quorvalin
