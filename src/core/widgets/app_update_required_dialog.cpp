#include "core/widgets/app_update_required_dialog.h"

#include "core/stores/app_settings.h"
#include "core/utils/app_dialog_closing.h"
#include "platform/errors/state_error.h"

#include <QCoroSignal>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

namespace quorvalin {

QCoro::Task<void> AppUpdateRequiredDialog::show(QQuickItem *context)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        throw StateError(QStringLiteral("The update-required dialog needs a view made by a QML engine."));
    QQmlComponent component(engine, QUrl(kViewUrl));
    if (component.isError())
        throw StateError(component.errorString());
    const QVariantMap properties{
        {QStringLiteral("parent"), QVariant::fromValue(context)},
        {QStringLiteral("isDark"), AppSettings::instance().isDark()},
    };
    QPointer<QObject> dialog = component.createWithInitialProperties(properties, qmlContext(context));
    if (!dialog)
        throw StateError(component.errorString());
    // Goes with the window.
    dialog->setParent(context);
    auto closing = std::make_unique<AppDialogClosing>();
    closing->watch(dialog);
    QMetaObject::invokeMethod(dialog, "open");
    if (!closing->isClosed()) {
        auto closed = qCoro(closing.get(), &AppDialogClosing::closed);
        co_await closed;
    }
    if (dialog)
        dialog->deleteLater();
}

} // namespace quorvalin
