/*
 * Opens the update-required view without properties and stays suspended until the shared dialog
 * helper finishes waiting.
 */
#include "core/widgets/app_update_required_dialog.h"

#include "core/utils/app_dialog_closing.h"

namespace quorvalin {

QCoro::Task<void> AppUpdateRequiredDialog::show(QQuickItem *context)
{
    auto showing = showAppDialogAndWait(context, kViewUrl, QVariantMap(), QStringLiteral("update-required dialog"));
    co_await showing;
}

} // namespace quorvalin
