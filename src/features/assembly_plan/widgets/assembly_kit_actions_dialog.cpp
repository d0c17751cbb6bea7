/*
 * Opens the plan's kit dialog around a QML body and lets a coroutine wait for the value it closes
 * with. The properties are nested: the outer map names the dialog's content, the next one holds
 * its title and body address, and the innermost belongs to the body.
 */
#include "features/assembly_plan/widgets/assembly_kit_actions_dialog.h"

#include "common/widgets/app_kit_dialog.h"
#include "common/widgets/app_popup_presenter.h"

namespace quorvalin {

AppPopupPresentation *AssemblyKitActionsDialog::present(QQuickItem *context, const QString &title, const QUrl &bodyUrl,
                                                        const QVariantMap &bodyProperties)
{
    return AppKitDialog::present(context, {{QStringLiteral("contentUrl"), QUrl(kDialogUrl)},
                                           {QStringLiteral("contentProperties"),
                                            QVariantMap{{QStringLiteral("title"), title},
                                                        {QStringLiteral("bodyUrl"), bodyUrl},
                                                        {QStringLiteral("bodyProperties"), bodyProperties}}}});
}

// Title, address and properties are taken by value, since references could dangle once the
// coroutine suspends.
QCoro::Task<QVariant> showAssemblyKitActionsDialog(QQuickItem *context, QString title, QUrl bodyUrl, QVariantMap bodyProperties)
{
    AppPopupPresentation *presentation = AssemblyKitActionsDialog::present(context, title, bodyUrl, bodyProperties);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return result;
}

} // namespace quorvalin
