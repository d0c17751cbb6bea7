/*
 * Wraps each export in attempt, so that a thrown error comes back as a value and the busy flag can
 * be cleared before the error is rethrown or reported. Both functions hold the page's controller
 * through a QPointer and look at it again after each wait, since the callbacks they were given
 * belong to a page that may have closed meanwhile.
 */
#include "features/order_revisions/controllers/order_pdf_export_steps.h"

#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>
#include <QQuickItem>

#include <exception>

namespace quorvalin {

QCoro::Task<std::optional<OrderPdfExport>> OrderPdfExportSteps::exportAfterYield(QPointer<QObject> owner, std::function<void()> clearBusy,
                                                                                Export exporting)
{
    auto yielding = yieldToUi();
    co_await yielding;
    if (!owner)
        co_return std::nullopt;
    auto running = attempt(exporting());
    const Attempt<std::optional<OrderPdfExport>> exported = co_await running;
    if (!owner)
        co_return std::nullopt;
    // Cleared before the rethrow, because nothing after it runs.
    if (exported.failure) {
        clearBusy();
        std::rethrow_exception(exported.failure);
    }
    if (!*exported.value)
        clearBusy();
    co_return *exported.value;
}

QCoro::Task<void> OrderPdfExportSteps::exportAndOpen(QPointer<QObject> owner, std::function<QQuickItem *()> shownView,
                                                     std::function<void()> clearBusy, Export exporting, Open open, QString debugPrefix)
{
    auto running = attempt(exporting());
    const Attempt<std::optional<OrderPdfExport>> exported = co_await running;
    if (!owner)
        co_return;
    if (exported.failure) {
        clearBusy();
        qDebug().noquote() << debugPrefix + failureText(exported.failure);
        // A null view skips the snack bar; the debug line is written either way.
        if (QQuickItem *view = shownView())
            AppSnackBar::instance().show(view, LabelTranslation::translate(QStringLiteral("pdf_viewer_load_error")), AppSnackBarType::Alert);
        co_return;
    }
    // Held back so that clearBusy runs first; it is rethrown even when the owner is gone.
    std::exception_ptr failure;
    if (*exported.value) {
        // Asked only now, since the page may have left the screen during the export.
        if (QQuickItem *view = shownView()) {
            auto opening = attempt(open(view, **exported.value));
            const Attempt<void> opened = co_await opening;
            failure = opened.failure;
        }
    }
    if (owner)
        clearBusy();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace quorvalin
