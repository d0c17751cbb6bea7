#pragma once

#include "features/calculator/models/bom_item.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/order_revisions/models/order_workshop_pdf_accessory_row.h"
#include "features/order_revisions/models/order_workshop_pdf_steel_row.h"
#include "features/order_revisions/utils/order_workshop_bom_formatter.h"

#include <QString>

#include <vector>

namespace quorvalin {

// The four row lists of the work order, from the bill's lines found by key. Labels are in the
// interface language, numbers in the number language ("tr", "de" or "en").
namespace OrderWorkshopPdfLayoutRows {

// The lines of the module, steel, tension, gasket, bolt and right-panel keys; the bolt of the
// tank's material is the right panel's.
OrderWorkshopBomFormatter::LineIndex indexItemsByTranslationKey(const std::vector<BomItem> &items, bool isStainless);
// Full then half modules of each layer with a quantity, then base, roof, corner and inner posts.
std::vector<OrderWorkshopPdfSteelRow> buildLeftPanelSteelRows(const OrderWorkshopBomFormatter::LineIndex &index,
                                                              const QString &numberLanguage);
// The tension plates (also when none) and the sheets of each face; empty for a tank without
// workshop tension.
std::vector<OrderWorkshopPdfSteelRow> buildTensionRows(const OrderWorkshopBomFormatter::LineIndex &index, const QString &numberLanguage,
                                                       const BomCalculatorService &calculator);
// The three gaskets, each with a quantity.
std::vector<OrderWorkshopPdfAccessoryRow> buildSealRows(const OrderWorkshopBomFormatter::LineIndex &index, const QString &numberLanguage);
// The bolts and the six accessories always ("0" without a line); base and ladder only with one.
std::vector<OrderWorkshopPdfAccessoryRow> buildRightPanelRows(bool isStainless, const OrderWorkshopBomFormatter::LineIndex &index,
                                                              const QString &numberLanguage);

} // namespace OrderWorkshopPdfLayoutRows

} // namespace quorvalin
