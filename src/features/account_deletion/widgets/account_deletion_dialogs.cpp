/*
 * Shows the impact and password dialogs of an account deletion and turns their results into a
 * password or nothing. Two local helpers build the popups; the sheet functions for QML pass them a
 * callback, while the coroutines await the same popups and read the finished value. runFlow chains
 * the two coroutines, so the password is asked for only after a confirmed impact, and
 * showAccountDeletionFlow runs that chain detached for a QML caller. Nothing is deleted here:
 * whoever gets the password goes on from there.
 */
#include "features/account_deletion/widgets/account_deletion_dialogs.h"

#include "common/constants/app_icons.h"
#include "common/haptics/app_haptics.h"
#include "common/widgets/app_kit_dialog.h"
#include "common/widgets/app_popup_presenter.h"
#include "common/widgets/app_popup_route.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

namespace quorvalin {

namespace {

const QString kDeletionContinueKey = QStringLiteral("account_deletion_continue_action");

// The organisation variant passes a finished text in confirmText because its message carries a
// count; the personal variant has a fixed body and passes only its label key.
AppPopupPresentation *presentDeletionImpact(QQuickItem *context, const AccountDeletionEligibility &eligibility, AppHaptics &haptics,
                                            const QJSValue &onFinished = QJSValue())
{
    AppPopupRoute::AppConfirmOptions options;
    if (eligibility.scope() == AccountDeletionScope::Tenant) {
        options.confirmText = AccountDeletionDialogs::tenantImpactMessage(eligibility.otherTenantUserCount());
        return AppPopupRoute::presentAppActionConfirm(AppIcons::deleteForever(), kDeletionContinueKey, context,
                                                      QStringLiteral("account_deletion_tenant_impact_title"), options, haptics,
                                                      onFinished);
    }
    options.confirmKey = QStringLiteral("account_deletion_personal_impact_body");
    return AppPopupRoute::presentAppActionConfirm(AppIcons::accountRemove(), kDeletionContinueKey, context,
                                                  QStringLiteral("account_deletion_personal_impact_title"), options, haptics, onFinished);
}

AppPopupPresentation *presentDeletionPassword(QQuickItem *context, const QJSValue &onFinished = QJSValue())
{
    return AppKitDialog::present(context, {{QStringLiteral("contentUrl"), QUrl(AccountDeletionDialogs::kConfirmSheetUrl)}}, onFinished);
}

// The flow for a QML caller: its callback hears the password, or undefined.
QCoro::Task<void> runDeletionFlowForScript(QPointer<QQuickItem> context, AccountDeletionEligibility eligibility, QJSValue onFinished)
{
    // If the context went before this line, data() is null and runFlow answers with nothing, so
    // the callback still hears undefined.
    auto asking = AccountDeletionDialogs::runFlow(context.data(), eligibility);
    const std::optional<QString> password = co_await asking;
    // The callback is optional: a default QJSValue is not callable, and the result is then
    // dropped.
    if (!onFinished.isCallable())
        co_return;
    // Undefined stands for a cancelled flow, which keeps it apart from an empty text that was
    // entered.
    onFinished.call({password ? QJSValue(*password) : QJSValue(QJSValue::UndefinedValue)});
}

} // namespace

QString AccountDeletionDialogs::tenantImpactMessage(int otherTenantUserCount)
{
    if (otherTenantUserCount <= 0)
        return LabelTranslation::translate(QStringLiteral("account_deletion_tenant_impact_sole"));
    // With a count of 3 the placeholder "{userCount}" becomes "3". A translation without the
    // placeholder comes back unchanged.
    QString message = LabelTranslation::translate(QStringLiteral("account_deletion_tenant_impact_with_users"));
    return message.replace(QStringLiteral("{userCount}"), QString::number(otherTenantUserCount));
}

QObject *AccountDeletionDialogs::showAccountDeletionPersonalImpactSheet(QQuickItem *context, const QJSValue &onFinished)
{
    // The lambda captures the parameters by reference, so it is valid only while this call runs.
    return AppPopupPresenter::forScript(context, [&] {
        return presentDeletionImpact(context, AccountDeletionEligibility::allowed(AccountDeletionScope::Personal), AppHaptics::instance(),
                                     onFinished);
    });
}

QObject *AccountDeletionDialogs::showAccountDeletionTenantImpactSheet(QQuickItem *context, int otherTenantUserCount,
                                                                      const QJSValue &onFinished)
{
    return AppPopupPresenter::forScript(context, [&] {
        return presentDeletionImpact(context, AccountDeletionEligibility::allowed(AccountDeletionScope::Tenant, otherTenantUserCount),
                                     AppHaptics::instance(), onFinished);
    });
}

QObject *AccountDeletionDialogs::showAccountDeletionConfirmSheet(QQuickItem *context, const QJSValue &onFinished)
{
    return AppPopupPresenter::forScript(context, [&] { return presentDeletionPassword(context, onFinished); });
}

void AccountDeletionDialogs::showAccountDeletionFlow(QQuickItem *context, bool tenant, int otherTenantUserCount, const QJSValue &onFinished)
{
    // The count matters only for the organisation scope; with tenant false it is ignored.
    const AccountDeletionEligibility eligibility = tenant ? AccountDeletionEligibility::allowed(AccountDeletionScope::Tenant, otherTenantUserCount)
                                                          : AccountDeletionEligibility::allowed(AccountDeletionScope::Personal);
    // The coroutine takes its arguments by value, since it can outlive this call and the
    // references passed to it.
    DetachedTask::start(runDeletionFlowForScript(context, eligibility, onFinished));
}

// The context and haptics are used only to present the popup, before the wait; neither is touched
// after it.
QCoro::Task<bool> AccountDeletionDialogs::confirmImpact(QQuickItem *context, AccountDeletionEligibility eligibility, AppHaptics &haptics)
{
    AppPopupPresentation *presentation = presentDeletionImpact(context, eligibility, haptics);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    // An invalid QVariant converts to false, so a dialog that finished without a result counts as
    // not confirmed.
    co_return result.toBool();
}

QCoro::Task<std::optional<QString>> AccountDeletionDialogs::askPassword(QQuickItem *context)
{
    AppPopupPresentation *presentation = presentDeletionPassword(context);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    // The type is checked before converting: an invalid QVariant would turn into an empty string,
    // and a cancelled dialog would look like an entered password.
    if (result.typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return result.toString();
}

QCoro::Task<std::optional<QString>> AccountDeletionDialogs::runFlow(QQuickItem *context, AccountDeletionEligibility eligibility)
{
    // The context may go while a dialog is shown (its page closed).
    QPointer<QObject> shown(context);
    if (!context)
        co_return std::nullopt;
    auto confirming = confirmImpact(context, eligibility, AppHaptics::instance());
    const bool confirmed = co_await confirming;
    // Only the guarded pointer may be read after the wait, as the raw context may dangle by now. A
    // null pointer stays null through the cast and ends the flow below.
    QQuickItem *still = qobject_cast<QQuickItem *>(shown.data());
    if (!confirmed || !still)
        co_return std::nullopt;
    auto asking = askPassword(still);
    const std::optional<QString> password = co_await asking;
    co_return password;
}

} // namespace quorvalin
