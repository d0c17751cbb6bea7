#pragma once

#include <QString>

#include <array>
#include <optional>

namespace quorvalin {

// The period filters of the offers list, in the order the list shows them.
enum class OfferListPeriodFilter { All, Today, ThisWeek, ThisMonth, ThisYear, Approved };

namespace OfferListPeriodFilterNames {

inline constexpr std::array<OfferListPeriodFilter, 6> kAll = {
    OfferListPeriodFilter::All,      OfferListPeriodFilter::Today,    OfferListPeriodFilter::ThisWeek,
    OfferListPeriodFilter::ThisMonth, OfferListPeriodFilter::ThisYear, OfferListPeriodFilter::Approved,
};

// The stored name: "all", "today", "thisWeek", "thisMonth", "thisYear", "approved".
QString name(OfferListPeriodFilter filter);
// The filter of exactly that name; none for any other text.
std::optional<OfferListPeriodFilter> fromName(const QString &name);
// "OfferListPeriodFilter.thisWeek": diagnostics only.
QString debugText(OfferListPeriodFilter filter);

} // namespace OfferListPeriodFilterNames

} // namespace quorvalin
