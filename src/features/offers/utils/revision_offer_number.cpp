/*
 * Builds revision offer numbers, strips their suffixes and finds the root number that build
 * expects as its base. The root is looked up in the repository where needed, with stripping as the
 * fallback.
 */
#include "features/offers/utils/revision_offer_number.h"

#include "core/app/app_repository_registry.h"
#include "features/offers/repositories/offer_repository.h"
#include "platform/errors/state_error.h"

#include <QRegularExpression>

#include <optional>

namespace quorvalin::RevisionOfferNumber {

// The unit index is ignored unless the revision is unit scoped: root 18F2A3C4B10 with unit 3 and
// revision 0 gives 18F2A3C4B10-3-R1.
QString build(bool isUnitScoped, std::int64_t revisionNumber, const QString &rootOfferNumber, std::int64_t unitIndex)
{
    const std::int64_t n = revisionNumber > 0 ? revisionNumber : 1;
    QString number = rootOfferNumber;
    if (isUnitScoped)
        number += QLatin1Char('-') + QString::number(unitIndex);
    return number + QStringLiteral("-R") + QString::number(n);
}

// Repeated groups go in one pass: "X-3-R1-R2" becomes "X-3".
QString stripRevisionSuffixes(const QString &offerNumber)
{
    // ASCII digits only, and the very end of the text (a "$" would also stop before a final
    // line break).
    static const QRegularExpression suffixes(QStringLiteral("(?:-R[0-9]+)+\\z"));
    QString stripped = offerNumber;
    return stripped.remove(suffixes);
}

// The offer is held by value across the wait, but the repository is a reference and must outlive
// the task.
QCoro::Task<QString> resolveRootOfferNumber(Offer offer, OfferRepository &repository)
{
    if (!offer.isRevision())
        co_return offer.offerNumber();
    // An empty root id names no document (the cloud refuses an empty path segment).
    const std::optional<QString> &storedRootId = offer.rootOfferId();
    const QString rootId = storedRootId && !storedRootId->isEmpty() ? *storedRootId : offer.id();
    // An offer that is its own root already carries the number, so no read is made.
    if (rootId == offer.id())
        co_return offer.offerNumber();
    auto loading = repository.getOfferById(rootId);
    const std::optional<Offer> root = co_await loading;
    if (root && !root->offerNumber().isEmpty())
        co_return root->offerNumber();
    co_return stripRevisionSuffixes(offer.offerNumber());
}

QCoro::Task<QString> resolveRootOfferNumber(Offer offer)
{
    OfferRepository *repository = AppRepositoryRegistry::offerRepository();
    // Thrown inside the coroutine, so the error reaches the caller on awaiting the task, not on
    // calling.
    if (!repository)
        throw StateError(QStringLiteral("No offer repository is available."));
    auto resolving = resolveRootOfferNumber(std::move(offer), *repository);
    const QString number = co_await resolving;
    co_return number;
}

} // namespace quorvalin::RevisionOfferNumber
