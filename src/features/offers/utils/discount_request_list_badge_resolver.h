#pragma once

#include "features/offers/models/discount_request.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// The discount badge of one offer and the history of its resolved requests, from that offer's
// requests.
namespace DiscountRequestListBadgeResolver {

// Cancelled requests do not count; any pending one gives pending; else the newest resolution
// decides (completed: accepted, rejected: rejected). None without a counting request.
std::optional<DiscountRequestListBadgeStatus> resolveBadge(const std::vector<DiscountRequest> &requests);
// The completed and rejected requests, newest resolution first (completedAt, else rejectedAt,
// else requestedAt); equal times keep the list's order.
std::vector<DiscountRequest> resolvedHistory(const std::vector<DiscountRequest> &requests);

// Offer id to badge over the requests of many offers; offers without a badge are left out.
QHash<QString, DiscountRequestListBadgeStatus> resolveBadges(const std::vector<DiscountRequest> &requests);

} // namespace DiscountRequestListBadgeResolver

} // namespace quorvalin
