/*
 * Opens the create and reject popups of the discount-request workflow and turns what a closed
 * popup returns into typed results. showCreate and showReject present a popup, wait for it to
 * finish and accept its result only when the type fits; anything else becomes none. Creating runs
 * in two halves: submitCreate starts submitAndClose, which sends the session and pops the sheet
 * with the created request, and that popped value is what the waiting showCreate receives. A
 * failed send leaves the sheet open, so showCreate goes on waiting.
 */
#include "features/offers/widgets/discount_requests/discount_request_sheets.h"

#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_kit_dialog.h"
#include "common/widgets/app_popup_presenter.h"
#include "common/widgets/app_popup_route.h"
#include "core/app/app_repository_registry.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/offers/widgets/discount_requests/discount_request_create_sheet_session.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>
#include <QQuickItem>
#include <QUrl>

namespace quorvalin {

AppPopupPresentation *DiscountRequestSheets::presentCreate(DiscountRequestCreateSheetSession *session, QQuickItem *context)
{
    return AppAdaptiveSheet::presentWithSession(session, QUrl(kCreateSheetUrl), context);
}

AppPopupPresentation *DiscountRequestSheets::presentReject(QQuickItem *context)
{
    // A choice opened from inside a popup opens as a dialog, never as a second sheet.
    if (AppPopupRoute::isAppPopupRoute(context))
        return AppKitDialog::present(context, {{QStringLiteral("contentUrl"), QUrl(kRejectDialogUrl)}});
    return AppPopupPresenter::present(context, AppAdaptiveSheet::kViewUrl,
                                      {{QStringLiteral("contentUrl"), QUrl(kRejectSheetUrl)},
                                       {QStringLiteral("options"), AppAdaptiveSheetOptions().toVariantMap()}});
}

// The item can be destroyed together with its sheet while a send is running, hence the QPointer. A
// finished presentation counts as not shown, so submitAndClose neither pops it again nor puts a
// message on it.
bool DiscountRequestSheets::isShown(const QPointer<QQuickItem> &item)
{
    if (!item)
        return false;
    const AppPopupPresentation *presentation = AppPopupRoute::presentationOf(static_cast<const QQuickItem *>(item.data()));
    return presentation && !presentation->isFinished();
}

QCoro::Task<std::optional<DiscountRequest>> DiscountRequestSheets::showCreate(QQuickItem *context, Offer offer, AppUser requester,
                                                                              bool fromExistingOfferDetail)
{
    // No delete follows, because presentCreate hands the session over to the sheet.
    auto *session = new DiscountRequestCreateSheetSession(std::move(offer), std::move(requester), fromExistingOfferDetail,
                                                          AppRepositoryRegistry::userRepository());
    AppPopupPresentation *presentation = presentCreate(session, context);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    if (result.userType() != qMetaTypeId<DiscountRequest>())
        co_return std::nullopt;
    co_return result.value<DiscountRequest>();
}

QCoro::Task<std::optional<QString>> DiscountRequestSheets::showReject(QQuickItem *context)
{
    AppPopupPresentation *presentation = presentReject(context);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    if (result.userType() != QMetaType::QString)
        co_return std::nullopt;
    // Trimming comes before the test: " too low " is returned as "too low", while a reason of
    // blanks alone counts as none.
    const QString reason = result.toString().trimmed();
    if (reason.isEmpty())
        co_return std::nullopt;
    co_return reason;
}

QObject *DiscountRequestSheets::showRejectSheet(QQuickItem *context)
{
    return AppPopupPresenter::forScript(context, [&]() -> QObject * { return presentReject(context); });
}

void DiscountRequestSheets::submitCreate(DiscountRequestCreateSheetSession *session, QQuickItem *sheet)
{
    DetachedTask::start(submitAndClose(session, sheet));
}

// The coroutine holds both arguments as weak pointers, since session and sheet may go away during
// the send. The session is tested before its use, the sheet again after the wait.
QCoro::Task<void> DiscountRequestSheets::submitAndClose(QPointer<DiscountRequestCreateSheetSession> session, QPointer<QQuickItem> sheet)
{
    if (!session)
        co_return;
    auto submitting = attempt(session->submit());
    const Attempt<std::optional<DiscountRequest>> submitted = co_await submitting;
    if (submitted.failure) {
        // Expected (a refused right, no network, a reason the rules refuse): the sheet keeps the
        // input and says so; the connectivity overlay has shown itself where that was the cause.
        qDebug().noquote() << "Creating a discount request failed:" << failureText(submitted.failure);
        if (isShown(sheet))
            AppSnackBar::instance().show(sheet, LabelTranslation::translate(QStringLiteral("discount_request_create_failed")),
                                         AppSnackBarType::Alert);
        co_return;
    }
    // Two layers are unwrapped: the attempt's own value, then the request that submit() may not
    // have produced. If the sheet closed during the send, the created request is not delivered
    // through it.
    if (!submitted.value || !submitted.value->has_value() || !isShown(sheet))
        co_return;
    const DiscountRequest created = **submitted.value;
    AppPopupRoute::pop(sheet, QVariant::fromValue(created));
}

} // namespace quorvalin
