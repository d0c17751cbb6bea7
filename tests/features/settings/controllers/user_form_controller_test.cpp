#include "features/settings/controllers/user_form_controller.h"

#include "core/utils/user_edit_policy.h"
#include "features/auth/repositories/user_repository.h"
#include "features/auth/root_user_email_scope.h"
#include "features/settings/models/user_permission_catalogue.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/cloud_exception.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kControllerRootAddress = QStringLiteral("root@quorvalin.test");

AppUser formTestManager()
{
    return UserEditPolicy::withManagerPermissions(AppUser("m1", "Melis", "melis@x.com").copyWith({.isManager = true}));
}

AppUser formTestOtherManager()
{
    return UserEditPolicy::withManagerPermissions(AppUser("m2", "Mert", "mert@x.com").copyWith({.isManager = true}));
}

AppUser formTestRoot()
{
    return AppUser("r1", "Rana", kControllerRootAddress).copyWith({.isRoot = true});
}

AppUser formTestMember()
{
    return AppUser("u2", "Tarık", "tarik@x.com").copyWith({.profilePhotoBase64 = QStringLiteral("c3RvcmVk"), .createQuotes = true});
}

AppUser formTestBareMember()
{
    return AppUser("u3", "Pia", "pia@x.com");
}

// The member store of the form: the company's members, the updates it was given, and a hook run
// inside an update (the page going away in the middle of a save).
class FormMemberStore final : public UserRepository {
public:
    std::vector<AppUser> members;
    std::vector<AppUser> updates;
    std::function<void()> duringUpdate;
    std::exception_ptr updateFailure;

    QCoro::Task<std::vector<AppUser>> getUsers() override
    {
        const std::vector<AppUser> listed = members;
        co_return listed;
    }
    CloudListenerRegistration watchUsers(UsersWatcher, WatchErrorHandler) override { return {}; }
    QCoro::Task<void> addUser(AppUser) override { co_return; }
    QCoro::Task<void> updateUser(AppUser user) override
    {
        if (duringUpdate)
            duringUpdate();
        if (updateFailure)
            std::rethrow_exception(updateFailure);
        updates.push_back(user);
        co_return;
    }
};

// The form's world without a cloud behind it: who is signed in, the cloud flag, the member store,
// an account step the test scripts, and the messages and page exits the form gave.
class UserFormControllerTest : public ::testing::Test {
protected:
    std::unique_ptr<UserFormController> makeForm(std::optional<AppUser> edited)
    {
        UserFormController::Dependencies dependencies;
        dependencies.currentUser = [this] { return signedIn; };
        dependencies.cloudAvailable = [this] { return cloud; };
        dependencies.userRepository = [this] { return &store; };
        dependencies.globalUserRepository = [] { return nullptr; };
        dependencies.sessionRepository = [] { return nullptr; };
        dependencies.scope = [] { return std::optional<FirestorePathResolver>(FirestorePathResolver(nullptr, "c1", "modular_tank")); };
        dependencies.createMember = [this](QString email, QString, std::function<QCoro::Task<void>(QString)>) -> QCoro::Task<QString> {
            accountsAsked.append(email);
            auto stepping = accountStep();
            co_await stepping;
            co_return QStringLiteral("new-uid");
        };
        dependencies.encodePhoto = [](QByteArray bytes) -> QCoro::Task<QString> { co_return QString::fromLatin1(bytes.toBase64()); };
        dependencies.syncCurrentUser = [](AppUser) -> QCoro::Task<void> { co_return; };
        dependencies.showMessage = [this](QQuickItem *view, const QString &key, AppSnackBarType type) {
            messages.append((type == AppSnackBarType::Info ? QStringLiteral("info ") : QStringLiteral("alert ")) + key
                            + (view ? QString() : QStringLiteral(" (no view)")));
        };
        auto form = std::make_unique<UserFormController>(std::move(dependencies), std::move(edited));
        QObject::connect(form.get(), &UserFormController::leaveRequested, [this] { ++leaves; });
        return form;
    }

    static UserFormInputs storedInputs(const AppUser &user)
    {
        return UserFormInputs{.name = user.name(), .email = user.email(), .storedPhoto = user.profilePhotoBase64()};
    }

    static UserFormInputs newMemberInputs()
    {
        return UserFormInputs{.name = QStringLiteral("Deniz"), .email = QStringLiteral("deniz@x.com"),
                              .temporaryPassword = QStringLiteral("secret"), .confirmation = QStringLiteral("secret")};
    }

    RootUserEmailScope root{kControllerRootAddress};
    std::optional<AppUser> signedIn = formTestManager();
    bool cloud = true;
    FormMemberStore store;
    // The account step of a new member: what the test wants it to do.
    std::function<QCoro::Task<void>()> accountStep = []() -> QCoro::Task<void> { co_return; };
    QStringList accountsAsked;
    QStringList messages;
    int leaves = 0;
};

} // namespace

TEST_F(UserFormControllerTest, WhatTheSignedInUserMayChangeOnWhoseForm)
{
    struct Case {
        const char *name;
        AppUser actor;
        std::optional<AppUser> edited;
        bool cloud;
        bool permissions;
        bool name_;
        bool email;
        bool photo;
        bool provisioning;
    };
    const Case cases[] = {
        {"a new member", formTestManager(), std::nullopt, true, true, true, true, true, true},
        {"a new member without the cloud", formTestManager(), std::nullopt, false, true, true, true, false, false},
        {"oneself", formTestManager(), formTestManager(), true, false, true, false, true, false},
        {"oneself as the root user", formTestRoot(), formTestRoot(), true, false, true, false, true, false},
        {"a manager by the root user", formTestRoot(), formTestOtherManager(), true, true, true, false, true, false},
        {"a manager by another manager", formTestManager(), formTestOtherManager(), true, false, true, false, true, false},
        {"a member by a manager", formTestManager(), formTestMember(), true, true, true, false, true, false},
        {"a member by a manager without the cloud", formTestManager(), formTestMember(), false, true, true, false, false, false},
        {"the root user by a manager", formTestManager(), formTestRoot(), true, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signedIn = c.actor;
        cloud = c.cloud;
        const auto form = makeForm(c.edited);
        EXPECT_EQ(form->canEditPermissions(), c.permissions);
        EXPECT_EQ(form->canEditName(), c.name_);
        EXPECT_EQ(form->canEditEmail(), c.email);
        EXPECT_EQ(form->canEditProfilePhoto(), c.photo);
        EXPECT_EQ(form->requiresAuthProvisioning(), c.provisioning);
    }
}

TEST_F(UserFormControllerTest, AFormOpenedByIdEditsTheListedMemberOrOneselfBeforeTheListArrives)
{
    UserFormController::Dependencies dependencies;
    std::vector<AppUser> listed;
    dependencies.findUser = [&listed](const QString &id) -> std::optional<AppUser> {
        for (const AppUser &user : listed) {
            if (user.id() == id)
                return user;
        }
        return std::nullopt;
    };
    const std::optional<AppUser> me = formTestManager();
    struct Case {
        const char *name;
        bool listLoaded;
        QString id;
        QString expected; // empty: a new member
    };
    const Case cases[] = {
        {"a listed member", true, QStringLiteral("u2"), QStringLiteral("u2")},
        {"oneself, listed", true, QStringLiteral("m1"), QStringLiteral("m1")},
        {"oneself before the list arrives", false, QStringLiteral("m1"), QStringLiteral("m1")},
        {"another member before the list arrives", false, QStringLiteral("u2"), QString()},
        {"no id", true, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        listed = c.listLoaded ? std::vector<AppUser>{formTestMember(), formTestManager().copyWith({.name = QStringLiteral("Listed")})}
                              : std::vector<AppUser>{};
        const std::optional<AppUser> member = UserFormController::memberOfId(dependencies, me, c.id);
        EXPECT_EQ(member ? member->id() : QString(), c.expected);
    }
    // The listed record is the fresher one.
    listed = {formTestManager().copyWith({.name = QStringLiteral("Listed")})};
    EXPECT_EQ(UserFormController::memberOfId(dependencies, me, QStringLiteral("m1"))->name(), QStringLiteral("Listed"));
}

TEST_F(UserFormControllerTest, EachFieldRuleGivesItsKey)
{
    const struct {
        const char *name;
        QString key;
        QString expected;
    } cases[] = {
        {"blank name", UserFormController::validateName(QStringLiteral("   ")), "required_field"},
        {"25 characters", UserFormController::validateName(QStringLiteral(" ") + QString(25, QLatin1Char('a')) + QStringLiteral(" ")), ""},
        {"26 characters", UserFormController::validateName(QString(26, QLatin1Char('a'))), "user_name_max_length"},
        {"no e-mail", UserFormController::validateEmail(QString()), "required_field"},
        {"e-mail with blanks around", UserFormController::validateEmail(QStringLiteral(" a@b.co ")), ""},
        {"e-mail without a domain", UserFormController::validateEmail(QStringLiteral("a@b")), "invalid_email"},
        {"no password", UserFormController::validateTemporaryPassword(QString()), "required_field"},
        {"5 characters", UserFormController::validateTemporaryPassword(QStringLiteral("12345")), "password_min_length"},
        {"6 blanks are not trimmed", UserFormController::validateTemporaryPassword(QStringLiteral("      ")), ""},
        {"no confirmation", UserFormController::validatePasswordConfirmation(QStringLiteral("Secret"), QString()), "required_field"},
        {"confirmation in other letter case", UserFormController::validatePasswordConfirmation(QStringLiteral("Secret"), QStringLiteral("secret")),
         "password_mismatch"},
        {"confirmed", UserFormController::validatePasswordConfirmation(QStringLiteral("Secret"), QStringLiteral("Secret")), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.key, c.expected);
    }
}

TEST_F(UserFormControllerTest, SaveIsEnabledOnlyForAValidChangedFormAndChangesFollowWhatWasLoaded)
{
    struct Case {
        const char *name;
        AppUser actor;
        std::optional<AppUser> edited;
        bool cloud;
        std::function<UserFormPermissions(UserFormPermissions)> permissions;
        UserFormInputs inputs;
        bool canSave;
        bool hasChanges;
    };
    const auto unchanged = [](UserFormPermissions permissions) { return permissions; };
    const auto quotes = [](UserFormPermissions permissions) { return permissions.withCreateQuotes(true); };
    const auto none = [](UserFormPermissions) { return UserFormPermissions(); };
    const auto orders = [](UserFormPermissions permissions) { return permissions.withCreateOrders(true); };
    const auto withInputs = [](UserFormInputs inputs, const std::function<void(UserFormInputs &)> &change) {
        change(inputs);
        return inputs;
    };
    const UserFormInputs fresh = newMemberInputs();
    const UserFormInputs member = storedInputs(formTestMember());
    const Case cases[] = {
        {"an empty new form", formTestManager(), std::nullopt, true, unchanged, UserFormInputs{}, false, false},
        {"a new form with only a name", formTestManager(), std::nullopt, true, unchanged, UserFormInputs{.name = "Deniz"}, false, true},
        {"a new form with only a switch", formTestManager(), std::nullopt, true, quotes, UserFormInputs{}, false, true},
        {"a complete new member", formTestManager(), std::nullopt, true, quotes, fresh, true, true},
        {"a new member with the address in blanks", formTestManager(), std::nullopt, true, quotes,
         withInputs(fresh, [](UserFormInputs &in) { in.email = QStringLiteral("  deniz@x.com "); }), true, true},
        {"a new member without a permission", formTestManager(), std::nullopt, true, unchanged, fresh, false, true},
        {"a 5-character password", formTestManager(), std::nullopt, true, quotes,
         withInputs(fresh, [](UserFormInputs &in) { in.temporaryPassword = in.confirmation = QStringLiteral("12345"); }), false, true},
        {"a confirmation in other letter case", formTestManager(), std::nullopt, true, quotes,
         withInputs(fresh, [](UserFormInputs &in) { in.confirmation = QStringLiteral("Secret"); }), false, true},
        {"an invalid address", formTestManager(), std::nullopt, true, quotes,
         withInputs(fresh, [](UserFormInputs &in) { in.email = QStringLiteral("deniz@x"); }), false, true},
        {"a blank name", formTestManager(), std::nullopt, true, quotes,
         withInputs(fresh, [](UserFormInputs &in) { in.name = QStringLiteral("  "); }), false, true},
        {"a new member without the cloud needs no password", formTestManager(), std::nullopt, false, quotes,
         withInputs(fresh, [](UserFormInputs &in) { in.temporaryPassword = in.confirmation = QString(); }), true, true},
        {"a member as loaded", formTestManager(), formTestMember(), true, unchanged, member, false, false},
        {"a trailing blank after the name", formTestManager(), formTestMember(), true, unchanged,
         withInputs(member, [](UserFormInputs &in) { in.name += QLatin1Char(' '); }), true, true},
        {"a switch changed", formTestManager(), formTestMember(), true, orders, member, true, true},
        {"every switch off", formTestManager(), formTestMember(), true, none, member, false, true},
        {"a photo picked", formTestManager(), formTestMember(), true, unchanged,
         withInputs(member, [](UserFormInputs &in) { in.pendingPhoto = "x"; }), true, true},
        {"a picked photo of no bytes", formTestManager(), formTestMember(), true, unchanged,
         withInputs(member, [](UserFormInputs &in) { in.pendingPhoto = QByteArray(); }), false, false},
        {"the photo to be removed", formTestManager(), formTestMember(), true, unchanged,
         withInputs(member, [](UserFormInputs &in) {
             in.removalRequested = true;
             in.storedPhoto.reset();
         }),
         true, true},
        // Without editable permissions only the name counts.
        {"one's own address text changed", formTestManager(), formTestManager(), true, unchanged,
         withInputs(storedInputs(formTestManager()), [](UserFormInputs &in) { in.email = QStringLiteral("other@x.com"); }), false, false},
        {"one's own name changed", formTestManager(), formTestManager(), true, unchanged,
         withInputs(storedInputs(formTestManager()), [](UserFormInputs &in) { in.name = QStringLiteral("Melis K"); }), true, true},
        {"a member without any permission renamed", formTestManager(), formTestBareMember(), true, unchanged,
         withInputs(storedInputs(formTestBareMember()), [](UserFormInputs &in) { in.name = QStringLiteral("Pia K"); }), false, true},
        {"the root user renamed by a manager", formTestManager(), formTestRoot(), true, unchanged,
         withInputs(storedInputs(formTestRoot()), [](UserFormInputs &in) { in.name = QStringLiteral("Rana K"); }), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signedIn = c.actor;
        cloud = c.cloud;
        const auto form = makeForm(c.edited);
        form->setPermissions(c.permissions(form->permissions()));
        EXPECT_EQ(UserFormController::_canSaveUserForm(*form, c.inputs), c.canSave);
        EXPECT_EQ(UserFormController::_hasUserFormChanges(*form, c.inputs), c.hasChanges);
    }
}

TEST_F(UserFormControllerTest, ThePageStateFollowsTypingSwitchesAndThePhoto)
{
    const auto form = makeForm(formTestMember());
    int stateChanges = 0;
    QObject::connect(form.get(), &UserFormController::formStateChanged, [&stateChanges] { ++stateChanges; });
    EXPECT_EQ(form->name(), "Tarık");
    EXPECT_EQ(form->storedPhotoText(), "c3RvcmVk");
    EXPECT_FALSE(form->isSaveEnabled());

    form->setPermission(int(UserPermissionFlag::ViewFinancialRecords), true);
    EXPECT_TRUE(form->permission(int(UserPermissionFlag::ViewAllRecords))) << "the switch rule applies";
    EXPECT_TRUE(form->isSaveEnabled());
    EXPECT_TRUE(form->hasUnsavedChanges());
    form->setPermission(int(UserPermissionFlag::ViewFinancialRecords), false);
    form->setPermission(int(UserPermissionFlag::ViewAllRecords), false);
    EXPECT_FALSE(form->isSaveEnabled());

    form->requestProfilePhotoRemoval();
    EXPECT_TRUE(form->isSaveEnabled());
    EXPECT_TRUE(form->storedPhotoText().isEmpty()) << "the picker stops showing the stored photo at once";
    form->setPendingProfilePhoto("jpeg");
    EXPECT_FALSE(form->photoRemovalRequested());
    EXPECT_TRUE(form->isSaveEnabled());
    EXPECT_EQ(stateChanges, 5) << "each switch and each photo change recomputes Save";
}

TEST_F(UserFormControllerTest, ASavedEditStoresThePhotoAsAskedAndLeavesOnce)
{
    store.members = {formTestManager(), formTestMember()};
    struct Case {
        const char *name;
        std::function<void(UserFormController &)> edit;
        std::optional<QString> photo;
    };
    const Case cases[] = {
        {"a new photo", [](UserFormController &form) { form.setPendingProfilePhoto("jpeg"); }, QString::fromLatin1(QByteArray("jpeg").toBase64())},
        {"the photo removed", [](UserFormController &form) { form.requestProfilePhotoRemoval(); }, std::nullopt},
        {"only the name", [](UserFormController &form) { form.setName(QStringLiteral("Tarık A")); }, QStringLiteral("c3RvcmVk")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.updates.clear();
        messages.clear();
        leaves = 0;
        const auto form = makeForm(formTestMember());
        c.edit(*form);
        EXPECT_TRUE(run(form->runSave(true)));
        ASSERT_EQ(store.updates.size(), 1u);
        EXPECT_EQ(store.updates[0].profilePhotoBase64(), c.photo);
        EXPECT_EQ(messages, QStringList{"info user_saved (no view)"});
        EXPECT_EQ(leaves, 1);
        EXPECT_FALSE(form->isSaving());
    }
}

TEST_F(UserFormControllerTest, AnInvalidFormSavesNothing)
{
    const auto form = makeForm(std::nullopt);
    form->setName(QStringLiteral("Deniz"));
    form->setEmail(QStringLiteral("deniz@x.com"));
    form->setTemporaryPassword(QStringLiteral("12345"));
    form->setConfirmPassword(QStringLiteral("12345"));
    form->setPermission(int(UserPermissionFlag::CreateQuotes), true);
    EXPECT_FALSE(run(form->runSave(true)));
    form->setTemporaryPassword(QStringLiteral("123456"));
    form->setConfirmPassword(QStringLiteral("123456"));
    EXPECT_FALSE(run(form->runSave(false))) << "the page's own validation failed";
    EXPECT_TRUE(accountsAsked.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// Once the form has gone only success is silent: a failure still tells the user that nothing was
// saved, from the window instead of the form.
TEST_F(UserFormControllerTest, AfterTheFormHasGoneFailuresAreStillReportedAndSuccessIsSilent)
{
    struct Case {
        const char *name;
        bool destroyed;
        std::exception_ptr accountFailure;
        QStringList messages;
    };
    const Case cases[] = {
        {"an address in use, form marked gone", false, std::make_exception_ptr(AuthException(AuthException::kEmailAlreadyInUse)),
         {"alert user_create_auth_email_in_use (no view)"}},
        {"an address in use, form destroyed", true, std::make_exception_ptr(AuthException(AuthException::kEmailAlreadyInUse)),
         {"alert user_create_auth_email_in_use (no view)"}},
        {"a weak password, form destroyed", true, std::make_exception_ptr(AuthException(AuthException::kWeakPassword)),
         {"alert password_min_length (no view)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        leaves = 0;
        std::unique_ptr<UserFormController> form = makeForm(std::nullopt);
        form->setName(QStringLiteral("Deniz"));
        form->setEmail(QStringLiteral("deniz@x.com"));
        form->setTemporaryPassword(QStringLiteral("secret"));
        form->setConfirmPassword(QStringLiteral("secret"));
        form->setPermission(int(UserPermissionFlag::CreateQuotes), true);
        accountStep = [&form, &c]() -> QCoro::Task<void> {
            if (c.destroyed)
                form.reset();
            else
                form->markGone();
            std::rethrow_exception(c.accountFailure);
            co_return;
        };
        UserFormController *saving = form.get();
        EXPECT_FALSE(run(saving->runSave(true)));
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(leaves, 0);
    }

    // A success after the form has gone: stored, but no message and no way out.
    store.members = {formTestManager(), formTestMember()};
    messages.clear();
    std::unique_ptr<UserFormController> form = makeForm(formTestMember());
    form->setName(QStringLiteral("Tarık A"));
    store.duringUpdate = [&form] { form->markGone(); };
    EXPECT_FALSE(run(form->runSave(true)));
    EXPECT_EQ(store.updates.size(), 1u);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(leaves, 0);
    EXPECT_FALSE(form->isSaving());
}

TEST_F(UserFormControllerTest, UnexpectedFailuresPassOnAndClearTheSavingState)
{
    store.members = {formTestManager(), formTestMember()};
    store.updateFailure = std::make_exception_ptr(CloudException::permissionDenied());
    const auto form = makeForm(formTestMember());
    form->setName(QStringLiteral("Tarık A"));
    EXPECT_EQ(codeOf(form->runSave(true)), "permission-denied");
    EXPECT_FALSE(form->isSaving());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(leaves, 0);
    EXPECT_EQ(form->name(), "Tarık A") << "the form keeps what was typed";
}

TEST_F(UserFormControllerTest, ASecondSaveWhileOneRunsIsRefused)
{
    auto gate = std::make_shared<QPromise<void>>();
    gate->start();
    accountStep = [gate]() -> QCoro::Task<void> {
        QFuture<void> opened = gate->future();
        co_await opened;
        throw AuthException(AuthException::kEmailAlreadyInUse);
    };
    const auto form = makeForm(std::nullopt);
    form->setName(QStringLiteral("Deniz"));
    form->setEmail(QStringLiteral("deniz@x.com"));
    form->setTemporaryPassword(QStringLiteral("secret"));
    form->setConfirmPassword(QStringLiteral("secret"));
    form->setPermission(int(UserPermissionFlag::CreateQuotes), true);

    auto first = form->runSave(true);
    EXPECT_TRUE(form->isSaving());
    EXPECT_FALSE(form->hasUnsavedChanges()) << "leaving is not intercepted while a save runs";
    EXPECT_FALSE(run(form->runSave(true)));
    gate->finish();
    EXPECT_FALSE(run(std::move(first)));
    EXPECT_EQ(accountsAsked, QStringList{"deniz@x.com"});
    EXPECT_EQ(messages, QStringList{"alert user_create_auth_email_in_use (no view)"});
    EXPECT_FALSE(form->isSaving());
}
