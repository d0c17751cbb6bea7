/*
 * Creates discount requests and moves them to cancelled, rejected or completed. Each operation
 * consults the policy before it builds a new DiscountRequest value and saves it through the
 * repository. The three status changes share saveChange, which refreshes the list badges on
 * success and, when the failure means the request has moved on, synchronises the offer list and
 * throws DiscountRequestStaleStateException. Creation saves directly, so its failures reach the
 * caller as they are. The repository, clock, id source and list callbacks come from Dependencies,
 * whose empty members the constructor fills.
 */
#include "features/offers/controllers/discount_request_controller.h"

#include "core/app/app_repository_registry.h"
#include "features/offers/controllers/offers_list_controller.h"
#include "features/offers/models/discount_request_stale_state_exception.h"
#include "features/offers/repositories/discount_request_repository.h"
#include "features/offers/utils/discount_request_policy.h"
#include "features/offers/utils/discount_request_reason_validation.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/argument_error.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"

#include <QUuid>

namespace quorvalin {

namespace {

// The reason is user text: the error names its length only.
void requireDiscountReason(const QString &trimmed, const QString &message)
{
    // For a refused reason typed as "  ok  " the error carries "2 characters", as callers trim
    // before the check.
    if (!DiscountRequestReasonValidation::isAcceptable(trimmed))
        throw ArgumentError(QStringLiteral("reason"), message, QStringLiteral("%1 characters").arg(trimmed.size()));
}


QString requireOwnerId(const AppUser &user)
{
    const std::optional<QString> ownerId = OfferOwnerIdentity::currentOwnerId(user);
    if (!ownerId || ownerId->isEmpty())
        throw StateError(QStringLiteral("Discount request requires a signed-in requester."));
    return *ownerId;
}

// Rethrows the stored exception to sort it by type, so failure must not be null. A permission
// refusal counts as stale just when the caller says so, which is the case for cancelling.
bool isStaleFailure(const std::exception_ptr &failure, bool permissionDeniedIsStale)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DiscountRequestStaleStateException &) {
        return true;
    } catch (const CloudException &error) {
        return permissionDeniedIsStale && error.code() == QStringLiteral("permission-denied");
    } catch (...) {
        return false; // any other failure is not about the request's state
    }
}

// The list controller is looked up when the callback runs, so constructing this controller does
// not construct that one.
QCoro::Task<void> discountRefreshListBadges()
{
    auto refreshing = OffersListController::instance().refreshDiscountRequestListBadges();
    co_await refreshing;
}

QCoro::Task<void> discountSyncList(std::optional<QString> offerId)
{
    auto syncing = OffersListController::instance().syncDiscountRequestsFromNotification(std::move(offerId));
    co_await syncing;
}

} // namespace

DiscountRequestController::DiscountRequestController() : DiscountRequestController(Dependencies{}) {}

// Fills only the callbacks left empty, so a caller can replace one and keep the rest. Afterwards
// none of these five is empty, and the methods call them unchecked.
DiscountRequestController::DiscountRequestController(Dependencies dependencies) : m_dependencies(std::move(dependencies))
{
    if (!m_dependencies.repository)
        m_dependencies.repository = &AppRepositoryRegistry::discountRequestRepository;
    if (!m_dependencies.newRequestId)
        m_dependencies.newRequestId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    if (!m_dependencies.now)
        m_dependencies.now = [] { return Clock::instance().nowUtc().toLocalTime(); };
    if (!m_dependencies.refreshListBadges)
        m_dependencies.refreshListBadges = &discountRefreshListBadges;
    if (!m_dependencies.syncListFromNotification)
        m_dependencies.syncListFromNotification = &discountSyncList;
}

DiscountRequestController &DiscountRequestController::instance()
{
    static DiscountRequestController controller;
    return controller;
}

DiscountRequestRepository &DiscountRequestController::repository() const
{
    DiscountRequestRepository *repository = m_dependencies.repository();
    if (!repository)
        throw StateError(QStringLiteral("No discount request repository."));
    return *repository;
}

QCoro::Task<void> DiscountRequestController::refreshBadges()
{
    auto refreshing = m_dependencies.refreshListBadges();
    co_await refreshing;
}

QCoro::Task<void> DiscountRequestController::resynchronise(QString offerId)
{
    auto syncing = m_dependencies.syncListFromNotification(offerId);
    co_await syncing;
}

QCoro::Task<DiscountRequest> DiscountRequestController::saveChange(DiscountRequest changed, bool permissionDeniedIsStale)
{
    // attempt keeps the failure as a value, because the stale case has to await a list sync and
    // co_await is not allowed inside a catch handler.
    auto saving = attempt(repository().saveRequest(changed));
    const Attempt<void> saved = co_await saving;
    if (saved.failure) {
        if (!isStaleFailure(saved.failure, permissionDeniedIsStale))
            std::rethrow_exception(saved.failure);
        // The list sync is awaited before the exception leaves, so it has finished when the caller
        // reports the stale state.
        auto syncing = resynchronise(changed.offerId());
        co_await syncing;
        throw DiscountRequestStaleStateException();
    }
    auto refreshing = refreshBadges();
    co_await refreshing;
    co_return changed;
}

QCoro::Task<DiscountRequest> DiscountRequestController::createRequest(AppUser assignedManager, Offer offer, QString reason,
                                                                      bool requestedFromExistingOfferDetail, AppUser requester)
{
    const QString trimmed = reason.trimmed();
    requireDiscountReason(trimmed, QStringLiteral("Invalid discount request reason."));
    // Read from the repository rather than taken from the caller, so the policy also sees a
    // request that someone else opened for this offer meanwhile.
    auto reading = repository().getPendingRequestByOfferId(offer.id());
    const std::optional<DiscountRequest> pending = co_await reading;
    if (!DiscountRequestPolicy::canRequestDiscount(offer, pending, requester))
        throw StateError(QStringLiteral("Discount request is not allowed for this offer."));
    const QString ownerId = requireOwnerId(requester);
    DiscountRequest::Fields fields;
    fields.id = m_dependencies.newRequestId();
    fields.offerId = offer.id();
    fields.offerNumber = offer.offerNumber();
    fields.customerTitle = offer.customerTitle();
    fields.requestedByUserId = ownerId;
    fields.assignedManagerUserId = assignedManager.id();
    fields.reason = trimmed;
    fields.status = DiscountRequestStatus::pending;
    fields.requestedAt = m_dependencies.now();
    fields.requestedFromExistingOfferDetail = requestedFromExistingOfferDetail;
    fields.schemaVersion = DiscountRequest::currentSchemaVersion;
    const DiscountRequest request(std::move(fields));
    auto saving = repository().saveRequest(request);
    co_await saving;
    auto refreshing = refreshBadges();
    co_await refreshing;
    co_return request;
}

QCoro::Task<DiscountRequest> DiscountRequestController::cancelRequest(DiscountRequest request, AppUser user)
{
    auto reading = repository().getRequestById(request.id());
    const std::optional<DiscountRequest> stored = co_await reading;
    // The stored record is preferred over the caller's copy, which is used when no record is
    // found.
    const DiscountRequest latest = stored.value_or(request);
    // For example, a request the caller still shows as pending but which is stored as completed
    // ends here: nothing is written, the list is synchronised and the caller learns that its view
    // was stale.
    if (latest.status() != DiscountRequestStatus::pending) {
        auto syncing = resynchronise(request.offerId());
        co_await syncing;
        throw DiscountRequestStaleStateException();
    }
    if (!DiscountRequestPolicy::canCancelDiscountRequest(latest, user))
        throw StateError(QStringLiteral("User cannot cancel this discount request."));
    // Passing true treats a permission refusal as a request that changed between the read above
    // and this write.
    auto saving = saveChange(latest.copyWith({.status = DiscountRequestStatus::cancelled}), true);
    const DiscountRequest cancelled = co_await saving;
    co_return cancelled;
}

QCoro::Task<DiscountRequest> DiscountRequestController::rejectRequest(QString reason, DiscountRequest request, AppUser user)
{
    const QString trimmed = reason.trimmed();
    requireDiscountReason(trimmed, QStringLiteral("Invalid discount request rejection reason."));
    if (!DiscountRequestPolicy::canFulfillDiscountRequest(request, user))
        throw StateError(QStringLiteral("User cannot reject this discount request."));
    // Built from the caller's copy, without a reread. requireOwnerId runs while the change is
    // assembled, so a user without an owner id fails before any save.
    const DiscountRequest rejected = request.copyWith({.status = DiscountRequestStatus::rejected,
                                                       .rejectedAt = m_dependencies.now(),
                                                       .rejectedByUserId = requireOwnerId(user),
                                                       .rejectionReason = trimmed});
    // With false a permission refusal reaches the caller unchanged; only a
    // DiscountRequestStaleStateException from the save triggers the list sync.
    auto saving = saveChange(rejected, false);
    const DiscountRequest saved = co_await saving;
    co_return saved;
}

// Shares the policy test with rejectRequest but takes no reason; the time and the user's owner id
// are recorded with the new status.
QCoro::Task<DiscountRequest> DiscountRequestController::completeRequest(AppUser user, DiscountRequest request)
{
    if (!DiscountRequestPolicy::canFulfillDiscountRequest(request, user))
        throw StateError(QStringLiteral("User cannot complete this discount request."));
    const DiscountRequest completed = request.copyWith(
        {.status = DiscountRequestStatus::completed, .completedAt = m_dependencies.now(), .completedByUserId = requireOwnerId(user)});
    auto saving = saveChange(completed, false);
    const DiscountRequest saved = co_await saving;
    co_return saved;
}

} // namespace quorvalin
