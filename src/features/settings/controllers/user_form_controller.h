#pragma once

#include "common/utils/page_presence.h"
#include "core/firebase/firestore_path_resolver.h"
#include "core/utils/app_snack_bar_type.h"
#include "features/auth/models/active_session.h"
#include "features/auth/models/app_user.h"
#include "features/settings/models/user_form_inputs.h"
#include "features/settings/models/user_form_permissions.h"
#include "features/settings/services/user_form_activation_handler.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

class GlobalUserRepository;
class SessionRepository;
class UserActivationService;
class UserRepository;

// The state and rules of one add/edit user form, made by the page when it starts and gone with
// it: what the signed-in user may change, the form's texts and photo, when Save is enabled and
// when the form counts as changed, the save, the account-access switch and the member's session.
// The page sets `userId` once (empty: a new member) and `view`, and calls `markGone` when its
// navigator removes it: results that arrive afterwards are dropped, failures of a save are still
// reported.
class UserFormController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userChanged)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool isNewUser READ isNewUser NOTIFY userChanged)
    Q_PROPERTY(QString photoUrl READ photoUrlText NOTIFY userChanged)

    Q_PROPERTY(bool canEditPermissions READ canEditPermissions NOTIFY userChanged)
    Q_PROPERTY(bool canEditName READ canEditName NOTIFY userChanged)
    Q_PROPERTY(bool canEditEmail READ canEditEmail NOTIFY userChanged)
    Q_PROPERTY(bool canEditProfilePhoto READ canEditProfilePhoto NOTIFY userChanged)
    Q_PROPERTY(bool requiresAuthProvisioning READ requiresAuthProvisioning NOTIFY userChanged)
    // Who is signed in is read at each use: these follow a sign-in change.
    Q_PROPERTY(bool isEditingSelf READ isEditingSelf NOTIFY signedInUserChanged)
    Q_PROPERTY(bool canChangeActivation READ canChangeActivation NOTIFY signedInUserChanged)
    Q_PROPERTY(bool canViewSession READ canViewSession NOTIFY signedInUserChanged)

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString temporaryPassword READ temporaryPassword WRITE setTemporaryPassword NOTIFY temporaryPasswordChanged)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY confirmPasswordChanged)
    Q_PROPERTY(QByteArray pendingPhoto READ pendingPhoto NOTIFY photoChanged)
    Q_PROPERTY(bool hasPendingPhoto READ hasPendingPhoto NOTIFY photoChanged)
    // Empty when the record has no photo text or its removal was asked for.
    Q_PROPERTY(QString storedPhoto READ storedPhotoText NOTIFY photoChanged)
    Q_PROPERTY(bool photoRemovalRequested READ photoRemovalRequested NOTIFY photoChanged)

    Q_PROPERTY(bool isSaveEnabled READ isSaveEnabled NOTIFY formStateChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY formStateChanged)
    // Save enabled and no save running: leaving asks first.
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY formStateChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY formStateChanged)

    // Eight booleans in flag order (UserPermissionFlag), the switches to show, and "on / shown".
    Q_PROPERTY(QVariantList permissionFlags READ permissionFlags NOTIFY permissionsChanged)
    Q_PROPERTY(QVariantList visiblePermissionFlags READ visiblePermissionFlags NOTIFY permissionsChanged)
    // Each { titleKey, flags }, only the groups shown.
    Q_PROPERTY(QVariantList visiblePermissionGroups READ visiblePermissionGroups NOTIFY permissionsChanged)
    Q_PROPERTY(QString permissionsSummary READ permissionsSummary NOTIFY permissionsChanged)

    Q_PROPERTY(bool isActive READ isActive NOTIFY activationChanged)
    Q_PROPERTY(bool isUpdatingActivation READ isUpdatingActivation NOTIFY activationChanged)

    Q_PROPERTY(bool sessionLoading READ sessionLoading NOTIFY sessionChanged)
    // { status, lastSeen, device, os, ip, appVersion }: "-" for each while the session loads.
    Q_PROPERTY(QVariantMap sessionLabels READ sessionLabels NOTIFY sessionChanged)

public:
    // What the form works with; the default constructor takes the process-wide ones.
    struct Dependencies {
        Dependencies() {}
        // The signed-in member: read once as the acting user, and again for what follows a
        // sign-in change.
        std::function<std::optional<AppUser>()> currentUser;
        std::function<bool()> cloudAvailable;
        // The member of that id in the users list.
        std::function<std::optional<AppUser>(const QString &id)> findUser;
        std::function<UserRepository *()> userRepository;
        // None without the cloud.
        std::function<GlobalUserRepository *()> globalUserRepository;
        std::function<SessionRepository *()> sessionRepository;
        // The tenant a new member joins; none while no company is resolved.
        std::function<std::optional<FirestorePathResolver>()> scope;
        // UserProvisioningService::createMember.
        std::function<QCoro::Task<QString>(QString email, QString password, std::function<QCoro::Task<void>(QString uid)> commit)>
            createMember;
        // The stored photo text of picked image bytes.
        std::function<QCoro::Task<QString>(QByteArray bytes)> encodePhoto;
        // The signed-in member's record in memory follows a save of that member.
        std::function<QCoro::Task<void>(AppUser stored)> syncCurrentUser;
        std::function<std::shared_ptr<UserActivationService>()> makeActivationService;
        // Asks from the view before an access change; true when confirmed.
        std::function<QCoro::Task<bool>(QPointer<QQuickItem> view, UserFormActivationHandler::Confirmation)> confirmActivation;
        std::function<QCoro::Task<void>()> successHaptic;
        // A snack bar with the translated key, from the view (null once it is gone).
        std::function<void(QQuickItem *view, const QString &messageKey, AppSnackBarType type)> showMessage;
        // The users list reads its members and their access flags again.
        std::function<void()> reloadUsers;
        // The language the last-seen time is written in.
        std::function<QString()> languageCode;
    };

    // What a save needs of the form, copied when it starts: a save runs to its end even when the
    // form closes meanwhile.
    struct SaveWork {
        Dependencies dependencies;
        std::optional<AppUser> actor;
        std::optional<AppUser> edited;
        UserFormPermissions permissions;
    };

    explicit UserFormController(QObject *parent = nullptr);
    // edited: the member to edit; none adds a new member.
    UserFormController(Dependencies dependencies, std::optional<AppUser> edited, QObject *parent = nullptr);
    ~UserFormController() override;

    // Whether a wait may still publish its result: the form is there and still shown.
    static bool isShown(const QPointer<UserFormController> &form) { return form && form->m_presence.isShown(); }

    const Dependencies &dependencies() const { return m_dependencies; }
    const std::optional<AppUser> &actingUser() const { return m_actingUser; }
    const std::optional<AppUser> &editedUser() const { return m_editedUser; }
    const UserFormPermissions &permissions() const { return m_permissions; }
    const UserFormInputs &inputs() const { return m_inputs; }
    SaveWork saveWork() const;

    QString userId() const;
    // Takes the member of that id from the users list, once: the form is made for one member.
    void setUserId(const QString &id);
    // The member a form opened with that id edits: the listed one, else the signed-in member when
    // it is theirs; none for an empty id.
    static std::optional<AppUser> memberOfId(const Dependencies &dependencies, const std::optional<AppUser> &actingUser,
                                             const QString &id);
    QQuickItem *view() const { return m_presence.view(); }
    void setView(QQuickItem *view);
    bool isNewUser() const { return !m_editedUser.has_value(); }
    QString photoUrlText() const;

    bool canEditPermissions() const;
    bool canEditName() const;
    bool canEditEmail() const;
    bool canEditProfilePhoto() const;
    bool requiresAuthProvisioning() const;
    bool isEditingSelf() const;
    bool canChangeActivation() const;
    bool canViewSession() const;

    QString name() const { return m_inputs.name; }
    void setName(const QString &text);
    QString email() const { return m_inputs.email; }
    void setEmail(const QString &text);
    QString temporaryPassword() const { return m_inputs.temporaryPassword; }
    void setTemporaryPassword(const QString &text);
    QString confirmPassword() const { return m_inputs.confirmation; }
    void setConfirmPassword(const QString &text);
    QByteArray pendingPhoto() const { return m_inputs.pendingPhoto; }
    bool hasPendingPhoto() const { return m_inputs.hasPendingPhoto(); }
    QString storedPhotoText() const { return m_inputs.storedPhoto.value_or(QString()); }
    bool photoRemovalRequested() const { return m_inputs.removalRequested; }

    bool isSaveEnabled() const { return _canSaveUserForm(*this, m_inputs); }
    bool hasChanges() const { return _hasUserFormChanges(*this, m_inputs); }
    bool hasUnsavedChanges() const { return isSaveEnabled() && !m_saving; }
    bool isSaving() const { return m_saving; }

    QVariantList permissionFlags() const;
    QVariantList visiblePermissionFlags() const;
    QVariantList visiblePermissionGroups() const;
    QString permissionsSummary() const { return m_permissions.summaryText(); }
    // Replaces the permissions (the rule of a switch already applied).
    void setPermissions(const UserFormPermissions &permissions);

    bool isActive() const { return m_isActive; }
    bool isUpdatingActivation() const { return m_updatingActivation; }
    bool sessionLoading() const { return m_sessionLoading; }
    const std::optional<ActiveSession> &activeSession() const { return m_session; }
    QVariantMap sessionLabels() const;

    // Field rules: a text-table key, or an empty text when the text is valid.
    Q_INVOKABLE static QString validateName(const QString &text);
    // Blanks around the address do not count.
    Q_INVOKABLE static QString validateEmail(const QString &text);
    Q_INVOKABLE static QString validateTemporaryPassword(const QString &text);
    Q_INVOKABLE static QString validatePasswordConfirmation(const QString &password, const QString &confirmation);
    // Every field of the form valid (the password fields only while they are shown).
    static bool isFormValid(const UserFormController &form, const UserFormInputs &inputs);

    // Whether Save is enabled.
    static bool _canSaveUserForm(const UserFormController &form, const UserFormInputs &inputs);
    // Whether the form differs from what it was opened with.
    static bool _hasUserFormChanges(const UserFormController &form, const UserFormInputs &inputs);

    // The form's record: the permissions of the work, the texts as given, isRoot of the edited
    // member (false for a new one).
    static AppUser buildUserFromForm(const SaveWork &work, const QString &id, const QString &name, const QString &email,
                                     const std::optional<QString> &profilePhotoUrl, const std::optional<QString> &profilePhotoBase64,
                                     bool mustChangePassword);
    // Stores the edited member's record under the update guards; the record as stored.
    static QCoro::Task<AppUser> saveUser(SaveWork work, AppUser record);
    // The new member: the root address refused first, then the sign-in account with the
    // temporary password, and its records (photo, member record, global entry) in the account's
    // one commit, which deletes the account again when it fails. The e-mail is stored trimmed.
    // The record as stored.
    static QCoro::Task<AppUser> createUserWithTemporaryPassword(SaveWork work, QString email, QString name,
                                                                std::optional<QByteArray> photo, QString temporaryPassword);

    // The rule of that permission switch applied to the current permissions.
    Q_INVOKABLE void setPermission(int flag, bool on);
    Q_INVOKABLE bool permission(int flag) const;
    Q_INVOKABLE static QString permissionLabelKey(int flag);
    Q_INVOKABLE static QString permissionDescriptionKey(int flag);

    // A cropped photo was picked: it is stored at the next save.
    Q_INVOKABLE void setPendingProfilePhoto(const QByteArray &bytes);
    // The photo goes at the next save; the picker stops showing the stored one at once.
    Q_INVOKABLE void requestProfilePhotoRemoval();

    // The page has started: an existing member's access state and session are read.
    Q_INVOKABLE void start();
    // The navigator removed the page: nothing more is published, the session watch ends.
    Q_INVOKABLE void markGone();
    // formValid: the form's own validation with feedback. Ignored while a save runs. A save that
    // succeeds while the form is shown says so and asks the page to leave (leaveRequested).
    Q_INVOKABLE void save(bool formValid);
    // The access switch asked for that state: confirmed first, refused while a change runs.
    Q_INVOKABLE void changeActivation(bool requested);

    QCoro::Task<bool> runSave(bool formValid);
    QCoro::Task<void> loadActivationStatus();
    QCoro::Task<void> runActivationChange(bool requested);
    void startSessionWatch();

Q_SIGNALS:
    void userChanged();
    void viewChanged();
    void signedInUserChanged();
    void nameChanged();
    void emailChanged();
    void temporaryPasswordChanged();
    void confirmPasswordChanged();
    void photoChanged();
    void formStateChanged();
    void permissionsChanged();
    void activationChanged();
    void sessionChanged();
    // Saved: the page closes (its editor pane, else its route).
    void leaveRequested();

private:
    void editUser(std::optional<AppUser> edited);
    void setSaving(bool saving);
    void setActive(bool active);
    void setUpdatingActivation(bool updating);
    UserFormActivationHandler::Context activationContext();

    Dependencies m_dependencies;
    std::optional<AppUser> m_actingUser;
    std::optional<AppUser> m_editedUser;
    bool m_userTaken = false;
    UserFormPermissions m_permissions;
    UserFormInputs m_inputs;
    PagePresence m_presence;
    bool m_saving = false;
    bool m_isActive = true;
    bool m_updatingActivation = false;
    std::shared_ptr<UserActivationService> m_activationService;
    bool m_sessionLoading = false;
    std::optional<ActiveSession> m_session;
    CloudListenerRegistration m_sessionWatch;
};

} // namespace quorvalin
