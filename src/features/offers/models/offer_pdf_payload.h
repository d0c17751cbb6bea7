#pragma once

#include "features/offers/models/offer.h"
#include "features/offers/models/offer_pdf_branding.h"
#include "features/offers/models/offer_pdf_formatted_fields.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

namespace quorvalin {

// Everything the offer PDF's layout needs, as plain values prepared on the UI thread: it is
// copied to the worker that lays the page out, which parses the fonts and decodes the logos
// itself.
struct OfferPdfPayload {
    Offer offer;
    // "tr", "en" or "de".
    QString language;
    QByteArray regularFont;
    QByteArray boldFont;
    // Drawn at the size the page prints it at and handed over as it is: the PDF writer
    // compresses it once. A null image fails the document.
    QImage isometric;
    OfferPdfFormattedFields fields;
    double roofThickness = 0;
    double floorThickness = 0;
    // The lowest layer first, mm.
    QList<double> layerThicknesses;
    bool needsLadder = false;
    // VAT in percent, for the VAT label and the billable prices.
    double vatRate = 20;
    QString preparedByName;
    OfferPdfBranding branding;
    std::optional<QString> exchangeRateNote;
};

} // namespace quorvalin
