/*
 * Opens the record access sheet from script and carries out its save and remove buttons. The
 * opening call parses the script's map into a config, wraps the script callback, and hands a new
 * session to the adaptive sheet. The buttons start detached coroutines that wait on the session or
 * on a confirmation. Session and sheet can both go during such a wait, so the coroutines hold them
 * through QPointer and ask isShown again before they touch the screen.
 */
#include "features/record_access/widgets/record_access_sheet.h"

#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_popup_presenter.h"
#include "common/widgets/app_popup_route.h"
#include "core/app/app_repository_registry.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/record_access/controllers/record_access_sheet_session.h"
#include "features/record_access/models/record_access_sheet_config.h"
#include "features/record_access/services/record_access_service.h"
#include "features/record_access/widgets/show_record_access_revoke_confirm_sheet.h"
#include "platform/errors/argument_error.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"
#include "platform/errors/state_error.h"

#include <QDebug>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include <memory>
#include <optional>

namespace quorvalin {

namespace {

// The opener's script callback, called only while the opener's item exists: a page that has
// gone has nothing left to refresh.
RecordAccessSheetConfig::SavedCallback recordAccessScriptCallback(QQuickItem *context, const QJSValue &onSaved)
{
    // Anything that is not a function, including the default undefined value, gives an empty
    // callback, which the config reads as no call wanted.
    if (!onSaved.isCallable())
        return {};
    // The closure can outlive the item it was made for; the QPointer turns null when the item is
    // destroyed, where a raw pointer would dangle.
    const QPointer<QQuickItem> opener(context);
    return [opener, onSaved](const QStringList &written) {
        QJSEngine *engine = opener ? qjsEngine(opener) : nullptr;
        if (!engine)
            return;
        QJSValue callback = onSaved;
        const QJSValue outcome = callback.call({engine->toScriptValue(written)});
        // A script exception arrives as an error value, not as a C++ exception, so without this
        // test it would pass unnoticed.
        if (outcome.isError())
            throw StateError(QStringLiteral("The record access sheet's onSaved failed: %1").arg(outcome.toString()));
    };
}

} // namespace

AppPopupPresentation *RecordAccessSheet::present(RecordAccessSheetSession *session, QQuickItem *context)
{
    return AppAdaptiveSheet::presentWithSession(session, QUrl(kViewUrl), context);
}

// A sheet that is already closing counts as not shown, even though its item still exists. A null
// item, or one that belongs to no presentation, gives false as well.
bool RecordAccessSheet::isShown(const QPointer<QQuickItem> &item)
{
    if (!item)
        return false;
    const AppPopupPresentation *presentation = AppPopupRoute::presentationOf(static_cast<const QQuickItem *>(item.data()));
    return presentation && !presentation->isFinished();
}

QObject *RecordAccessSheet::show(QQuickItem *context, const QVariantMap &config, const QJSValue &onSaved)
{
    // An optional lets the config be built inside the try block and still be used after it.
    std::optional<RecordAccessSheetConfig> parsed;
    try {
        parsed.emplace(RecordAccessSheetConfig::fromVariantMap(config, recordAccessScriptCallback(context, onSaved)));
    } catch (const ArgumentError &error) {
        // Handed to the calling script as its own error.
        if (QQmlEngine *engine = context ? qmlEngine(context) : nullptr)
            engine->throwError(QString::fromUtf8(error.what()));
        else
            qWarning().noquote() << error.what();
        return nullptr;
    }
    return AppPopupPresenter::forScript(context, [&]() -> QObject * {
        // The session has no parent here; present() takes it over, also when it fails, so it must
        // not be deleted in this function.
        auto *session = new RecordAccessSheetSession(*parsed, AppRepositoryRegistry::userRepository(), &RecordAccessService::instance());
        return present(session, context);
    });
}

void RecordAccessSheet::save(RecordAccessSheetSession *session, QQuickItem *sheet)
{
    // The raw pointers become QPointers as they enter the coroutine, so a deletion during the wait
    // shows up as null.
    DetachedTask::start(saveAndClose(session, sheet));
}

void RecordAccessSheet::confirmRevoke(RecordAccessSheetSession *session, QQuickItem *sheet, const QString &userId,
                                      const QString &memberName)
{
    DetachedTask::start(confirmAndRevoke(session, sheet, userId, memberName));
}

QCoro::Task<void> RecordAccessSheet::saveAndClose(QPointer<RecordAccessSheetSession> session, QPointer<QQuickItem> sheet)
{
    if (!session)
        co_return;
    // attempt() brings an exception back as a value, so the failure is handled below and does not
    // escape from the detached task.
    auto saving = attempt(session->save());
    const Attempt<std::optional<QStringList>> saved = co_await saving;
    if (saved.failure) {
        // Expected (no network, no permission): the sheet keeps the edits and says so; the
        // connectivity overlay has shown itself where that was the cause.
        qDebug().noquote() << "Saving record access failed:" << failureText(saved.failure);
        // The failure is logged in either case, but the message needs a sheet that is still on
        // screen.
        if (isShown(sheet))
            AppSnackBar::instance().show(sheet, LabelTranslation::translate(QStringLiteral("record_access_save_failed")),
                                         AppSnackBarType::Alert);
        co_return;
    }
    // None: a save was already running, or the members are not loaded yet.
    if (!saved.value || !saved.value->has_value() || !isShown(sheet))
        co_return;
    // The first star opens the attempt's value, the second the session's optional list; both were
    // tested above.
    const QStringList written = **saved.value;
    // The written list travels as the sheet's result.
    AppPopupRoute::pop(sheet, QVariant(written));
    AppSnackBar::instance().show(sheet, LabelTranslation::translate(QStringLiteral("record_access_saved")), AppSnackBarType::Info);
}

QCoro::Task<void> RecordAccessSheet::confirmAndRevoke(QPointer<RecordAccessSheetSession> session, QPointer<QQuickItem> sheet,
                                                      QString userId, QString memberName)
{
    if (!session || !isShown(sheet))
        co_return;
    auto asking = showRecordAccessRevokeConfirmSheet(sheet, memberName);
    const bool confirmed = co_await asking;
    // The question may stay open for a long time, so the session and the sheet are tested again
    // after the answer. A sheet closed meanwhile turns a yes into no change.
    if (confirmed && session && isShown(sheet))
        session->revokeUser(userId);
}

} // namespace quorvalin
