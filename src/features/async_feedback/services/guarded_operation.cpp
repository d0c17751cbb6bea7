/*
 * Tells the user of a failed operation, with a snack bar for a time-out and an awaitable error
 * report for other failures.
 */
#include "features/async_feedback/services/guarded_operation.h"

#include "core/services/navigation_service.h"
#include "core/utils/app_error_handler.h"
#include "core/utils/app_error_report.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"

#include <QQuickItem>

namespace quorvalin::GuardedOperation {

void reportTimeout()
{
    QQuickItem *navigator = NavigationService::instance().mountedNavigator();
    // Without a mounted navigator there is nowhere to show the bar, so the call does nothing.
    if (!navigator)
        return;
    AppSnackBar::instance().show(navigator, LabelTranslation::translate(QStringLiteral("operation_timeout")), AppSnackBarType::Alert);
}

QCoro::Task<void> presentFailure(std::exception_ptr failure)
{
    auto presenting = AppErrorHandler::instance().present(AppErrorReport::fromException(std::move(failure)));
    // The task ends only with the presentation, so run() stays busy until then.
    co_await presenting;
}

} // namespace quorvalin::GuardedOperation
