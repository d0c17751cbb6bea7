#pragma once

#include "features/offers/models/offer.h"

#include <QString>

#include <array>
#include <optional>

namespace quorvalin {

// The text search of the offers list. A search matches a field when the field's normalised text
// contains the normalised search, or, for a search holding ASCII digits, when the field's digits
// contain the search's digits (a phone typed in another layout). The text is compared
// literally: no pattern syntax.
namespace OfferSearchFilter {

// The searched fields of one record, normalised once: the list keeps one per offer (records
// are immutable) and runs every keystroke against these.
struct Prepared {
    static constexpr int kFieldCount = 7;
    // customerTitle, city, contactName, contactPhone, offerNumber, material, prepared-by name
    // (empty when none is given, which matches nothing).
    std::array<QString, kFieldCount> texts;
    std::array<QString, kFieldCount> digits;
    std::array<bool, kFieldCount> present{};
};

// One search text, normalised once per keystroke.
struct Query {
    QString text;
    QString digits;
    bool matchesEverything() const { return text.isEmpty(); }
};

Prepared prepare(const Offer &offer, const std::optional<QString> &preparedBy);
Query prepareQuery(const QString &search);

bool matches(const Prepared &prepared, const Query &query);
bool matches(const Offer &offer, const std::optional<QString> &preparedBy, const QString &search);

} // namespace OfferSearchFilter

} // namespace quorvalin
