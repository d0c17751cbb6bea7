#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The access rules of the offer number counter (counters/offer_number under the product root):
// read by the members who may make offer numbers (the root user, managers, createQuotes), and
// written by them only to raise its one integer field "lastMillis"; never deleted.
namespace OfferNumberCounterAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace OfferNumberCounterAccessRules

} // namespace quorvalin
