#pragma once

#include "features/settings/models/parameters_sub_page.h"
#include "features/settings/models/settings_pane.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

namespace quorvalin {

// Which settings page is open beside the menu, which parameters sub-page beside the parameters
// hub, and how the page with unsaved changes is left. Every settings page leaves through it, and
// the shell's back closes the innermost settings pane through it. It belongs to no user: sign-out
// leaves it as it is (the hub shows a pane only while its menu offers it).
class SettingsPaneController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // -1: none.
    Q_PROPERTY(int selectedPane READ selectedPaneValue NOTIFY selectedPaneChanged)
    Q_PROPERTY(int parametersSubPage READ parametersSubPageValue NOTIFY parametersSubPageChanged)

public:
    struct Dependencies {
        Dependencies() {}
        // Closes the users pane's member editor.
        std::function<void()> closeUserEditor;
        // Whether the users pane's member editor is open.
        std::function<bool()> userEditorOpen;
    };

    static SettingsPaneController &instance();
    static SettingsPaneController *create(QQmlEngine *, QJSEngine *);
    // The shell's back in the settings tab goes through the process-wide controller.
    static void registerHooks();

    // No default constructor: QML would make its own controller with it instead of calling create().
    explicit SettingsPaneController(Dependencies dependencies, QObject *parent = nullptr);

    std::optional<SettingsPane> selectedPane() const { return m_selectedPane; }
    std::optional<ParametersSubPage> parametersSubPage() const { return m_parametersSubPage; }
    int selectedPaneValue() const { return m_selectedPane ? int(*m_selectedPane) : -1; }
    int parametersSubPageValue() const { return m_parametersSubPage ? int(*m_parametersSubPage) : -1; }

    void open(SettingsPane pane);
    Q_INVOKABLE void openPane(int pane);
    // False, changing nothing, without a selected pane.
    Q_INVOKABLE bool close();
    // Closes the parameters sub-page when the context stands beside the hub (inside
    // ParametersSubPagePaneScope); else pops the context's navigator when it can pop (a pushed
    // page), else closes the pane.
    Q_INVOKABLE void leave(QQuickItem *context);
    // Through the unsaved-changes guard when one is registered.
    Q_INVOKABLE void requestLeave();
    Q_INVOKABLE bool popCompositionPane();
    Q_INVOKABLE bool popParametersSubPage();
    Q_INVOKABLE void closeParametersSubPage();
    void openParametersSubPage(ParametersSubPage page);
    Q_INVOKABLE void openParametersSubPageValue(int page);

    // The guard of the page with unsaved changes registers its leave request; the last one wins.
    void setLeaveHandler(std::function<void()> handler)
    {
        m_leaveHandler = std::move(handler);
        m_leaveHandlerOwner = nullptr;
    }
    Q_INVOKABLE void setLeaveHandlerFunction(const QJSValue &handler);
    Q_INVOKABLE void clearLeaveHandler()
    {
        m_leaveHandler = nullptr;
        m_leaveHandlerOwner = nullptr;
    }
    Q_INVOKABLE bool hasLeaveHandler() const { return bool(m_leaveHandler); }
    // A guard registers under its own name, and clears only a handler it registered.
    Q_INVOKABLE void registerLeaveHandler(QObject *owner, const QJSValue &handler);
    Q_INVOKABLE void clearLeaveHandlerOf(QObject *owner);
    Q_INVOKABLE bool isLeaveHandlerOf(QObject *owner) const { return m_leaveHandler && owner && m_leaveHandlerOwner == owner; }

    // The page stack that shows the context: whether it can pop, and whether the context's page
    // is its first page (true without a stack).
    Q_INVOKABLE static bool navigatorCanPopOf(QQuickItem *context);
    Q_INVOKABLE static bool isFirstRouteOf(QQuickItem *context);

    // Tests start from nothing.
    static void resetInstanceForTests();

Q_SIGNALS:
    void selectedPaneChanged();
    void parametersSubPageChanged();

private:
    void setSelectedPane(std::optional<SettingsPane> pane);
    void setParametersSubPage(std::optional<ParametersSubPage> page);

    Dependencies m_dependencies;
    std::optional<SettingsPane> m_selectedPane;
    std::optional<ParametersSubPage> m_parametersSubPage;
    std::function<void()> m_leaveHandler;
    QPointer<QObject> m_leaveHandlerOwner;
};

} // namespace quorvalin
