/*
 * Runs UsersController against in-memory sources: a fake company member list and a fake store of
 * access flags whose reads can be held back or refused. The fixture gives the controller lambdas
 * over its own fields, so a test changes the viewer, the company or the cloud by setting a field
 * and starting the watch again. Work that can finish is driven to its end with test::run; work
 * that must stay pending sits in a TimedTask while settle() turns the event loop. The checks then
 * read the list order, the loading state, the flags and the editor selection from the controller.
 */
#include "features/settings/controllers/users_controller.h"

#include "features/auth/repositories/global_user_repository.h"
#include "platform/cloud/cloud_exception.h"
#include "support/coroutines.h"
#include "support/live_list_fakes.h"
#include "support/timed_task.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace quorvalin {
namespace {

AppUser member(const char *id, const char *name, const AppUserChanges &changes = {})
{
    return AppUser(QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(id) + QStringLiteral("@example.com")).copyWith(changes);
}

// The access flags: read through a gate the test may hold, or refused.
class FakeGlobalUsers final : public GlobalUserRepository {
public:
    QHash<QString, bool> flags;
    bool refuse = false;
    int reads = 0;
    test::ReadGate gate;

    QCoro::Task<std::optional<GlobalUser>> getByAuthUid(QString) override { co_return std::nullopt; }
    QCoro::Task<void> save(GlobalUser) override { co_return; }
    QCoro::Task<void> updateIsActive(QString, bool) override { co_return; }
    // Ignores the requested ids and returns the whole flags map.
    QCoro::Task<QHash<QString, bool>> getActiveStatusByAuthUids(QStringList) override
    {
        // Counted before the gate, so a read that is still held already shows in reads.
        ++reads;
        auto passing = gate.pass();
        co_await passing;
        // Looked at only after the gate has let the read through, so the values of refuse and
        // flags at that moment decide the outcome, not those at the time of the call.
        if (refuse)
            throw CloudException::permissionDenied();
        const QHash<QString, bool> read = flags;
        co_return read;
    }
};

class UsersControllerTest : public ::testing::Test {
protected:
    void SetUp() override { makeController(); }

    void makeController()
    {
        // The lambdas capture the fixture and read its fields when called. A field changed after
        // this point therefore reaches a controller that already exists.
        UsersController::Dependencies dependencies;
        dependencies.userRepository = [this] { return &users; };
        // A null repository is how the controller learns that there is no cloud.
        dependencies.globalUserRepository = [this] { return withCloud ? &global : nullptr; };
        dependencies.currentUser = [this] { return signedIn; };
        dependencies.companyId = [this] { return company; };
        controller = std::make_unique<UsersController>(std::move(dependencies));
    }

    static void settle()
    {
        // One resumed coroutine may queue the next, so a single pass might stop halfway. The fixed
        // count also lets settle() return while a closed gate still holds a read.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    QStringList shownIds() const
    {
        QStringList ids;
        for (const AppUser &user : controller->users())
            ids.append(user.id());
        return ids;
    }

    const AppUser root = member("root", "Zafer", {.isRoot = true});
    const AppUser manager = member("manager", "Melis", {.isManager = true});
    const AppUser plain = member("plain", "Pınar", {.createQuotes = true});
    const AppUser cem = member("cem", "Cem");
    const AppUser cagla = member("cagla", "Çağla");
    test::FakeCompanyUsers users;
    FakeGlobalUsers global;
    bool withCloud = true;
    std::optional<AppUser> signedIn = manager;
    std::optional<QString> company = QStringLiteral("c1");
    // Declared last so that it is destroyed first, while the fakes its lambdas point to are still
    // alive.
    std::unique_ptr<UsersController> controller;
};

TEST_F(UsersControllerTest, EachViewerSeesWhomThePolicyShowsSelfFirstWithAccessFlagsOnlyForManagers)
{
    // Stored in an order that matches none of the expected lists, so the order has to come from
    // the controller. For the manager, Melis comes first as the viewer, then Cem, Çağla and Pınar
    // by name; plain code point order would put Çağla after Pınar.
    users.users = {cagla, root, plain, cem, manager};
    global.flags = {{QStringLiteral("cem"), false}};
    const struct {
        const char *name;
        AppUser viewer;
        QStringList shown;
        bool canManage;
        bool cemActive;
    } cases[] = {
        {"a manager: no root user", manager, {"manager", "cem", "cagla", "plain"}, true, false},
        {"the root user sees the root user", root, {"root", "cem", "cagla", "manager", "plain"}, true, false},
        {"a plain member: everyone active", plain, {"plain", "cem", "cagla", "manager"}, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        signedIn = c.viewer;
        // The fake is shared by all cases, so its count must start from zero, while the new
        // controller below carries no list or flags over from the previous viewer.
        global.reads = 0;
        makeController();
        test::run(controller->startWatching());
        EXPECT_EQ(shownIds(), c.shown);
        EXPECT_EQ(controller->canManageUsers(), c.canManage);
        // The plain member causes no read at all, which is why cem counts as active there although
        // his stored flag is false.
        EXPECT_EQ(global.reads, c.canManage ? 1 : 0);
        EXPECT_EQ(controller->isUserActive(cem), c.cemActive);
        EXPECT_TRUE(controller->isUserActive(cagla)) << "a member missing from the flags counts as active";
        EXPECT_FALSE(controller->isLoading());
    }

    // Without the cloud nobody's flag is read, and every member counts as active.
    signedIn = manager;
    withCloud = false;
    makeController();
    test::run(controller->startWatching());
    EXPECT_TRUE(controller->activeStatusByUserId().isEmpty());
    EXPECT_TRUE(controller->isUserActive(cem));
}

TEST_F(UsersControllerTest, CallersOfOneScopeShareTheFirstListAndItsFlagsAndNoScopeResets)
{
    users.users = {manager, cem};
    global.flags = {{QStringLiteral("cem"), false}};
    // Holds the flags read so that both starts below are still pending when they are checked.
    global.gate.close();
    test::TimedTask<void> first(controller->startWatching());
    // Joins the start already under way for the same company: one watch is opened, and both
    // callers wait for the same flags.
    test::TimedTask<void> second(controller->startWatching());
    settle();
    EXPECT_EQ(users.watchesStarted, 1);
    // The list is there, but the first list counts as loading until its flags are read.
    EXPECT_EQ(shownIds(), (QStringList{"manager", "cem"}));
    EXPECT_TRUE(controller->isLoading());
    EXPECT_FALSE(first.finished());
    EXPECT_FALSE(second.finished());

    global.gate.open();
    settle();
    EXPECT_TRUE(first.finished());
    EXPECT_TRUE(second.finished());
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(controller->isUserActive(cem));

    // A later list is shown at once, and a failed flags read keeps the flags there were.
    global.refuse = true;
    users.deliver({manager, cem, cagla});
    settle();
    EXPECT_EQ(shownIds(), (QStringList{"manager", "cem", "cagla"}));
    EXPECT_FALSE(controller->isLoading());
    // Had the refused read emptied the map, cem would count as active by default; false shows that
    // the earlier flag is still held.
    EXPECT_FALSE(controller->isUserActive(cem));

    // Signed out of the company: the watch ends and everything goes.
    controller->showUserEditor(QStringLiteral("cem"));
    // The controller is not rebuilt: the next startWatching() asks for the company again, finds
    // none and clears its state. The editor was opened first so that its closing can be seen too.
    company.reset();
    test::run(controller->startWatching());
    EXPECT_EQ(users.activeWatches(), 0);
    EXPECT_TRUE(controller->users().isEmpty());
    EXPECT_TRUE(controller->activeStatusByUserId().isEmpty());
    EXPECT_FALSE(controller->canManageUsers());
    EXPECT_FALSE(controller->hasOpenEditor());
}

TEST_F(UsersControllerTest, AFailedWatchEndsTheWaitAndAReloadAfterTheEditorAppliesTheList)
{
    users.users.clear();
    test::TimedTask<void> starting(controller->startWatching());
    // The start must finish and loading must drop although the watch failed; otherwise a caller
    // awaiting it would hang.
    users.fail(CloudException::unavailable());
    settle();
    EXPECT_TRUE(starting.finished());
    EXPECT_FALSE(controller->isLoading());

    // The reload has to fill the list on its own account, after the earlier watch has already
    // ended in an error.
    users.users = {manager, plain};
    test::run(controller->reloadAfterEditor());
    EXPECT_EQ(shownIds(), (QStringList{"manager", "plain"}));
}

TEST_F(UsersControllerTest, TheEditorShowsOneMemberOrTheNewUserFormAndResetClosesIt)
{
    users.users = {manager, cem};
    test::run(controller->startWatching());
    controller->showUserEditor(QStringLiteral("cem"));
    EXPECT_TRUE(controller->hasOpenEditor());
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(controller->selectedEditorUser().has_value());
    EXPECT_EQ(controller->selectedEditorUser()->id(), QStringLiteral("cem"));
    EXPECT_TRUE(controller->canEditUser(cem));

    // The two editor modes exclude each other: opening the new-user form drops the selected id,
    // and selecting a member closes the form.
    controller->showAddUserEditor();
    EXPECT_TRUE(controller->isAddUserEditorOpen());
    EXPECT_FALSE(controller->selectedEditorUserId().has_value());

    // The id is accepted without a match in the list; the lookup of the member is what comes back
    // empty.
    controller->showUserEditor(QStringLiteral("gone"));
    EXPECT_FALSE(controller->isAddUserEditorOpen());
    EXPECT_FALSE(controller->selectedEditorUser().has_value()) << "a member no longer listed has no form";

    test::run(controller->reset());
    EXPECT_FALSE(controller->hasOpenEditor());
    EXPECT_TRUE(controller->users().isEmpty());
    EXPECT_EQ(users.activeWatches(), 0);
}

} // namespace
} // namespace quorvalin
