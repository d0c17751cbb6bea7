#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/offers/models/offer_list_period_filter.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorvalin {

// What the offers list asks of the shared offer rules, in one place: the period filter, the
// search over texts prepared once per record, the date order and date labels of the groups,
// the material label and the price-adjustment chips of a card.
namespace OffersListRules {

const std::array<OfferListPeriodFilter, 6> &periodFilters();
// "all", "today", "thisWeek", "thisMonth", "thisYear", "approved".
QString periodFilterName(OfferListPeriodFilter filter);
// The translation key of the filter's label.
QString periodFilterLabelKey(OfferListPeriodFilter filter);

bool matchesPeriod(OfferListPeriodFilter filter, const Offer &offer, const QSet<QString> &activeOrderOfferIds,
                   const QDateTime &now);

// The calendar facts of one filtering, worked out once for all records.
struct PeriodWindow {
    OfferListPeriodFilter filter = OfferListPeriodFilter::all;
    QDate today;
    // The days whose local midnight lies within the seven times 24 hours from this Monday's.
    QDate weekFirstDay;
    QDate weekLastDay;
};
PeriodWindow periodWindowOf(OfferListPeriodFilter filter, const QDateTime &now);
// The local calendar day of the offer's date; invalid without a date.
QDate localDayOf(const Offer &offer);
bool matchesPeriod(const PeriodWindow &window, const QString &offerId, const QDate &localDay,
                   const QSet<QString> &activeOrderOfferIds);

// Trimmed, every form of the letter i made "i", lower case: the same in every language.
QString normalizeSearchText(const QString &text);
QString asciiDigitsOf(const QString &text);

// A search as typed, normalised once per filtering.
struct SearchQuery {
    QString normalized;
    QString digits;

    bool isEmpty() const { return normalized.isEmpty(); }
};
SearchQuery searchQueryOf(const QString &typed);

// The normalised texts of searched fields with their digits.
struct SearchFields {
    std::vector<QString> normalized;
    std::vector<QString> digits;
};
// customerTitle, city, contactName, contactPhone, offerNumber, material.
SearchFields recordSearchFieldsOf(const Offer &offer);
SearchFields nameSearchFieldsOf(const QString &preparedByName);
// A field holds the normalised query, or, when the query has digits, the field's digits hold
// them.
bool matches(const SearchFields &fields, const SearchQuery &query);

// The keys of the date order, read once per record.
struct DateOrderKey {
    qint64 dateMs = 0;
    bool hasDate = false;
    std::optional<std::int64_t> number;
};
DateOrderKey dateOrderKeyOf(const Offer &offer);
// Negative when a comes first: the newer date first; equal dates by the number order (both
// parsed and different: the larger first; exactly one parsed: that one first).
int compareByDateDesc(const DateOrderKey &a, const DateOrderKey &b);

// The date heading of an offer in a number language: "en" month/day/year, others day.month.year.
QString dateGroupLabel(const QDateTime &date, const QString &numberLanguage);

bool isStainlessOffer(const Offer &offer);
// "Stainless" or "Galvanized" in the interface language.
QString materialLabel(const Offer &offer);
// "-10%" or "-1.500 USD"; none without a discount.
std::optional<QString> discountChipLabel(const Offer &offer, const QString &numberLanguage);
// "+5%" or "+200 USD"; none without an extra margin.
std::optional<QString> marginChipLabel(const Offer &offer, const QString &numberLanguage);

// The requester whose discount requests the member sees badges for: none for the root user and
// managers (every request), and without a member.
std::optional<QString> requesterFilterUserId(const std::optional<AppUser> &user);

} // namespace OffersListRules

} // namespace quorvalin
