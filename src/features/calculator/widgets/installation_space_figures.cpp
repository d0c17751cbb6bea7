/*
 * Turns the tank's sizes in centimetres into the required installation space as text in metres.
 * InstallationSpaceRules does both the calculation and the formatting. Length and width also
 * depend on the layer count, while height depends on the tank's height alone.
 */
#include "features/calculator/widgets/installation_space_figures.h"

#include "features/calculator/utils/installation_space_rules.h"

namespace quorvalin {

QString InstallationSpaceFigures::lengthText(const QString &numberLanguage, double lengthCm, int layerCount)
{
    return InstallationSpaceRules::formatMetres(numberLanguage, InstallationSpaceRules::requiredLengthM(lengthCm, layerCount));
}

QString InstallationSpaceFigures::widthText(const QString &numberLanguage, double widthCm, int layerCount)
{
    return InstallationSpaceRules::formatMetres(numberLanguage, InstallationSpaceRules::requiredWidthM(widthCm, layerCount));
}

QString InstallationSpaceFigures::heightText(const QString &numberLanguage, double heightCm)
{
    return InstallationSpaceRules::formatMetres(numberLanguage, InstallationSpaceRules::requiredHeightM(heightCm));
}

} // namespace quorvalin
