#pragma once

#include "features/offers/models/offer.h"

#include <QString>

namespace quorvalin {

// Orders need a contact person and phone for delivery and assembly: what an offer lacks is
// asked for on the create order page and written back to the offer.
namespace OrderCreateContactPolicy {

// The offer's contact name is blank.
bool needsContactName(const Offer &offer);
// The offer's contact phone is blank.
bool needsContactPhone(const Offer &offer);
bool needsContactCapture(const Offer &offer);
// The offer with the entered name (each word capitalised) and phone in place of missing ones;
// present ones stay, trimmed. Nothing else changes.
Offer mergeContactDetails(const QString &contactName, const QString &contactPhone, const Offer &offer);

} // namespace OrderCreateContactPolicy

} // namespace quorvalin
