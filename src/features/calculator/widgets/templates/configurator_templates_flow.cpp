/*
 * Runs the templates popups as a chain of coroutines: the chooser is presented and awaited, and
 * only its create result leads on to the editor. The present functions return a presentation at
 * once, and AppPopupPresenter::finished turns it into something to await; the QML variants wrap
 * the same presenters. The create editor gets a session filled from the tank configurator's
 * current layout, with callbacks that store and measure through the template controller.
 */
#include "features/calculator/widgets/templates/configurator_templates_flow.h"

#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_popup_presenter.h"
#include "common/widgets/app_popup_route.h"
#include "core/utils/app_dialog_closing.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/calculator/controllers/configurator_template_controller.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/models/configurator_template_exception.h"
#include "features/calculator/widgets/templates/configurator_template_editor_session.h"
#include "platform/errors/state_error.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include <memory>

namespace quorvalin {

namespace {

// Takes the template by value so that the coroutine frame owns it while the store is pending. An
// exception from create() comes out of the co_await and so reaches whoever awaits this task.
QCoro::Task<void> storeTemplateThroughController(ConfiguratorTemplate value)
{
    auto creating = ConfiguratorTemplateController::instance().create(std::move(value));
    co_await creating;
}

double templateVolumeThroughController(const ConfiguratorTemplate &value)
{
    return ConfiguratorTemplateController::instance().volumeFor(value);
}

} // namespace

void ConfiguratorTemplatesFlow::open(QQuickItem *context)
{
    DetachedTask::start(run(context));
}

QCoro::Task<void> ConfiguratorTemplatesFlow::run(QQuickItem *context)
{
    // The view can be destroyed while the chooser is open; the guarded pointer then turns null,
    // where a raw one would dangle after the co_await.
    const QPointer<QQuickItem> caller(context);
    // Comes before the visibility check, so watching starts even when the flow ends right after
    // it.
    ConfiguratorTemplateController::instance().startWatching();
    if (!isOnScreen(caller))
        co_return;
    auto choosing = AppPopupPresenter::finished(presentChooser(caller));
    const QVariant chosen = co_await choosing;
    // The view is checked again because the wait may have been long. An invalid result converts to
    // an empty string, which differs from "create", so it ends the flow too.
    if (!isOnScreen(caller) || chosen.toString() != kCreateResult)
        co_return;
    // The new template reaches the chooser's list through the live list.
    auto editing = showCreateEditor(caller);
    co_await editing;
}

AppPopupPresentation *ConfiguratorTemplatesFlow::presentChooser(QQuickItem *context)
{
    AppAdaptiveSheetOptions options;
    options.bottomSheetMainAxisMaxRatio = kChooserMaxHeightRatio;
    return AppPopupPresenter::present(context, AppAdaptiveSheet::kViewUrl,
                                      {{QStringLiteral("contentUrl"), QUrl(kChooserUrl)},
                                       {QStringLiteral("contentProperties"), QVariantMap()},
                                       {QStringLiteral("options"), options.toVariantMap()}});
}

AppPopupPresentation *ConfiguratorTemplatesFlow::presentEditor(ConfiguratorTemplateEditorSession *session, QQuickItem *context)
{
    // Owns the session from the first line, so an exception from the presenter deletes it.
    // Ownership is given up only once a popup exists.
    std::unique_ptr<ConfiguratorTemplateEditorSession> owned(session);
    if (!session)
        throw StateError(QStringLiteral("The template editor needs a session."));
    // Keeps the QML engine's garbage collector from deleting the session, whose lifetime is tied
    // to the popup below.
    QQmlEngine::setObjectOwnership(session, QQmlEngine::CppOwnership);
    // A form sheet: the adaptive sheet's default sizes.
    AppPopupPresentation *presentation = AppPopupPresenter::present(
        context, AppAdaptiveSheet::kViewUrl,
        {{QStringLiteral("contentUrl"), QUrl(kEditorUrl)},
         {QStringLiteral("contentProperties"), QVariantMap{{QStringLiteral("session"), QVariant::fromValue(session)}}},
         {QStringLiteral("options"), AppAdaptiveSheetOptions().toVariantMap()}});
    // The sheet's items read the session until they go with the popup.
    QObject *popup = presentation->popup();
    // The session becomes the popup's sibling, not its child. QObject emits destroyed before it
    // deletes its children, and deleteLater waits for the event loop, so the session outlives the
    // popup's child items. If the shared parent goes, it takes the session with it.
    owned.release()->setParent(popup->parent());
    QObject::connect(popup, &QObject::destroyed, session, &QObject::deleteLater);
    return presentation;
}

// Copies the layout into the session, so later changes in the configurator don't alter an open
// editor.
AppPopupPresentation *ConfiguratorTemplatesFlow::presentCreateEditor(QQuickItem *context)
{
    const TankConfiguratorController &configurator = TankConfiguratorController::instance();
    ConfiguratorTemplate::Fields fields;
    fields.aFull = configurator.aFull();
    fields.aHalf = configurator.aHalf();
    fields.bFull = configurator.bFull();
    fields.bHalf = configurator.bHalf();
    fields.hFull = configurator.hFull();
    fields.hHalf = configurator.hHalf();
    auto *session = new ConfiguratorTemplateEditorSession(
        ConfiguratorTemplate(fields), LabelTranslation::translate(QStringLiteral("configurator_template_create")),
        LabelTranslation::translate(QStringLiteral("add")), &storeTemplateThroughController, &templateVolumeThroughController);
    return presentEditor(session, context);
}

// The result is true or nothing, never false: a sheet closed with false and one closed without a
// result both give nullopt.
QCoro::Task<std::optional<bool>> ConfiguratorTemplatesFlow::showCreateEditor(QQuickItem *context)
{
    auto editing = AppPopupPresenter::finished(presentCreateEditor(context));
    const QVariant result = co_await editing;
    if (result.isValid() && result.toBool())
        co_return true;
    co_return std::nullopt;
}

QObject *ConfiguratorTemplatesFlow::showChooser(QQuickItem *context)
{
    return AppPopupPresenter::forScript(context, [context]() -> QObject * { return presentChooser(context); });
}

QObject *ConfiguratorTemplatesFlow::showCreateEditorSheet(QQuickItem *context)
{
    return AppPopupPresenter::forScript(context, [context]() -> QObject * { return presentCreateEditor(context); });
}

QCoro::Task<void> ConfiguratorTemplatesFlow::showFailure(QQuickItem *context, ConfiguratorTemplateFailure failure)
{
    const QVariantMap properties{{QStringLiteral("messageKey"), ConfiguratorTemplateException::messageKey(failure)}};
    auto showing = showAppDialogAndWait(context, kFailureDialogUrl, properties, QStringLiteral("template failure dialog"));
    co_await showing;
}

// A destroyed item gives false, and so does one whose presentation has finished, even if the item
// itself still exists.
bool ConfiguratorTemplatesFlow::isShown(const QPointer<QQuickItem> &item)
{
    if (!item)
        return false;
    const AppPopupPresentation *presentation = AppPopupRoute::presentationOf(static_cast<const QQuickItem *>(item.data()));
    return presentation && !presentation->isFinished();
}

bool ConfiguratorTemplatesFlow::isOnScreen(const QPointer<QQuickItem> &item)
{
    return item && item->window() && item->isVisible();
}

// The flag becomes the popup's result, which showCreateEditor() reads back with toBool().
void ConfiguratorTemplatesFlow::close(QQuickItem *sheet, bool stored)
{
    AppPopupRoute::pop(sheet, QVariant(stored));
}

} // namespace quorvalin
