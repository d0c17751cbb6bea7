#include "features/settings/controllers/users_controller.h"

#include "common/mosaro/mosaro_composition_back.h"

#include "core/app/app_repository_registry.h"
#include "core/hooks/auth_session_hooks.h"
#include "core/services/navigator_page_push.h"
#include "core/utils/detached_task.h"
#include "core/utils/user_edit_policy.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/repositories/global_user_repository.h"
#include "features/auth/repositories/user_repository.h"
#include "features/settings/constants/users_constants.h"
#include "features/settings/services/settings_pane_registry.h"
#include "features/settings/utils/users_name_sort.h"
#include "platform/errors/attempt.h"

#include <QCoroFuture>
#include <QPointer>
#include <QPromise>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace quorvalin {

void UsersController::registerHooks(AuthSessionHooks &hooks)
{
    hooks.resetUsersAdministration = &UsersController::resetInstance;
}

void UsersController::registerUserDetailBack(MosaroCompositionBack &back)
{
    MosaroCompositionBack::UserDetailBack rule;
    rule.newUserEditorOpen = [] { return instance().isAddUserEditorOpen(); };
    rule.closeNewUserEditor = [] { instance().closeEditor(); };
    rule.openUserId = [] { return instance().selectedEditorUserId(); };
    rule.closeOpenUser = [] { instance().closeEditor(); };
    back.setUserDetailBack(std::move(rule));
}

UsersController::UsersController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies)), m_watch(watchSource())
{
    if (!m_dependencies.userRepository)
        m_dependencies.userRepository = &AppRepositoryRegistry::userRepository;
    if (!m_dependencies.globalUserRepository)
        m_dependencies.globalUserRepository = &AppRepositoryRegistry::globalUserRepository;
    if (!m_dependencies.currentUser)
        m_dependencies.currentUser = [] { return AuthController::instance().currentUser(); };
    m_isLoading.setBinding([this] { return m_watch.isLoadingProperty().value() || m_activationLoading.value(); });
}

UsersController::~UsersController() = default;

LiveListWatch::Source UsersController::watchSource()
{
    LiveListWatch::Source source;
    source.name = QStringLiteral("Users list");
    source.currentUser = [this] { return currentUser(); };
    source.companyId = m_dependencies.companyId;
    source.watch = [this](const std::optional<AppUser> &, const LiveListWatch::Feed &feed) -> std::optional<CloudListenerRegistration> {
        UserRepository *repository = m_dependencies.userRepository();
        if (!repository)
            return std::nullopt;
        return repository->watchUsers(feed.deliveries<std::vector<AppUser>>([this](const std::vector<AppUser> &users) { applyUsers(users); }),
                                      [failed = feed.failures()](const CloudException &failure) { failed(std::make_exception_ptr(failure)); });
    };
    source.reload = [this](std::optional<AppUser>, LiveListWatch::Guard guard) { return readUsersOnce(guard); };
    source.clear = [this] { clearHeld(); };
    source.reset = [this] { closeEditor(); };
    source.isEmpty = [this] { return m_users.isEmpty(); };
    // While the unreachable cloud's overlay covers the page, an empty list keeps its skeleton.
    source.blockedWatchKeepsLoading = true;
    return source;
}

std::optional<AppUser> UsersController::currentUser() const
{
    return m_dependencies.currentUser();
}

std::optional<AppUser> UsersController::selectedEditorUser() const
{
    if (!m_selectedEditorUserId)
        return std::nullopt;
    for (const AppUser &user : m_users) {
        if (user.id() == *m_selectedEditorUserId)
            return user;
    }
    return std::nullopt;
}

// Watch --------------------------------------------------------------------------------------

QCoro::Task<void> UsersController::startWatching()
{
    auto starting = m_watch.start();
    co_await starting;
    // The first list counts once its access flags are read.
    if (m_activationLoading.value()) {
        QFuture<void> reading = m_activationRead;
        co_await reading;
    }
}

QCoro::Task<void> UsersController::reset()
{
    m_watch.reset();
    co_return;
}

QCoro::Task<void> UsersController::reloadAfterEditor()
{
    auto loading = m_watch.load();
    co_await loading;
}

QCoro::Task<void> UsersController::readUsersOnce(LiveListWatch::Guard guard)
{
    std::vector<AppUser> users;
    if (UserRepository *repository = m_dependencies.userRepository()) {
        auto reading = repository->getUsers();
        users = co_await reading;
    }
    if (guard.current())
        applyUsers(users);
}

void UsersController::applyUsers(const std::vector<AppUser> &delivered)
{
    const std::optional<AppUser> user = currentUser();
    m_allUsers = QList<AppUser>(delivered.begin(), delivered.end());
    m_users = sortUsersByName(UserEditPolicy::usersVisibleTo(user, m_allUsers), user);
    m_canManageUsers = UserEditPolicy::canShareConfiguratorPrice(user);
    Q_EMIT usersChanged();

    // The watch ends its loading state once this returns: a first list stays loading until its
    // flags are read.
    const quint64 generation = ++m_activationGeneration;
    if (m_watch.isLoading())
        m_activationLoading = true;
    DetachedTask::start(reloadActivationStatus(generation, m_allUsers));
}

QCoro::Task<void> UsersController::reloadActivationStatus(quint64 generation, QList<AppUser> users)
{
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    m_activationRead = done->future();
    const QPointer<UsersController> self(this);
    GlobalUserRepository *global = m_dependencies.globalUserRepository();
    if (!global || !m_canManageUsers) {
        m_activeStatusByUserId.clear();
    } else {
        QStringList ids;
        for (const AppUser &user : users)
            ids.append(user.id());
        auto reading = attempt(global->getActiveStatusByAuthUids(ids));
        const Attempt<QHash<QString, bool>> read = co_await reading;
        if (!self) {
            done->finish();
            co_return;
        }
        // A failed read keeps the flags that were there, without a word.
        if (generation == m_activationGeneration && !read.failure && read.value)
            m_activeStatusByUserId = *read.value;
    }
    if (generation == m_activationGeneration) {
        m_activationLoading = false;
        Q_EMIT usersChanged();
    }
    done->finish();
}

void UsersController::clearHeld()
{
    ++m_activationGeneration;
    m_activationLoading = false;
    m_allUsers.clear();
    m_users.clear();
    m_activeStatusByUserId.clear();
    m_canManageUsers = false;
    Q_EMIT usersChanged();
}

// Access and the editor ------------------------------------------------------------------------

bool UsersController::isUserActive(const AppUser &user) const
{
    if (!m_canManageUsers)
        return true;
    return m_activeStatusByUserId.value(user.id(), true);
}

void UsersController::watch()
{
    DetachedTask::start(startWatching());
}

bool UsersController::hasUserForm() const
{
    return SettingsPaneRegistry::instance().find(SettingsPane::Profile) != nullptr;
}

void UsersController::openUserForm(QQuickItem *context, const QString &userId)
{
    DetachedTask::start(showUserForm(context, userId));
}

QCoro::Task<void> UsersController::showUserForm(QQuickItem *context, QString userId)
{
    const SettingsPaneRegistration *form = SettingsPaneRegistry::instance().find(SettingsPane::Profile);
    if (!form)
        co_return;
    QVariantMap properties;
    if (!userId.isEmpty())
        properties.insert(QStringLiteral("userId"), userId);
    QPointer<UsersController> self(this);
    auto showing = NavigatorPagePush::pushAndWait(context, QUrl(form->pageSource), properties);
    co_await showing;
    if (!self)
        co_return;
    auto reloading = reloadAfterEditor();
    co_await reloading;
}

QVariantMap UsersController::inactiveBadgeColors(bool dark)
{
    return {{QStringLiteral("text"), UsersConstants::inactiveBadgeText(dark)},
            {QStringLiteral("background"), UsersConstants::inactiveBadgeBackground(dark)},
            {QStringLiteral("border"), UsersConstants::inactiveBadgeBorder(dark)}};
}

QVariantList UsersController::rows() const
{
    QVariantList rows;
    rows.reserve(m_users.size());
    for (const AppUser &user : m_users) {
        QVariantList badges;
        for (const UsersConstants::Badge &badge : UsersConstants::badgesFor(user))
            badges.push_back(QVariantMap{{QStringLiteral("labelKey"), badge.labelKey}, {QStringLiteral("color"), badge.color}});
        rows.push_back(QVariantMap{
            {QStringLiteral("id"), user.id()},
            {QStringLiteral("name"), user.name()},
            {QStringLiteral("email"), user.email()},
            {QStringLiteral("photoUrl"), user.profilePhotoUrl().value_or(QString())},
            {QStringLiteral("photoBase64"), user.profilePhotoBase64().value_or(QString())},
            {QStringLiteral("badges"), badges},
            {QStringLiteral("inactive"), m_canManageUsers && !isUserActive(user)},
            {QStringLiteral("canOpen"), canEditUser(user)},
        });
    }
    return rows;
}

bool UsersController::canEditUser(const AppUser &user) const
{
    return UserEditPolicy::canOpenEditor(currentUser(), user);
}

void UsersController::showUserEditor(const QString &userId)
{
    m_isAddUserEditorOpen = false;
    m_selectedEditorUserId = userId;
    Q_EMIT editorChanged();
}

void UsersController::showAddUserEditor()
{
    m_selectedEditorUserId.reset();
    m_isAddUserEditorOpen = true;
    Q_EMIT editorChanged();
}

void UsersController::closeEditor()
{
    m_selectedEditorUserId.reset();
    m_isAddUserEditorOpen = false;
    Q_EMIT editorChanged();
}

} // namespace quorvalin
