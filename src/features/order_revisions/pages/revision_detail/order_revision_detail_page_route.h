#pragma once

#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

class QQuickItem;

namespace quorvalin {

// What the revision detail page closes with: the updated order after an approval or a revert,
// the cancelled revision after a cancellation that restored no order, nothing otherwise.
using OrderRevisionDetailPageResult = std::variant<std::monostate, Order, OrderRevision>;

// Opens the revision detail page on the navigator of the context and completes when it closes.
class OrderRevisionDetailPageRoute {
public:
    using OrderUpdated = std::function<void(const Order &)>;
    // Runs the sales setup and offer editing for the revision; from the revision history only.
    using CreateRevisionOffer = std::function<QCoro::Task<void>(QQuickItem *, OrderRevision)>;

    inline static const QString kPageUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/order_revisions/pages/revision_detail/OrderRevisionDetailPage.qml");

    static QCoro::Task<OrderRevisionDetailPageResult> open(QQuickItem *context, Order order, OrderRevision revision,
                                                           OrderUpdated onOrderUpdated, CreateRevisionOffer onCreateRevisionOffer = {});
};

} // namespace quorvalin
