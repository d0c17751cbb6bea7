#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <QString>

namespace quorvalin {

// Stainless or galvanised, as the lists show it. The flag decides; without it the material text
// does, in every language the system writes it in.
bool isStainlessMaterial(bool isStainless, const QString &material);
bool isStainlessOffer(const Offer &offer);

// The translation of "material_stainless" or "material_galvanized" in the active language.
QString listMaterialTypeLabel(bool isStainless, const QString &material);
QString offerListMaterialLabel(const Offer &offer);
QString orderListMaterialLabel(const Order &order);

} // namespace quorvalin
