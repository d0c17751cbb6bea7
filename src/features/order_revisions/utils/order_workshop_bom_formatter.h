#pragma once

#include "features/calculator/models/bom_item.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace quorvalin {

// The shared texts of the work order's bill of materials: which lines it shows, the total sheet
// weight and the unit of a line. Numbers are in the number language ("tr", "de" or "en").
namespace OrderWorkshopBomFormatter {

// A line found for each key that has one.
using LineIndex = std::map<QString, BomItem>;

// The lines with a quantity or a weight above 0, in their order.
std::vector<BomItem> visibleItems(const std::vector<BomItem> &items);
// For each key, the first visible line named with the key's interface-language text: lines
// carry translated names. A key without a text matches nothing.
LineIndex linesByKey(const std::vector<BomItem> &items, const QStringList &keys);
// The full and half module keys of layers 1 to 5, full before half per layer. The text table
// names four layers: the fifth layer's keys never match a line.
QStringList moduleKeys();
// "1.000 kg" (rounded up to tens of kilograms); "-" for a weight not above 0.
QString formatTotalWeight(const QString &numberLanguage, double weightKg);
// The interface-language text of the unit of a line key ("Pcs", "m", "Set"), or the bare unit
// key when the text is missing.
QString unitLabel(const QString &translationKey);

} // namespace OrderWorkshopBomFormatter

} // namespace quorvalin
