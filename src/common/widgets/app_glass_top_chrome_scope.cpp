/*
 * Lets an item find the top bar's extent by walking up its visual parents to the nearest active
 * scope. The attached object offers the same lookup to QML, with an invalid QVariant for no scope.
 */
#include "common/widgets/app_glass_top_chrome_scope.h"

#include "common/widgets/app_inherited_number.h"

namespace quorvalin {

// Being a child of the attachee, this object dies with it, which keeps m_attachee valid.
AppGlassTopChromeScopeAttached::AppGlassTopChromeScopeAttached(QObject *attachee)
    : QObject(attachee), m_attachee(attachee)
{
}

QVariant AppGlassTopChromeScopeAttached::maybeExtent() const
{
    // An attachee that is no QQuickItem casts to null and yields no extent.
    const std::optional<double> extent = AppGlassTopChromeScope::maybeExtentOf(qobject_cast<QQuickItem *>(m_attachee));
    return extent ? QVariant(*extent) : QVariant();
}

AppGlassTopChromeScope::AppGlassTopChromeScope(QQuickItem *parent) : QQuickItem(parent) {}

void AppGlassTopChromeScope::setExtent(double extent)
{
    if (!AppInheritedNumber::differs(m_extent, extent))
        return;
    m_extent = extent;
    Q_EMIT extentChanged();
}

void AppGlassTopChromeScope::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
}

std::optional<double> AppGlassTopChromeScope::maybeExtentOf(const QQuickItem *item)
{
    for (const QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        const auto *scope = qobject_cast<const AppGlassTopChromeScope *>(up);
        // An inactive scope does not end the search; an active one further out still answers.
        if (scope && scope->active())
            return scope->extent();
    }
    return std::nullopt;
}

AppGlassTopChromeScopeAttached *AppGlassTopChromeScope::qmlAttachedProperties(QObject *attachee)
{
    return new AppGlassTopChromeScopeAttached(attachee);
}

} // namespace quorvalin
