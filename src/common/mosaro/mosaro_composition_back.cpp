/*
 * Routes a back request to whatever should close first. Features store callbacks per tab in one
 * shared instance, from C++ or through QML functions, and a request then tries the user form, the
 * selected tab's pane and last the route. The overloads with plain flags only decide and report an
 * Outcome; the QML overloads derive those flags from the navigator and the window metrics, call
 * them, and pop the navigator themselves when no pane took the request.
 */
#include "common/mosaro/mosaro_composition_back.h"

#include "common/mosaro/mosaro_multi_pane_layout.h"
#include "common/shell_layout/app_shell_media_query.h"
#include "core/hooks/app_feature_hooks.h"
#include "features/shell/models/app_shell_tab.h"

#include <QJSEngine>
#include <QJSValue>
#include <QQmlEngine>

#include <utility>

namespace quorvalin {

MosaroCompositionBack::MosaroCompositionBack(QObject *parent) : QObject(parent) {}

MosaroCompositionBack &MosaroCompositionBack::instance()
{
    static MosaroCompositionBack back(nullptr);
    return back;
}

MosaroCompositionBack *MosaroCompositionBack::create(QQmlEngine *engine, QJSEngine *)
{
    MosaroCompositionBack *back = &instance();
    // The instance is a function-local static, so the QML engine must not take ownership and
    // delete it.
    QJSEngine::setObjectOwnership(back, QJSEngine::CppOwnership);
    // Rules written in QML hold functions of this engine; none may outlive it.
    QObject::connect(engine, &QObject::destroyed, back, [back] {
        // The set is emptied into a local copy first, because registerPaneBack removes from the
        // member set and would otherwise change it during the loop. An undefined QJSValue is not
        // callable, so each call drops that tab's rule.
        const QSet<int> tabs = std::exchange(back->m_qmlRuleTabs, {});
        for (int tab : tabs)
            back->registerPaneBack(tab, QJSValue());
    });
    return back;
}

void MosaroCompositionBack::setOffersPaneBack(std::function<bool()> popCompositionPane)
{
    m_offersPaneBack = std::move(popCompositionPane);
}

void MosaroCompositionBack::setOrdersPaneBack(std::function<bool()> popCompositionPane)
{
    m_ordersPaneBack = std::move(popCompositionPane);
}

void MosaroCompositionBack::setSettingsPaneBack(SettingsPaneBack rule)
{
    m_settingsPaneBack = std::move(rule);
}

void MosaroCompositionBack::setUserDetailBack(UserDetailBack rule)
{
    m_userDetailBack = std::move(rule);
}

void MosaroCompositionBack::registerPaneBack(int tabId, const QJSValue &popCompositionPane)
{
    std::function<bool()> rule;
    // Anything that is not a function leaves `rule` empty, which unregisters the tab.
    if (popCompositionPane.isCallable()) {
        rule = [popCompositionPane]() { return popCompositionPane.call().toBool(); };
    }
    // Must run before the switch, which moves `rule` away. The set remembers which tabs hold
    // functions of a QML engine, so they can be dropped with it.
    if (rule)
        m_qmlRuleTabs.insert(tabId);
    else
        m_qmlRuleTabs.remove(tabId);
    switch (tabId) {
    case AppShellTab::kOffers:
        setOffersPaneBack(std::move(rule));
        break;
    case AppShellTab::kOrders:
        setOrdersPaneBack(std::move(rule));
        break;
    case AppShellTab::kSettings:
        if (rule)
            setSettingsPaneBack(SettingsPaneBack{{}, {}, {}, std::move(rule)});
        else
            m_settingsPaneBack.reset();
        break;
    default:
        break;
    }
}

void MosaroCompositionBack::clearRules()
{
    m_offersPaneBack = {};
    m_ordersPaneBack = {};
    m_settingsPaneBack.reset();
    m_userDetailBack.reset();
    m_qmlRuleTabs.clear();
}

bool MosaroCompositionBack::tryPopTab(int tabId) const
{
    switch (tabId) {
    case AppShellTab::kOffers:
        // An empty std::function throws when called, so it is tested first; a tab without a rule
        // yields false.
        return m_offersPaneBack && m_offersPaneBack();
    case AppShellTab::kOrders:
        return m_ordersPaneBack && m_ordersPaneBack();
    case AppShellTab::kSettings:
        return settingsBack();
    default:
        return false;
    }
}

bool MosaroCompositionBack::tryPopActiveTab() const
{
    const AppFeatureHooks &hooks = AppFeatureHooks::instance();
    return hooks.selectedShellTab && tryPopTab(hooks.selectedShellTab());
}

// Tries the steps from innermost to outermost and stops at the first that takes the request. Any
// callback may be empty, and its step is then skipped.
bool MosaroCompositionBack::settingsBack() const
{
    if (!m_settingsPaneBack)
        return false;
    const SettingsPaneBack &rule = *m_settingsPaneBack;
    if (rule.usersEditorOpen && rule.usersEditorOpen()) {
        // requestLeave reports no result, so the request counts as handled whether or not the
        // editor closes; going on would close the pane behind the open editor.
        if (rule.requestLeave)
            rule.requestLeave();
        return true;
    }
    if (rule.popParametersSubPage && rule.popParametersSubPage())
        return true;
    return rule.popCompositionPane && rule.popCompositionPane();
}

MosaroCompositionBack::Outcome MosaroCompositionBack::popEmbeddedPaneOrRoute(bool firstRoute, bool windowShouldUse) const
{
    // The order of the tests matters: tryPopActiveTab really closes a pane, so it may run only
    // once both conditions hold.
    if (firstRoute && windowShouldUse && tryPopActiveTab())
        return Outcome::ClosedPane;
    return Outcome::PopRoute;
}

MosaroCompositionBack::Outcome MosaroCompositionBack::popUserDetailOrRoute(bool firstRoute, bool windowShouldUse,
                                                                           const std::optional<QString> &userId) const
{
    // Unlike the tab's pane rule, the user form is tried whatever the route, so `firstRoute`
    // matters only in the fallback at the end.
    if (windowShouldUse && m_userDetailBack) {
        const UserDetailBack &rule = *m_userDetailBack;
        if (!userId && rule.newUserEditorOpen && rule.newUserEditorOpen()) {
            if (rule.closeNewUserEditor)
                rule.closeNewUserEditor();
            return Outcome::ClosedPane;
        }
        const std::optional<QString> openUser = rule.openUserId ? rule.openUserId() : std::nullopt;
        // Closes the form only if it shows the same user as the asking page: a page for user "7"
        // while "9" is open falls through to the general rule.
        if (userId && openUser && *openUser == *userId) {
            if (rule.closeOpenUser)
                rule.closeOpenUser();
            return Outcome::ClosedPane;
        }
    }
    return popEmbeddedPaneOrRoute(firstRoute, windowShouldUse);
}

bool MosaroCompositionBack::popNavigator(QObject *navigator)
{
    // Like a navigator's maybePop: the first page never pops, the window's back goes elsewhere.
    if (!navigator || navigator->property("depth").toInt() <= 1)
        return false;
    QJSEngine *engine = qjsEngine(navigator);
    if (!engine)
        return false;
    QJSValue target = engine->toScriptValue(navigator);
    QJSValue pop = target.property(QStringLiteral("pop"));
    if (!pop.isCallable())
        return false;
    // Called with the navigator as `this`, since pop is a method and needs its object.
    pop.callWithInstance(target);
    return true;
}

bool MosaroCompositionBack::popEmbeddedPaneOrRoute(QObject *navigator, const QVariantMap &metrics) const
{
    // No navigator counts as the first route, so a pane can still close; if none does,
    // popNavigator returns false. At depth 3 the tab's rule is skipped and the navigator pops.
    const bool firstRoute = !navigator || navigator->property("depth").toInt() <= 1;
    const bool multiPane = MosaroMultiPaneLayout::windowShouldUse(AppShellMediaQuery::fromVariantMap(metrics));
    if (popEmbeddedPaneOrRoute(firstRoute, multiPane) == Outcome::ClosedPane)
        return true;
    return popNavigator(navigator);
}

bool MosaroCompositionBack::popUserDetailOrRoute(QObject *navigator, const QVariantMap &metrics, const QVariant &userId) const
{
    const bool firstRoute = !navigator || navigator->property("depth").toInt() <= 1;
    const bool multiPane = MosaroMultiPaneLayout::windowShouldUse(AppShellMediaQuery::fromVariantMap(metrics));
    // Undefined or null from QML becomes nullopt, meaning the new-user form; an empty string is
    // still an id.
    const std::optional<QString> user = userId.isValid() && !userId.isNull() ? std::optional<QString>(userId.toString()) : std::nullopt;
    if (popUserDetailOrRoute(firstRoute, multiPane, user) == Outcome::ClosedPane)
        return true;
    return popNavigator(navigator);
}

} // namespace quorvalin
