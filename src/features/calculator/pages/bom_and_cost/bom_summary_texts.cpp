#include "features/calculator/pages/bom_and_cost/bom_summary_texts.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"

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
    return LocaleNumberHelper::format(numberLanguage, volumeM3, 2) + QStringLiteral(" m³") + kSummaryDot
           + positions.join(kSummaryTimes);
}

QString BomSummaryTexts::dimensionsLine(const QString &numberLanguage, double lengthCm, double widthCm, double heightCm,
                                        bool isOfficial)
{
    const QStringList metres = {LocaleNumberHelper::format(numberLanguage, lengthCm / 100, 2),
                                LocaleNumberHelper::format(numberLanguage, widthCm / 100, 2),
                                LocaleNumberHelper::format(numberLanguage, heightCm / 100, 2)};
    const QString status = LabelTranslation::translate(isOfficial ? QStringLiteral("status_official") : QStringLiteral("status_custom"));
    return metres.join(kSummaryTimes) + QStringLiteral(" m") + kSummaryDot + status;
}

} // namespace quorvalin
