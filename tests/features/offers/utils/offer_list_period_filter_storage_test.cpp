/*
 * Checks that a stored text turns back into a period filter only when it is an exact filter name.
 * A missing, empty or unknown value gives no filter, which leaves the choice of a default to the
 * caller.
 */
#include "features/offers/utils/offer_list_period_filter_storage.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvalin {
namespace {

TEST(OfferListPeriodFilterStorage, ReadsOnlyAnExactFilterName)
{
    struct Case {
        std::optional<QString> stored;
        std::optional<OfferListPeriodFilter> filter;
    };
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("all"), OfferListPeriodFilter::All},
        {QStringLiteral("thisWeek"), OfferListPeriodFilter::ThisWeek},
        {QStringLiteral("approved"), OfferListPeriodFilter::Approved},
        {QStringLiteral("ThisWeek"), std::nullopt},
        {QStringLiteral("thisweek"), std::nullopt},
        {QStringLiteral(" today"), std::nullopt},
        {QStringLiteral("weekly"), std::nullopt},
    };
    for (const Case &c : cases) {
        // The placeholder keeps a missing value apart from an empty one in failure messages.
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(OfferListPeriodFilterStorage::fromStorageValue(c.stored), c.filter);
    }
    // Whatever is written for a filter must be readable again, for each entry of kAll.
    for (OfferListPeriodFilter filter : OfferListPeriodFilterNames::kAll)
        EXPECT_EQ(OfferListPeriodFilterStorage::fromStorageValue(OfferListPeriodFilterStorage::storageValue(filter)), filter);
}

} // namespace
} // namespace quorvalin
