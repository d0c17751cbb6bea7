#pragma once

#include "features/calculator/models/tank_parameters_model.h"
#include "features/calculator/utils/thickness_table_row.h"

#include <QList>
#include <QString>

#include <vector>

namespace quorvalin {

// The rows of the thickness list: the roof, the wall layers from the top layer down, the base.
namespace ThicknessTableRows {

// The words of the rows in the interface language.
struct Texts {
    QString roofLabel;        // roof_sheet
    QString baseLabel;        // base_sheet
    QString layerModules;     // layer_modules
    QString halfLayerSuffix;  // half_layer_suffix
    QString panelUnit;        // panel_unit, used outside English number style
    QString moduleUnit;       // module_unit, used outside English number style

    // The texts of the current interface language.
    static Texts current();
};

struct Input {
    TankParametersModel tank;
    double roofMm = 0;
    double baseMm = 0;
    // One entry per wall layer, bottom layer first.
    QList<double> layerMm;
    QString numberLanguage;
};

std::vector<ThicknessTableRow> build(const Input &input, const Texts &texts);

} // namespace ThicknessTableRows

} // namespace quorvalin
