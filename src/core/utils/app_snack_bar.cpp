/*
 * Shows one snack bar at a time and keeps the C++ state in step with its QML view. show finds an
 * item to draw on, begins a new entry in m_slot, then creates and opens the view with that entry's
 * number. The view passes the number back through registerDismiss, dismissStarted and removeEntry,
 * while m_view points at the view of the current entry.
 */
#include "core/utils/app_snack_bar.h"

#include "core/services/navigation_service.h"
#include "core/stores/app_settings.h"
#include "core/utils/app_snack_bar_constants.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace quorvalin {

namespace {

QQuickItem *appSnackBarAnchor(QObject *context)
{
    if (QQuickItem *navigator = NavigationService::instance().mountedNavigator())
        return navigator;
    auto *item = qobject_cast<QQuickItem *>(context);
    // An item that is in no window is refused, since a bar drawn on it would not be visible.
    return item && item->window() ? item : nullptr;
}

// Removed at once, without its exit motion.
void appSnackBarRemoveView(const QPointer<QObject> &view)
{
    if (!view)
        return;
    // deleteLater acts only once control is back in the event loop, so the bar is hidden first and
    // does not stay on screen beside its successor.
    view->setProperty("visible", false);
    view->deleteLater();
}

} // namespace

AppSnackBar &AppSnackBar::instance()
{
    static AppSnackBar snackBar;
    return snackBar;
}

AppSnackBar *AppSnackBar::create(QQmlEngine *, QJSEngine *)
{
    AppSnackBar *snackBar = &instance();
    QQmlEngine::setObjectOwnership(snackBar, QQmlEngine::CppOwnership);
    return snackBar;
}

void AppSnackBar::show(QObject *context, const QString &message, AppSnackBarType type)
{
    QQuickItem *anchor = appSnackBarAnchor(context);
    QQmlEngine *engine = anchor ? qmlEngine(anchor) : nullptr;
    if (!engine)
        return;
    QQmlComponent component(engine, QUrl(kViewUrl));
    // Checked before a new entry begins, so a view file that cannot be loaded leaves the present
    // bar alone.
    if (component.isError()) {
        qDebug().noquote() << QStringLiteral("The snack bar view could not be made: ") + component.errorString();
        return;
    }
    // The old bar goes first, so that its removal cannot touch the new one. m_view is always the
    // current entry's view, which the next bar removes through this.
    const quint64 entry = m_slot.begin([this] { appSnackBarRemoveView(m_view); });
    // Cleared only after begin, whose callback reads it to remove the old view. If the new view
    // then cannot be made, no old pointer is left behind.
    m_view.clear();
    // The entry travels as a double, the number type of JavaScript, and the callbacks cast it
    // back; whole numbers up to 2^53 survive this unchanged.
    const QVariantMap properties{
        {QStringLiteral("parent"), QVariant::fromValue(anchor)},
        {QStringLiteral("entry"), double(entry)},
        {QStringLiteral("message"), message},
        {QStringLiteral("snackType"), int(type)},
        {QStringLiteral("accent"), AppSnackBarConstants::accentFor(type)},
        {QStringLiteral("isDark"), AppSettings::instance().isDark()},
    };
    QPointer<QObject> view = component.createWithInitialProperties(properties, qmlContext(anchor));
    if (!view) {
        // No view exists that could call removeEntry for this entry, so it is given back here.
        m_slot.removed(entry);
        qDebug().noquote() << QStringLiteral("The snack bar view could not be made: ") + component.errorString();
        return;
    }
    // The view is now deleted together with its anchor, and m_view, a QPointer, then becomes null
    // by itself.
    view->setParent(anchor);
    m_view = view;
    QMetaObject::invokeMethod(view, "open");
}

void AppSnackBar::registerDismiss(double entry, QObject *view)
{
    // The stored callback may outlive the view; the guarded pointer turns a late call into
    // nothing.
    m_slot.registerDismiss(quint64(entry), [guarded = QPointer<QObject>(view)] {
        if (guarded)
            QMetaObject::invokeMethod(guarded, "dismiss");
    });
}

void AppSnackBar::dismissStarted(double entry)
{
    m_slot.cancelTimer(quint64(entry));
}

void AppSnackBar::removeEntry(double entry, QObject *view)
{
    m_slot.removed(quint64(entry));
    // When an older bar reports its removal, m_view already points at the newer one and must be
    // kept.
    if (m_view == view)
        m_view.clear();
    appSnackBarRemoveView(view);
}

qreal AppSnackBar::sideMarginFor(qreal width, qreal height) const
{
    return AppSnackBarConstants::outerMarginFor(QSizeF(width, height)).left();
}

} // namespace quorvalin
