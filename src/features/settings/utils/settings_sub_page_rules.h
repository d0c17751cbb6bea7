#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The rules of the settings page frame: when a page's unsaved-changes guard answers the pane's
// leave requests, and which back action and back button a settings sub-page gets.
class SettingsSubPageRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum BackAction {
        // The page's own back action.
        OwnBack,
        // Closes the parameters sub-page beside the parameters hub.
        CloseParametersSubPage,
        // Asks the pane's leave handler (the guard) before closing the pane.
        RequestPaneLeave,
        // The page's guard decides, then pops the page.
        GuardedPop,
    };
    Q_ENUM(BackAction)

    using QObject::QObject;

    // The guard answers the pane's leave requests when it asks to as the first route of its
    // navigator, or when its navigator cannot pop while a pane is selected (pane content).
    Q_INVOKABLE static bool guardRegisters(bool registerWhenFirstRoute, bool firstRoute, bool navigatorCanPop, bool paneSelected);
    // Pane root: not in phone chrome, the first route, and a pane selected.
    Q_INVOKABLE static bool isPaneRoot(bool phoneChrome, bool firstRoute, bool paneSelected);
    Q_INVOKABLE static BackAction backActionOf(bool hasOwnBack, bool inParametersSubPagePane, bool paneRoot);
    // Hidden only for a first route outside phone chrome without an own back that is no pane root.
    Q_INVOKABLE static bool showsBackButton(bool firstRoute, bool phoneChrome, bool hasOwnBack, bool paneRoot);
};

} // namespace quorvalin
