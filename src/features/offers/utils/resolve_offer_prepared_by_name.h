#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"

#include <QList>
#include <QString>

namespace quorvalin {

// The creator's name, trimmed, from the company's members; "-" when the offer names no creator,
// the creator is not a member, or the name is blank. Compared with member ids only.
QString resolveOfferPreparedByName(const Offer &offer, const QList<AppUser> &users);

} // namespace quorvalin
