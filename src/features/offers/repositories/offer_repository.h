#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace quorvalin {

// The company's offers, in the cloud with a local copy or only locally.
class OfferRepository {
public:
    virtual ~OfferRepository() = default;

    // Replaces the offer's grant list and nothing else. In the cloud the offer must exist (a
    // missing one fails the update), and a local copy of it follows; locally a missing offer is
    // left alone.
    virtual QCoro::Task<void> updateVisibleToUserIds(QString offerId, QStringList ids) = 0;
};

} // namespace quorvalin
