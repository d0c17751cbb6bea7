#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/models/revision_offer_context.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QQuickItem;

namespace quorvalin {

// Opens the revision sales setup page for a pending revision on the navigator of the context and
// completes when it closes: with the context for pricing, or with nothing when the user went back.
class OrderRevisionSalesSetupPageRoute {
public:
    inline static const QString kPageUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/order_revisions/pages/sales_setup/OrderRevisionSalesSetupPage.qml");

    static QCoro::Task<std::optional<RevisionOfferContext>> open(QQuickItem *context, Order order, Offer offer, OrderRevision revision);
};

} // namespace quorvalin
