#pragma once

#include "features/offers/models/offer.h"

#include <QString>

namespace quorvalin {

// The offer PDF's file name, also the archive e-mail's attachment name: customer, volume in the
// number language, "K" (stainless) or "G", "R" when official, and the number without "#",
// joined by blanks, made safe for a file system, ending ".pdf": "Acme 12.5 K R 18F2A3.pdf".
QString buildOfferSharePdfFileName(const Offer &offer, const QString &numberLanguage);

} // namespace quorvalin
