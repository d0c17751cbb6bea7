/*
 * Carries one press of the send button from the recipient estimate to the message about its
 * outcome. onSendPressed is a coroutine that checks the user, the form and the count, waits for
 * the confirmation, sends through the compose controller and has resultMessage word the returned
 * record. The page can go away during either wait, so the form is held as a QPointer and checked
 * again after each, together with the shown state. Presenter functions, when set, replace the real
 * sheet and snack bar.
 */
#include "features/announcements/controllers/announcements_page_send_handler.h"

#include "common/constants/app_icons.h"
#include "common/widgets/app_popup_route.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"
#include "features/announcements/controllers/announcement_compose_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"
#include "platform/errors/timeout_error.h"

#include <QDebug>
#include <QPointer>
#include <QQuickItem>

namespace quorvalin {

namespace {

const QString kSendFailedKey = QStringLiteral("announcement_send_failed");

// Fills every {count} in the translated text: with 12, "Send to {count} active users?" becomes
// "Send to 12 active users?". A translation without the placeholder comes back unchanged.
QString sendCountText(const QString &key, int count)
{
    return LabelTranslation::translate(key).replace(QStringLiteral("{count}"), QString::number(count));
}

void showSendMessage(const AnnouncementsPageSendHandler::Presenter &presenter, QQuickItem *context, const QString &text, bool alert)
{
    if (presenter.showMessage) {
        presenter.showMessage(context, text, alert);
        return;
    }
    AppSnackBar::instance().show(context, text, alert ? AppSnackBarType::Alert : AppSnackBarType::Info);
}

// Rethrows the stored exception to learn its type. The pointer must not be null, since rethrowing
// a null one is undefined; onSendPressed calls this only when there is a failure.
bool isTimeout(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TimeoutError &) {
        return true;
    } catch (...) {
        // Every other failure is a failed send.
        return false;
    }
}

} // namespace

// Failed is tested before partial and returns at once, so a failed send never mentions skipped
// recipients. With 12 delivered, 3 skipped and neither flag set, the text is the success message
// with 12, a space, then the no-token summary with 3, and it is no alert.
AnnouncementsPageSendHandler::ResultMessage AnnouncementsPageSendHandler::resultMessage(int deliveredDeviceCount,
                                                                                        const std::optional<QString> &failureReason,
                                                                                        bool isFailed, bool isPartial,
                                                                                        int skippedNoTokenCount)
{
    if (isFailed) {
        const bool tooSoon = failureReason && *failureReason == QLatin1String("send_interval_not_elapsed");
        return {LabelTranslation::translate(tooSoon ? QStringLiteral("announcement_send_interval_not_elapsed") : kSendFailedKey), true};
    }
    QString text = isPartial ? LabelTranslation::translate(QStringLiteral("announcement_send_partial"))
                             : sendCountText(QStringLiteral("announcement_send_success"), deliveredDeviceCount);
    if (skippedNoTokenCount > 0)
        text += QLatin1Char(' ') + sendCountText(QStringLiteral("announcement_snackbar_no_token_summary"), skippedNoTokenCount);
    return {text, isPartial};
}

QCoro::Task<void> AnnouncementsPageSendHandler::onSendPressed(Inputs inputs)
{
    // Copied before the first wait, so the estimate and the send use the same user even if the
    // signed-in user changes while the sheet is open.
    const std::optional<AppUser> user = inputs.currentUser ? inputs.currentUser() : AuthController::instance().currentUser();
    QPointer<AnnouncementComposeController> compose = inputs.compose;
    if (!user || inputs.isSending || !compose)
        co_return;
    if (!compose->canSend())
        co_return;
    const int count = compose->estimatedRecipientCount(user->id());
    if (count <= 0) {
        showSendMessage(inputs.presenter, inputs.context,
                        LabelTranslation::translate(QStringLiteral("announcement_send_no_recipients")), true);
        co_return;
    }
    QPointer<QQuickItem> context = inputs.context;
    // Evaluated anew at each call, as the answer can change during a wait; without a function the
    // page counts as shown. The reference stays valid because inputs lives in the coroutine's
    // frame.
    const auto isShown = [&inputs] { return !inputs.isShown || inputs.isShown(); };
    bool confirmed = false;
    if (inputs.presenter.confirm) {
        // A copy: the presenter stays alive while the sheet is open.
        const auto confirm = inputs.presenter.confirm;
        auto asking = confirm(context, count);
        confirmed = co_await asking;
    } else {
        auto asking = showAnnouncementSendConfirmSheet(context, count);
        confirmed = co_await asking;
    }
    // A confirmation alone is not enough: if the page went away or the form was destroyed while
    // the sheet was open, nothing is sent.
    if (!confirmed || !isShown() || !compose)
        co_return;

    if (inputs.setSending)
        inputs.setSending(true);
    // attempt hands a thrown error back as a value, so the code after the wait still runs when the
    // send fails.
    auto sending = attempt(compose->send(*user));
    const Attempt<CompanyAnnouncement> sent = co_await sending;
    const bool shown = isShown() && compose;
    if (sent.failure) {
        // An alert is shown even after the page has gone: the sender must learn the send failed.
        qDebug().noquote() << QStringLiteral("Announcement send failed: ") + failureText(sent.failure);
        const QString key = isTimeout(sent.failure) ? QStringLiteral("announcement_send_timeout") : kSendFailedKey;
        showSendMessage(inputs.presenter, context, LabelTranslation::translate(key), true);
    } else if (shown) {
        // A returned record with the status Failed also arrives here, because only a thrown error
        // takes the branch above. The form is reset for it too, and resultMessage words the
        // outcome.
        compose->resetForm();
        if (inputs.afterSuccess)
            inputs.afterSuccess();
        const CompanyAnnouncement &record = *sent.value;
        const ResultMessage message =
            resultMessage(record.deliveredDeviceCount(), record.failureReason(), record.status() == AnnouncementSendStatus::Failed,
                          record.status() == AnnouncementSendStatus::Partial, record.skippedNoTokenCount());
        showSendMessage(inputs.presenter, context, message.text, message.alert);
    }
    if (shown && inputs.setSending)
        inputs.setSending(false);
}

QCoro::Task<bool> showAnnouncementSendConfirmSheet(QQuickItem *context, int count)
{
    AppPopupRoute::AppConfirmOptions options;
    options.confirmKey = QStringLiteral("announcement_send_confirm_message");
    options.confirmText = sendCountText(QStringLiteral("announcement_send_confirm_message"), count);
    options.destructive = false;
    auto asking = AppPopupRoute::confirmAppAction(AppIcons::send(), QStringLiteral("announcement_send_action"), context,
                                                  QStringLiteral("announcement_send_confirm_title"), options);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

void showAnnouncementSendResultSnackBar(QQuickItem *context, int deliveredDeviceCount, const std::optional<QString> &failureReason,
                                        bool isFailed, bool isPartial, int skippedNoTokenCount)
{
    const AnnouncementsPageSendHandler::ResultMessage message =
        AnnouncementsPageSendHandler::resultMessage(deliveredDeviceCount, failureReason, isFailed, isPartial, skippedNoTokenCount);
    AppSnackBar::instance().show(context, message.text, message.alert ? AppSnackBarType::Alert : AppSnackBarType::Info);
}

} // namespace quorvalin
