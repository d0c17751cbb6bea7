#pragma once

#include <QString>

namespace quorvalin {

// The free space the assembly crew needs around a tank: its outer size plus a clearance, raised
// to whole tens of centimetres.
namespace InstallationSpaceRules {

// Metres of clearance on each side of length and width: more for tanks of over two layers.
double sideClearanceM(int layerCount);
// Metres added to the height, once.
inline constexpr double kHeightAllowanceM = 0.5;

// The size in centimetres plus the allowance in metres, rounded to whole centimetres first
// (halves away from zero) and then up to whole tens of centimetres; in metres.
double requiredMetres(double sizeCm, double allowanceM);

double requiredLengthM(double lengthCm, int layerCount);
double requiredWidthM(double widthCm, int layerCount);
double requiredHeightM(double heightCm);

// "3.20 m", "3,20 m" for "tr" and "de"; never grouped.
QString formatMetres(const QString &numberLanguage, double metres);

} // namespace InstallationSpaceRules

} // namespace quorvalin
