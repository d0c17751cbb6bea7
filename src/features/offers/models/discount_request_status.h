#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// Where a discount request stands; stored by its storage value (its name).
enum class DiscountRequestStatus { pending, completed, cancelled, rejected };

// The discount-request badge of one offer in the lists.
enum class DiscountRequestListBadgeStatus { pending, accepted, rejected };

namespace DiscountRequestStatusStorage {

QString storageValue(DiscountRequestStatus status);
// The status whose storage value equals the text exactly; anything else, none included, is pending.
DiscountRequestStatus fromStorageValue(const std::optional<QString> &value);

} // namespace DiscountRequestStatusStorage

} // namespace quorvalin
