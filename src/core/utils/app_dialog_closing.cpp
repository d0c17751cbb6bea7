/*
 * Opens a QML dialog from a coroutine and suspends the coroutine until the dialog has closed.
 * showAppDialogAndWait creates the dialog, lets an AppDialogClosing watch it and only then opens
 * it. The closed signal or the dialog's destruction, whichever comes first, ends the wait through
 * markClosed.
 */
#include "core/utils/app_dialog_closing.h"

#include "core/stores/app_settings.h"
#include "platform/errors/state_error.h"

#include <QCoroSignal>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include <memory>

namespace quorvalin {

void AppDialogClosing::watch(QObject *dialog)
{
    QObject::connect(dialog, SIGNAL(closed()), this, SLOT(markClosed()));
    QObject::connect(dialog, &QObject::destroyed, this, &AppDialogClosing::markClosed);
}

void AppDialogClosing::markClosed()
{
    // A dialog can close and be destroyed later, which calls this twice; only the first call
    // emits.
    if (m_closed)
        return;
    m_closed = true;
    Q_EMIT closed();
}

QCoro::Task<void> showAppDialogAndWait(QQuickItem *context, QString viewUrl, QVariantMap properties, QString what)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        throw StateError(QStringLiteral("The %1 needs a view made by a QML engine.").arg(what));
    QQmlComponent component(engine, QUrl(viewUrl));
    if (component.isError())
        throw StateError(component.errorString());
    properties.insert(QStringLiteral("parent"), QVariant::fromValue(context));
    properties.insert(QStringLiteral("isDark"), AppSettings::instance().isDark());
    QPointer<QObject> dialog = component.createWithInitialProperties(properties, qmlContext(context));
    if (!dialog)
        throw StateError(component.errorString());
    // Goes with the window when that closes first.
    dialog->setParent(context);
    auto closing = std::make_unique<AppDialogClosing>();
    // Watching starts before the dialog opens, so that a close during the open call is still
    // recorded.
    closing->watch(dialog);
    QMetaObject::invokeMethod(dialog, "open");
    // A dialog that closed within open has already emitted its signal, and waiting for it now
    // would never end.
    if (!closing->isClosed()) {
        auto closed = qCoro(closing.get(), &AppDialogClosing::closed);
        co_await closed;
    }
    // Null when the dialog was destroyed during the wait, for instance together with its parent.
    if (dialog)
        dialog->deleteLater();
}

} // namespace quorvalin
