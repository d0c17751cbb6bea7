/*
 * Drives the locally stored member list through a preference store kept in memory, so a test can
 * place raw text under the list's key, call the repository and compare the text left behind. The
 * fixture installs a root address first, because both the seed and the promotion done on reading
 * depend on it. One-off calls are run to their end by run(), while a watch delivers only when the
 * event loop is processed. The last test needs no store and checks the helpers that tell seed data
 * from real members.
 */
#include "features/auth/repositories/local_user_repository.h"
#include "features/auth/utils/user_seed_list.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "features/auth/root_user_email_scope.h"
#include "support/coroutines.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kLocalUsersKey = LocalUserRepository::kPreferenceKey;

// Keeps order and duplicates, so comparing the result checks sequence and count as well as
// membership.
QStringList localUserIds(const std::vector<AppUser> &users)
{
    QStringList ids;
    for (const AppUser &user : users)
        ids.append(user.id());
    return ids;
}

class LocalUserRepositoryTest : public ::testing::Test {
protected:
    // Returns the raw text instead of a parsed list, so a test can show that a failed or refused
    // call left the stored characters as they were.
    std::optional<QString> storedText() const { return preferences.getString(kLocalUsersKey); }

    // Declaration order matters: the repository is given a pointer to the store, so the store must
    // be built before it and destroyed after it.
    RootUserEmailScope root{QStringLiteral("root@quorvalin.test")};
    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    LocalUserRepository repository{&preferences};
};

} // namespace

TEST_F(LocalUserRepositoryTest, AStoreWithoutAListStoresAndReturnsTheSeed)
{
    // Nothing is stored yet, so this one read has to produce the seed and also write it, which the
    // check of the stored text below relies on.
    const std::vector<AppUser> users = run(repository.getUsers());
    EXPECT_EQ(localUserIds(users), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(users[0].name(), "Root Admin");
    EXPECT_EQ(users[0].email(), "root@quorvalin.test");
    EXPECT_TRUE(users[0].isRoot());
    EXPECT_TRUE(users[0].viewFinancialRecords());
    EXPECT_TRUE(users[1].createOrders());
    EXPECT_FALSE(users[1].approveOrders());
    EXPECT_TRUE(users[2].enterProductionStages());
    EXPECT_FALSE(users[2].createQuotes());
    ASSERT_TRUE(storedText());
    // The stored form reads back to the same list, each member with all fifteen keys in order.
    EXPECT_TRUE(storedText()->startsWith(QStringLiteral(R"([{"id":"1","name":"Root Admin","email":"root@quorvalin.test","profilePhotoUrl":null,)")));
    EXPECT_EQ(localUserIds(run(repository.getUsers())), (QStringList{"1", "2", "3"}));
}

TEST_F(LocalUserRepositoryTest, WithoutARootAddressTheSeedsRootRecordIsNobody)
{
    // Replaces the fixture's address for the rest of the body. Its destructor goes back to the
    // loaded settings and not to the fixture's address, so nothing after this scope may count on
    // the latter.
    RootUserEmailScope unset{QString()};
    const std::vector<AppUser> users = run(repository.getUsers());
    ASSERT_EQ(users.size(), 3u);
    const AppUser &first = users[0];
    EXPECT_EQ(first.id(), "1");
    EXPECT_EQ(first.email(), "");
    // The record is still seeded under id 1, but its empty address must not count as equal to the
    // empty root address and so gain any permission.
    for (bool flag : {first.isRoot(), first.isManager(), first.viewAllRecords(), first.viewFinancialRecords(), first.createQuotes(),
                      first.createOrders(), first.approveOrders(), first.enterProductionStages(), first.enterAssemblyAndDelivery()})
        EXPECT_FALSE(flag);
}

TEST_F(LocalUserRepositoryTest, AnEmptyListStaysEmptyAndIsNotSeeded)
{
    // A stored "[]" is a list with no members, which differs from having no stored value; only the
    // latter is seeded.
    preferences.setString(kLocalUsersKey, QStringLiteral("[]"));
    EXPECT_TRUE(run(repository.getUsers()).empty());
    EXPECT_EQ(storedText(), QStringLiteral("[]"));
}

TEST_F(LocalUserRepositoryTest, ReadsPromoteTheRootMemberOnlyAndStoreThePromotion)
{
    preferences.setString(kLocalUsersKey,
                          QStringLiteral(R"([{"id":"a","name":"Ada","email":" ROOT@quorvalin.test"},)"
                                         R"({"id":"m","name":"Mo","email":"mo@x.com","isManager":true}])"));
    const std::vector<AppUser> users = run(repository.getUsers());
    EXPECT_TRUE(users[0].isRoot());
    EXPECT_TRUE(users[0].isManager());
    EXPECT_FALSE(users[0].viewFinancialRecords()); // the root promotion leaves it
    EXPECT_FALSE(users[1].viewAllRecords());       // no manager rule locally
    EXPECT_TRUE(storedText()->contains(QStringLiteral(R"("isRoot":true)")));
}

TEST_F(LocalUserRepositoryTest, AddAppendsAndUpdateReplacesTheMemberWithTheSameId)
{
    preferences.setString(kLocalUsersKey, QStringLiteral(R"([{"id":"a","name":"Ada","email":"ada@x.com"}])"));
    run(repository.addUser(AppUser("b", "Bo", "bo@x.com")));
    run(repository.addUser(AppUser("b", "Bo twice", "bo@x.com"))); // no duplicate test
    // Two members now share the id "b". The update replaces the first of them only, so the list
    // ends as Ada, Bodo, Bo twice.
    run(repository.updateUser(AppUser("b", "Bodo", "bo@x.com")));
    const std::vector<AppUser> users = run(repository.getUsers());
    EXPECT_EQ(localUserIds(users), (QStringList{"a", "b", "b"}));
    EXPECT_EQ(users[1].name(), "Bodo");
    EXPECT_EQ(users[2].name(), "Bo twice");

    // An update for an unknown id neither fails nor appends; the stored text stays the same to the
    // character.
    const QString before = *storedText();
    run(repository.updateUser(AppUser("zz", "Nobody", "zz@x.com")));
    EXPECT_EQ(storedText(), before);
}

TEST_F(LocalUserRepositoryTest, AListThatDoesNotReadFailsEveryCallAndIsKept)
{
    // Four ways to be unreadable: broken JSON, an object in place of the list, a list element that
    // is no object, and a member without a name.
    const QString damaged[] = {QStringLiteral("{not json"), QStringLiteral(R"({"id":"a"})"), QStringLiteral(R"([7])"),
                               QStringLiteral(R"([{"id":"a","email":"a@x.com"}])")};
    for (const QString &text : damaged) {
        SCOPED_TRACE(text.toStdString());
        preferences.setString(kLocalUsersKey, text);
        EXPECT_THROW(run(repository.getUsers()), std::exception);
        // Adding and updating must read the old list before they write. If they took an unreadable
        // list for an empty one, they would overwrite it and lose its members.
        EXPECT_THROW(run(repository.addUser(AppUser("b", "Bo", "bo@x.com"))), std::exception);
        EXPECT_THROW(run(repository.updateUser(AppUser("a", "Ada", "a@x.com"))), std::exception);
        EXPECT_EQ(storedText(), text);
    }
    // A value of another kind is not taken for a missing list.
    preferences.setInt(kLocalUsersKey, 3);
    EXPECT_THROW(run(repository.getUsers()), std::exception);
    EXPECT_EQ(preferences.getInt(kLocalUsersKey), 3);
}

TEST_F(LocalUserRepositoryTest, WatchDeliversOneListAfterTheCallAndNothingOnceRemoved)
{
    std::vector<std::vector<AppUser>> lists;
    CloudListenerRegistration watching = repository.watchUsers([&](const std::vector<AppUser> &users) { lists.push_back(users); }, {});
    // The list is not handed over inside watchUsers itself, so a caller can finish storing the
    // registration before its callback runs.
    EXPECT_TRUE(lists.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(localUserIds(lists[0]), (QStringList{"1", "2", "3"}));

    CloudListenerRegistration removed = repository.watchUsers([&](const std::vector<AppUser> &users) { lists.push_back(users); }, {});
    // Removed before the event loop has run, so the delivery already due must be dropped; the
    // count of one below proves it.
    removed.remove();
    preferences.setString(kLocalUsersKey, QStringLiteral("{"));
    std::optional<QString> errorCode;
    CloudListenerRegistration failing = repository.watchUsers([&](const std::vector<AppUser> &users) { lists.push_back(users); },
                                                              [&](const CloudException &error) { errorCode = error.code(); });
    // One pass covers both newer watches. The first watch is still registered, so the unchanged
    // count also shows that changing the stored text brings it no second list.
    QCoreApplication::processEvents();
    EXPECT_EQ(lists.size(), 1u);
    EXPECT_EQ(errorCode, "data-loss");
}

TEST(UserSeedListTest, TellsTheUntouchedSeedAndTheSamplesApart)
{
    const std::vector<AppUser> seed = UserSeedList::seedUsers(QStringLiteral("root@quorvalin.test"));
    EXPECT_TRUE(UserSeedList::isUntouchedSeed(seed));
    EXPECT_FALSE(UserSeedList::isSampleMember(seed[0]));
    EXPECT_TRUE(UserSeedList::isSampleMember(seed[1]));
    // A changed name does not matter, because id and address together mark a sample member.
    EXPECT_TRUE(UserSeedList::isSampleMember(seed[2].copyWith({.name = QStringLiteral("Renamed")})));
    // The id alone or the address alone is somebody real.
    EXPECT_FALSE(UserSeedList::isSampleMember(AppUser("2", "Two", "two@x.com")));
    EXPECT_FALSE(UserSeedList::isSampleMember(AppUser("u9", seed[1].name(), seed[1].email())));

    std::vector<AppUser> four = seed;
    four.push_back(AppUser("4", "Four", "four@x.com"));
    EXPECT_FALSE(UserSeedList::isUntouchedSeed(four));
    // The same three members in another order no longer count as the untouched seed, and neither
    // does an empty list.
    EXPECT_FALSE(UserSeedList::isUntouchedSeed({seed[0], seed[2], seed[1]}));
    EXPECT_FALSE(UserSeedList::isUntouchedSeed({}));
}
