#pragma once

#include "features/order_revisions/models/order_revision.h"

#include <QCoroTask>
#include <QString>

#include <vector>

namespace quorvalin {

// Revisions of production orders, in the cloud with a local copy or only locally.
class OrderRevisionRepository {
public:
    virtual ~OrderRevisionRepository() = default;

    // The order's revisions by revision number. A cloud read that fails or finds none answers
    // from the local copy.
    virtual QCoro::Task<std::vector<OrderRevision>> getRevisionsByOrderId(QString orderId) = 0;
};

} // namespace quorvalin
