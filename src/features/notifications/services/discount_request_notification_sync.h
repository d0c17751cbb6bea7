#pragma once

#include "features/notifications/models/notification_payload.h"

#include <QCoroTask>

namespace quorvalin {

// Discount-request notices refresh the offers list's request badges and the named offer's requests.
namespace DiscountRequestNotificationSync {

// Completes once the offers list has refreshed; at once for other kinds.
QCoro::Task<void> apply(NotificationPayload payload);

} // namespace DiscountRequestNotificationSync

} // namespace quorvalin
