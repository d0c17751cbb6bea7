/*
 * Runs a share from a button tap to the share sheet as a chain of coroutines. The tap marks the
 * controller busy and starts a detached task, which waits a frame, reads the page's inputs and
 * hands them to the preview step. That step swaps them into the configurator, has the picture made
 * and sent, and swaps the old inputs back. Button and controller are held by QPointer, since
 * either may be destroyed while a coroutine is suspended.
 */
#include "features/calculator/share_preview/configurator_share_controller.h"

#include "common/services/local_pdf_file_service.h"
#include "common/utils/share_position_origin.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/share_preview/configurator_share_image_service.h"
#include "features/calculator/share_preview/configurator_share_preview_file.h"
#include "platform/errors/argument_error.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"
#include "platform/share/share_sheet.h"

#include <QDebug>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>

#include <exception>
#include <optional>

namespace quorvalin {

namespace {

constexpr double kShareLogicalWidth = 360;

bool isShown(const QPointer<QQuickItem> &item)
{
    // The pointer turns null when the item is destroyed, and window() is null once it has left its
    // scene.
    return item && item->window() && item->isVisible();
}

// The price page's overlay as a QML value: an object of the eight inputs, or nothing for the
// configurator's own values.
ConfiguratorSharePricingOverlay overlayFromQml(QVariant value, const ConfiguratorSharePricingOverlay &current)
{
    // QML may hand the object over still wrapped in a QJSValue. Unwrapped, undefined becomes an
    // invalid value and an object becomes a map, which the checks below tell apart.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    if (!value.isValid() || value.isNull())
        return current;
    if (value.metaType().id() != QMetaType::QVariantMap)
        throw ArgumentError(QStringLiteral("overlay"), QStringLiteral("not an object of pricing inputs"), value.toString());
    return ConfiguratorSharePricingOverlay::fromVariantMap(value.toMap(), current);
}

// Steps 3 to 5 of a share: ends early, without a failure, once the context is no longer shown.
QCoro::Task<void> paintCaptureAndShare(ConfiguratorShareController::Dependencies dependencies, QPointer<QQuickItem> context,
                                       QRectF anchor)
{
    for (int pass = 0; pass < 2; ++pass) {
        auto painting = yieldToUi();
        co_await painting;
        if (!isShown(context))
            co_return;
    }
    auto capturing = dependencies.imageService->captureJpeg(context.data(), kShareLogicalWidth);
    const QByteArray jpeg = co_await capturing;
    auto sharing = ConfiguratorSharePreviewFile::shareJpegBytes(*dependencies.files, ShareSheet::instance(), jpeg, anchor,
                                                                context.data());
    co_await sharing;
}

QCoro::Task<void> runSharePreview(ConfiguratorShareController::Dependencies dependencies, QPointer<QQuickItem> context,
                                  ConfiguratorSharePricingOverlay overlay)
{
    TankConfiguratorController &configurator = *dependencies.configurator;
    // Must come before the overlay is applied, or the overlay itself would be saved and later
    // restored.
    const ConfiguratorSharePricingOverlay saved = ConfiguratorSharePricingOverlay::captureFromController(configurator);
    const QRectF anchor = sharePositionOriginOf(context.data());
    overlay.applyToController(configurator);

    // attempt turns an exception into a value, so the restore below runs after success, early end
    // and failure alike. A plain co_await would jump past it and leave the page's prices in the
    // configurator.
    auto working = attempt(paintCaptureAndShare(dependencies, context, anchor));
    const Attempt<void> worked = co_await working;
    saved.applyToController(configurator);
    if (!worked.failure)
        co_return;
    qDebug().noquote() << "ConfiguratorShareController: the share picture failed:" << failureText(worked.failure);
    // Nobody is left to tell when the button has gone with its page.
    if (isShown(context)) {
        AppSnackBar::instance().show(context.data(), LabelTranslation::translate(QStringLiteral("configurator_share_preview_error")),
                                     AppSnackBarType::Alert);
    }
}

// The parameters are taken by value because they must live in the coroutine frame: the reference
// that share() receives may be gone by the time the task resumes.
QCoro::Task<void> runShareTap(QPointer<ConfiguratorShareController> controller, QPointer<QQuickItem> button, QJSValue overlaySource)
{
    // Copied before the first wait; the shared pointer then keeps the image service alive even if
    // the controller goes meanwhile.
    const ConfiguratorShareController::Dependencies dependencies = controller->dependencies();
    auto painting = yieldToUi();
    co_await painting;
    std::optional<ConfiguratorSharePricingOverlay> overlay;
    if (isShown(button)) {
        const ConfiguratorSharePricingOverlay current =
            ConfiguratorSharePricingOverlay::captureFromController(*dependencies.configurator);
        try {
            // Asked now, after the frame: the page's inputs as they stand when the share starts.
            const QVariant overlayValue = overlaySource.isCallable() ? overlaySource.call().toVariant() : overlaySource.toVariant();
            // When this throws, overlay stays empty: the share is skipped, but the busy reset
            // below is still reached.
            overlay = overlayFromQml(overlayValue, current);
        } catch (const ArgumentError &error) {
            // A price page that hands over a malformed overlay: nothing is shared, the user hears of it.
            qDebug().noquote() << "ConfiguratorShareController: refused overlay:" << error.what();
            AppSnackBar::instance().show(button.data(), LabelTranslation::translate(QStringLiteral("configurator_share_preview_error")),
                                         AppSnackBarType::Alert);
        }
    }
    std::exception_ptr failure;
    if (overlay) {
        // A failure that escapes the preview is kept until busy is cleared; thrown at once, it
        // would leave later taps ignored.
        auto sharing = attempt(runSharePreview(dependencies, button, *overlay));
        const Attempt<void> shared = co_await sharing;
        failure = shared.failure;
    }
    if (controller)
        controller->setBusy(false);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

ConfiguratorShareController::ConfiguratorShareController(QObject *parent) : ConfiguratorShareController(Dependencies{}, parent) {}

ConfiguratorShareController::ConfiguratorShareController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
    // Each empty member is filled by itself, so a caller may replace just one. Afterwards none is
    // null, which the coroutines count on when they dereference them unchecked.
    if (!m_dependencies.imageService)
        m_dependencies.imageService = std::make_shared<ConfiguratorShareImageService>();
    if (!m_dependencies.files)
        m_dependencies.files = &LocalPdfFileService::instance();
    if (!m_dependencies.configurator)
        m_dependencies.configurator = &TankConfiguratorController::instance();
}

ConfiguratorShareController::~ConfiguratorShareController() = default;

void ConfiguratorShareController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void ConfiguratorShareController::share(QQuickItem *button, const QJSValue &overlay)
{
    if (m_busy)
        return;
    // Set before the task starts, so a second tap during the first wait is already refused.
    setBusy(true);
    DetachedTask::start(runShareTap(this, button, overlay));
}

QCoro::Task<void> ConfiguratorShareController::shareMobilePortraitPreview(QQuickItem *context, ConfiguratorSharePricingOverlay overlay)
{
    // Bypasses busy, so the caller must not overlap two shares: the second would save the first
    // one's overlay as the configurator's own inputs.
    return runSharePreview(m_dependencies, context, overlay);
}

} // namespace quorvalin
