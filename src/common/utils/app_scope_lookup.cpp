#include "common/utils/app_scope_lookup.h"

#include <QByteArrayView>

namespace quorvalin {
namespace {

// Whether the object's class or a base of it is called name, with or without its namespace
// (QML callers name our classes without "quorvalin::").
bool isOfClass(const QObject *object, QByteArrayView name)
{
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        const QByteArrayView className(meta->className());
        if (className == name)
            return true;
        if (className.endsWith(name) && className.size() > name.size() + 2 &&
            className.sliced(0, className.size() - name.size()).endsWith("::"))
            return true;
    }
    return false;
}

} // namespace

QQuickItem *AppScopeLookup::enclosingOfClass(const QQuickItem *from, const char *className)
{
    for (auto *it = const_cast<QQuickItem *>(from); it; it = it->parentItem()) {
        if (isOfClass(it, className))
            return it;
    }
    return nullptr;
}

QQuickItem *AppScopeLookup::enclosingPopup(const QQuickItem *from)
{
    // Every Controls popup (Popup, Dialog, Drawer, Menu) shows its content in a frame item of
    // this class, parented to the window overlay.
    return enclosingOfClass(from, "QQuickPopupItem");
}

QQuickItem *AppScopeLookup::enclosing(QQuickItem *item, const QString &className) const
{
    return enclosingOfClass(item, className.toLatin1().constData());
}

bool AppScopeLookup::isInsidePopup(QQuickItem *item) const
{
    return enclosingPopup(item) != nullptr;
}

} // namespace quorvalin
