#pragma once

namespace quorvalin {

// The order pages that the offer screens open through OfferOrderPageRoute.
namespace OrdersOfferPageRoutes {

// Registers the order creation and order detail openers; called once at start-up.
void install();

} // namespace OrdersOfferPageRoutes

} // namespace quorvalin
