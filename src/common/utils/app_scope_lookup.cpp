#include "common/utils/app_scope_lookup.h"

namespace quorvalin {

QQuickItem *AppScopeLookup::enclosingOfClass(const QQuickItem *from, const char *className)
{
    for (auto *it = const_cast<QQuickItem *>(from); it; it = it->parentItem()) {
        if (it->inherits(className))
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
