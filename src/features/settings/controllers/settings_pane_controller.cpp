#include "features/settings/controllers/settings_pane_controller.h"

#include "common/mosaro/mosaro_composition_back.h"
#include "features/settings/controllers/users_controller.h"
#include "features/settings/widgets/parameters_sub_page_pane_scope.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>
#include <utility>

namespace quorvalin {

namespace {

std::unique_ptr<SettingsPaneController> &processController()
{
    static std::unique_ptr<SettingsPaneController> controller;
    return controller;
}

bool isNavigator(const QQuickItem *item)
{
    return item->property("depth").isValid() && item->metaObject()->indexOfProperty("currentItem") >= 0;
}

// The nearest page stack above the context, and the page of it that holds the context.
std::pair<QQuickItem *, QQuickItem *> navigatorAndPageOf(QQuickItem *context)
{
    QQuickItem *page = nullptr;
    for (QQuickItem *item = context; item; item = item->parentItem()) {
        if (isNavigator(item))
            return {item, page};
        page = item;
    }
    return {nullptr, nullptr};
}

// The page stack that holds the context, when it holds more than the context's page.
QQuickItem *poppableNavigatorOf(QQuickItem *context)
{
    QQuickItem *navigator = navigatorAndPageOf(context).first;
    return navigator && navigator->property("depth").toInt() > 1 ? navigator : nullptr;
}

} // namespace

SettingsPaneController &SettingsPaneController::instance()
{
    std::unique_ptr<SettingsPaneController> &controller = processController();
    if (!controller) {
        Dependencies dependencies;
        dependencies.closeUserEditor = [] { UsersController::instance().closeEditor(); };
        dependencies.userEditorOpen = [] { return UsersController::instance().hasOpenEditor(); };
        controller = std::make_unique<SettingsPaneController>(std::move(dependencies));
    }
    return *controller;
}

SettingsPaneController *SettingsPaneController::create(QQmlEngine *, QJSEngine *)
{
    SettingsPaneController *controller = &instance();
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void SettingsPaneController::resetInstanceForTests()
{
    processController().reset();
}

void SettingsPaneController::registerHooks()
{
    MosaroCompositionBack::SettingsPaneBack rule;
    rule.usersEditorOpen = [] {
        SettingsPaneController &panes = instance();
        return panes.m_selectedPane == SettingsPane::Users && panes.m_dependencies.userEditorOpen && panes.m_dependencies.userEditorOpen();
    };
    rule.requestLeave = [] { instance().requestLeave(); };
    rule.popParametersSubPage = [] { return instance().popParametersSubPage(); };
    rule.popCompositionPane = [] { return instance().popCompositionPane(); };
    MosaroCompositionBack::instance().setSettingsPaneBack(std::move(rule));
}

SettingsPaneController::SettingsPaneController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
}

void SettingsPaneController::open(SettingsPane pane)
{
    setParametersSubPage(std::nullopt);
    if (pane != SettingsPane::Users && m_dependencies.closeUserEditor)
        m_dependencies.closeUserEditor();
    setSelectedPane(pane);
}

void SettingsPaneController::openPane(int pane)
{
    if (pane >= 0 && pane < kSettingsPaneCount)
        open(SettingsPane(pane));
}

bool SettingsPaneController::close()
{
    if (!m_selectedPane)
        return false;
    setParametersSubPage(std::nullopt);
    if (m_dependencies.closeUserEditor)
        m_dependencies.closeUserEditor();
    setSelectedPane(std::nullopt);
    return true;
}

void SettingsPaneController::leave(QQuickItem *context)
{
    // A parameters sub-page beside its hub closes alone; the hub stays.
    if (context && ParametersSubPagePaneScope::contains(context)) {
        closeParametersSubPage();
        return;
    }
    QQuickItem *navigator = poppableNavigatorOf(context);
    QJSEngine *engine = navigator ? qjsEngine(navigator) : nullptr;
    if (!engine) {
        close();
        return;
    }
    QJSValue stack = engine->toScriptValue(static_cast<QObject *>(navigator));
    QJSValue pop = stack.property(QStringLiteral("pop"));
    if (pop.isCallable())
        pop.callWithInstance(stack);
    else
        close();
}

void SettingsPaneController::requestLeave()
{
    if (!m_selectedPane)
        return;
    if (!m_leaveHandler) {
        close();
        return;
    }
    // Held while it runs: the handler may clear or replace itself.
    const std::function<void()> handler = m_leaveHandler;
    handler();
}

bool SettingsPaneController::popCompositionPane()
{
    if (!m_selectedPane)
        return false;
    requestLeave();
    return true;
}

bool SettingsPaneController::popParametersSubPage()
{
    if (!m_parametersSubPage)
        return false;
    setParametersSubPage(std::nullopt);
    return true;
}

void SettingsPaneController::closeParametersSubPage()
{
    setParametersSubPage(std::nullopt);
}

void SettingsPaneController::openParametersSubPage(ParametersSubPage page)
{
    if (m_selectedPane != SettingsPane::Parameters)
        open(SettingsPane::Parameters);
    setParametersSubPage(page);
}

void SettingsPaneController::openParametersSubPageValue(int page)
{
    if (page >= 0 && page <= int(ParametersSubPage::ThicknessRules))
        openParametersSubPage(ParametersSubPage(page));
}

void SettingsPaneController::setLeaveHandlerFunction(const QJSValue &handler)
{
    m_leaveHandlerOwner = nullptr;
    if (!handler.isCallable()) {
        m_leaveHandler = nullptr;
        return;
    }
    m_leaveHandler = [handler]() mutable { handler.call(); };
}

void SettingsPaneController::registerLeaveHandler(QObject *owner, const QJSValue &handler)
{
    setLeaveHandlerFunction(handler);
    m_leaveHandlerOwner = m_leaveHandler ? owner : nullptr;
}

void SettingsPaneController::clearLeaveHandlerOf(QObject *owner)
{
    if (isLeaveHandlerOf(owner))
        clearLeaveHandler();
}

bool SettingsPaneController::navigatorCanPopOf(QQuickItem *context)
{
    return poppableNavigatorOf(context) != nullptr;
}

bool SettingsPaneController::isFirstRouteOf(QQuickItem *context)
{
    const auto [navigator, page] = navigatorAndPageOf(context);
    if (!navigator || !page)
        return true;
    QQuickItem *first = nullptr;
    // StackView::get(index) gives the page at that place without loading it.
    QMetaObject::invokeMethod(navigator, "get", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
    return first == nullptr || first == page;
}

void SettingsPaneController::setSelectedPane(std::optional<SettingsPane> pane)
{
    if (pane == m_selectedPane)
        return;
    m_selectedPane = pane;
    Q_EMIT selectedPaneChanged();
}

void SettingsPaneController::setParametersSubPage(std::optional<ParametersSubPage> page)
{
    if (page == m_parametersSubPage)
        return;
    m_parametersSubPage = page;
    Q_EMIT parametersSubPageChanged();
}

} // namespace quorvalin
