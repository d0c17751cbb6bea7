/*
 * Opens one fixed popup view with the given content. show() serves scripts, with a callback for
 * the result and a script error on failure; present() throws instead and returns the presentation;
 * showAndWait() builds on present() and suspends until the panel ends.
 */
#include "common/widgets/app_kit_dialog.h"

#include "common/widgets/app_popup_presenter.h"

#include <QQmlComponent>
#include <QQuickItem>

#include <algorithm>

namespace quorvalin {

double AppKitDialog::frameWidth(double windowWidth)
{
    // A window of 400 gives 352, and 800 gives 752, cut to 560. A window of 300 gives 252, raised
    // to 280, so the margins shrink.
    return std::clamp(windowWidth - 2 * kWindowMargin, kMinWidth, kMaxWidth);
}

QObject *AppKitDialog::show(QQmlComponent *content, QQuickItem *context, const QJSValue &onFinished)
{
    return AppPopupPresenter::presentForScript(
        context, kViewUrl, {{QStringLiteral("contentComponent"), AppPopupPresenter::componentValue(content)}},
        onFinished);
}

AppPopupPresentation *AppKitDialog::present(QQuickItem *context, const QVariantMap &content, const QJSValue &onFinished)
{
    return AppPopupPresenter::present(context, kViewUrl, content, onFinished);
}

QCoro::Task<QVariant> AppKitDialog::showAndWait(QQmlComponent *content, QQuickItem *context)
{
    AppPopupPresentation *presentation =
        present(context, {{QStringLiteral("contentComponent"), AppPopupPresenter::componentValue(content)}});
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return result;
}

} // namespace quorvalin
