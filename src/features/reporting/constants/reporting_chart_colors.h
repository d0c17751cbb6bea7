#pragma once

#include <QColor>

namespace quorvalin::ReportingChartColors {

// Colours that carry meaning: one per series, cost part or material, the same in light and dark.
inline QColor convertedQuotes() { return QColor(0x10, 0xB9, 0x81); }
inline QColor notConvertedQuotes() { return QColor(0x94, 0xA3, 0xB8); }
inline QColor trendQuotes() { return QColor(0x3B, 0x82, 0xF6); }
inline QColor trendOrders() { return QColor(0x10, 0xB9, 0x81); }
inline QColor materialCost() { return QColor(0xF9, 0x73, 0x16); }
inline QColor productionLaborCost() { return QColor(0x8B, 0x5C, 0xF6); }
inline QColor assemblyLaborCost() { return QColor(0xEC, 0x48, 0x99); }
inline QColor shippingCost() { return QColor(0x06, 0xB6, 0xD4); }
inline QColor revenue() { return QColor(0x25, 0x63, 0xEB); }
inline QColor cost() { return QColor(0xF9, 0x73, 0x16); }
inline QColor grossProfit() { return QColor(0x16, 0xA3, 0x4A); }
inline QColor grossLoss() { return QColor(0xDC, 0x26, 0x26); }

} // namespace quorvalin::ReportingChartColors
