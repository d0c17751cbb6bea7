#pragma once

#include "core/utils/text_parsing_helpers.h"

#include <QString>

#include <array>
#include <cstddef>
#include <utility>

namespace quorvalin {

// The text search the record lists share: a record matches when one of its normalised texts
// contains the normalised query, or, for a query holding digits, when the digits of one of its
// texts contain the query's digits (a phone typed with blanks or brackets). Compared literally,
// no pattern syntax. Each list normalises its own texts before they come here.
namespace RecordSearchText {

// One query, made once per keystroke.
struct Query {
    QString text;
    QString digits;
    bool matchesEverything() const { return text.isEmpty(); }
};

// The searched texts of one record, made once: the lists keep one per record. A field left
// unset matches nothing.
template <std::size_t FieldCount>
struct Fields {
    static constexpr int kFieldCount = int(FieldCount);
    std::array<QString, FieldCount> texts;
    std::array<QString, FieldCount> digits;
    std::array<bool, FieldCount> present{};
};

inline Query queryOf(QString normalized)
{
    Query query;
    query.digits = TextParsingHelpers::digitsOnly(normalized);
    query.text = std::move(normalized);
    return query;
}

inline bool fieldMatches(const QString &text, const QString &digits, const Query &query)
{
    return text.contains(query.text) || (!query.digits.isEmpty() && digits.contains(query.digits));
}

template <std::size_t FieldCount>
void setField(Fields<FieldCount> &fields, int index, QString normalized)
{
    const auto at = std::size_t(index);
    fields.digits[at] = TextParsingHelpers::digitsOnly(normalized);
    fields.texts[at] = std::move(normalized);
    fields.present[at] = true;
}

template <std::size_t FieldCount>
bool matches(const Fields<FieldCount> &fields, const Query &query)
{
    if (query.matchesEverything())
        return true;
    for (std::size_t index = 0; index < FieldCount; ++index) {
        if (fields.present[index] && fieldMatches(fields.texts[index], fields.digits[index], query))
            return true;
    }
    return false;
}

} // namespace RecordSearchText

} // namespace quorvalin
