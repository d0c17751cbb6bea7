#pragma once

#include <QStringList>

namespace quorvalin {

// The fixed key lists of the work order's right panel.
namespace OrderWorkshopPdfLayoutRowValues {

// The bolt of the tank's material, the plastic base, the climbing ladder, then the six
// accessories every work order lists.
QStringList rightPanelMaterialKeys(bool isStainless);

} // namespace OrderWorkshopPdfLayoutRowValues

} // namespace quorvalin
