/*
 * Builds the rows of the sheet thickness list for one tank. Texts::current gathers the translated
 * words, and build combines them with the tank's size and the chosen thicknesses. The roof and
 * base rows share one panel count, and the wall rows share one module count.
 */
#include "features/calculator/utils/thickness_table_rows.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"

#include <cmath>

namespace quorvalin::ThicknessTableRows {

Texts Texts::current()
{
    return Texts{
        .roofLabel = LabelTranslation::translate(QStringLiteral("roof_sheet")),
        .baseLabel = LabelTranslation::translate(QStringLiteral("base_sheet")),
        .layerModules = LabelTranslation::translate(QStringLiteral("layer_modules")),
        .halfLayerSuffix = LabelTranslation::translate(QStringLiteral("half_layer_suffix")),
        .panelUnit = LabelTranslation::translate(QStringLiteral("panel_unit")),
        .moduleUnit = LabelTranslation::translate(QStringLiteral("module_unit")),
    };
}

std::vector<ThicknessTableRow> build(const Input &input, const Texts &texts)
{
    // The number language, not the interface language, picks the built-in English units, since
    // only those have a singular and a plural form here.
    const bool english = input.numberLanguage == QLatin1String("en");
    // One panel covers two square modules: 3 by 2.5 modules gives 3.75 panels.
    const double panels = input.tank.lengthInModules() * input.tank.widthInModules() / 2.0;
    const QString panelUnit = english ? (panels == 1.0 ? QStringLiteral("Panel") : QStringLiteral("Panels")) : texts.panelUnit;
    const QString panelText = LocaleNumberHelper::format(input.numberLanguage, panels) + QLatin1Char(' ') + panelUnit;

    // The perimeter in modules, cut to a whole number: 3 by 2.5 gives 6 + 5 = 11.
    const auto wallModules = static_cast<long long>(
        std::floor(2 * input.tank.lengthInModules() + 2 * input.tank.widthInModules()));
    const QString moduleUnit = english ? (wallModules == 1 ? QStringLiteral("Module") : QStringLiteral("Modules")) : texts.moduleUnit;
    const QString wallText = QString::number(wallModules) + QLatin1Char(' ') + moduleUnit;

    std::vector<ThicknessTableRow> rows;
    // Two more than the layers, for the roof and the base.
    rows.reserve(static_cast<size_t>(input.layerMm.size()) + 2);
    rows.push_back({texts.roofLabel, panelText, input.roofMm, ThicknessComponentTarget::roof()});
    const auto layerCount = static_cast<int>(input.layerMm.size());
    for (int layer = layerCount; layer >= 1; --layer) {
        QString label = QString::number(layer) + QStringLiteral(". ") + texts.layerModules;
        // Only the top layer can be the half one, and it comes first in this downward loop.
        if (layer == layerCount && input.tank.hHalf() == 1)
            label += texts.halfLayerSuffix;
        // Labels count layers from 1, while the list and the target count from 0, bottom first.
        rows.push_back({label, wallText, input.layerMm.at(layer - 1), ThicknessComponentTarget::wallLayer(layer - 1)});
    }
    rows.push_back({texts.baseLabel, panelText, input.baseMm, ThicknessComponentTarget::base()});
    return rows;
}

} // namespace quorvalin::ThicknessTableRows
