#pragma once

#include "core/utils/app_snack_bar_slot.h"
#include "core/utils/app_snack_bar_type.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

namespace quorvalin {

// Short confirmations and failure notes: one snack bar at a time at the bottom of the window,
// above every page, sheet and dialog, for 4 s; a new one replaces the one on screen at once.
// C++: AppSnackBar::instance().show(item, text, AppSnackBarType::Info);
// QML: AppSnackBar.show(item, text, AppSnackBarType.Info). The text is already translated.
class AppSnackBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kViewUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/core/utils/AppSnackBarHost.qml");

    static AppSnackBar &instance();
    static AppSnackBar *create(QQmlEngine *, QJSEngine *);

    // Draws on the root navigator's window, or else on the context's; without either nothing
    // is shown. Returns at once.
    Q_INVOKABLE void show(QObject *context, const QString &message, quorvalin::AppSnackBarType type);

    // Called by the snack bar view with its entry.
    Q_INVOKABLE void registerDismiss(double entry, QObject *view);
    Q_INVOKABLE void dismissStarted(double entry);
    Q_INVOKABLE void removeEntry(double entry, QObject *view);
    // Side margin of the bar for a window size (12 or 20).
    Q_INVOKABLE qreal sideMarginFor(qreal width, qreal height) const;

    // The current view, for tests and screenshots.
    QObject *currentView() const { return m_view; }

private:
    AppSnackBar() = default;

    AppSnackBarSlot m_slot;
    QPointer<QObject> m_view;
};

} // namespace quorvalin
