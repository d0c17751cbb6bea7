/*
 * Tells QML items whether to draw dark, with a scope in the parent chain overriding the
 * application's setting. Each attached object keeps the last answer and recomputes it in refresh
 * when the setting or the item's parent changes, signalling only a real change.
 */
#include "features/calculator/widgets/configurator_share_theme_scope.h"

#include "core/stores/app_settings.h"

namespace quorvalin {

ConfiguratorShareThemeScope::ConfiguratorShareThemeScope(QQuickItem *parent)
    : QQuickItem(parent)
{
}

bool ConfiguratorShareThemeScope::isInsideScope(const QQuickItem *item)
{
    // The walk starts at the item itself, so a scope counts as inside its own scope. A null item
    // is inside none.
    for (const QQuickItem *current = item; current != nullptr; current = current->parentItem()) {
        if (qobject_cast<const ConfiguratorShareThemeScope *>(current) != nullptr) {
            return true;
        }
    }
    return false;
}

bool ConfiguratorShareThemeScope::isDarkOf(const QQuickItem *item)
{
    return !isInsideScope(item) && AppSettings::instance().isDark();
}

ConfiguratorShareThemeScopeAttached *ConfiguratorShareThemeScope::qmlAttachedProperties(QObject *object)
{
    // The constructor hands the object on as QObject parent, so the attached object is deleted
    // along with it.
    return new ConfiguratorShareThemeScopeAttached(object);
}

ConfiguratorShareThemeScopeAttached::ConfiguratorShareThemeScopeAttached(QObject *attachee)
    : QObject(attachee)
    , m_attachee(attachee)
{
    connect(&AppSettings::instance(), &AppSettings::isDarkChanged, this,
            &ConfiguratorShareThemeScopeAttached::refresh);
    if (auto *item = qobject_cast<QQuickItem *>(attachee)) {
        // ~QQuickItem detaches from the parent and announces it after the item's own QML part
        // is gone: a detach is not followed, only a move to another parent.
        connect(item, &QQuickItem::parentChanged, this, [this](QQuickItem *parent) {
            if (parent != nullptr) {
                refresh();
            }
        });
    }
    // Starts from the application's mode, which refresh then corrects to light if the item already
    // sits in a scope.
    m_isDark = AppSettings::instance().isDark();
    refresh();
}

void ConfiguratorShareThemeScopeAttached::refresh()
{
    // An attachee that is not a visual item, or is already gone, has no parent chain to search and
    // follows the application's mode.
    const auto *item = qobject_cast<const QQuickItem *>(m_attachee.data());
    const bool dark = item != nullptr ? ConfiguratorShareThemeScope::isDarkOf(item)
                                      : AppSettings::instance().isDark();
    if (dark != m_isDark) {
        m_isDark = dark;
        emit isDarkChanged();
    }
}

} // namespace quorvalin
