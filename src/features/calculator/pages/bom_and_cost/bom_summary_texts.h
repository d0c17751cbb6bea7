#pragma once

#include "features/calculator/models/tank_parameters_model.h"

#include <QString>

namespace quorvalin {

// The two lines of the bill-of-materials summary card. Numbers in the number language, the
// project status in the interface language.
namespace BomSummaryTexts {

// "10,08 m³ · 2 × 2 × 2": the volume, then the module positions per axis, a half module
// counting as one position.
QString volumeLine(const QString &numberLanguage, double volumeM3, const TankParametersModel &tank);
// "2,16 × 2,16 × 2,16 m · Custom": the outer dimensions in metres and the project status.
QString dimensionsLine(const QString &numberLanguage, double lengthCm, double widthCm, double heightCm, bool isOfficial);

} // namespace BomSummaryTexts

} // namespace quorvalin
