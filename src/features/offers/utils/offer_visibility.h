#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"

#include <vector>

namespace quorvalin {

// Which offers a member may see.
namespace OfferVisibility {

// See-all members (the order see-all test) see every offer; others the ones they own (by member
// id or cloud uid) and the ones shared with their member id.
bool canViewOffer(const Offer &offer, const AppUser &user);
// The visible offers without revision offers, newest number first; the input is not changed.
std::vector<Offer> filterForViewer(const std::vector<Offer> &offers, const AppUser &user);

} // namespace OfferVisibility

} // namespace quorvalin
