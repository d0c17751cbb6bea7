/*
 * Gives any item the lift and the inset flag of the nearest AppKeyboardContentLift among its
 * parents. The attached object searches when it is made, when its item's parent changes and after
 * its source is destroyed. It keeps only a pointer to the source, so the getters read current
 * values, and it passes on the source's change signals as its own liftChanged.
 */
#include "common/widgets/app_keyboard_content_lift.h"

#include "common/widgets/app_inherited_number.h"

namespace quorvalin {

// An attachee that is not a QQuickItem leaves m_item null; the search then finds nothing and the
// getters answer 0 and false.
AppKeyboardContentLiftAttached::AppKeyboardContentLiftAttached(QObject *attachee)
    : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
    if (m_item)
        connect(m_item, &QQuickItem::parentChanged, this, &AppKeyboardContentLiftAttached::resolve);
    resolve();
}

double AppKeyboardContentLiftAttached::lift() const
{
    const auto *source = qobject_cast<const AppKeyboardContentLift *>(m_source.data());
    return source ? source->lift() : 0.0;
}

bool AppKeyboardContentLiftAttached::insetConsumed() const
{
    const auto *source = qobject_cast<const AppKeyboardContentLift *>(m_source.data());
    return source && source->consumesInset();
}

// Follows the item to its new place; a move of an ancestor is not seen (pages do not move
// their guards).
void AppKeyboardContentLiftAttached::resolve()
{
    AppKeyboardContentLift *source = AppKeyboardContentLift::nearestAbove(m_item);
    if (source == m_source.data())
        return;
    // Without this, lift changes of the former source would still be announced here. On the first
    // call the connection is empty and nothing happens.
    disconnect(m_sourceConnection);
    m_source = source;
    if (source) {
        m_sourceConnection = connect(source, &AppKeyboardContentLift::liftChanged, this,
                                     &AppKeyboardContentLiftAttached::liftChanged);
        connect(source, &AppKeyboardContentLift::consumesInsetChanged, this,
                &AppKeyboardContentLiftAttached::liftChanged, Qt::UniqueConnection);
        // Queued, so the new search runs from the event loop once the source's destructor is over,
        // not in the middle of it.
        connect(source, &QObject::destroyed, this, &AppKeyboardContentLiftAttached::resolve,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    // Both properties notify through this signal, so one emission refreshes both.
    Q_EMIT liftChanged();
}

AppKeyboardContentLift::AppKeyboardContentLift(QQuickItem *parent) : QQuickItem(parent) {}

void AppKeyboardContentLift::setLift(double lift)
{
    if (!AppInheritedNumber::differs(m_lift, lift))
        return;
    m_lift = lift;
    Q_EMIT liftChanged();
}

void AppKeyboardContentLift::setConsumesInset(bool consumes)
{
    if (m_consumesInset == consumes)
        return;
    m_consumesInset = consumes;
    Q_EMIT consumesInsetChanged();
}

AppKeyboardContentLift *AppKeyboardContentLift::nearestAbove(const QQuickItem *item)
{
    // Starting at the parent lets lifts nest: with lift A around lift B around an item, the item
    // finds B and B finds A.
    for (QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (auto *lift = qobject_cast<AppKeyboardContentLift *>(up))
            return lift;
    }
    return nullptr;
}

double AppKeyboardContentLift::maybeOf(const QQuickItem *item)
{
    // A one-time read; the caller is not told of later changes.
    const AppKeyboardContentLift *lift = nearestAbove(item);
    return lift ? lift->lift() : 0.0;
}

AppKeyboardContentLiftAttached *AppKeyboardContentLift::qmlAttachedProperties(QObject *attachee)
{
    return new AppKeyboardContentLiftAttached(attachee);
}

} // namespace quorvalin

