/*
 * Turns an offer and its tank into the strings the PDF prints. Dimensions are read once in metres,
 * the minimum room size is derived from them and the clearance, and numbers become text only at
 * the end, so rounding for print never enters the arithmetic.
 */
#include "features/offers/services/offer_pdf/offer_pdf_field_formatter.h"

#include "core/utils/locale_number_helper.h"
#include "features/offers/services/offer_pdf/offer_pdf_texts.h"
#include "features/offers/utils/offer_tank_dimensions.h"
#include "features/offers/utils/revision_offer_pricing.h"

#include <cmath>

namespace quorvalin {

double OfferPdfFieldFormatter::roundToNearestTenCm(double metres)
{
    const double centimetres = std::round(metres * 100);
    // The 1e-9 keeps a whole ten in place despite floating-point excess: 330 cm gives 33 and 3.30
    // m, while 331 cm gives 34 and 3.40 m.
    return std::ceil(centimetres / 10 - 1e-9) * 10 / 100;
}

double OfferPdfFieldFormatter::clearancePerSideM(const TankParametersModel &tank)
{
    // Exactly two layers still get 0.5.
    return tank.layerCount() > 2 ? 0.8 : 0.5;
}

double OfferPdfFieldFormatter::grandTotal(const Offer &offer, double vatRate)
{
    // vatRate matters only on the VAT-free branch; the other price is taken with its VAT.
    return offer.isVatFree() ? RevisionOfferPricing::billablePriceExclVat(offer, vatRate)
                             : RevisionOfferPricing::billablePriceInclVat(offer);
}

OfferPdfFormattedFields OfferPdfFieldFormatter::format(const QString &language, const Offer &offer,
                                                       const TankParametersModel &tank, double vatRate)
{
    const auto metres = [&language](double value) { return LocaleNumberHelper::format(language, value, 2); };
    const double length = OfferTankDimensions::lengthM(offer);
    const double width = OfferTankDimensions::widthM(offer);
    const double height = OfferTankDimensions::heightM(offer);
    const double clearance = clearancePerSideM(tank);
    // Clearance counts on both sides, the 0.5 m of height once: length 5.00 with three layers
    // gives 5.00 + 1.60 = 6.60.
    return OfferPdfFormattedFields{
        .date = OfferPdfTexts::formatOfferDate(offer.date()),
        .volume = LocaleNumberHelper::format(language, offer.volume(), 2) + QStringLiteral(" m³"),
        .length = metres(length),
        .width = metres(width),
        .height = metres(height),
        .minimumLength = metres(roundToNearestTenCm(length + 2 * clearance)),
        .minimumWidth = metres(roundToNearestTenCm(width + 2 * clearance)),
        .minimumHeight = metres(roundToNearestTenCm(height + 0.5)),
        .grandTotal = OfferPdfTexts::formatPrice(offer.currency(), language, grandTotal(offer, vatRate)),
    };
}

} // namespace quorvalin
