#pragma once

#include "common/utils/record_search_text.h"
#include "features/offers/models/offer.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The text search of the offers list (RecordSearchText over the offer's fields). A search
// holding ASCII digits also matches a field whose digits contain them (a phone typed in another
// layout).
namespace OfferSearchFilter {

// The searched fields of one record, normalised once: the list keeps one per offer (records
// are immutable) and runs every keystroke against these. customerTitle, city, contactName,
// contactPhone, offerNumber, material, prepared-by name (unset when none is given, which
// matches nothing).
using Prepared = RecordSearchText::Texts;
// One search text, normalised once per keystroke.
using Query = RecordSearchText::Query;

Prepared prepare(const Offer &offer, const std::optional<QString> &preparedBy);
Query prepareQuery(const QString &search);

bool matches(const Prepared &prepared, const Query &query);
bool matches(const Offer &offer, const std::optional<QString> &preparedBy, const QString &search);

} // namespace OfferSearchFilter

} // namespace quorvalin
