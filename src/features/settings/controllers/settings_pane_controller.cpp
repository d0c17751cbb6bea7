#include "features/settings/controllers/settings_pane_controller.h"

#include "common/mosaro/mosaro_composition_back.h"
#include "features/settings/controllers/users_controller.h"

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

// The page stack that holds the context, when it holds more than the context's page.
QQuickItem *poppableNavigatorOf(QQuickItem *context)
{
    for (QQuickItem *item = context; item; item = item->parentItem()) {
        const QVariant depth = item->property("depth");
        if (depth.isValid() && item->metaObject()->indexOfProperty("currentItem") >= 0)
            return depth.toInt() > 1 ? item : nullptr;
    }
    return nullptr;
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
    if (!handler.isCallable()) {
        m_leaveHandler = nullptr;
        return;
    }
    m_leaveHandler = [handler]() mutable { handler.call(); };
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
