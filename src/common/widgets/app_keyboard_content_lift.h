#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

class AppKeyboardContentLift;

// AppKeyboardContentLift.lift in any item: the lift of the nearest enclosing value, 0 without
// one; a binding that reads it follows its changes. insetConsumed: a keyboard guard above has
// already made room for the keyboard, so the item sees no keyboard inset.
class AppKeyboardContentLiftAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double lift READ lift NOTIFY liftChanged)
    Q_PROPERTY(bool insetConsumed READ insetConsumed NOTIFY liftChanged)

public:
    explicit AppKeyboardContentLiftAttached(QObject *attachee);

    double lift() const;
    bool insetConsumed() const;

Q_SIGNALS:
    void liftChanged();

private:
    void resolve();

    QQuickItem *m_item = nullptr;
    // Held untyped: the source may be our own item in its destructor, no longer a lift.
    QPointer<QObject> m_source;
    QMetaObject::Connection m_sourceConnection;
};

// The height by which the content above it has already been lifted for the on-screen keyboard,
// for the layers below (the navigation fill stays at the window's bottom edge).
class AppKeyboardContentLift : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(AppKeyboardContentLiftAttached)
    Q_PROPERTY(double lift READ lift WRITE setLift NOTIFY liftChanged)
    // Set by the keyboard guard: the keyboard inset is spent, nested guards see none.
    Q_PROPERTY(bool consumesInset READ consumesInset WRITE setConsumesInset NOTIFY consumesInsetChanged)

public:
    explicit AppKeyboardContentLift(QQuickItem *parent = nullptr);

    double lift() const { return m_lift; }
    // Notifies only a different number; NaN is always different.
    void setLift(double lift);
    bool consumesInset() const { return m_consumesInset; }
    void setConsumesInset(bool consumes);

    // The nearest value that encloses item (item itself excluded), or null.
    static AppKeyboardContentLift *nearestAbove(const QQuickItem *item);
    // Its lift, 0 without one.
    static double maybeOf(const QQuickItem *item);
    static AppKeyboardContentLiftAttached *qmlAttachedProperties(QObject *attachee);

Q_SIGNALS:
    void liftChanged();
    void consumesInsetChanged();

private:
    double m_lift = 0;
    bool m_consumesInset = false;
};

} // namespace quorvalin
