#pragma once

#include "host/plugin_registry.h"
#include "platform/clock/clock.h"

#include <QQuickView>

namespace quorvalin {

class PreferenceStore;

// The main window: hosts the application's root view, remembers its frame in the preference
// store, keeps itself on a screen and carries the product version in its title.
class MainAppWindow : public QQuickView {
    Q_OBJECT

public:
    static constexpr char kFrameAutosaveName[] = "QuorvalinMainWindow";
    static constexpr QSize kMinimumSize{360, 480};
    static constexpr QSize kDefaultSize{1280, 820};

    // The view is built on engine, which must outlive it (prepareApplicationEngine() sets it up).
    MainAppWindow(PreferenceStore &preferences, QQmlEngine &engine);

    // The start-up sequence; runs once, right after the window is created.
    void awakeFromNib();

    const PluginRegistry &pluginRegistry() const { return m_plugins; }

protected:
    bool event(QEvent *event) override;

private:
    void ensureVisibleOnScreen();
    void restoreFrame();
    void scheduleFrameSave();
    void saveFrame();

    PreferenceStore &m_preferences;
    PluginRegistry m_plugins;
    TimerHandle m_frameSave;
    bool m_frameRestored = false;
};

} // namespace quorvalin
