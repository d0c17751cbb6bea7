/*
 * Runs the saving of the user form from the filled-in fields down to the stored records and the
 * sign-in account. SetUp stores a manager, a root owner and a plain member, then points the
 * sign-in service at the same database file, so accounts and documents can be checked together.
 * openForm signs the actor in and wires a form whose account creation is counted and passed on to
 * the real provisioning, while messages, syncs and leave requests are only recorded. The tests
 * cover successful saves, failures halfway and refusals, mostly by comparing the stored documents
 * before and after.
 */
#include "features/settings/services/user_form_save_handler.h"

#include "core/app/cloud_server_side.h"
#include "core/firebase/firebase_bootstrap.h"
#include "features/auth/repositories/firestore_user_repository.h"
#include "features/auth/repositories/local_user_repository.h"
#include "features/auth/root_user_email_scope.h"
#include "features/auth/services/user_provisioning_service.h"
#include "features/settings/controllers/user_form_controller.h"
#include "features/settings/models/user_permission_catalogue.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/auth/cloud_auth_options.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "platform/secure_storage/memory_secure_storage.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Serves the server rules and the client scope alike. One refusal case types the same address with
// other capitals and surrounding spaces.
const QString kFormRootAddress = QStringLiteral("root@quorvalin.test");
// Typed into both password fields by fillNewMember and used again to sign the new member in, which
// shows that the account really got this password.
const QString kFormPassword = QStringLiteral("temporary 1");

// The only seeded user with the manager flag. The refusal to take that flag away depends on this,
// so giving it to another seeded user would break that case.
AppUser formManager()
{
    return AppUser("m1", "Melis", "melis@x.com").copyWith({.isManager = true, .viewAllRecords = true, .viewFinancialRecords = true,
                                                           .createQuotes = true, .createOrders = true, .approveOrders = true,
                                                           .enterProductionStages = true, .enterAssemblyAndDelivery = true});
}

// Root by its flag, without the manager flag: the one editor who may take the manager flag from
// the company's only manager.
AppUser formRootOwner()
{
    return AppUser("r1", "Rana", "rana@x.com").copyWith({.isRoot = true, .viewAllRecords = true});
}

// Starts with createQuotes on, so the edit test can tell that a permission left alone in the form
// survives the save.
AppUser formPlainMember()
{
    return AppUser("u2", "Tarık", "tarik@x.com").copyWith({.createQuotes = true});
}

// The users page of company c1 on a fresh cloud under the application's own rules: the manager
// Melis, the root owner Rana and the member Tarık, each with a global entry; sign-in accounts are
// made by the real provisioning on the same database file.
class UserFormSaveCloudTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide(kFormRootAddress));
        CloudWriteBatch seed;
        seed.set("companies/c1", {{"companyId", "c1"}});
        for (const AppUser &member : {formManager(), formRootOwner(), formPlainMember()}) {
            seed.set("companies/c1/users/" + member.id(), member.toJson())
                .set("global_users/" + member.id(), {{"companyId", "c1"}, {"email", member.email()}, {"isActive", true}});
        }
        run(admin->commit(seed));

        CloudAuthOptions options;
        // Accounts and documents share one file, so the accounts made by provisioning can be
        // looked up by the fixture.
        options.databasePath = filePath();
        // Password hashing is slow by design; the lowest limits keep the accounts made by these
        // tests cheap.
        options.hashLimits = PasswordHasher::minimumLimits();
        options.secureStorage = std::make_shared<MemorySecureStorage>();
        options.mailTransport = nullptr;
        // Has to come before a form makes an account. The configuration is process-wide, which is
        // why TearDown drops the instances again.
        CloudAuth::configure(std::move(options));
        FirebaseBootstrap::resetForTests();
        run(FirebaseBootstrap::initialize([]() -> QCoro::Task<bool> { co_return true; }));

        local = std::make_shared<LocalUserRepository>(&preferences);
        members = std::make_unique<FirestoreUserRepository>(local, [this] { return scope(); });
    }
    void TearDown() override
    {
        // The form borrows members as a raw pointer, so it goes first. The sign-in instances work
        // on the test's database file and are dropped before the base class tears the database
        // down.
        form.reset();
        members.reset();
        FirebaseBootstrap::resetForTests();
        CloudAuth::resetInstances();
        CloudDatabaseTest::TearDown();
    }

    // Built from the signed-in handle on each call. The product id given here is the one expected
    // as productId in a new member's global entry.
    FirestorePathResolver scope() const { return FirestorePathResolver(database, QStringLiteral("c1"), QStringLiteral("modular_tank")); }

    // The form of that member (none: a new member) as the actor opens it, signed in as the actor.
    UserFormController &openForm(const AppUser &actor, std::optional<AppUser> edited)
    {
        // The server judges the signed-in user while the form judges currentUser. Both have to be
        // the same person, or a save could be allowed by one and refused by the other for no
        // reason a test intends.
        signInAs(actor.id());
        UserFormController::Dependencies dependencies;
        dependencies.currentUser = [actor] { return std::optional<AppUser>(actor); };
        dependencies.cloudAvailable = [] { return true; };
        dependencies.userRepository = [this] { return members.get(); };
        // Saving does not go through these two repositories in the tests here, so none is offered;
        // the records are written through members and scope.
        dependencies.globalUserRepository = [] { return nullptr; };
        dependencies.sessionRepository = [] { return nullptr; };
        dependencies.scope = [this] { return std::optional<FirestorePathResolver>(scope()); };
        // Counts the request before passing it on, so an attempt that fails later is counted too.
        // The commit function is handed through unchanged: it stores the records, and when it
        // throws, the account is taken back.
        dependencies.createMember = [this](QString email, QString password, std::function<QCoro::Task<void>(QString)> commit) {
            ++accountRequests;
            return UserProvisioningService::instance().createMember(std::move(email), std::move(password), std::move(commit));
        };
        dependencies.encodePhoto = [](QByteArray bytes) -> QCoro::Task<QString> { co_return QString::fromLatin1(bytes.toBase64()); };
        // Only notes whom the form reported as stored; nothing about the current user changes in
        // the test.
        dependencies.syncCurrentUser = [this](AppUser stored) -> QCoro::Task<void> {
            synced.append(stored.id());
            co_return;
        };
        dependencies.showMessage = [this](QQuickItem *, const QString &key, AppSnackBarType type) {
            messages.append((type == AppSnackBarType::Info ? QStringLiteral("info ") : QStringLiteral("alert ")) + key);
        };
        // Replaces the form of an earlier call, whose reference is then no longer valid. An empty
        // edited value opens the form for a new member.
        form = std::make_unique<UserFormController>(std::move(dependencies), std::move(edited));
        // The connection ends with the form that sends the signal, but the counter belongs to the
        // fixture and adds up over several forms until a test sets it back.
        QObject::connect(form.get(), &UserFormController::leaveRequested, [this] { ++leaves; });
        return *form;
    }

    // Fills what a new member needs before saving: name, address, the password twice and one
    // permission. The address goes in exactly as given, so a caller can try spaces and capitals.
    void fillNewMember(UserFormController &newForm, const QString &email)
    {
        newForm.setName(QStringLiteral("Deniz Kaya"));
        newForm.setEmail(email);
        newForm.setTemporaryPassword(kFormPassword);
        newForm.setConfirmPassword(kFormPassword);
        newForm.setPermission(int(UserPermissionFlag::CreateQuotes), true);
    }

    // Empty when no account has that address, which is how the tests check that nothing was left
    // behind.
    std::optional<AuthUser> accountOf(const QString &email) { return run(accounts().accountByEmail(email)); }
    // Every stored document with its update time, one a line: equal texts mean nothing was written.
    std::string storedDocuments()
    {
        std::string text;
        // Covers the documents only. Sign-in accounts do not show in this text, so the tests check
        // them separately with accountOf or accountRequests.
        for (const QStringList &row : fileRows(filePath(), "SELECT collection, id, update_time FROM cloud_documents ORDER BY collection, id"))
            text += row.join(QLatin1Char(' ')).toStdString() + '\n';
        return text;
    }
    // Returns the fields alone and does not say whether the document exists; where that is the
    // question, the tests ask the snapshot itself.
    CloudMap stored(const QString &path) { return run(admin->get(path)).data; }

    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    RootUserEmailScope root{kFormRootAddress};
    std::shared_ptr<LocalUserRepository> local;
    std::unique_ptr<FirestoreUserRepository> members;
    std::unique_ptr<UserFormController> form;
    QStringList messages;
    QStringList synced;
    int accountRequests = 0;
    int leaves = 0;
};

} // namespace

TEST_F(UserFormSaveCloudTest, ANewMemberGetsAnAccountAMemberRecordAndAGlobalEntryWithTheTrimmedAddress)
{
    UserFormController &newForm = openForm(formManager(), std::nullopt);
    fillNewMember(newForm, QStringLiteral("  deniz@x.com "));
    // Switching the manager flag on grants the other permissions with it, and switching it off
    // takes back only the flag itself. The checks below look for exactly that remainder.
    newForm.setPermission(int(UserPermissionFlag::IsManager), true);
    newForm.setPermission(int(UserPermissionFlag::IsManager), false);
    ASSERT_TRUE(newForm.isSaveEnabled());

    EXPECT_TRUE(run(newForm.runSave(true)));

    // Looked up without the spaces that were typed around the address, so the account itself was
    // made with the trimmed form.
    const std::optional<AuthUser> account = accountOf(QStringLiteral("deniz@x.com"));
    ASSERT_TRUE(account);
    const AppUser member = AppUser::fromJson(stored("companies/c1/users/" + account->uid));
    // The uid of the account ties the three together: it names the member record, is stored inside
    // it and names the global entry.
    EXPECT_EQ(member.id(), account->uid);
    EXPECT_EQ(member.name(), "Deniz Kaya");
    EXPECT_EQ(member.email(), "deniz@x.com");
    EXPECT_TRUE(member.mustChangePassword());
    EXPECT_FALSE(member.isRoot());
    // Switched on and off again: the other flags stay on until switched off one by one.
    EXPECT_FALSE(member.isManager());
    // fillNewMember does not set this one, so it can only have come from the moment when the
    // manager flag was on.
    EXPECT_TRUE(member.viewFinancialRecords());
    EXPECT_TRUE(member.createQuotes());
    const CloudMap entry = stored("global_users/" + account->uid);
    EXPECT_EQ(entry.value("companyId").toText(), "c1");
    EXPECT_EQ(entry.value("email").toText(), "deniz@x.com");
    EXPECT_EQ(entry.value("productId").toText(), "modular_tank");
    EXPECT_TRUE(entry.value("isActive").toBool());
    EXPECT_EQ(messages, QStringList{"info user_saved"});
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(newForm.isSaving());
    // The new member signs in with the temporary password.
    CloudAuth &secondary = CloudAuth::instanceFor(UserProvisioningService::kSecondaryAppName);
    // Uses the secondary instance, so trying out the new password does not replace the manager who
    // is signed in for the form.
    run(secondary.signInWithEmailAndPassword(QStringLiteral("deniz@x.com"), kFormPassword));
    EXPECT_EQ(secondary.uid(), account->uid);
    // Leaves nobody signed in on the instance that provisioning works with.
    run(secondary.signOut());
}

TEST_F(UserFormSaveCloudTest, ANewManagerIsStoredWithEveryPermission)
{
    UserFormController &newForm = openForm(formManager(), std::nullopt);
    fillNewMember(newForm, QStringLiteral("lale@x.com"));
    // Set after fillNewMember has granted a single permission; the rest of the set must come from
    // the manager flag.
    newForm.setPermission(int(UserPermissionFlag::IsManager), true);
    EXPECT_TRUE(run(newForm.runSave(true)));
    const std::optional<AuthUser> account = accountOf(QStringLiteral("lale@x.com"));
    ASSERT_TRUE(account);
    const AppUser member = AppUser::fromJson(stored("companies/c1/users/" + account->uid));
    EXPECT_TRUE(member.isManager());
    // Compares the whole permission set at once, so a flag that was missed could not slip through
    // as it might in a list of single checks.
    EXPECT_EQ(UserFormPermissions::fromUser(member), UserFormPermissions::allGranted());
    EXPECT_TRUE(member.mustChangePassword());
}

// The records fail after the account was made, whichever of the two writes fails: the account
// goes again, neither record is stored, the failure reaches the error handler, and the same
// address can be added at once.
TEST_F(UserFormSaveCloudTest, FailedRecordsLeaveNoAccountAndTheSameAddressWorksOnRetry)
{
    // The first column is the collection whose next write fails. The addresses differ because the
    // retry of the first case succeeds, so its address is already taken when the second case
    // starts.
    const struct {
        const char *failing;
        const char *address;
    } cases[] = {{"companies/c1/users", "deniz@x.com"}, {"global_users", "lale@x.com"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.failing);
        messages.clear();
        leaves = 0;
        const QString email = QString::fromLatin1(c.address);
        UserFormController &newForm = openForm(formManager(), std::nullopt);
        fillNewMember(newForm, email);
        // Taken after the form is open and filled, so a difference later on can only come from the
        // save.
        const std::string before = storedDocuments();
        backend->faults().failNext(QString::fromLatin1(c.failing), QStringLiteral("internal"));

        // An unexpected failure leaves runSave as an exception with its code, unlike a refusal,
        // which returns false and shows a message.
        EXPECT_EQ(codeOf(newForm.runSave(true)), "internal");
        EXPECT_FALSE(accountOf(email));
        // Holds for both cases: if the member record fails, no global entry is stored, and if the
        // global entry fails, no member record stays.
        EXPECT_EQ(storedDocuments(), before);
        EXPECT_TRUE(messages.isEmpty()) << "an unexpected failure is the error handler's";
        EXPECT_EQ(leaves, 0);
        EXPECT_FALSE(newForm.isSaving());
        EXPECT_EQ(newForm.email(), email) << "the form keeps what was typed";

        // The injected failure applies once, so the same form can simply save again. This succeeds
        // only if the first account is really gone, since the address would otherwise be in use.
        EXPECT_TRUE(run(newForm.runSave(true)));
        const std::optional<AuthUser> account = accountOf(email);
        ASSERT_TRUE(account);
        EXPECT_TRUE(run(admin->get("companies/c1/users/" + account->uid)).exists);
        EXPECT_TRUE(run(admin->get("global_users/" + account->uid)).exists);
        // One message for two attempts: the failed one added nothing.
        EXPECT_EQ(messages, QStringList{"info user_saved"});
    }
}

TEST_F(UserFormSaveCloudTest, RefusedSavesWriteNothingAndMakeNoAccount)
{
    // fill makes the change that must be refused, after the form has been opened by actor. An
    // empty edited value stands for a new member.
    struct Case {
        const char *name;
        AppUser actor;
        std::optional<AppUser> edited;
        std::function<void(UserFormController &)> fill;
        const char *message;
    };
    // In the first case the typed address equals the root address only after trimming and ignoring
    // capitals. In the second, a mere change of name is enough to be refused. In the third, the
    // actor is root but has no manager flag, so the company would be left without a manager.
    const Case cases[] = {
        {"the root address added by a manager", formManager(), std::nullopt,
         [this](UserFormController &newForm) { fillNewMember(newForm, QStringLiteral(" Root@Quorvalin.TEST ")); },
         "alert user_edit_blocked_root"},
        {"the root user edited by a manager", formManager(), formRootOwner(),
         [](UserFormController &edit) { edit.setName(QStringLiteral("Rana Demir")); }, "alert user_edit_blocked_root"},
        {"the manager flag of the only manager", formRootOwner(), formManager(),
         [](UserFormController &edit) { edit.setPermission(int(UserPermissionFlag::IsManager), false); },
         "alert user_delete_blocked_last_manager"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Taken before the form is opened, so opening and filling it are covered by the comparison
        // as well.
        const std::string before = storedDocuments();
        UserFormController &opened = openForm(c.actor, c.edited);
        c.fill(opened);

        // A refusal is an ordinary result: false and one alert, with no exception.
        EXPECT_FALSE(run(opened.runSave(true)));
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(storedDocuments(), before);
        EXPECT_EQ(leaves, 0);
        EXPECT_TRUE(synced.isEmpty());
    }
    EXPECT_EQ(accountRequests, 0) << "the root address is refused before an account is made";
    EXPECT_FALSE(accountOf(kFormRootAddress));
}

TEST_F(UserFormSaveCloudTest, AnEditStoresTheFormUnderTheGuardsAndFollowsTheSignedInMember)
{
    UserFormController &edit = openForm(formManager(), formPlainMember());
    edit.setName(QStringLiteral("Tarık Aydın"));
    // Adds one permission to the one already there; both are expected in the stored record.
    edit.setPermission(int(UserPermissionFlag::CreateOrders), true);
    ASSERT_TRUE(edit.isSaveEnabled());

    EXPECT_TRUE(run(edit.runSave(true)));
    const AppUser member = AppUser::fromJson(stored("companies/c1/users/u2"));
    EXPECT_EQ(member.name(), "Tarık Aydın");
    EXPECT_TRUE(member.createOrders());
    EXPECT_TRUE(member.createQuotes());
    // The address was not touched in the form and must come through the save unchanged.
    EXPECT_EQ(member.email(), "tarik@x.com");
    // The hook receives the stored member, u2, although m1 is signed in. Being called therefore
    // does not mean that the signed-in user was the one edited.
    EXPECT_EQ(synced, QStringList{"u2"});
    EXPECT_EQ(messages, QStringList{"info user_saved"});
    EXPECT_EQ(leaves, 1);
}
