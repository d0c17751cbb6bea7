/*
 * Runs the access switch and the session card of the user form against a database that applies the
 * application's own server rules. SetUp stores a manager, a member and the member's session
 * through admin, signs the manager in and builds the repositories, the users list and, on request,
 * a form over them. The form reaches the outside through injected functions, so prompts, messages
 * and haptics end up in fixture fields while the data goes to the database. The tests then compare
 * three views of one change: the form, the stored documents and the users list.
 */
#include "features/settings/services/user_form_activation_handler.h"

#include "core/app/cloud_server_side.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/utils/detached_task.h"
#include "core/utils/user_edit_policy.h"
#include "features/auth/repositories/firestore_global_user_repository.h"
#include "features/auth/repositories/firestore_session_repository.h"
#include "features/auth/repositories/firestore_user_repository.h"
#include "features/auth/repositories/local_user_repository.h"
#include "features/auth/root_user_email_scope.h"
#include "features/settings/controllers/user_form_controller.h"
#include "features/settings/controllers/users_controller.h"
#include "features/settings/services/user_activation_service.h"
#include "features/settings/services/user_session_revocation_service.h"
#include "features/settings/utils/user_session_display.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// Given both to the server side in SetUp and to the RootUserEmailScope member, so the server rules
// and the client code agree on who the root user is. Changing it in one place only would split
// them.
const QString kActivationRootAddress = QStringLiteral("root@quorvalin.test");
// Where the session of u2 is kept. The tests read it to see the revocation and also hand it to the
// fault injection, so it has to match the company id and member id used in SetUp.
const QString kTargetSessionPath = QStringLiteral("companies/c1/users/u2/active_session/current");

// Used twice: as the stored record of m1 and as the current user of the list and the form. Sharing
// one function keeps the client's idea of the manager equal to what was seeded.
AppUser activationFormManager()
{
    return UserEditPolicy::withManagerPermissions(AppUser("m1", "Melis", "melis@x.com").copyWith({.isManager = true}));
}

AppUser activationFormMember()
{
    return AppUser("u2", "Tarık", "tarik@x.com").copyWith({.createQuotes = true});
}

// The manager Melis and the member Tarık of company c1 under the application's own rules, Tarık
// signed in on another device; the users list and the form as Melis sees them.
class UserFormActivationCloudTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        // Comes before the first write, so the seeded documents are already stored in the database
        // that the tests go on to use.
        reopen(cloudServerSide(kActivationRootAddress));
        CloudWriteBatch seed;
        seed.set("companies/c1", {{"companyId", "c1"}});
        // Both people get a company record and a global entry. The isActive value in the global
        // entry is what the access switch reads and changes, and it starts as true for both.
        for (const AppUser &member : {activationFormManager(), activationFormMember()}) {
            seed.set("companies/c1/users/" + member.id(), member.toJson())
                .set("global_users/" + member.id(), {{"companyId", "c1"}, {"email", member.email()}, {"isActive", true}});
        }
        run(admin->commit(seed));
        // The other device works through admin, because the signed-in handle is reserved for the
        // manager. The session claimed here is the one that the tests later see revoked.
        FirestoreSessionRepository theirDevice([db = admin] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
        run(theirDevice.claimActiveSession({"device-b", "Dell XPS 13", "Ubuntu 24.04 LTS", "1.1.0"}, QStringLiteral("198.51.100.2"),
                                           QStringLiteral("session-b"), QStringLiteral("u2")));
        // Puts five minutes between the claim and whatever a test does next, so the two do not
        // fall on the same moment.
        clock->advance(5min);

        signInAs("m1");
        // The bootstrap state is static and would carry over from an earlier test in the same
        // process, hence the reset before initialising. The initialiser passed in reports success
        // at once.
        FirebaseBootstrap::resetForTests();
        run(FirebaseBootstrap::initialize([]() -> QCoro::Task<bool> { co_return true; }));
        const auto scope = [db = database] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); };
        local = std::make_shared<LocalUserRepository>(&preferences);
        members = std::make_unique<FirestoreUserRepository>(local, scope);
        globalUsers = std::make_unique<FirestoreGlobalUserRepository>(database);
        sessions = std::make_unique<FirestoreSessionRepository>(scope);

        UsersController::Dependencies list;
        // The list is handed raw pointers while the fixture keeps ownership, so the repositories
        // have to outlive the list. TearDown keeps to that order.
        list.userRepository = [this] { return members.get(); };
        list.globalUserRepository = [this] { return globalUsers.get(); };
        list.currentUser = [] { return std::optional<AppUser>(activationFormManager()); };
        list.companyId = [] { return std::optional<QString>(QStringLiteral("c1")); };
        usersList = std::make_unique<UsersController>(std::move(list));
        run(usersList->startWatching());
    }
    void TearDown() override
    {
        // The order matters: the form can call usersList through reloadUsers, and both the form
        // and the list borrow the repositories. So the form goes first, then the list is stopped
        // and awaited before it is destroyed, and the repositories follow.
        form.reset();
        run(usersList->reset());
        usersList.reset();
        sessions.reset();
        globalUsers.reset();
        members.reset();
        FirebaseBootstrap::resetForTests();
        CloudDatabaseTest::TearDown();
    }

    // Builds a form on the fixture's repositories, with the manager as actor unless another is
    // given. The fixture holds one form at a time: a second call destroys the previous one, and a
    // reference returned earlier must not be used after that.
    UserFormController &openForm(const AppUser &edited, const AppUser &actor = activationFormManager())
    {
        UserFormController::Dependencies dependencies;
        dependencies.currentUser = [actor] { return std::optional<AppUser>(actor); };
        dependencies.cloudAvailable = [] { return true; };
        dependencies.userRepository = [this] { return members.get(); };
        dependencies.globalUserRepository = [this] { return globalUsers.get(); };
        dependencies.sessionRepository = [this] { return sessions.get(); };
        // Makes a new activation service on each call. The revocation service is moved into it,
        // because ending the session is part of taking the access away; both use the fixture's
        // repositories and report the cloud as available.
        dependencies.makeActivationService = [this] {
            const auto available = [] { return true; };
            auto revocation = std::make_unique<UserSessionRevocationService>(available, [this] { return sessions.get(); },
                                                                             std::make_unique<SessionIpService>(QString()), &preferences);
            return std::make_shared<UserActivationService>(available, [this] { return globalUsers.get(); }, std::move(revocation));
        };
        // Takes the place of the dialog: notes which question was asked and answers with
        // confirmAnswer. An empty confirmations list therefore means that the user was never
        // asked.
        dependencies.confirmActivation = [this](QPointer<QQuickItem>, UserFormActivationHandler::Confirmation asked) -> QCoro::Task<bool> {
            confirmations.append(asked.titleKey);
            const bool answer = confirmAnswer;
            co_return answer;
        };
        dependencies.successHaptic = [this]() -> QCoro::Task<void> {
            ++haptics;
            co_return;
        };
        // Folds the kind and the key into one string, so a single comparison checks both. An Info
        // message with the key user_activation_deactivated is kept as "info
        // user_activation_deactivated"; a message of another type starts with "alert ".
        dependencies.showMessage = [this](QQuickItem *, const QString &key, AppSnackBarType type) {
            messages.append((type == AppSnackBarType::Info ? QStringLiteral("info ") : QStringLiteral("alert ")) + key);
        };
        // Started without being awaited, so the list may still be reloading when
        // runActivationChange has finished. That is why the tests look at the list through
        // waitUntil.
        dependencies.reloadUsers = [this] { DetachedTask::start(usersList->reloadAfterEditor()); };
        dependencies.languageCode = [] { return QStringLiteral("en"); };
        form = std::make_unique<UserFormController>(std::move(dependencies), edited);
        return *form;
    }

    // Reads through admin instead of the signed-in handle, so it also works in the test where the
    // member is the one signed in.
    bool storedActive(const QString &uid) { return run(admin->get("global_users/" + uid)).data.value("isActive").toBool(); }
    // Every stored document with its update time, one a line: equal texts mean nothing was written.
    std::string storedDocuments()
    {
        std::string text;
        // The fixed order makes two texts comparable line by line. The update time is included so
        // that a write which leaves the values as they were can show as well.
        for (const QStringList &row : fileRows(filePath(), "SELECT collection, id, update_time FROM cloud_documents ORDER BY collection, id"))
            text += row.join(QLatin1Char(' ')).toStdString() + '\n';
        return text;
    }

    RootUserEmailScope root{kActivationRootAddress};
    // Declared ahead of local, which keeps a pointer to it. Members are destroyed in reverse
    // order, so the store is still there when the repository goes.
    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    std::shared_ptr<LocalUserRepository> local;
    std::unique_ptr<FirestoreUserRepository> members;
    std::unique_ptr<FirestoreGlobalUserRepository> globalUsers;
    std::unique_ptr<FirestoreSessionRepository> sessions;
    std::unique_ptr<UsersController> usersList;
    std::unique_ptr<UserFormController> form;
    bool confirmAnswer = true;
    QStringList confirmations;
    QStringList messages;
    int haptics = 0;
};

} // namespace

TEST_F(UserFormActivationCloudTest, DeactivationEndsTheSessionFirstAndTheUsersListMarksTheMemberInactive)
{
    // The list and the form must both start out active; otherwise the later checks for inactive
    // would hold without any change having happened.
    ASSERT_TRUE(usersList->isUserActive(activationFormMember()));
    UserFormController &edit = openForm(activationFormMember());
    ASSERT_TRUE(edit.canChangeActivation());
    run(edit.loadActivationStatus());
    ASSERT_TRUE(edit.isActive());

    run(edit.runActivationChange(false));

    EXPECT_EQ(confirmations, QStringList{"user_activation_deactivate_title"});
    const CloudMap session = run(admin->get(kTargetSessionPath)).data;
    // The session document is not deleted. It stays in place with a marker as its device id and
    // the id of the manager who ended it.
    EXPECT_EQ(session.value("deviceId").toText(), "__revoked__");
    EXPECT_EQ(session.value("revokedByUserId").toText(), "m1");
    EXPECT_FALSE(storedActive("u2"));
    EXPECT_FALSE(edit.isActive());
    EXPECT_FALSE(edit.isUpdatingActivation());
    EXPECT_EQ(messages, QStringList{"info user_activation_deactivated"});
    EXPECT_EQ(haptics, 1);
    // The list beside the form learns of it without waiting for the form to close.
    EXPECT_TRUE(waitUntil([this] { return !usersList->isUserActive(activationFormMember()); }));

    // A form opened afterwards shows the stored state; switching back on leaves the session alone.
    UserFormController &again = openForm(activationFormMember());
    // A form that has not read the state shows the member as active, as the test of one's own form
    // relies on, so the false below must come from the stored entry.
    run(again.loadActivationStatus());
    EXPECT_FALSE(again.isActive());
    // Remembers when the session document was last written. The same time after switching back on
    // proves that activation did not touch it: the member gets access again but the old session
    // stays revoked.
    const CloudTimestamp revokedAt = run(admin->get(kTargetSessionPath)).updateTime;
    run(again.runActivationChange(true));
    EXPECT_TRUE(storedActive("u2"));
    EXPECT_TRUE(again.isActive());
    EXPECT_EQ(run(admin->get(kTargetSessionPath)).updateTime, revokedAt);
    EXPECT_TRUE(waitUntil([this] { return usersList->isUserActive(activationFormMember()); }));
}

TEST_F(UserFormActivationCloudTest, ACancelledOrFailedChangeLeavesTheAccessAndTheSwitchAsTheyWere)
{
    // The first three flags drive a case; confirmations and failure are what it should lead to. An
    // empty failure means that the change finishes without an error.
    struct Case {
        const char *name;
        bool requested;
        bool confirm;
        bool sessionFails;
        QStringList confirmations;
        QString failure;
    };
    // The cases stop at successive points: before the question, because the member is already
    // active; at the question, because the answer is no; and after a yes, when the session store
    // fails.
    const Case cases[] = {
        {"the state already shown", true, true, false, {}, {}},
        {"not confirmed", false, false, false, {"user_activation_deactivate_title"}, {}},
        {"the session cannot be ended", false, true, true, {"user_activation_deactivate_title"}, "internal"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded lists would otherwise carry over from the previous case. The haptics
        // counter is deliberately left alone, so the check after the loop covers the whole run.
        confirmations.clear();
        messages.clear();
        confirmAnswer = c.confirm;
        UserFormController &edit = openForm(activationFormMember());
        run(edit.loadActivationStatus());
        const std::string before = storedDocuments();
        // Armed after the form has loaded and the snapshot is taken, so the failure meets the
        // change itself and not the preparation.
        if (c.sessionFails)
            backend->faults().failNext(kTargetSessionPath, QStringLiteral("internal"));

        EXPECT_EQ(codeOf(edit.runActivationChange(c.requested)), c.failure);

        EXPECT_EQ(confirmations, c.confirmations);
        // In the failing case this is the proof of order: the session could not be ended, so the
        // global entry was not switched off either. A member is never left inactive with a running
        // session by this path.
        EXPECT_EQ(storedDocuments(), before);
        EXPECT_TRUE(edit.isActive());
        EXPECT_FALSE(edit.isUpdatingActivation());
        EXPECT_TRUE(messages.isEmpty());
        backend->faults().clear();
    }
    EXPECT_EQ(haptics, 0);
}

TEST_F(UserFormActivationCloudTest, TheSessionCardFollowsTheMembersSessionWhileTheFormIsShown)
{
    UserFormController &edit = openForm(activationFormMember());
    edit.start();
    // Looked at right after start, before waitUntil gives the first answer time to arrive. Until
    // then the card shows a dash instead of a device name.
    EXPECT_TRUE(edit.sessionLoading());
    EXPECT_EQ(edit.sessionLabels().value("device").toString(), "-");
    ASSERT_TRUE(waitUntil([&edit] { return !edit.sessionLoading(); }));
    EXPECT_EQ(edit.sessionLabels().value("device").toString(), "Dell XPS 13");
    EXPECT_EQ(edit.sessionLabels().value("ip").toString(), "198.51.100.2");
    EXPECT_TRUE(UserSessionDisplay::isActive(edit.activeSession()));

    // Nothing reloads the card here. The revocation has to reach the form through the watch begun
    // by start.
    run(edit.runActivationChange(false));
    EXPECT_TRUE(waitUntil([&edit] { return !UserSessionDisplay::isActive(edit.activeSession()); }));

    // Gone: later changes of the session are not applied.
    edit.markGone();
    // A new claim replaces the revoked marker with a live device, so a form that was still
    // listening would show an active session again.
    FirestoreSessionRepository theirDevice([db = admin] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
    run(theirDevice.claimActiveSession({"device-c", "Asus", "Fedora 40", "1.2.0"}, std::nullopt, QStringLiteral("session-c"),
                                       QStringLiteral("u2")));
    // Gives the new claim every chance to be delivered. Without these two calls the last check
    // would pass merely because nothing had arrived yet.
    backend->checkForExternalChanges();
    processEvents();
    EXPECT_FALSE(UserSessionDisplay::isActive(edit.activeSession()));
}

// A member's own form: no access switch and no session card, so neither is read (the server
// tells access states to managers and the root user only).
TEST_F(UserFormActivationCloudTest, OnesOwnFormReadsNeitherTheAccessStateNorTheSession)
{
    signInAs("u2");
    // Actor and edited user are the same person, which is what turns off the switch and the card.
    UserFormController &own = openForm(activationFormMember(), activationFormMember());
    EXPECT_TRUE(own.isEditingSelf());
    EXPECT_FALSE(own.canChangeActivation());
    EXPECT_FALSE(own.canViewSession());
    // The loading calls are made anyway: the form itself has to ignore them, without relying on
    // its caller to leave them out.
    run(own.loadActivationStatus());
    own.start();
    EXPECT_FALSE(own.sessionLoading());
    EXPECT_FALSE(own.activeSession());
    EXPECT_TRUE(own.isActive());
    // confirmAnswer is still true, so a question would have been answered with yes. The empty
    // confirmations and the unchanged entry show that the request ended before that point.
    run(own.runActivationChange(false));
    EXPECT_TRUE(confirmations.isEmpty());
    EXPECT_TRUE(storedActive("u2"));
}
