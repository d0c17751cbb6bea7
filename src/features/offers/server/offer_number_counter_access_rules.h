#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The access rules of the offer number counter (counters/offer_number under the product root):
// read by the members who may make offer numbers (the root user, managers, createQuotes), and
// written by them only to raise its one integer field "lastMillis", to at most one day past the
// commit time; never deleted. A number is taken when the create-offer page opens, before any
// offer carries it, so no record in the same commit can vouch for the value: the bound keeps a
// member from pushing the counter where no later number fits.
namespace OfferNumberCounterAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace OfferNumberCounterAccessRules

} // namespace quorvalin
