#include "features/calculator/pages/bom_and_cost/bom_summary_texts.h"

#include "core/utils/label_translation.h"
#include "features/calculator/utils/tank_configurator_summary_display.h"
#include "features/calculator/utils/tank_module_axes_text.h"

namespace quorvalin {

namespace {

const QString kSummaryDot = QStringLiteral(" · ");

} // namespace

QString BomSummaryTexts::volumeLine(const QString &numberLanguage, double volumeM3, const TankParametersModel &tank)
{
    // The module layout as the offer and order screens write it: a half module counted as a
    // whole position (3 × 3 × 3 for 3 × 2.5 × 2.5) reads as a different, larger tank there.
    const QString layout = TankModuleAxesText::axes(
        tank.aFull(), tank.aHalf(), tank.bFull(), tank.bHalf(), tank.hFull(), tank.hHalf(), numberLanguage);
    return TankConfiguratorSummaryDisplay::volumeText(numberLanguage, volumeM3) + QStringLiteral(" m³") + kSummaryDot + layout;
}

QString BomSummaryTexts::dimensionsLine(const QString &numberLanguage, double lengthCm, double widthCm, double heightCm,
                                        bool isOfficial)
{
    const QString status = LabelTranslation::translate(isOfficial ? QStringLiteral("status_official") : QStringLiteral("status_custom"));
    return TankConfiguratorSummaryDisplay::dimensionsText(numberLanguage, lengthCm, widthCm, heightCm) + kSummaryDot + status;
}

} // namespace quorvalin
