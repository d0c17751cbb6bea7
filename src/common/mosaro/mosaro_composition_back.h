#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace quorvalin {

// Back requests in the Mosaro composition: the selected tab's last open pane closes before a
// route pops. The list features (offers, orders, settings) register how their panes close;
// a tab without a registered rule closes nothing.
class MosaroCompositionBack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The settings tab's panes: a user editor goes through the unsaved-changes guard first,
    // then an open parameters sub-page closes, then the open pane.
    struct SettingsPaneBack {
        // The users pane is selected and a user editor is open.
        std::function<bool()> usersEditorOpen;
        // Leaves the pane through the unsaved-changes guard.
        std::function<void()> requestLeave;
        std::function<bool()> popParametersSubPage;
        std::function<bool()> popCompositionPane;
    };

    // The user form of the users pane.
    struct UserDetailBack {
        std::function<bool()> newUserEditorOpen;
        std::function<void()> closeNewUserEditor;
        // The user whose form is open, if any.
        std::function<std::optional<QString>()> openUserId;
        std::function<void()> closeOpenUser;
    };

    enum class Outcome { ClosedPane, PopRoute };

    static MosaroCompositionBack &instance();
    static MosaroCompositionBack *create(QQmlEngine *, QJSEngine *);

    // No default constructor: QML would make its own instance with it instead of calling create().
    explicit MosaroCompositionBack(QObject *parent);

    // Each closes the tab's last open pane and tells whether it closed one.
    void setOffersPaneBack(std::function<bool()> popCompositionPane);
    void setOrdersPaneBack(std::function<bool()> popCompositionPane);
    void setSettingsPaneBack(SettingsPaneBack rule);
    void setUserDetailBack(UserDetailBack rule);
    // For rules written in QML: popCompositionPane is a function returning whether it closed a
    // pane; for the settings tab it is the whole rule.
    Q_INVOKABLE void registerPaneBack(int tabId, const QJSValue &popCompositionPane);
    // Drops every registered rule (tests).
    Q_INVOKABLE void clearRules();

    // The rule of one tab; true when it closed something.
    bool tryPopTab(int tabId) const;
    // The rule of the tab AppShellController has selected.
    Q_INVOKABLE bool tryPopActiveTab() const;

    // The back action of a page that may be shown as a pane: on the first route of a multi-pane
    // window the tab's last pane closes; otherwise the route pops.
    Outcome popEmbeddedPaneOrRoute(bool firstRoute, bool windowShouldUse) const;
    Outcome popUserDetailOrRoute(bool firstRoute, bool windowShouldUse, const std::optional<QString> &userId) const;

    // For QML: navigator is a StackView (depth, pop()); metrics the window map. Pops the
    // navigator only when it holds more than its first page. True when something was closed.
    Q_INVOKABLE bool popEmbeddedPaneOrRoute(QObject *navigator, const QVariantMap &metrics) const;
    // userId: a user id, or undefined for the new-user form.
    Q_INVOKABLE bool popUserDetailOrRoute(QObject *navigator, const QVariantMap &metrics, const QVariant &userId) const;

private:
    bool settingsBack() const;
    static bool popNavigator(QObject *navigator);

    std::function<bool()> m_offersPaneBack;
    std::function<bool()> m_ordersPaneBack;
    std::optional<SettingsPaneBack> m_settingsPaneBack;
    std::optional<UserDetailBack> m_userDetailBack;
};

} // namespace quorvalin
