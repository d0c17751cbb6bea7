#pragma once

#include "features/offers/models/offer_pdf_payload.h"
#include "features/offers/services/offer_pdf/offer_pdf_styles.h"

#include <QImage>
#include <QString>

#include <optional>

class QPaintDevice;

namespace quorvalin {

// What the sections of one offer page read: the payload, its fonts made into styles and its
// images decoded, and the device the texts are measured for.
struct OfferPdfPageContext {
    const OfferPdfPayload &payload;
    const OfferPdfStyles &styles;
    QImage isometric;
    std::optional<QImage> leftLogo;
    std::optional<QImage> rightLogo;
    QPaintDevice *device = nullptr;

    const Offer &offer() const { return payload.offer; }
    const QString &language() const { return payload.language; }
};

} // namespace quorvalin
