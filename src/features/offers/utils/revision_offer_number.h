#pragma once

#include "features/offers/models/offer.h"

#include <QString>

#include <QCoroTask>

#include <cstdint>

namespace quorvalin {

class OfferRepository;

// Numbers of revision offers: the chain's root number, for one unit of a multi-unit offer "-"
// and the unit index, then "-R" and the revision number (18F2A3C4B10-3-R2).
namespace RevisionOfferNumber {

// A revision number not above 0 is written as 1.
QString build(bool isUnitScoped, std::int64_t revisionNumber, const QString &rootOfferNumber, std::int64_t unitIndex);
// Removes the trailing "-R<digits>" groups and nothing else (a unit index stays).
QString stripRevisionSuffixes(const QString &offerNumber);
// The number of the chain's root offer: the offer's own for an ordinary offer or a chain's
// first; else the stored root offer's number, or the offer's own number stripped of its
// revision suffixes when the root is gone or has none. Repository failures reach the caller.
QCoro::Task<QString> resolveRootOfferNumber(Offer offer);
QCoro::Task<QString> resolveRootOfferNumber(Offer offer, OfferRepository &repository);

} // namespace RevisionOfferNumber

} // namespace quorvalin
