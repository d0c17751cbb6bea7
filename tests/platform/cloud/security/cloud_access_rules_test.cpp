/*
 * Checks who may read, list, write and delete which paths, by sending requests through a signed-in
 * handle and comparing the error code with the expected one, where an empty code means allowed.
 * The fixture opens a backend with two extra rules and seeds two companies through the
 * administrator, whose handle also prepares states and looks at what is really stored. Tests
 * switch the caller with signIn, and the same database handle then acts for the new user. Many
 * tests build on their own earlier writes, so the order of their steps matters.
 */
#include "platform/cloud/cloud_test_support.h"

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The built-in rules, with one collection opened to the members of its company the way the
// application opens its collections: by registering a rule.
class CloudAccessRulesTest : public CloudDatabaseTest {
protected:
    // The rules have to be part of the module when the backend opens, so the base fixture is set
    // up first and then reopened with them. The seed is committed by the administrator, which
    // needs no rule.
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        auto module = std::make_shared<CloudServerModule>();
        // Returns true for whoever asks, yet u1 is still refused the offers of c2. Membership of
        // the company in the path is therefore checked apart from this rule, and a rule only opens
        // a collection to that company's active members.
        const auto open = [](const CloudRuleRequest &, CloudRuleContext &) { return true; };
        // The pattern has to cover the collection itself as well as its documents, since both
        // lists and single reads of offers are expected to work.
        module->addRule("companies/*/modular_tank/root/offers/**", open);
        module->addRule("companies/*/settings/**", open);
        reopen(module);
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        // One offer in each company, so that a refusal for c2 concerns a document that exists.
        seed.set("companies/c1/modular_tank/root/offers/o1", {{"n", 1}})
            .set("companies/c2/modular_tank/root/offers/o2", {{"n", 2}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    void signIn(const QString &uid) { signInAs(uid); }

    // Gives the error code alone, empty on success. A test that also cares about the content reads
    // it through admin.
    QString readCode(const QString &path)
    {
        return outcomeOf(database->get(path)).code;
    }
    QString queryCode(const QString &collection)
    {
        return outcomeOf(database->query(CloudQuery(collection))).code;
    }
    // Writes by merging, so a row names just the fields it changes and the stored ones stay. That
    // is what lets a row try companyId or isActive on its own.
    QString writeCode(const QString &path, const CloudMap &data) { return codeOf(database->merge(path, data)); }
};

} // namespace

// One request each, in order (writes change what later rows see): who asks, what, where, and the
// code expected (empty: allowed).
TEST_F(CloudAccessRulesTest, RequestsOfEachCallerAgainstEachPath)
{
    // The failure message prints the operation as a number in this order, from 0 for Get to 4 for
    // Delete.
    enum class Op { Get, List, Merge, Update, Delete };
    const char *denied = "permission-denied";
    // Rows depend on those before them. The first write to global_users/u7 puts it in c1, and that
    // is why the next one, which sends just isActive, is judged as a change to a member of the
    // caller's company.
    const struct {
        const char *caller; // "" for nobody
        Op op;
        const char *path;
        CloudMap data;
        const char *expected;
    } rows[] = {
        // Nobody signed in reaches nothing.
        {"", Op::Get, "companies/c1/modular_tank/root/offers/o1", {}, denied},
        {"", Op::Get, "global_users/u1", {}, denied},
        {"", Op::List, "companies", {}, denied},
        {"", Op::Merge, "companies/c1/modular_tank/root/offers/o9", {{"n", 9}}, denied},
        // A member reaches its own company only.
        {"u1", Op::Get, "companies/c1", {}, ""},
        {"u1", Op::Get, "companies/c1/modular_tank/root/offers/o1", {}, ""},
        {"u1", Op::List, "companies/c1/modular_tank/root/offers", {}, ""},
        {"u1", Op::Merge, "companies/c1/modular_tank/root/offers/o3", {{"n", 3}}, ""},
        {"u1", Op::Get, "companies/c2/modular_tank/root/offers/o2", {}, denied},
        {"u1", Op::Get, "companies/c2/modular_tank/root/offers/none", {}, denied},
        {"u1", Op::List, "companies/c2/modular_tank/root/offers", {}, denied},
        {"u1", Op::List, "companies", {}, denied},
        {"u1", Op::Merge, "companies/c2/modular_tank/root/offers/o4", {{"n", 4}}, denied},
        {"u1", Op::Delete, "companies/c2/modular_tank/root/offers/o2", {}, denied},
        // Collections without a rule are closed, in the own company too (only the company
        // document and the member records have built-in rules; the application adds the rest).
        {"u1", Op::Get, "somewhere/else", {}, denied},
        {"u1", Op::Merge, "companies/c1/invented/x", {{"n", 3}}, denied},
        {"u1", Op::List, "companies/c1/invented", {}, denied},
        {"u1", Op::Get, "companies/c1/modular_tank/root/orders/x", {}, denied},
        {"u1", Op::List, "companies/c1/users", {}, ""},
        {"u2", Op::List, "companies/c1/users", {}, denied},
        {"u1", Op::Merge, "companies/c1/users/u1/notification_inbox/x", {{"n", 3}}, denied},
        // A delete is judged whether or not the document is there: the answer tells nothing.
        {"u1", Op::Delete, "companies/c2/modular_tank/root/offers/none", {}, denied},
        {"u1", Op::Delete, "companies/c2", {}, denied},
        {"u1", Op::Delete, "companies/c9/users/none", {}, denied},
        {"u1", Op::Delete, "global_users/u2", {}, denied},
        {"u1", Op::Delete, "global_users/nobody", {}, denied},
        {"", Op::Delete, "global_users/nobody", {}, denied},
        {"", Op::Delete, "companies/c2/modular_tank/root/offers/none", {}, denied},
        // Of global_users only the own entry, and never its company or active flag.
        {"u1", Op::Get, "global_users/u1", {}, ""},
        {"u1", Op::Get, "global_users/u2", {}, denied},
        {"u1", Op::List, "global_users", {}, denied},
        {"u1", Op::Merge, "global_users/u1", {{"email", "new@x.com"}}, ""},
        {"u1", Op::Merge, "global_users/u1", {{"companyId", "c2"}}, denied},
        {"u1", Op::Merge, "global_users/u1", {{"isActive", false}}, denied},
        {"u1", Op::Update, "global_users/u1", {{"isActive", CloudValue::deleteField()}}, denied},
        {"u1", Op::Merge, "companies/c1/users/u1", {{"isActive", false}}, denied},
        {"u1", Op::Merge, "companies/c1/users/u1", {{"companyId", "c2"}}, denied},
        {"u1", Op::Merge, "companies/c1/users/u1", {{"name", "Ayşe Y."}}, ""},
        // Entries of other members of the own company can be written; of another company not.
        {"u1", Op::Merge, "global_users/u7", {{"companyId", "c1"}, {"isActive", true}}, ""},
        {"u1", Op::Merge, "global_users/u7", {{"isActive", false}}, ""},
        {"u1", Op::Merge, "global_users/u2", {{"isActive", false}}, denied},
        {"u1", Op::Merge, "global_users/u8", {{"companyId", "c2"}}, denied},
    };
    for (const auto &row : rows) {
        // Signs in anew for each row, so no row inherits the caller of the one before. An empty
        // caller means nobody.
        signIn(QString::fromLatin1(row.caller));
        const QString path = QString::fromLatin1(row.path);
        QString code;
        switch (row.op) {
        case Op::Get: code = readCode(path); break;
        case Op::List: code = queryCode(path); break;
        case Op::Merge: code = writeCode(path, row.data); break;
        // An update takes a list of fields instead of a map. Its row deletes isActive, which must
        // be refused just like setting it to false.
        case Op::Update: {
            std::vector<std::pair<QString, CloudValue>> fields(row.data.begin(), row.data.end());
            code = codeOf(database->update(path, std::move(fields)));
            break;
        }
        case Op::Delete: code = codeOf(database->remove(path)); break;
        }
        EXPECT_EQ(code, QString::fromLatin1(row.expected)) << row.caller << " " << int(row.op) << " " << row.path;
    }
    // The refused writes left nothing behind.
    EXPECT_FALSE(valueOf(admin->get("companies/c1/modular_tank/root/offers/o9")).exists);
    EXPECT_FALSE(valueOf(admin->get("companies/c1/invented/x")).exists);
    EXPECT_FALSE(valueOf(admin->get("companies/c2/modular_tank/root/offers/o4")).exists);
    EXPECT_TRUE(valueOf(admin->get("companies/c2/modular_tank/root/offers/o2")).exists);
    // The refused attempts tried to move u1 to c2 and to switch it off, so both fields must still
    // hold their seeded values.
    EXPECT_EQ(valueOf(admin->get("global_users/u1")).get("companyId").toText(), "c1");
    EXPECT_TRUE(valueOf(admin->get("global_users/u1")).get("isActive").toBool());
    // u1 also tried to deactivate this member of the other company.
    EXPECT_TRUE(valueOf(admin->get("global_users/u2")).get("isActive").toBool());
}

// Without a sign-in the reachability probe still answers, while a listener is turned away.
TEST_F(CloudAccessRulesTest, NobodySignedInReachesOnlyTheProbe)
{
    signIn({});
    EXPECT_EQ(codeOf(database->probeReachability()), QString());
    QString listenerError;
    // The refusal comes through the error callback and not from listen itself, so events are
    // processed before the code is checked.
    CloudListenerRegistration registration = database->listen(
        CloudQuery("companies/c1/modular_tank/root/offers"), [](const CloudQuerySnapshot &) { ADD_FAILURE() << "data reached a stranger"; },
        [&](const CloudException &error) { listenerError = error.code(); });
    processEvents();
    EXPECT_EQ(listenerError, "permission-denied");
}

TEST_F(CloudAccessRulesTest, OneRefusedWriteRefusesTheWholeBatch)
{
    signIn("u1");
    CloudWriteBatch mixed;
    // The first write would be allowed by itself, as the same kind of write to o3 is in the table
    // of requests. Its absence afterwards shows that a batch is not applied in part.
    mixed.set("companies/c1/modular_tank/root/offers/o5", {{"n", 5}}).set("companies/c2/modular_tank/root/offers/o5", {{"n", 5}});
    EXPECT_EQ(codeOf(database->commit(mixed)), "permission-denied");
    EXPECT_FALSE(valueOf(admin->get("companies/c1/modular_tank/root/offers/o5")).exists);
}

// A document a batch creates and deletes again is judged as written: otherwise a refusal of the
// same batch for a document that exists would tell that it does.
TEST_F(CloudAccessRulesTest, ADocumentCreatedAndDeletedInOneBatchIsJudged)
{
    const auto createAndDelete = [](const QString &path) {
        CloudWriteBatch batch;
        // The set comes before the remove, so the batch has no net effect on a path that was
        // empty. It must be judged all the same.
        batch.set(path, {{"n", 1}}).remove(path);
        return batch;
    };
    // The first two rows differ in whether the document exists (none does not, o2 does) and must
    // get the same answer.
    const struct {
        const char *caller;
        const char *path;
        const char *expected;
    } rows[] = {
        {"u1", "companies/c2/modular_tank/root/offers/none", "permission-denied"},
        {"u1", "companies/c2/modular_tank/root/offers/o2", "permission-denied"},
        {"u1", "global_users/nobody", "permission-denied"},
        {"u1", "companies/c1/invented/x", "permission-denied"},
        {"", "companies/c1/users/none", "permission-denied"},
        // The own member records may be created and removed while others remain.
        {"u1", "companies/c1/users/u7", ""},
    };
    for (const auto &row : rows) {
        signIn(QString::fromLatin1(row.caller));
        EXPECT_EQ(codeOf(database->commit(createAndDelete(QString::fromLatin1(row.path)))), QString::fromLatin1(row.expected))
            << row.caller << " " << row.path;
    }
    // The remove in the refused batch did not reach the stored offer.
    EXPECT_TRUE(valueOf(admin->get("companies/c2/modular_tank/root/offers/o2")).exists);
}

TEST_F(CloudAccessRulesTest, ANewAccountRegistersOnlyANewCompany)
{
    // This account has no global_users entry yet, so it belongs to no company.
    signIn("u3");
    EXPECT_EQ(readCode("companies/c1"), "permission-denied");
    // Neither writing an entry that names an existing company nor adding a member record there
    // lets an account join by itself.
    EXPECT_EQ(writeCode("global_users/u3", {{"companyId", "c1"}}), "permission-denied");
    EXPECT_EQ(writeCode("companies/c1/users/u3", {{"isRoot", true}}), "permission-denied");

    CloudWriteBatch bootstrap;
    // The company and its first member record are created together in one batch, while the
    // account's own entry is still missing.
    bootstrap.set("companies/c3", {{"companyId", "c3"}}).set("companies/c3/users/u3", {{"companyId", "c3"}, {"isActive", true}});
    EXPECT_EQ(codeOf(database->commit(bootstrap)), QString());
    EXPECT_EQ(writeCode("global_users/u4", {{"companyId", "c3"}}), "permission-denied"); // u3 has no company yet
    // The first member links itself to the company it has just made.
    EXPECT_EQ(codeOf(database->set("global_users/u3", {{"companyId", "c3"}, {"isActive", true}})), QString());
    EXPECT_EQ(readCode("companies/c3/users/u3"), QString());

    // The other order works too: u5 first binds itself to an unused company id and then creates
    // the company document.
    signIn("u5");
    EXPECT_EQ(codeOf(database->set("global_users/u5", {{"companyId", "c5"}, {"isActive", true}})), QString());
    EXPECT_EQ(writeCode("companies/c5", {{"companyId", "c5"}}), QString());
    EXPECT_EQ(readCode("companies/c5"), QString());
}

// A listener belongs to the sign-in that registered it: it ends when another user, or nobody,
// signs in on its handle, even where the new user could read the document too.
TEST_F(CloudAccessRulesTest, ListenersEndWhenTheSignedInUserChanges)
{
    // Makes u3 a member of c1, so one of the three changes is to a user who may read the same
    // offer.
    ASSERT_EQ(codeOf(admin->set("global_users/u3", {{"companyId", "c1"}, {"isActive", true}})), QString());
    // Covers signing out, a user of another company and a user of the same company.
    for (const char *next : {"", "u2", "u3"}) {
        signIn("u1");
        int snapshots = 0;
        QString error;
        // The registration is held for the whole round, so the listener can end only because of
        // the sign-in.
        CloudListenerRegistration registration = database->listen(
            "companies/c1/modular_tank/root/offers/o1", [&](const CloudDocumentSnapshot &) { ++snapshots; },
            [&](const CloudException &e) { error = e.code(); });
        processEvents();
        // The first snapshot is the current state of the document and needs the events to be
        // processed.
        EXPECT_EQ(snapshots, 1) << next;
        // Unchanged credentials keep it going.
        EXPECT_EQ(codeOf(admin->merge("companies/c1/modular_tank/root/offers/o1", {{"n", 2}})), QString());
        // The snapshot has arrived by the time the commit is answered, so the count can be checked
        // without further waiting.
        EXPECT_EQ(snapshots, 2) << next;
        signIn(next);
        // The rounds alternate between n = 2 and n = 3, so each merge really changes the document
        // and a listener still alive would count it.
        EXPECT_EQ(codeOf(admin->merge("companies/c1/modular_tank/root/offers/o1", {{"n", 3}})), QString());
        EXPECT_EQ(snapshots, 2) << next;
        EXPECT_EQ(error, "unauthenticated") << next;
    }
}

TEST_F(CloudAccessRulesTest, TransactionsAndFunctionsAreChecked)
{
    signIn("u1");
    // The refused read throws inside the transaction body, and its code comes out as the result of
    // the whole transaction.
    EXPECT_EQ(codeOf(database->runTransaction([](CloudTransaction &transaction) -> QCoro::Task<void> {
                  auto reading = transaction.get(QStringLiteral("companies/c2/modular_tank/root/offers/o2"));
                  co_await reading;
              })),
              "permission-denied");
    auto module = std::make_shared<CloudServerModule>();
    // Sends back the caller as the function sees it. The uid is optional, so a call from nobody
    // would give an empty text.
    module->addFunction("whoami", [](CloudFunctionCall call) -> QCoro::Task<CloudMap> {
        co_return CloudMap{{"uid", call.caller.uid.value_or(QString())}, {"admin", call.caller.admin}};
    });
    // This module replaces the one from SetUp, so the offers rule is gone from here on. The
    // sign-in of u1 carries over to the reopened backend.
    reopen(module);
    const CloudMap answer = valueOf(database->call("whoami", {}));
    EXPECT_EQ(answer.value("uid").toText(), "u1");
    // A function called by a user sees that user and not the administrator.
    EXPECT_FALSE(answer.value("admin").toBool());
}

// Rules compare the end state of a batch with the committed state, so splitting a change into a
// delete and a set gains nothing.
TEST_F(CloudAccessRulesTest, ABatchIsJudgedAsAWholeAgainstTheCommittedState)
{
    signIn("u1");
    // Deleting the own member record and setting it again is an update of the stored record.
    const auto recreate = [](const CloudMap &data) {
        CloudWriteBatch batch;
        // If the set were judged after the remove took effect, it would look like a new record and
        // the checks on changed fields would be passed by.
        batch.remove("companies/c1/users/u1").set("companies/c1/users/u1", data);
        return batch;
    };
    // The stored record is active and belongs to c1. The first batch changes isActive, the second
    // changes companyId, and both are refused; the third changes the name alone and passes.
    EXPECT_EQ(codeOf(database->commit(recreate({{"name", "Ayşe"}, {"companyId", "c1"}, {"isActive", false}}))), "permission-denied");
    EXPECT_EQ(codeOf(database->commit(recreate({{"name", "Ayşe"}, {"companyId", "c2"}, {"isActive", true}}))), "permission-denied");
    EXPECT_EQ(codeOf(database->commit(recreate({{"name", "Ayşe Y."}, {"companyId", "c1"}, {"isActive", true}}))), QString());
    EXPECT_EQ(valueOf(admin->get("companies/c1/users/u1")).get("name").toText(), "Ayşe Y.");

    // A deactivated member cannot switch itself on again, neither directly nor by recreating.
    ASSERT_EQ(codeOf(admin->merge("companies/c1/users/u1", {{"isActive", false}})), QString());
    EXPECT_EQ(writeCode("companies/c1/users/u1", {{"isActive", true}}), "permission-denied");
    // Recreating the record would both switch it on and add isRoot. Neither may be stored.
    EXPECT_EQ(codeOf(database->commit(recreate({{"companyId", "c1"}, {"isActive", true}, {"isRoot", true}}))), "permission-denied");
    EXPECT_FALSE(valueOf(admin->get("companies/c1/users/u1")).get("isActive").toBool());
    EXPECT_FALSE(valueOf(admin->get("companies/c1/users/u1")).data.contains("isRoot"));
}

// Activity is recorded in two places, the global entry and the member record, and switching off
// either one is enough to shut the member out.
TEST_F(CloudAccessRulesTest, AnInactiveMemberReadsOnlyItsOwnEntryAndRecord)
{
    ASSERT_EQ(codeOf(admin->set("global_users/u6", {{"companyId", "c1"}, {"isActive", true}})), QString());
    ASSERT_EQ(codeOf(admin->set("companies/c1/users/u6", {{"companyId", "c1"}, {"isActive", true}})), QString());
    // Lies under a rule that is open to active members, so the refusal later comes from the
    // inactive flag.
    ASSERT_EQ(codeOf(admin->set("companies/c1/settings/mail", {{"smtpPassword", "secret"}})), QString());
    signIn("u6");
    struct Access {
        const char *name;
        // Runs the request anew on each call, so the same list serves before and after the member
        // is switched off.
        std::function<QString()> attempt;
        bool allowedWhenInactive;
    };
    const std::vector<Access> accesses = {
        {"own global user entry", [&] { return readCode("global_users/u6"); }, true},
        {"own member record", [&] { return readCode("companies/c1/users/u6"); }, true},
        {"company document", [&] { return readCode("companies/c1/modular_tank/root/offers/o1"); }, false},
        {"company settings", [&] { return readCode("companies/c1/settings/mail"); }, false},
        {"another member", [&] { return readCode("companies/c1/users/u1"); }, false},
        {"company query", [&] { return queryCode("companies/c1/modular_tank/root/offers"); }, false},
        {"company write", [&] { return writeCode("companies/c1/modular_tank/root/offers/o7", {{"n", 7}}); }, false},
        {"own record write", [&] { return writeCode("companies/c1/users/u6", {{"name", "x"}}); }, false},
        {"own entry write", [&] { return writeCode("global_users/u6", {{"email", "x@y.com"}}); }, false},
    };
    // Each place is switched off by itself while the other stays active.
    const char *switchedOff[] = {"global_users/u6", "companies/c1/users/u6"};
    for (const char *where : switchedOff) {
        // The same attempts must all succeed first. Otherwise a later refusal could have another
        // cause, such as a wrong path.
        for (const Access &access : accesses)
            EXPECT_EQ(access.attempt(), QString()) << "active: " << access.name;
        ASSERT_EQ(codeOf(admin->merge(where, {{"isActive", false}})), QString());
        for (const Access &access : accesses)
            EXPECT_EQ(access.attempt(), access.allowedWhenInactive ? QString() : "permission-denied") << where << ": " << access.name;
        // Switched on again, so the next round tests the other place alone.
        ASSERT_EQ(codeOf(admin->merge(where, {{"isActive", true}})), QString());
    }
    // This offer was written while u6 was active, which shows that the write attempt does reach
    // the database when it is allowed.
    EXPECT_TRUE(valueOf(admin->get("companies/c1/modular_tank/root/offers/o7")).exists);
}

TEST_F(CloudAccessRulesTest, AnEndedSignInIsRefusedFromItsNextRequest)
{
    struct Case {
        const char *name;
        // Returns the task for the change to the account store. It is run later, once the user has
        // signed in and has a listener going.
        std::function<QCoro::Task<void>(AuthAccountStore &, const QString &uid)> end;
    };
    // The password case names a session other than the user's own, so the user's session is one of
    // those the change ends.
    const Case cases[] = {
        {"account disabled", [](AuthAccountStore &store, const QString &uid) { return store.setAccountDisabled(uid, true); }},
        {"account deleted", [](AuthAccountStore &store, const QString &uid) { return store.deleteAccount(uid); }},
        {"password changed in another session",
         [](AuthAccountStore &store, const QString &uid) { return store.updatePassword(uid, QStringLiteral("changed1"), "another session"); }},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Gives ended1, ended2 and ended3, a separate account for each case, because an ended one
        // cannot serve the next.
        const QString uid = QStringLiteral("ended%1").arg(++n);
        const QString offer = QStringLiteral("companies/c1/modular_tank/root/offers/") + uid;
        // The global entry is enough for the membership: no record is made under
        // companies/c1/users, and the write below is still allowed.
        ASSERT_EQ(codeOf(admin->set(QStringLiteral("global_users/") + uid, {{"companyId", "c1"}, {"isActive", true}})), QString());
        signIn(uid);
        // Shows that the sign-in works before it is ended.
        EXPECT_EQ(writeCode(offer, {{"n", 1}}), QString()) << c.name;
        QString listenerError;
        CloudListenerRegistration registration = database->listen(offer, [](const CloudDocumentSnapshot &) {},
                                                                  [&](const CloudException &error) { listenerError = error.code(); });
        processEvents();

        // The user does not sign in again afterwards, so the requests below carry the old
        // credentials.
        run(c.end(accounts(), uid));
        // The code is unauthenticated and not permission-denied: the sign-in itself no longer
        // counts, whatever the rules would say about the path.
        EXPECT_EQ(readCode(offer), "unauthenticated") << c.name;
        EXPECT_EQ(queryCode("companies/c1/modular_tank/root/offers"), "unauthenticated") << c.name;
        EXPECT_EQ(writeCode(offer, {{"n", 2}}), "unauthenticated") << c.name;
        EXPECT_EQ(codeOf(database->runTransaction([offer](CloudTransaction &transaction) -> QCoro::Task<void> {
                      auto reading = transaction.get(offer);
                      co_await reading;
                  })),
                  "unauthenticated")
            << c.name;
        // No function of this name is registered in this fixture, so the answer also shows that
        // the sign-in is checked before the name.
        EXPECT_EQ(outcomeOf(database->call("anything", {})).code, "unauthenticated") << c.name;
        // Changes the document that the listener watches, so by now the listener must have been
        // told that it has ended.
        EXPECT_EQ(codeOf(admin->merge(offer, {{"n", 3}})), QString());
        EXPECT_EQ(listenerError, "unauthenticated") << c.name;
        EXPECT_EQ(valueOf(admin->get(offer)).get("n").toInteger(), 3) << c.name;
    }
    // Another member's sign-in is untouched.
    signIn("u1");
    EXPECT_EQ(readCode("companies/c1/modular_tank/root/offers/o1"), QString());
    // A token of no session is no sign-in at all.
    credentials = CloudCredentials{QStringLiteral("made up")};
    EXPECT_EQ(readCode("companies/c1/modular_tank/root/offers/o1"), "unauthenticated");
}

// Covers the ways to gain or destroy a company: deleting it, emptying it of members, and
// registering over an id that is already in use.
TEST_F(CloudAccessRulesTest, ACompanyCannotBeTakenOver)
{
    // A full registration in one batch: the company document, its first member as root and the
    // account's own entry, all naming the same company.
    const auto registration = [](const QString &companyId, const QString &uid) {
        CloudWriteBatch batch;
        batch.set(QStringLiteral("companies/") + companyId, {{"companyId", companyId}})
            .set(QStringLiteral("companies/%1/users/%2").arg(companyId, uid), {{"companyId", companyId}, {"isActive", true}, {"isRoot", true}})
            .set(QStringLiteral("global_users/") + uid, {{"companyId", companyId}, {"isActive", true}});
        return batch;
    };
    // Members change the company document but never delete it, nor the last members.
    signIn("u1");
    EXPECT_EQ(writeCode("companies/c1", {{"name", "Tanks Ltd"}}), QString());
    EXPECT_EQ(codeOf(database->remove("companies/c1")), "permission-denied");
    EXPECT_EQ(codeOf(database->remove("companies/c1/users/u1")), "permission-denied");
    // With a second member present, removing one of the two is fine but removing both is not.
    ASSERT_EQ(codeOf(admin->set("companies/c1/users/u7", {{"companyId", "c1"}, {"isActive", true}})), QString());
    // Each remove alone would leave a member behind. The batch is refused because its result would
    // leave none.
    EXPECT_EQ(codeOf(database->commit(CloudWriteBatch().remove("companies/c1/users/u7").remove("companies/c1/users/u1"))),
              "permission-denied");
    EXPECT_EQ(codeOf(database->remove("companies/c1/users/u7")), QString());
    EXPECT_TRUE(valueOf(admin->get("companies/c1")).exists);
    EXPECT_TRUE(valueOf(admin->get("companies/c1/users/u1")).exists);

    // An account without a company registers only a company id that nothing uses.
    signIn("u3");
    // The company document exists, so the id is taken.
    EXPECT_EQ(codeOf(database->commit(registration("c1", "u3"))), "permission-denied");
    // The member record of u1 and the offers are still stored below this path, so the id must
    // count as used.
    ASSERT_EQ(codeOf(admin->remove("companies/c1")), QString()); // even without its root document
    EXPECT_EQ(codeOf(database->commit(registration("c1", "u3"))), "permission-denied");
    EXPECT_EQ(writeCode("companies/c1/users/u3", {{"isRoot", true}}), "permission-denied");
    // The id c8 appears in nothing but the entry of u9. That is enough to reserve it, or u3 could
    // become root of the company that u9 is bound to.
    ASSERT_EQ(codeOf(admin->set("global_users/u9", {{"companyId", "c8"}})), QString()); // bound, nothing stored yet
    EXPECT_EQ(codeOf(database->commit(registration("c8", "u3"))), "permission-denied");
    // The entry and the member record were part of the refused batches, and neither was stored.
    EXPECT_FALSE(valueOf(admin->get("global_users/u3")).exists);
    EXPECT_FALSE(valueOf(admin->get("companies/c1/users/u3")).exists);

    // The older layout's company comes only from the migration, never from a registration.
    EXPECT_EQ(codeOf(database->commit(registration("company", "u3"))), "permission-denied");
    EXPECT_EQ(writeCode("companies/company/users/u3", {{"isRoot", true}}), "permission-denied");
    EXPECT_FALSE(valueOf(admin->get("companies/company")).exists);

    // The same batch succeeds for an unused id, which shows that the refusals above were due to
    // the ids and not to the shape of the batch.
    EXPECT_EQ(codeOf(database->commit(registration("c9", "u3"))), QString());
    EXPECT_EQ(readCode("companies/c9/users/u3"), QString());
    // Being root of c9 gives no access to the data of c1.
    EXPECT_EQ(readCode("companies/c1/modular_tank/root/offers/o1"), "permission-denied");
}
