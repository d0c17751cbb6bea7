#include "features/calculator/pages/bom_and_cost/bom_summary_texts.h"

#include "core/utils/label_translation.h"
#include "features/calculator/utils/tank_configurator_summary_display.h"

#include <QStringList>

namespace quorvalin {

namespace {

const QString kSummaryTimes = QStringLiteral(" × ");
const QString kSummaryDot = QStringLiteral(" · ");

} // namespace

QString BomSummaryTexts::volumeLine(const QString &numberLanguage, double volumeM3, const TankParametersModel &tank)
{
    const QStringList positions = {QString::number(tank.aFull() + tank.aHalf()), QString::number(tank.bFull() + tank.bHalf()),
                                   QString::number(tank.hFull() + tank.hHalf())};
    return TankConfiguratorSummaryDisplay::volumeText(numberLanguage, volumeM3) + QStringLiteral(" m³") + kSummaryDot
           + positions.join(kSummaryTimes);
}

QString BomSummaryTexts::dimensionsLine(const QString &numberLanguage, double lengthCm, double widthCm, double heightCm,
                                        bool isOfficial)
{
    const QString status = LabelTranslation::translate(isOfficial ? QStringLiteral("status_official") : QStringLiteral("status_custom"));
    return TankConfiguratorSummaryDisplay::dimensionsText(numberLanguage, lengthCm, widthCm, heightCm) + kSummaryDot + status;
}

} // namespace quorvalin
