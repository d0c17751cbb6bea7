#include "features/settings/controllers/user_form_controller.h"

#include "common/constants/app_icons.h"
#include "common/haptics/app_haptics.h"
#include "common/widgets/app_popup_route.h"
#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firestore_scope.h"
#include "core/models/global_user.h"
#include "core/stores/app_settings.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/text_parsing_helpers.h"
#include "core/utils/user_edit_policy.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/repositories/session_repository.h"
#include "features/auth/repositories/user_repository.h"
#include "features/auth/services/user_profile_photo_service.h"
#include "features/auth/services/user_provisioning_service.h"
#include "features/auth/utils/password_validator.h"
#include "features/auth/utils/user_repository_policy.h"
#include "features/settings/controllers/users_controller.h"
#include "features/settings/models/user_permission_catalogue.h"
#include "features/settings/services/new_member_records.h"
#include "features/settings/services/user_activation_service.h"
#include "features/settings/services/user_form_save_handler.h"
#include "features/settings/utils/user_session_display.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"

#include <QList>

#include <utility>
#include <vector>

namespace quorvalin {

namespace {

QCoro::Task<bool> userFormConfirmActivation(QPointer<QQuickItem> view, UserFormActivationHandler::Confirmation confirmation)
{
    if (!view)
        co_return false;
    AppPopupRoute::AppConfirmOptions options;
    options.confirmKey = confirmation.messageKey;
    options.destructive = !confirmation.activating;
    auto asking = AppPopupRoute::confirmAppAction(confirmation.activating ? AppIcons::accountPlus() : AppIcons::accountRemove(),
                                                  confirmation.actionKey, view, confirmation.titleKey, options);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

UserFormController::Dependencies userFormProcessDependencies()
{
    UserFormController::Dependencies dependencies;
    dependencies.currentUser = [] { return AuthController::instance().currentUser(); };
    dependencies.cloudAvailable = &FirebaseBootstrap::isCloudAvailable;
    dependencies.findUser = [](const QString &id) -> std::optional<AppUser> {
        for (const AppUser &user : UsersController::instance().users()) {
            if (user.id() == id)
                return user;
        }
        return std::nullopt;
    };
    dependencies.userRepository = &AppRepositoryRegistry::userRepository;
    dependencies.globalUserRepository = &AppRepositoryRegistry::globalUserRepository;
    dependencies.sessionRepository = &AppRepositoryRegistry::sessionRepository;
    dependencies.scope = &FirestoreScope::tryActive;
    dependencies.createMember = [](QString email, QString password, std::function<QCoro::Task<void>(QString)> commit) {
        return UserProvisioningService::instance().createMember(std::move(email), std::move(password), std::move(commit));
    };
    dependencies.encodePhoto = [](QByteArray bytes) { return UserProfilePhotoService::instance().encodePhotoBase64(std::move(bytes)); };
    dependencies.syncCurrentUser = [](AppUser stored) { return AuthController::instance().syncCurrentUser(std::move(stored)); };
    dependencies.makeActivationService = [] { return std::make_shared<UserActivationService>(); };
    dependencies.confirmActivation = &userFormConfirmActivation;
    dependencies.successHaptic = [] { return AppHaptics::instance().success(); };
    dependencies.showMessage = [](QQuickItem *view, const QString &messageKey, AppSnackBarType type) {
        AppSnackBar::instance().show(view, LabelTranslation::translate(messageKey), type);
    };
    dependencies.reloadUsers = [] { DetachedTask::start(UsersController::instance().reloadAfterEditor()); };
    dependencies.languageCode = [] { return AppSettings::instance().numberLangCode(); };
    return dependencies;
}

// The account's records, made once the account exists: the commit the provisioning runs while
// the account is new, so that a failure here deletes it again.
struct UserFormNewMember {
    UserFormController::SaveWork work;
    QString email;
    QString name;
    std::optional<QByteArray> photo;
    FirestorePathResolver scope;
    std::optional<AppUser> stored;
};

QCoro::Task<void> userFormCommitNewMember(std::shared_ptr<UserFormNewMember> member, QString uid)
{
    std::optional<QString> photoText;
    if (member->photo && !member->photo->isEmpty()) {
        auto encoding = member->work.dependencies.encodePhoto(*member->photo);
        photoText = co_await encoding;
    }
    const AppUser record = UserRepositoryPolicy::guardCreate(
        UserFormController::buildUserFromForm(member->work, uid, member->name, member->email, std::nullopt, photoText, true),
        member->work.actor);
    const GlobalUser entry(uid, member->scope.companyId(), record.email(), member->scope.productId(), true, false);
    auto committing = NewMemberRecords::commit(member->scope, record, entry);
    co_await committing;
    member->stored = record;
}

QCoro::Task<void> userFormRunSaveDetached(QPointer<UserFormController> form, bool formValid)
{
    if (!form)
        co_return;
    auto saving = form->runSave(formValid);
    co_await saving;
}

bool userFormFlagInRange(int flag)
{
    return flag >= 0 && flag <= int(UserPermissionFlag::EnterAssemblyAndDelivery);
}

} // namespace

UserFormController::UserFormController(QObject *parent) : UserFormController(userFormProcessDependencies(), std::nullopt, parent)
{
    // Made by QML: the member comes with userId.
    m_userTaken = false;
    connect(&AuthController::instance(), &AuthController::currentUserChanged, this, &UserFormController::signedInUserChanged);
    connect(&AppSettings::instance(), &AppSettings::numberLangCodeChanged, this, &UserFormController::sessionChanged);
}

UserFormController::UserFormController(Dependencies dependencies, std::optional<AppUser> edited, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
    m_actingUser = m_dependencies.currentUser();
    editUser(std::move(edited));
    m_userTaken = true;
}

UserFormController::~UserFormController() = default;

void UserFormController::editUser(std::optional<AppUser> edited)
{
    m_editedUser = std::move(edited);
    m_permissions = UserFormPermissions::fromUser(m_editedUser);
    m_inputs = UserFormInputs{};
    if (m_editedUser) {
        m_inputs.name = m_editedUser->name();
        m_inputs.email = m_editedUser->email();
        m_inputs.storedPhoto = m_editedUser->profilePhotoBase64();
    }
}

UserFormController::SaveWork UserFormController::saveWork() const
{
    return SaveWork{m_dependencies, m_actingUser, m_editedUser, m_permissions};
}

QString UserFormController::userId() const
{
    return m_editedUser ? m_editedUser->id() : QString();
}

std::optional<AppUser> UserFormController::memberOfId(const Dependencies &dependencies, const std::optional<AppUser> &actingUser,
                                                    const QString &id)
{
    const QString wanted = id.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    if (std::optional<AppUser> listed = dependencies.findUser(wanted))
        return listed;
    // One's own form may open before the users list has arrived: the signed-in record is the same
    // member, and without it the form would offer to add a new member instead.
    if (actingUser && actingUser->id() == wanted)
        return actingUser;
    return std::nullopt;
}

void UserFormController::setUserId(const QString &id)
{
    if (m_userTaken)
        return;
    m_userTaken = true;
    editUser(memberOfId(m_dependencies, m_actingUser, id));
    Q_EMIT userChanged();
    Q_EMIT signedInUserChanged();
    Q_EMIT nameChanged();
    Q_EMIT emailChanged();
    Q_EMIT photoChanged();
    Q_EMIT permissionsChanged();
    Q_EMIT formStateChanged();
}

void UserFormController::setView(QQuickItem *view)
{
    if (m_presence.setView(view))
        Q_EMIT viewChanged();
}

QString UserFormController::photoUrlText() const
{
    return m_editedUser ? m_editedUser->profilePhotoUrl().value_or(QString()) : QString();
}

bool UserFormController::canEditPermissions() const
{
    return !m_editedUser || UserEditPolicy::canEditPermissions(m_actingUser, *m_editedUser);
}

bool UserFormController::canEditName() const
{
    return !m_editedUser || UserEditPolicy::canEditName(m_actingUser, *m_editedUser);
}

bool UserFormController::canEditEmail() const
{
    return !m_editedUser;
}

bool UserFormController::canEditProfilePhoto() const
{
    return m_dependencies.cloudAvailable() && canEditName();
}

bool UserFormController::requiresAuthProvisioning() const
{
    return !m_editedUser && m_dependencies.cloudAvailable();
}

bool UserFormController::isEditingSelf() const
{
    const std::optional<AppUser> signedIn = m_dependencies.currentUser();
    return m_editedUser && signedIn && UserEditPolicy::isSelf(signedIn, *m_editedUser);
}

bool UserFormController::canChangeActivation() const
{
    return UserFormActivationHandler::canChangeActivation(m_dependencies.currentUser(), m_editedUser);
}

bool UserFormController::canViewSession() const
{
    return UserEditPolicy::canShareConfiguratorPrice(m_dependencies.currentUser());
}

void UserFormController::setName(const QString &text)
{
    if (text == m_inputs.name)
        return;
    m_inputs.name = text;
    Q_EMIT nameChanged();
    Q_EMIT formStateChanged();
}

void UserFormController::setEmail(const QString &text)
{
    if (text == m_inputs.email)
        return;
    m_inputs.email = text;
    Q_EMIT emailChanged();
    Q_EMIT formStateChanged();
}

void UserFormController::setTemporaryPassword(const QString &text)
{
    if (text == m_inputs.temporaryPassword)
        return;
    m_inputs.temporaryPassword = text;
    Q_EMIT temporaryPasswordChanged();
    Q_EMIT formStateChanged();
}

void UserFormController::setConfirmPassword(const QString &text)
{
    if (text == m_inputs.confirmation)
        return;
    m_inputs.confirmation = text;
    Q_EMIT confirmPasswordChanged();
    Q_EMIT formStateChanged();
}

QVariantList UserFormController::permissionFlags() const
{
    QVariantList flags;
    for (const UserPermissionEntry &entry : UserPermissionCatalogue::entries())
        flags.append(m_permissions.flag(entry.flag));
    return flags;
}

QVariantList UserFormController::visiblePermissionFlags() const
{
    QVariantList flags;
    for (UserPermissionFlag flag : m_permissions.visibleFlags())
        flags.append(int(flag));
    return flags;
}

QVariantList UserFormController::visiblePermissionGroups() const
{
    QVariantList groups;
    for (const UserPermissionGroup &group : m_permissions.visibleGroups()) {
        QVariantList flags;
        for (UserPermissionFlag flag : group.flags)
            flags.append(int(flag));
        groups.append(QVariantMap{{QStringLiteral("titleKey"), group.titleKey}, {QStringLiteral("flags"), flags}});
    }
    return groups;
}

void UserFormController::setPermissions(const UserFormPermissions &permissions)
{
    if (permissions == m_permissions)
        return;
    m_permissions = permissions;
    Q_EMIT permissionsChanged();
    Q_EMIT formStateChanged();
}

void UserFormController::setPermission(int flag, bool on)
{
    if (!userFormFlagInRange(flag))
        return;
    setPermissions(m_permissions.withSwitch(UserPermissionFlag(flag), on));
}

bool UserFormController::permission(int flag) const
{
    return userFormFlagInRange(flag) && m_permissions.flag(UserPermissionFlag(flag));
}

QString UserFormController::permissionLabelKey(int flag)
{
    return userFormFlagInRange(flag) ? UserPermissionCatalogue::entryFor(UserPermissionFlag(flag)).labelKey : QString();
}

QString UserFormController::permissionDescriptionKey(int flag)
{
    return userFormFlagInRange(flag) ? UserPermissionCatalogue::entryFor(UserPermissionFlag(flag)).descriptionKey : QString();
}

QVariantMap UserFormController::sessionLabels() const
{
    const QString none = UserSessionDisplay::kNoValue;
    if (m_sessionLoading)
        return {{QStringLiteral("status"), none}, {QStringLiteral("lastSeen"), none}, {QStringLiteral("device"), none},
                {QStringLiteral("os"), none},     {QStringLiteral("ip"), none},       {QStringLiteral("appVersion"), none}};
    const QString language = m_dependencies.languageCode ? m_dependencies.languageCode() : QStringLiteral("en");
    return {{QStringLiteral("status"), UserSessionDisplay::statusLabel(m_session)},
            {QStringLiteral("lastSeen"), UserSessionDisplay::lastSeenLabel(m_session, language)},
            {QStringLiteral("device"), UserSessionDisplay::deviceLabel(m_session)},
            {QStringLiteral("os"), UserSessionDisplay::osLabel(m_session)},
            {QStringLiteral("ip"), UserSessionDisplay::ipLabel(m_session)},
            {QStringLiteral("appVersion"), UserSessionDisplay::appVersionLabel(m_session)}};
}

AppUser UserFormController::buildUserFromForm(const SaveWork &work, const QString &id, const QString &name, const QString &email,
                                              const std::optional<QString> &profilePhotoUrl,
                                              const std::optional<QString> &profilePhotoBase64, bool mustChangePassword)
{
    const bool isRoot = work.edited ? work.edited->isRoot() : false;
    return work.permissions.toAppUser(id, name, email, profilePhotoUrl, profilePhotoBase64, isRoot, mustChangePassword);
}

QCoro::Task<AppUser> UserFormController::saveUser(SaveWork work, AppUser record)
{
    if (!work.edited)
        throw StateError(QStringLiteral("Only an existing member's record is updated."));
    UserRepository *users = work.dependencies.userRepository();
    if (!users)
        throw StateError(QStringLiteral("No member store."));
    auto reading = users->getUsers();
    const std::vector<AppUser> members = co_await reading;
    const AppUser merged =
        UserRepositoryPolicy::guardUpdate(QList<AppUser>(members.begin(), members.end()), work.actor, *work.edited, record);
    auto writing = users->updateUser(merged);
    co_await writing;
    co_return merged;
}

QCoro::Task<AppUser> UserFormController::createUserWithTemporaryPassword(SaveWork work, QString email, QString name,
                                                                         std::optional<QByteArray> photo, QString temporaryPassword)
{
    // Stored as the account's address is made: without the blanks around it.
    const QString address = email.trimmed();
    // A member with the root address would be root at the next read: refused before an account
    // exists, so that no account is made for it.
    UserRepositoryPolicy::guardCreate(buildUserFromForm(work, QString(), name, address, std::nullopt, std::nullopt, true), work.actor);
    const std::optional<FirestorePathResolver> scope = work.dependencies.scope();
    if (!scope)
        throw StateError(QStringLiteral("No company is resolved for the new member."));
    auto member = std::make_shared<UserFormNewMember>(UserFormNewMember{work, address, name, std::move(photo), *scope, std::nullopt});
    std::function<QCoro::Task<void>(QString)> commit = [member](QString uid) { return userFormCommitNewMember(member, std::move(uid)); };
    auto creating = work.dependencies.createMember(address, temporaryPassword, std::move(commit));
    co_await creating;
    if (!member->stored)
        throw StateError(QStringLiteral("The new member's records were not written."));
    const AppUser stored = *member->stored;
    co_return stored;
}

void UserFormController::setPendingProfilePhoto(const QByteArray &bytes)
{
    m_inputs.pendingPhoto = bytes;
    m_inputs.removalRequested = false;
    Q_EMIT photoChanged();
    Q_EMIT formStateChanged();
}

void UserFormController::requestProfilePhotoRemoval()
{
    m_inputs.pendingPhoto.clear();
    m_inputs.removalRequested = true;
    m_inputs.storedPhoto.reset();
    Q_EMIT photoChanged();
    Q_EMIT formStateChanged();
}

void UserFormController::start()
{
    if (!m_editedUser)
        return;
    DetachedTask::start(loadActivationStatus());
    startSessionWatch();
}

void UserFormController::markGone()
{
    m_presence.markGone();
    m_sessionWatch.remove();
}

void UserFormController::save(bool formValid)
{
    if (m_saving)
        return;
    DetachedTask::start(userFormRunSaveDetached(QPointer<UserFormController>(this), formValid));
}

QCoro::Task<bool> UserFormController::runSave(bool formValid)
{
    if (m_saving)
        co_return false;
    const QPointer<UserFormController> self(this);
    setSaving(true);
    auto saving = attempt(UserFormSaveHandler::save(self, formValid));
    const Attempt<bool> saved = co_await saving;
    if (self)
        self->setSaving(false);
    if (saved.failure)
        std::rethrow_exception(saved.failure);
    const bool succeeded = *saved.value;
    co_return succeeded;
}

void UserFormController::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT formStateChanged();
}

} // namespace quorvalin
