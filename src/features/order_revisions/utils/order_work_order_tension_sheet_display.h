#pragma once

#include "features/calculator/services/bom_calculator_service.h"
#include "features/order_revisions/models/order_work_order_tension_sheet_face_row.h"

#include <QString>

#include <vector>

namespace quorvalin {

// The tension sheets the workshop cuts for each tank face, as work order rows. Numbers are in
// the number language ("tr", "de" or "en"), labels in the interface language.
namespace OrderWorkOrderTensionSheetDisplay {

// Face A, then face B, each only when the tank has sheets on it: none for a tank of one layer.
std::vector<OrderWorkOrderTensionSheetFaceRow> faceRows(const QString &numberLanguage, const BomCalculatorService &calculator);
// A plain count without decimals ("1,200" in "en"); other screens count with it too.
QString formatFaceQuantity(int count, const QString &numberLanguage);
// The label key's text with "{length}" replaced by the length without decimals.
QString formatFaceLabel(const QString &numberLanguage, int lengthMm, const QString &labelKey);
// "Pcs" in English; "adet" when the text is missing.
QString faceUnitLabel();

} // namespace OrderWorkOrderTensionSheetDisplay

} // namespace quorvalin
