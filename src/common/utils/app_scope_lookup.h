#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// QML has no inherited scopes, so the kit's scopes (the shake area, the shimmer scope, the form,
// the composition pane, popups) are plain items that a descendant finds by walking its parents.
// Every such lookup goes through here, so they all treat popups and the item itself alike: the
// item itself counts, and the walk follows visual parents (a popup's content climbs into the
// popup's frame and from there to the window overlay).
class AppScopeLookup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AppScopeLookup(QObject *parent = nullptr) : QObject(parent) {}

    // The nearest T at or above from, or null.
    template <class T>
    static T *enclosing(const QQuickItem *from)
    {
        for (auto *it = const_cast<QQuickItem *>(from); it; it = it->parentItem()) {
            if (auto *scope = qobject_cast<T *>(it))
                return scope;
        }
        return nullptr;
    }

    // The nearest item at or above from whose class is or derives from className (a C++ class
    // name such as "AppShake"; QML types built on that class match too), or null.
    static QQuickItem *enclosingOfClass(const QQuickItem *from, const char *className);
    // The frame item of the nearest popup (dialog, sheet, menu) that shows from, or null.
    static QQuickItem *enclosingPopup(const QQuickItem *from);

    Q_INVOKABLE QQuickItem *enclosing(QQuickItem *item, const QString &className) const;
    Q_INVOKABLE bool isInsidePopup(QQuickItem *item) const;
};

} // namespace quorvalin
