#pragma once

#include "features/calculator/models/tank_parameters_model.h"
#include "features/calculator/widgets/tank_isometric_png_renderer.h"
#include "features/offers/models/offer.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The rules by which the offer PDF's values are chosen before the page is laid out. Stateless.
namespace OfferPdfPreparation {

// As the application bundle names them; a missing one fails with this path in the message.
inline const QString kRegularFontAsset = QStringLiteral("assets/fonts/Inter-Regular.ttf");
inline const QString kBoldFontAsset = QStringLiteral("assets/fonts/Inter-Bold.ttf");

// "tr", "de" or "en" from the device's locale name ("en_TR" gives "tr"): the document follows
// the device's number style, never the interface language.
QString documentLanguage(const QString &deviceLocaleName);

// The TL rate a foreign-currency offer is noted with: its stored rate, else the settings' rate of
// its currency. TL and unknown currencies have none, and neither has a rate that is not above 0.
std::optional<double> exchangeRate(const Offer &offer, double usdRate, double eurRate);
// "* On the offer date, the USD selling rate: 34.57 TL." in the document language, or nothing.
std::optional<QString> exchangeRateNote(const Offer &offer, double usdRate, double eurRate, const QString &language);

struct IsometricExtents {
    double heightModules = 0;
    double lengthModules = 0;
    double widthModules = 0;

    bool operator==(const IsometricExtents &other) const = default;
};
// A half module counts 0.5.
IsometricExtents isometricExtents(const TankParametersModel &tank);
// The print resolution the drawing's pixels are counted for.
inline constexpr double kDrawingDotsPerInch = 300;
// The document's drawing: laid out on 1200 × 1200, a thin margin, labels large enough for print;
// drawn with the pixels that kDrawingDotsPerInch needs at its place on the page (never more than
// the canvas's): more would only cost time to draw and to compress.
TankIsometricPngRenderer::Options isometricOptions();

// The key's text in the given language ("" when the table lacks either).
QString translateIn(const QString &language, const QString &key);

} // namespace OfferPdfPreparation

} // namespace quorvalin
