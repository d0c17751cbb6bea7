#pragma once

#include "common/lists/list_controller_instance.h"
#include "common/lists/live_list_watch.h"
#include "features/auth/models/app_user.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

class QQuickItem;

namespace quorvalin {

class MosaroCompositionBack;

class AuthSessionHooks;
class GlobalUserRepository;
class UserRepository;

// The signed-in user's company members for the users page and the settings menu: watched live,
// the root user hidden from everybody else, sorted with the signed-in user first and then by
// name in the Turkish alphabet, each with the company-wide access flag (read for managers and
// the root user only), and which member the side-pane editor shows. Reset at sign-out.
class UsersController : public QObject, public ListControllerInstance<UsersController> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int userCount READ userCount NOTIFY usersChanged)
    Q_PROPERTY(bool canManageUsers READ canManageUsers NOTIFY usersChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged BINDABLE bindableIsLoading)
    Q_PROPERTY(QString selectedEditorUserId READ selectedEditorUserIdText NOTIFY editorChanged)
    Q_PROPERTY(bool isAddUserEditorOpen READ isAddUserEditorOpen NOTIFY editorChanged)
    Q_PROPERTY(bool hasOpenEditor READ hasOpenEditor NOTIFY editorChanged)
    // The rows the users page draws: { id, name, email, photoUrl, photoBase64, badges: [{ labelKey,
    // color }], inactive, canOpen }.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY usersChanged)

public:
    struct Dependencies {
        Dependencies() {}
        std::function<UserRepository *()> userRepository;
        // None without the cloud: every member then counts as active.
        std::function<GlobalUserRepository *()> globalUserRepository;
        std::function<std::optional<AppUser>()> currentUser;
        // The resolved company id; none while no company is resolved.
        std::function<std::optional<QString>()> companyId;
    };

    // Sign-out resets the controller.
    static void registerHooks(AuthSessionHooks &hooks);
    // The back of a user form shown as the users pane's editor closes the editor.
    static void registerUserDetailBack(MosaroCompositionBack &back);

    // No default constructor: QML would make its own controller with it instead of calling create().
    explicit UsersController(Dependencies dependencies, QObject *parent = nullptr);
    ~UsersController() override;

    const QList<AppUser> &users() const { return m_users; }
    int userCount() const { return int(m_users.size()); }
    const QHash<QString, bool> &activeStatusByUserId() const { return m_activeStatusByUserId; }
    bool canManageUsers() const { return m_canManageUsers; }
    bool isLoading() const { return m_isLoading.value(); }
    QBindable<bool> bindableIsLoading() { return &m_isLoading; }
    const std::optional<QString> &selectedEditorUserId() const { return m_selectedEditorUserId; }
    QString selectedEditorUserIdText() const { return m_selectedEditorUserId.value_or(QString()); }
    bool isAddUserEditorOpen() const { return m_isAddUserEditorOpen; }
    bool hasOpenEditor() const { return m_isAddUserEditorOpen || m_selectedEditorUserId.has_value(); }
    std::optional<AppUser> selectedEditorUser() const;

    // Binds the watch to the current company and user; completes when the first list and the
    // access flags that follow it are applied (or the watch failed). The same scope again waits
    // for that same first list and starts no second watch.
    QCoro::Task<void> startWatching();
    QCoro::Task<void> reset();
    // Reads the list once (after the user form closes); unreachable cloud is absorbed.
    QCoro::Task<void> reloadAfterEditor();

    bool isUserActive(const AppUser &user) const;
    QVariantList rows() const;
    // { text, background, border } of the inactive mark in the brightness.
    Q_INVOKABLE static QVariantMap inactiveBadgeColors(bool dark);
    bool canEditUser(const AppUser &user) const;

    Q_INVOKABLE void showUserEditor(const QString &userId);
    Q_INVOKABLE void showAddUserEditor();
    Q_INVOKABLE void closeEditor();
    // QML: starts the watch without waiting for it.
    Q_INVOKABLE void watch();
    // Whether the member form's page is registered.
    Q_INVOKABLE bool hasUserForm() const;
    // Pushes the member form (a new member for an empty id) and reads the list again once it closes.
    Q_INVOKABLE void openUserForm(QQuickItem *context, const QString &userId);

Q_SIGNALS:
    void usersChanged();
    void isLoadingChanged();
    void editorChanged();

private:
    QCoro::Task<void> showUserForm(QQuickItem *context, QString userId);
    LiveListWatch::Source watchSource();
    std::optional<AppUser> currentUser() const;
    QCoro::Task<void> readUsersOnce(LiveListWatch::Guard guard);
    void applyUsers(const std::vector<AppUser> &delivered);
    void clearHeld();
    QCoro::Task<void> reloadActivationStatus(quint64 generation, QList<AppUser> users);

    Dependencies m_dependencies;
    QList<AppUser> m_allUsers;
    QList<AppUser> m_users;
    QHash<QString, bool> m_activeStatusByUserId;
    bool m_canManageUsers = false;
    std::optional<QString> m_selectedEditorUserId;
    bool m_isAddUserEditorOpen = false;
    // The access flags that follow a list; the first list counts as loading until they are read.
    quint64 m_activationGeneration = 0;
    QFuture<void> m_activationRead;
    QProperty<bool> m_activationLoading{false};
    LiveListWatch m_watch;
    Q_OBJECT_BINDABLE_PROPERTY(UsersController, bool, m_isLoading, &UsersController::isLoadingChanged)
};

} // namespace quorvalin
