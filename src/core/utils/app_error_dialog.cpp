/*
 * Shows a message by passing it as a property of the error view to showAppDialogAndWait and
 * waiting until that dialog has closed.
 */
#include "core/utils/app_error_dialog.h"

#include "core/utils/app_dialog_closing.h"

namespace quorvalin {

QCoro::Task<void> AppErrorDialog::show(QQuickItem *context, QString message)
{
    auto showing = showAppDialogAndWait(context, kViewUrl, QVariantMap{{QStringLiteral("message"), message}}, QStringLiteral("error dialog"));
    co_await showing;
}

} // namespace quorvalin
