#pragma once

#include "features/offers/models/offer_archive_email_config.h"

namespace quorvalin {

// Whether an edited archive e-mail configuration differs from the one last loaded or saved: all
// nine fields equal, texts exactly (letter case and blanks count), the port as a number, the
// recipients position by position.
bool offerArchiveEmailConfigEquals(const OfferArchiveEmailConfig &a, const OfferArchiveEmailConfig &b);

} // namespace quorvalin
