/*
 * Picks the values that the offer PDF needs before layout: language, exchange rate with its note,
 * tank extents and drawing options. exchangeRateNote depends on exchangeRate, so an offer without
 * a usable rate gets no note. Each function works from its arguments and the current text table or
 * page geometry.
 */
#include "features/offers/services/offer_pdf_preparation.h"

#include "core/stores/app_settings_number_lang_resolver.h"
#include "core/utils/locale_number_helper.h"
#include "core/utils/text_table.h"
#include "features/offers/services/offer_pdf/offer_pdf_document.h"

#include <algorithm>
#include <cmath>

namespace quorvalin::OfferPdfPreparation {

QString documentLanguage(const QString &deviceLocaleName)
{
    return AppSettingsNumberLangResolver::resolveFromLocaleName(deviceLocaleName);
}

std::optional<double> exchangeRate(const Offer &offer, double usdRate, double eurRate)
{
    std::optional<double> rate;
    if (offer.currency() == QLatin1String("USD"))
        rate = offer.exchangeRate().value_or(usdRate);
    else if (offer.currency() == QLatin1String("EUR"))
        rate = offer.exchangeRate().value_or(eurRate);
    // A rate of 0 or less would print a price basis that does not exist.
    if (!rate || !std::isfinite(*rate) || *rate <= 0)
        return std::nullopt;
    return rate;
}

std::optional<QString> exchangeRateNote(const Offer &offer, double usdRate, double eurRate, const QString &language)
{
    const std::optional<double> rate = exchangeRate(offer, usdRate, eurRate);
    if (!rate)
        return std::nullopt;
    QString note = translateIn(language, QStringLiteral("pdf_exchange_rate_note"));
    note.replace(QLatin1String("{currency}"), offer.currency());
    note.replace(QLatin1String("{rate}"), LocaleNumberHelper::format(language, *rate, 2));
    return note;
}

IsometricExtents isometricExtents(const TankParametersModel &tank)
{
    // The order follows the fields of IsometricExtents: height, length, width. All three are
    // doubles, so a swap would still compile.
    return {tank.heightInModules(), tank.lengthInModules(), tank.widthInModules()};
}

TankIsometricPngRenderer::Options isometricOptions()
{
    TankIsometricPngRenderer::Options options;
    options.marginPercent = 0.006;
    options.renderWidth = 1200;
    options.renderHeight = 1200;
    options.labelFontSize = 36;
    // There are 72 points to an inch: a drawing 240 points wide needs 240 / 72 * 300 = 1000
    // pixels, a scale of 1000 / 1200 = 0.83. From 288 points on, the scale stays at 1.
    const double pixels = std::ceil(OfferPdfDocument::drawingWidth() / 72 * kDrawingDotsPerInch);
    options.pixelScale = std::min(1.0, pixels / options.renderWidth);
    return options;
}

QString translateIn(const QString &language, const QString &key)
{
    const QHash<QString, QString> *texts = TextTable::current().texts(language);
    return texts ? texts->value(key) : QString();
}

} // namespace quorvalin::OfferPdfPreparation
