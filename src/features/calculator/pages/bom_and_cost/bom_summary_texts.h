#pragma once

#include "features/calculator/models/tank_parameters_model.h"

#include <QString>

namespace quorvalin {

// The two lines of the bill-of-materials summary card. Numbers in the number language, the
// project status in the interface language.
namespace BomSummaryTexts {

// "23,62 m³ · 3 × 2,5 × 2,5": the volume, then the modules per axis, a half module as 0.5,
// both in the number language.
QString volumeLine(const QString &numberLanguage, double volumeM3, const TankParametersModel &tank);
// "2,16 × 2,16 × 2,16 m · Custom": the outer dimensions in metres and the project status.
QString dimensionsLine(const QString &numberLanguage, double lengthCm, double widthCm, double heightCm, bool isOfficial);

} // namespace BomSummaryTexts

} // namespace quorvalin
