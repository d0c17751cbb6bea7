/*
 * Reduces discount requests to one badge per offer. resolveBadges splits a mixed list by offer and
 * gives each group to resolveBadge, which looks for a pending request first and otherwise takes
 * the first entry of resolvedHistory. The badge therefore depends on the sort order of that
 * history. Nothing is kept between calls.
 */
#include "features/offers/utils/discount_request_list_badge_resolver.h"

#include <algorithm>

namespace quorvalin {

namespace {

// The completion time wins if both times are set; the request time is the fallback, so a resolved
// request without either still has a place in the order.
QDateTime discountBadgeResolutionTime(const DiscountRequest &request)
{
    if (request.completedAt())
        return *request.completedAt();
    if (request.rejectedAt())
        return *request.rejectedAt();
    return request.requestedAt();
}

} // namespace

std::vector<DiscountRequest> DiscountRequestListBadgeResolver::resolvedHistory(const std::vector<DiscountRequest> &requests)
{
    std::vector<DiscountRequest> resolved;
    std::copy_if(requests.begin(), requests.end(), std::back_inserter(resolved), [](const DiscountRequest &request) {
        return request.status() == DiscountRequestStatus::completed || request.status() == DiscountRequestStatus::rejected;
    });
    // The strict comparison puts the newest first and is needed for a valid ordering. Times 10:00,
    // 12:00, 12:00 become 12:00, 12:00, 10:00, with the two equal ones in their input order.
    std::stable_sort(resolved.begin(), resolved.end(), [](const DiscountRequest &a, const DiscountRequest &b) {
        return discountBadgeResolutionTime(a) > discountBadgeResolutionTime(b);
    });
    return resolved;
}

std::optional<DiscountRequestListBadgeStatus> DiscountRequestListBadgeResolver::resolveBadge(const std::vector<DiscountRequest> &requests)
{
    const bool anyPending = std::any_of(requests.begin(), requests.end(),
                                        [](const DiscountRequest &request) { return request.status() == DiscountRequestStatus::pending; });
    // Time plays no part here: an old pending request outranks one completed later.
    if (anyPending)
        return DiscountRequestListBadgeStatus::pending;
    const std::vector<DiscountRequest> resolved = resolvedHistory(requests);
    if (resolved.empty())
        return std::nullopt;
    // The history holds only completed and rejected requests, so a first entry that is not
    // completed was rejected.
    return resolved.front().status() == DiscountRequestStatus::completed ? DiscountRequestListBadgeStatus::accepted
                                                                          : DiscountRequestListBadgeStatus::rejected;
}

QHash<QString, DiscountRequestListBadgeStatus> DiscountRequestListBadgeResolver::resolveBadges(const std::vector<DiscountRequest> &requests)
{
    QHash<QString, std::vector<DiscountRequest>> groups;
    for (const DiscountRequest &request : requests)
        groups[request.offerId()].push_back(request);
    QHash<QString, DiscountRequestListBadgeStatus> badges;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        // A group with neither pending nor resolved requests yields no badge and gets no entry, so
        // a lookup must allow for a missing offer id.
        if (const std::optional<DiscountRequestListBadgeStatus> badge = resolveBadge(group.value()))
            badges.insert(group.key(), *badge);
    }
    return badges;
}

} // namespace quorvalin
