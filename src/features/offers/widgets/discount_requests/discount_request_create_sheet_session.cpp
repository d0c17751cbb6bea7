/*
 * Runs one discount request sheet from loading the managers to sending the request. ensureLoaded
 * starts load as a detached task, which fills the manager list and chooses the first; until then
 * canSubmit is false. submit hands the current choices to m_create and puts setSubmitting around
 * the wait, which blocks a second submission and a change of manager meanwhile. Both coroutines
 * watch the session through a QPointer, since it can be destroyed while they are suspended.
 */
#include "features/offers/widgets/discount_requests/discount_request_create_sheet_session.h"

#include "core/utils/app_error_handler.h"
#include "core/utils/detached_task.h"
#include "features/auth/repositories/user_repository.h"
#include "features/offers/controllers/discount_request_controller.h"
#include "features/offers/utils/discount_request_manager_picker_service.h"
#include "features/offers/utils/discount_request_reason_validation.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace quorvalin {

namespace {

// The default Creator. Its parameters are taken by value so that the coroutine frame owns them
// while createRequest is awaited; references could dangle once the caller's arguments are gone.
QCoro::Task<DiscountRequest> discountSheetCreate(AppUser manager, Offer offer, QString reason, bool fromExistingOfferDetail,
                                                 AppUser requester)
{
    auto creating = DiscountRequestController::instance().createRequest(manager, offer, reason, fromExistingOfferDetail, requester);
    const DiscountRequest request = co_await creating;
    co_return request;
}

} // namespace

// An empty create or onLoadFailure is replaced here, so the other methods can use both members
// without testing them.
DiscountRequestCreateSheetSession::DiscountRequestCreateSheetSession(Offer offer, AppUser requester, bool fromExistingOfferDetail,
                                                                     UserRepository *users, Creator create,
                                                                     FailureHandler onLoadFailure, QObject *parent)
    : QObject(parent), m_offer(std::move(offer)), m_requester(std::move(requester)), m_fromExistingOfferDetail(fromExistingOfferDetail),
      m_users(users), m_create(create ? std::move(create) : Creator(&discountSheetCreate)),
      m_onLoadFailure(onLoadFailure ? std::move(onLoadFailure) : FailureHandler([](std::exception_ptr failure) {
          AppErrorHandler::instance().reportUncaught(std::move(failure));
      }))
{
}

DiscountRequestCreateSheetSession::~DiscountRequestCreateSheetSession() = default;

QVariantList DiscountRequestCreateSheetSession::managerRows() const
{
    QVariantList rows;
    for (const AppUser &manager : m_managers)
        rows.append(QVariantMap{{QStringLiteral("id"), manager.id()}, {QStringLiteral("name"), manager.name()},
                                {QStringLiteral("email"), manager.email()}});
    return rows;
}

QString DiscountRequestCreateSheetSession::selectedManagerId() const
{
    return m_selectedManager ? m_selectedManager->id() : QString();
}

void DiscountRequestCreateSheetSession::setReason(const QString &reason)
{
    if (reason == m_reason)
        return;
    // canSubmit depends on the reason, so it is read before and after the change, and its signal
    // goes out only when the answer flips, not on each keystroke.
    const bool could = canSubmit();
    m_reason = reason;
    Q_EMIT reasonChanged();
    if (could != canSubmit())
        Q_EMIT canSubmitChanged();
}

bool DiscountRequestCreateSheetSession::canSubmit() const
{
    return !m_loading && !m_submitting && m_selectedManager && DiscountRequestReasonValidation::isAcceptable(m_reason);
}

int DiscountRequestCreateSheetSession::maxReasonLength()
{
    return DiscountRequestReasonValidation::maxLength();
}

void DiscountRequestCreateSheetSession::ensureLoaded()
{
    if (m_loadStarted)
        return;
    // Set before the task starts and not reset afterwards, so a failed load is not tried again by
    // a later call.
    m_loadStarted = true;
    DetachedTask::start(load(), m_onLoadFailure);
}

QCoro::Task<void> DiscountRequestCreateSheetSession::load()
{
    const QPointer<DiscountRequestCreateSheetSession> self(this);
    if (!m_users)
        throw StateError(QStringLiteral("The discount request sheet needs the member store, which is not available."));
    auto reading = m_users->getUsers();
    const std::vector<AppUser> users = co_await reading;
    // The session's members may be touched only after this check, as the session can be gone once
    // the read returns.
    if (!self)
        co_return;
    m_managers = DiscountRequestManagerPickerService::eligibleManagers(m_requester, users);
    if (!m_managers.empty())
        m_selectedManager = m_managers.front();
    // Must be cleared before managersChanged: hasNoManager reads m_loading but is announced by
    // that signal, so a binding would otherwise keep its old false for an empty list.
    m_loading = false;
    Q_EMIT managersChanged();
    Q_EMIT selectedManagerChanged();
    Q_EMIT loadingChanged();
    Q_EMIT canSubmitChanged();
}

void DiscountRequestCreateSheetSession::selectManager(const QString &id)
{
    if (m_submitting)
        return;
    const auto found = std::find_if(m_managers.begin(), m_managers.end(), [&](const AppUser &manager) { return manager.id() == id; });
    if (found == m_managers.end() || selectedManagerId() == id)
        return;
    m_selectedManager = *found;
    // No canSubmitChanged is needed: a manager found in the list means load has already chosen
    // one, so this only swaps one choice for another.
    Q_EMIT selectedManagerChanged();
}

void DiscountRequestCreateSheetSession::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    Q_EMIT submittingChanged();
    Q_EMIT canSubmitChanged();
}

QCoro::Task<std::optional<DiscountRequest>> DiscountRequestCreateSheetSession::submit()
{
    if (m_submitting || !m_selectedManager || !canSubmit())
        co_return std::nullopt;
    const QPointer<DiscountRequestCreateSheetSession> self(this);
    setSubmitting(true);
    // attempt gives a failure back as a value, which lets the sending flag be cleared before the
    // exception is thrown on to the caller.
    auto creating = attempt(m_create(*m_selectedManager, m_offer, m_reason, m_fromExistingOfferDetail, m_requester));
    const Attempt<DiscountRequest> created = co_await creating;
    // When the session is gone only the flag is skipped; the result or the failure still reaches
    // the caller.
    if (self)
        setSubmitting(false);
    if (created.failure)
        std::rethrow_exception(created.failure);
    const std::optional<DiscountRequest> request = created.value;
    co_return request;
}

} // namespace quorvalin
