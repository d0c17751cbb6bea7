/*
 * Formats the figures of the configurator summary and picks its text keys. The functions hold no
 * state and work from their arguments alone. Key functions return untranslated keys that the
 * caller must look up; the free function at the end does that lookup for the primary button.
 */
#include "features/calculator/utils/tank_configurator_summary_display.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"

#include <cmath>

namespace quorvalin {

QString TankConfiguratorSummaryDisplay::volumeText(const QString &numberLanguage, double volumeM3)
{
    return LocaleNumberHelper::format(numberLanguage, volumeM3, 2);
}

QString TankConfiguratorSummaryDisplay::litresText(const QString &numberLanguage, double volumeM3)
{
    return LocaleNumberHelper::format(numberLanguage, volumeM3 * 1000, 0);
}

QString TankConfiguratorSummaryDisplay::dimensionsText(const QString &numberLanguage, double lengthCm, double widthCm, double heightCm)
{
    // The inputs are centimetres, so 250 is shown as 2.50 with an English number style.
    const auto metres = [&numberLanguage](double cm) { return LocaleNumberHelper::format(numberLanguage, cm / 100, 2); };
    return metres(lengthCm) + QStringLiteral(" × ") + metres(widthCm) + QStringLiteral(" × ") + metres(heightCm) + QStringLiteral(" m");
}

QString TankConfiguratorSummaryDisplay::amountText(const QString &numberLanguage, double price, const QString &currencyCode)
{
    return LocaleNumberHelper::format(numberLanguage, price, 2) + u' ' + currencyCode;
}

QString TankConfiguratorSummaryDisplay::vatRateText(double kdvRate)
{
    // Casting NaN or infinity to an integer is undefined behaviour, so such a rate is shown as 0.
    if (!std::isfinite(kdvRate))
        return QStringLiteral("0");
    // Halves round away from zero: 18.5 becomes 19.
    return QString::number(static_cast<long long>(std::round(kdvRate)));
}

QString TankConfiguratorSummaryDisplay::vatLabel(const QString &translatedTemplate, double kdvRate)
{
    // QString::replace edits the string in place, so it works on a copy of the caller's text;
    // every occurrence of the placeholder is filled.
    QString label = translatedTemplate;
    return label.replace(QStringLiteral("{rate}"), vatRateText(kdvRate));
}

QString TankConfiguratorSummaryDisplay::warningBannerText(const QStringList &messages, bool appendPriceCalculationError,
                                                          const QString &priceCalculationError)
{
    QString text = messages.join(u'\n');
    if (!appendPriceCalculationError)
        return text;
    // The test is on the joined text, so a list holding one empty message counts as no messages
    // and gets no leading blank. With messages, the error follows on the last line rather than on
    // its own.
    return text.isEmpty() ? priceCalculationError : text + u' ' + priceCalculationError;
}

QString TankConfiguratorSummaryDisplay::materialKey(bool isStainless)
{
    return isStainless ? QStringLiteral("material_stainless") : QStringLiteral("material_galvanized");
}

QString TankConfiguratorSummaryDisplay::primaryActionLabelKey(bool revisionMode)
{
    return revisionMode ? QStringLiteral("order_revision_submit_request") : QStringLiteral("price_and_quote_btn");
}

QString mosaroPrimaryActionLabel(bool revisionMode)
{
    // The key comes from the same function QML can call, so both choose the button text by one
    // rule.
    return LabelTranslation::translate(TankConfiguratorSummaryDisplay::primaryActionLabelKey(revisionMode));
}

} // namespace quorvalin
