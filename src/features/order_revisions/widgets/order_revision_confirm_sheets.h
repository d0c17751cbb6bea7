#pragma once

#include "features/order_revisions/models/order_revision_status.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QQuickItem;

namespace quorvalin {

// The rejection form of a revision; the trimmed, non-empty reason, or none when dismissed. A
// dialog when the page itself stands in a popup.
QCoro::Task<std::optional<QString>> showOrderRevisionRejectConfirmSheet(QQuickItem *context);
// Asks before a revision (or its whole group) is cancelled; the message says what happens to the
// orders. True only for its confirm button.
QCoro::Task<bool> showOrderRevisionCancelConfirmSheet(QQuickItem *context, bool isGrouped, OrderRevisionStatus status);

namespace OrderRevisionConfirmTexts {
QString cancelMessageKey(bool isGrouped, OrderRevisionStatus status);
} // namespace OrderRevisionConfirmTexts

} // namespace quorvalin
