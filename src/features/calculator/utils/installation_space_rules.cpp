/*
 * Turns a tank's outer size into the space to keep free for it, and formats that measure. Length
 * and width get the clearance twice, once per side, while the height gets its allowance once; all
 * three share one rounding function.
 */
#include "features/calculator/utils/installation_space_rules.h"

#include <cmath>

namespace quorvalin::InstallationSpaceRules {

double sideClearanceM(int layerCount)
{
    return layerCount > 2 ? 0.8 : 0.5;
}

double requiredMetres(double sizeCm, double allowanceM)
{
    // Rounding NaN or infinity to an integer has no defined result, so they leave first.
    if (!std::isfinite(sizeCm) || !std::isfinite(allowanceM))
        return 0;
    const double withAllowanceCm = (sizeCm / 100.0 + allowanceM) * 100.0;
    // Whole centimetres first: 320.00000000000006 must not become 330.
    const auto wholeCm = static_cast<long long>(std::llround(withAllowanceCm));
    // Integer ceiling of n / 10, also for a negative n.
    const long long tens = wholeCm >= 0 ? (wholeCm + 9) / 10 : -((-wholeCm) / 10);
    return static_cast<double>(tens) * 10.0 / 100.0;
}

double requiredLengthM(double lengthCm, int layerCount)
{
    return requiredMetres(lengthCm, 2 * sideClearanceM(layerCount));
}

double requiredWidthM(double widthCm, int layerCount)
{
    return requiredMetres(widthCm, 2 * sideClearanceM(layerCount));
}

double requiredHeightM(double heightCm)
{
    return requiredMetres(heightCm, kHeightAllowanceM);
}

QString formatMetres(const QString &numberLanguage, double metres)
{
    QString text = QString::number(metres, 'f', 2);
    if (numberLanguage == QLatin1String("tr") || numberLanguage == QLatin1String("de"))
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text + QStringLiteral(" m");
}

} // namespace quorvalin::InstallationSpaceRules
