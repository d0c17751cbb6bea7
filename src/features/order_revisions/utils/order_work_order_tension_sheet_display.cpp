/*
 * Produces one work order row per tank face that needs tension sheets, with a length label, a
 * count and a unit. Counts come from the calculator's tank and lengths from its quantity inputs,
 * and the small format functions turn them into text.
 */
#include "features/order_revisions/utils/order_work_order_tension_sheet_display.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/calculator/utils/bom_sheets_helper.h"

#include <cmath>

namespace quorvalin {

namespace {

// Whole millimetres, halves away from zero.
int faceLengthMm(double lengthM)
{
    // Rounding matters because the product may fall just short of a whole number: 1079.9999 must
    // give 1080, not 1079.
    return int(std::lround(lengthM * 1000.0));
}

} // namespace

std::vector<OrderWorkOrderTensionSheetFaceRow> OrderWorkOrderTensionSheetDisplay::faceRows(const QString &numberLanguage,
                                                                                           const BomCalculatorService &calculator)
{
    const TankParametersModel &tank = calculator.tankParameters();
    std::vector<OrderWorkOrderTensionSheetFaceRow> rows;
    // Returns before the quantity inputs are requested, since a tank without tension needs no
    // lengths.
    if (!BomSheetsHelper::hasWorkshopTension(tank))
        return rows;
    const TankQuantityInputs inputs = calculator.quantityInputs();
    // Shared by both faces so that they are filtered and formatted alike; a count of 0 or less
    // adds no row.
    const auto addFace = [&](int count, double faceLengthM, const QString &labelKey) {
        if (count <= 0)
            return;
        rows.push_back({formatFaceLabel(numberLanguage, faceLengthMm(faceLengthM), labelKey), formatFaceQuantity(count, numberLanguage),
                        faceUnitLabel()});
    };
    // Count, length and label key must all belong to the same face, as nothing checks that they
    // match.
    addFace(BomSheetsHelper::workshopTensionSheetFaceACount(tank), BomSheetsHelper::tensionSheetFaceALengthM(inputs),
            QStringLiteral("order_work_order_tension_sheet_face_a_line"));
    addFace(BomSheetsHelper::workshopTensionSheetFaceBCount(tank), BomSheetsHelper::tensionSheetFaceBLengthM(inputs),
            QStringLiteral("order_work_order_tension_sheet_face_b_line"));
    return rows;
}

QString OrderWorkOrderTensionSheetDisplay::formatFaceQuantity(int count, const QString &numberLanguage)
{
    return LocaleNumberHelper::format(numberLanguage, count, 0);
}

QString OrderWorkOrderTensionSheetDisplay::formatFaceLabel(const QString &numberLanguage, int lengthMm, const QString &labelKey)
{
    QString label = LabelTranslation::translate(labelKey);
    // A length of 1080 appears as "1,080" in "en". A translation without the placeholder is
    // returned unchanged, so the length is then not shown.
    return label.replace(QStringLiteral("{length}"), LocaleNumberHelper::format(numberLanguage, lengthMm, 0));
}

QString OrderWorkOrderTensionSheetDisplay::faceUnitLabel()
{
    const QString label = LabelTranslation::translate(QStringLiteral("unit_adet"));
    return label.isEmpty() ? QStringLiteral("adet") : label;
}

} // namespace quorvalin
