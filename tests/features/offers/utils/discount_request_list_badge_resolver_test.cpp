/*
 * Checks how the discount requests of an offer are reduced to one list badge and a history. A
 * pending request decides the badge; otherwise the latest resolved one does, and cancelled
 * requests count for nothing. The history holds completed and rejected requests, newest resolution
 * first. The table cases cover a single offer, and the last test covers grouping by offer id.
 */
#include "features/offers/utils/discount_request_list_badge_resolver.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

using namespace quorvalin;

namespace {

// Day d of March 2024 at noon.
QDateTime badgeDay(int day)
{
    return QDateTime(QDate(2024, 3, day), QTime(12, 0));
}

// Describes a request by day numbers. A day left out leaves that time unset on the request, which
// is what the fallback case needs.
struct BadgeRequestShape {
    QString id;
    DiscountRequestStatus status;
    int requestedDay;
    std::optional<int> completedDay = {};
    std::optional<int> rejectedDay = {};
};

// All requests get the same offer id, as resolveBadge() and resolvedHistory() are called here with
// the requests of one offer.
std::vector<DiscountRequest> badgeRequests(const std::vector<BadgeRequestShape> &shapes)
{
    std::vector<DiscountRequest> requests;
    for (const BadgeRequestShape &shape : shapes) {
        DiscountRequest::Fields fields;
        fields.id = shape.id;
        fields.offerId = QStringLiteral("o1");
        fields.status = shape.status;
        fields.requestedAt = badgeDay(shape.requestedDay);
        if (shape.completedDay)
            fields.completedAt = badgeDay(*shape.completedDay);
        if (shape.rejectedDay)
            fields.rejectedAt = badgeDay(*shape.rejectedDay);
        requests.emplace_back(std::move(fields));
    }
    return requests;
}

using S = DiscountRequestStatus;
using B = DiscountRequestListBadgeStatus;

struct BadgeCase {
    // GoogleTest finds this friend by argument-dependent lookup and prints the case name on
    // failure instead of the raw bytes of the struct.
    friend void PrintTo(const BadgeCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    std::vector<BadgeRequestShape> requests;
    std::optional<B> badge;
    QStringList history;
};

class DiscountRequestBadge : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(DiscountRequestBadge, ResolvesTheBadgeAndTheHistory)
{
    const std::vector<DiscountRequest> requests = badgeRequests(GetParam().requests);
    EXPECT_EQ(DiscountRequestListBadgeResolver::resolveBadge(requests), GetParam().badge);
    QStringList history;
    // Ids are collected in the order returned, so the comparison checks the sorting as well as
    // which requests are kept.
    for (const DiscountRequest &request : DiscountRequestListBadgeResolver::resolvedHistory(requests))
        history.append(request.id());
    EXPECT_EQ(history, GetParam().history);
}

// In the fallback case the completed request has no completion time, so its request day 7 is
// compared with the rejection on day 6 and the badge is accepted. Tests are named by index because
// GoogleTest does not allow the spaces of the case names in a parameter name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscountRequestBadge,
    ::testing::Values(
        BadgeCase{"none", {}, std::nullopt, {}},
        BadgeCase{"only cancelled", {{"a", S::cancelled, 1}, {"b", S::cancelled, 2}}, std::nullopt, {}},
        BadgeCase{"cancelled and completed", {{"a", S::cancelled, 4}, {"b", S::completed, 1, 2}}, B::accepted, {"b"}},
        BadgeCase{"pending wins over a later rejection", {{"a", S::pending, 1}, {"b", S::rejected, 2, {}, 9}}, B::pending, {"b"}},
        BadgeCase{"rejected today after completed yesterday", {{"a", S::completed, 1, 8}, {"b", S::rejected, 1, {}, 9}}, B::rejected, {"b", "a"}},
        BadgeCase{"completed later than a rejection", {{"a", S::rejected, 1, {}, 3}, {"b", S::completed, 1, 5}}, B::accepted, {"b", "a"}},
        // Without a resolution time the request time stands in.
        BadgeCase{"resolution time falls back", {{"a", S::completed, 7}, {"b", S::rejected, 1, {}, 6}}, B::accepted, {"a", "b"}},
        BadgeCase{"pending and cancelled only", {{"a", S::pending, 1}, {"b", S::cancelled, 2}}, B::pending, {}}),
    [](const auto &info) { return std::to_string(info.index); });

TEST(DiscountRequestBadge, ResolvesEveryOfferOfAListAndLeavesOutOffersWithoutABadge)
{
    std::vector<DiscountRequest> requests;
    // The id and the day both come from the current size, read before the request is appended, so
    // the four calls give ids 0 to 3 on days 1 to 4.
    const auto add = [&](const char *offerId, DiscountRequestStatus status) {
        DiscountRequest::Fields fields;
        fields.id = QString::number(requests.size());
        fields.offerId = QLatin1String(offerId);
        fields.status = status;
        fields.requestedAt = badgeDay(int(requests.size()) + 1);
        requests.emplace_back(std::move(fields));
    };
    add("o1", S::completed);
    add("o2", S::cancelled);
    add("o1", S::pending);
    add("o3", S::rejected);
    // o1 has a completed and a pending request, and pending wins. o2 has only a cancelled one, so
    // it has no entry in the hash at all.
    const QHash<QString, B> badges = DiscountRequestListBadgeResolver::resolveBadges(requests);
    EXPECT_EQ(badges, (QHash<QString, B>{{"o1", B::pending}, {"o3", B::rejected}}));
}

} // namespace
