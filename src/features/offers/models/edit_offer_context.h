#pragma once

#include "features/offers/models/offer.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace quorvalin {

// What the price page is opened with to re-price an existing offer: the offer, and the
// discount request it fulfils with that request's reason (both none for a plain edit).
struct EditOfferContext {
    Offer offer;
    std::optional<QString> discountRequestId = {};
    std::optional<QString> discountReason = {};
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::EditOfferContext)
