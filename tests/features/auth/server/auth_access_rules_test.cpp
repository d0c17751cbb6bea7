/*
 * Sends client requests to a cloud database that applies the server side's access rules and
 * compares the resulting error code, empty on success, with the expected one. A test signs in as
 * some caller, sends its request through the client database or the session repository, then
 * inspects the stored documents through admin, which the rules do not bind. The fixture rebuilds a
 * small set of companies, members and sessions before each test. The largest test walks a table
 * that pairs each refused request with a permitted one, reseeding before both; the others follow
 * longer sequences of calls.
 */
#include "core/app/cloud_server_side.h"
#include "core/firebase/firestore_path_resolver.h"
#include "features/auth/models/app_user.h"
#include "features/auth/repositories/firestore_session_repository.h"
#include "features/auth/utils/user_root_migration.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"

#include <functional>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// Plain lower case, whereas the fixture configures the server side with blanks and capitals around
// the same address, so the tests hold only if both are normalised before they are compared.
const QString kAuthRulesRoot = QStringLiteral("root@example.com");
const char *const kAuthRulesDenied = "permission-denied";
const char *const kAuthRulesSettings = "companies/c1/modular_tank/root/organization_settings/global";
const SessionDeviceContext kAuthRulesDevice{"device-admin", "Lenovo ThinkPad X1", "Debian GNU/Linux 12 (bookworm)", "1.0.0"};

// Every permission except isRoot. Adding a manager who lacks some of these is refused, so the
// manager records in these tests are built from the full set.
const AppUserChanges kAuthRulesManager{.isManager = true, .viewAllRecords = true, .viewFinancialRecords = true, .createQuotes = true,
                                       .createOrders = true, .approveOrders = true, .enterProductionStages = true,
                                       .enterAssemblyAndDelivery = true};

// Fields left out of flags keep the values the constructor gave them, so a call without flags
// yields a member with no permissions.
AppUser authRulesMember(const char *id, const char *email, const AppUserChanges &flags = {})
{
    const QString uid = QString::fromLatin1(id);
    return AppUser(uid, QStringLiteral("Member ") + uid, QString::fromLatin1(email)).copyWith(flags);
}

AppUser authRulesEveryFlag(const char *id, const char *email)
{
    return authRulesMember(id, email, kAuthRulesManager).copyWith({.isRoot = true});
}

QString authRulesMemberPath(const QString &uid)
{
    return QStringLiteral("companies/c1/users/") + uid;
}

// Ties an account to a company. The same map serves as seed data and as the request that binds an
// account, so seeded and requested entries have the same shape.
CloudMap authRulesEntry(const char *companyId, const QString &email)
{
    return {{"companyId", companyId}, {"email", email}, {"productId", "modular_tank"}, {"isActive", true}};
}

// The five writes that register a company: the caller becomes its first member, with every flag.
CloudWriteBatch authRulesRegistration(const char *companyId, const char *uid, bool withEntry = true)
{
    const QString company = QStringLiteral("companies/") + QString::fromLatin1(companyId);
    // All writes travel in one batch, so a refusal leaves no half-registered company behind.
    CloudWriteBatch batch;
    batch.merge(company, {{"companyId", companyId}, {"bootstrappedAt", CloudValue::serverTimestamp()}})
        .merge(company + "/modular_tank/root", {{"productId", "modular_tank"}, {"bootstrappedAt", CloudValue::serverTimestamp()}})
        .merge(company + "/modular_tank/root/organization_settings/global", {{"settingsRevision", 0}, {"updatedAt", CloudValue::serverTimestamp()}})
        .set(company + "/users/" + uid, authRulesEveryFlag(uid, "founder@x.com").toJson());
    // Without this write the batch would create a company whose founder's account is not bound to
    // it; one row below sends exactly that and expects the whole batch to be refused.
    if (withEntry) {
        CloudMap entry = authRulesEntry(companyId, QStringLiteral("founder@x.com"));
        entry.insert("updatedAt", CloudValue::serverTimestamp());
        batch.set(QStringLiteral("global_users/") + uid, entry);
    }
    return batch;
}

class AuthAccessRulesTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        // The base class has to be set up first, since the database, the admin access and the
        // clock used below come from it. Reseeding comes last because it needs all of them.
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide(QStringLiteral("  Root@Example.COM ")));
        // The repository gets a function and not a finished resolver. The function reads the
        // database member when it is called, so a resolver made after a later reopen uses the
        // database that is then in place.
        sessions = std::make_unique<FirestoreSessionRepository>(
            [this] { return FirestorePathResolver(database, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
        reseed();
    }

    // c1: root (the root user), boss and boss2 (managers), u1 and u7 (plain members), promote (the
    // root address, not promoted yet), newbie (provisioned, its account not bound yet); c2: u2.
    // u7, root and boss hold sessions; u7 has one session event. Documents the rows create go.
    void reseed()
    {
        // The second value tells whether the account has an entry in global_users. For newbie it
        // is false, and the entry is actively removed, because a row may have bound the account
        // before.
        const std::vector<std::pair<AppUser, bool>> members = {
            {authRulesEveryFlag("root", "root@example.com"), true},
            {authRulesMember("boss", "boss@x.com", kAuthRulesManager), true},
            {authRulesMember("boss2", "boss2@x.com", kAuthRulesManager), true},
            {authRulesMember("u1", "u1@x.com", {.viewAllRecords = true, .createQuotes = true}), true},
            {authRulesMember("u7", "u7@x.com", {.viewAllRecords = true, .createQuotes = true, .createOrders = true}), true},
            {authRulesMember("promote", " ROOT@example.com ", {.createQuotes = true}), true},
            {authRulesMember("newbie", "newbie@x.com", {.createQuotes = true, .mustChangePassword = true}), false},
        };
        CloudWriteBatch seed;
        for (const auto &[member, bound] : members) {
            // A set replaces the whole document, so fields that an earlier row merged in
            // disappear; a merge would let them leak into the next row.
            seed.set(authRulesMemberPath(member.id()), member.toJson());
            if (bound)
                seed.set(QStringLiteral("global_users/") + member.id(), authRulesEntry("c1", member.email()));
            else
                seed.remove(QStringLiteral("global_users/") + member.id());
            // Events written by earlier rows have ids that are not known here, so they are found
            // by a query before they are removed.
            const QString events = authRulesMemberPath(member.id()) + "/session_events";
            for (const CloudDocumentSnapshot &event : valueOf(admin->query(CloudQuery(events))).documents)
                seed.remove(events + "/" + event.id);
            seed.remove(authRulesMemberPath(member.id()) + "/active_session/current");
        }
        // Writes of a batch apply in order, so these must follow the removals above. On a second
        // reseed E1 is first removed and then set again; the other way round it would be gone.
        seed.set("companies/c1", {{"companyId", "c1"}})
            .set("companies/c2", {{"companyId", "c2"}})
            .set("companies/c2/users/u2", authRulesMember("u2", "u2@x.com", kAuthRulesManager).toJson())
            .set("global_users/u2", authRulesEntry("c2", "u2@x.com"))
            .set(kAuthRulesSettings, {{"settingsRevision", 1}})
            .set("companies/c1/users/u7/session_events/E1", {{"type", "login"}, {"deviceId", "dev-u7"}});
        // These sessions belong to devices such as dev-u7, not to the device the tests act with,
        // so a claim by u7 in the tests takes over a session held elsewhere.
        for (const char *uid : {"u7", "root", "boss"}) {
            const QString device = QStringLiteral("dev-") + uid;
            const ActiveSession session{device, "s-" + device, "Laptop", "Debian", "1.0.0", std::nullopt, clock->nowUtc(), clock->nowUtc(), clock->nowUtc()};
            seed.set(authRulesMemberPath(QString::fromLatin1(uid)) + "/active_session/current", session.toMap());
        }
        // Documents that only the rows create. Removing one that does not exist is no error, so
        // the list also works on the first run.
        for (const char *scratch : {"companies/c1/users/fresh", "global_users/stranger", "global_users/x9", "global_users/founder",
                                    "companies/c5", "companies/c5/modular_tank/root", "companies/c5/modular_tank/root/organization_settings/global",
                                    "companies/c5/users/founder", "companies/c5/users/x9"})
            seed.remove(QString::fromLatin1(scratch));
        // A failed assertion leaves only this function. Called from SetUp it keeps the test body
        // from running, but called from within a row loop the loop goes on with a half-known
        // state, and the test is still reported as failed.
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    // These short helpers act as whoever is signed in at that moment and return the error code,
    // which is empty when the request passed.
    QString merge(const QString &path, const CloudMap &data) { return codeOf(database->merge(path, data)); }
    QString set(const QString &path, const CloudMap &data) { return codeOf(database->set(path, data)); }
    QString get(const QString &path) { return outcomeOf(database->get(path)).code; }
    QString commit(const CloudWriteBatch &batch) { return codeOf(database->commit(batch)); }
    // The uid written down as the revoker is independent of the signed-in caller, which lets a row
    // sign in as boss and revoke in the name of boss2.
    QString revoke(const QString &uid, const QString &byUid)
    {
        return codeOf(sessions->revokeActiveSessionByAdmin(QStringLiteral("Admin ") + byUid, byUid, uid));
    }
    // Without initiatedBy this is an event of the member itself. With it, the same text fills both
    // initiator arguments.
    QString appendEvent(const QString &uid, SessionEventType type, const std::optional<QString> &initiatedBy = std::nullopt)
    {
        return codeOf(sessions->appendSessionEvent(kAuthRulesDevice, std::nullopt, type, uid, initiatedBy, initiatedBy));
    }
    // The member list as the user store's read leaves it, written back one member after the other.
    QString writeBack(const QString &rootUserEmail = kAuthRulesRoot)
    {
        // The list is read with the caller's own rights, so the helper also depends on a plain
        // member being allowed to query all members.
        QList<AppUser> users;
        for (const CloudDocumentSnapshot &document : valueOf(database->query(CloudQuery("companies/c1/users"))).documents)
            users.append(AppUser::fromJson(document.data));
        const UserMigrationResult migrated = UserRootMigration::applyWithManagerPermissions(users, rootUserEmail);
        for (const AppUser &user : migrated.users) {
            // Each member is written, changed or not. For u1 this includes root and boss, whom it
            // may not edit; those merges pass because they store the values already there. The
            // first refusal ends the loop, and merges made before it remain.
            const QString code = merge(authRulesMemberPath(user.id()), user.toJson());
            if (!code.isEmpty())
                return code;
        }
        return {};
    }
    // Reads past the rules, so a caller's missing rights cannot hide a change. A document that is
    // absent comes back as a snapshot whose exists is false.
    CloudDocumentSnapshot stored(const QString &path) { return valueOf(admin->get(path)); }

    std::unique_ptr<FirestoreSessionRepository> sessions;
};

// The request is a function so that it runs only after reseeding and after its caller has signed
// in; building the table sends nothing.
struct AuthRulesTry {
    const char *caller;
    std::function<QString()> request;
};

// The paths in untouched are compared before and after the attack. Where the list is empty, as for
// reads and newly appended events, the error code alone decides.
struct AuthRulesAttack {
    const char *what;
    AuthRulesTry attack;
    AuthRulesTry control; // the same kind of request by someone allowed to make it
    QStringList untouched;
};

} // namespace

// Every attack is refused with "permission-denied" and leaves the documents as they were; the
// control beside it shows the same request shape passing for someone who may make it.
TEST_F(AuthAccessRulesTest, AttacksAreRefusedWhereTheSameRequestOfSomeoneAllowedPasses)
{
    const auto member = [](const char *uid) { return authRulesMemberPath(QString::fromLatin1(uid)); };
    const auto entry = [](const char *uid) { return QStringLiteral("global_users/") + QString::fromLatin1(uid); };
    const auto session = [](const char *uid) { return authRulesMemberPath(QString::fromLatin1(uid)) + "/active_session/current"; };
    const AppUser fresh = authRulesMember("fresh", "fresh@x.com", {.createQuotes = true, .mustChangePassword = true});
    // Carries the root address but not the isRoot flag, so a refusal of this record can only come
    // from the address.
    const AppUser freshRoot = AppUser("fresh", "Second Root", "root@example.com").copyWith({.mustChangePassword = true});
    const CloudMap promotion{{"isManager", true},     {"viewAllRecords", true}, {"viewFinancialRecords", true}, {"createQuotes", true},
                             {"createOrders", true},  {"approveOrders", true},  {"enterProductionStages", true},
                             {"enterAssemblyAndDelivery", true}};
    CloudMap rootPromotion = promotion;
    rootPromotion.insert("isRoot", true);
    std::vector<AuthRulesAttack> rows;
    // A member raising its own flags; each flag is granted by whoever may grant it.
    for (const char *flag : {"isManager", "viewFinancialRecords", "approveOrders", "enterProductionStages", "createOrders"}) {
        // isManager goes together with the other seven permissions, every other flag alone, for
        // example {"approveOrders": true}. The map is copied into the lambdas because it is gone
        // by the time they run.
        const CloudMap raised = QLatin1String(flag) == QLatin1String("isManager") ? promotion : CloudMap{{flag, true}};
        rows.push_back({flag,
                        {"u1", [=, this] { return merge(member("u1"), raised); }},
                        {"boss", [=, this] { return merge(member("u1"), raised); }},
                        {member("u1")}});
    }
    // The control may set isRoot although u1 is a plain member, since the write-back does so only
    // on the record that holds the root address.
    rows.push_back({"own isRoot", {"u1", [=, this] { return merge(member("u1"), {{"isRoot", true}}); }}, {"u1", [this] { return writeBack(); }},
                    {member("u1")}});
    // Name and photo are the member's own to change, the address is not: whoever could write the
    // root address into a member record would become root by it.
    rows.push_back({"own e-mail", {"u1", [=, this] { return merge(member("u1"), {{"email", "boss@x.com"}}); }},
                    {"u1", [=, this] { return merge(member("u1"), {{"name", "Ulla"}, {"profilePhotoUrl", "https://x.com/u1.jpg"}}); }},
                    {member("u1")}});
    rows.push_back({"own isActive in the member record", {"u1", [=, this] { return merge(member("u1"), {{"isActive", false}}); }},
                    {"u1", [=, this] { return merge(member("u1"), {{"name", "Ulla"}}); }}, {member("u1")}});
    // Being a manager does not extend to one's own isRoot, while the name stays editable.
    rows.push_back({"a manager's own flags", {"boss", [=, this] { return merge(member("boss"), {{"isRoot", true}}); }},
                    {"boss", [=, this] { return merge(member("boss"), {{"name", "The Boss"}}); }}, {member("boss")}});
    rows.push_back({"clearing another member's flag", {"u1", [=, this] { return merge(member("u7"), {{"createOrders", false}}); }},
                    {"boss", [=, this] { return merge(member("u7"), {{"createOrders", false}}); }}, {member("u7")}});
    rows.push_back({"a non-manager granting another member", {"u7", [=, this] { return merge(member("u1"), {{"approveOrders", true}}); }},
                    {"boss", [=, this] { return merge(member("u1"), {{"approveOrders", true}}); }}, {member("u1")}});
    // Managers grant and clear flags of plain members only; another manager's flags take the root
    // user.
    rows.push_back({"a manager re-permissioning another manager", {"boss", [=, this] { return merge(member("boss2"), {{"isManager", false}}); }},
                    {"root", [=, this] { return merge(member("boss2"), {{"isManager", false}}); }}, {member("boss2")}});
    // The control shows u7 passing a write-back in which isRoot does appear, but on the record
    // with the root address and not on its own.
    rows.push_back({"a manager setting isRoot", {"boss", [=, this] { return merge(member("u7"), {{"isRoot", true}}); }},
                    {"u7", [this] { return writeBack(); }}, {member("u7")}});
    rows.push_back({"a manager editing the root user", {"boss", [=, this] { return merge(member("root"), {{"name", "Not Root"}}); }},
                    {"root", [=, this] { return merge(member("root"), {{"name", "Still Root"}}); }}, {member("root")}});
    // The control keeps caller and kind of change and swaps the target for a plain member, so the
    // refusal is due to the target being root.
    rows.push_back({"a manager taking the root user's flags", {"boss", [=, this] { return merge(member("root"), {{"isManager", false}}); }},
                    {"boss", [=, this] { return merge(member("u7"), {{"createOrders", false}}); }}, {member("root")}});
    // Promoting the root address would pass by itself, but the second write in the batch makes u7
    // a manager. The refusal must take both down, which is why both records are compared.
    rows.push_back({"a write-back that promotes beyond the migration",
                    {"u1", [=, this] { return commit(CloudWriteBatch().merge(member("promote"), rootPromotion).merge(member("u7"), {{"isManager", true}})); }},
                    {"u1", [this] { return writeBack(); }},
                    {member("promote"), member("u7")}});
    rows.push_back({"a non-manager adding a member", {"u1", [=, this] { return set(member("fresh"), fresh.toJson()); }},
                    {"boss", [=, this] { return set(member("fresh"), fresh.toJson()); }}, {member("fresh")}});
    rows.push_back({"a manager adding a root member", {"boss", [=, this] { return set(member("fresh"), fresh.copyWith({.isRoot = true}).toJson()); }},
                    {"boss", [=, this] { return set(member("fresh"), fresh.toJson()); }}, {member("fresh")}});
    // isRoot is not set here; the address is enough to shut out a manager, while the root user may
    // add such a member.
    rows.push_back({"a manager adding the root address", {"boss", [=, this] { return set(member("fresh"), freshRoot.toJson()); }},
                    {"root", [=, this] { return set(member("fresh"), freshRoot.toJson()); }}, {member("fresh")}});
    // isManager alone is refused, the full set of manager permissions passes. The rule keeps every
    // stored manager record complete.
    rows.push_back({"a manager adding a manager without every permission",
                    {"boss", [=, this] { return set(member("fresh"), fresh.copyWith({.isManager = true}).toJson()); }},
                    {"boss", [=, this] { return set(member("fresh"), fresh.copyWith(kAuthRulesManager).toJson()); }}, {member("fresh")}});
    // The revocation goes through the session repository, so this row also shows that what the
    // repository writes fits the rule for managers.
    rows.push_back({"a non-manager revoking a session", {"u1", [this] { return revoke("u7", "u1"); }}, {"boss", [this] { return revoke("u7", "boss"); }},
                    {session("u7")}});
    rows.push_back({"a manager revoking the root user's session", {"boss", [this] { return revoke("root", "boss"); }},
                    {"root", [this] { return revoke("boss", "root"); }}, {session("root")}});
    // Signed-in caller and named revoker must be the same person, otherwise the record of who
    // ended a session could not be relied on. The control sends the identical call as boss2.
    rows.push_back({"a revocation in another's name", {"boss", [this] { return revoke("u7", "boss2"); }}, {"boss2", [this] { return revoke("u7", "boss2"); }},
                    {session("u7")}});
    // Both calls are identical and differ only in who is signed in. The control also shows that u7
    // may take over its session from another device.
    rows.push_back({"claiming another member's session",
                    {"u1", [this] { return codeOf(sessions->claimActiveSession(kAuthRulesDevice, std::nullopt, "s-new", "u7")); }},
                    {"u7", [this] { return codeOf(sessions->claimActiveSession(kAuthRulesDevice, std::nullopt, "s-new", "u7")); }},
                    {session("u7")}});
    // Both requests overwrite the same two fields. A member may mark its session as released, but
    // the revoked marker is reserved for someone entitled to revoke.
    rows.push_back({"a member forging its own revocation",
                    {"u7", [=, this] { return merge(session("u7"), {{"deviceId", "__revoked__"}, {"sessionId", "__revoked__"}}); }},
                    {"u7", [=, this] { return merge(session("u7"), {{"deviceId", "__released__"}, {"sessionId", "__released__"}}); }},
                    {session("u7")}});
    rows.push_back({"reading another member's session", {"u1", [=, this] { return get(session("u7")); }}, {"boss", [=, this] { return get(session("u7")); }},
                    {}});
    // Events can be added but not altered, not even by the member they belong to. The control
    // therefore appends a new one and leaves E1 alone.
    rows.push_back({"changing a session event", {"u7", [=, this] { return merge(member("u7") + "/session_events/E1", {{"type", "logout"}}); }},
                    {"u7", [this] { return appendEvent("u7", SessionEventType::Logout); }}, {member("u7") + "/session_events/E1"}});
    rows.push_back({"deleting a session event", {"u7", [=, this] { return codeOf(database->remove(member("u7") + "/session_events/E1")); }},
                    {"u7", [this] { return appendEvent("u7", SessionEventType::Foreground); }}, {member("u7") + "/session_events/E1"}});
    // Here the initiator names the caller truthfully, so the refusal comes from u1 not being a
    // manager.
    rows.push_back({"a non-manager writing an administrator's event", {"u1", [this] { return appendEvent("u7", SessionEventType::AdminRevoked, "u1"); }},
                    {"boss", [this] { return appendEvent("u7", SessionEventType::AdminRevoked, "boss"); }}, {}});
    // No initiator is given, so the event claims to be u7's own and only u7 may write it.
    rows.push_back({"a member's event written by another", {"u1", [this] { return appendEvent("u7", SessionEventType::Login); }},
                    {"u7", [this] { return appendEvent("u7", SessionEventType::Login); }}, {}});
    rows.push_back({"a non-manager changing the organisation settings",
                    {"u1", [=, this] { return merge(QString::fromLatin1(kAuthRulesSettings), {{"settingsRevision", 2}}); }},
                    {"boss", [=, this] { return merge(QString::fromLatin1(kAuthRulesSettings), {{"settingsRevision", 2}}); }},
                    {QString::fromLatin1(kAuthRulesSettings)}});
    rows.push_back({"a manager deactivating the root user", {"boss", [=, this] { return merge(entry("root"), {{"isActive", false}}); }},
                    {"boss", [=, this] { return merge(entry("u7"), {{"isActive", false}}); }}, {entry("root")}});
    // This member is not promoted yet and has no isRoot flag; the root address in its member
    // record already shields its entry.
    rows.push_back({"a manager deactivating the root address", {"boss", [=, this] { return merge(entry("promote"), {{"isActive", false}}); }},
                    {"root", [=, this] { return merge(entry("u7"), {{"isActive", false}}); }}, {entry("promote")}});
    // The root user may switch off others but not itself, so a company cannot lose its root user
    // by that user's own request.
    rows.push_back({"the root user deactivating itself", {"root", [=, this] { return merge(entry("root"), {{"isActive", false}}); }},
                    {"root", [=, this] { return merge(entry("boss"), {{"isActive", false}}); }}, {entry("root")}});
    rows.push_back({"a non-manager deactivating a member", {"u1", [=, this] { return merge(entry("u7"), {{"isActive", false}}); }},
                    {"boss", [=, this] { return merge(entry("u7"), {{"isActive", false}}); }}, {entry("u7")}});
    // The owner of an entry may change its e-mail but not isActive, otherwise a deactivated
    // account could switch itself on again.
    rows.push_back({"changing one's own isActive", {"u7", [=, this] { return merge(entry("u7"), {{"isActive", false}}); }},
                    {"u7", [=, this] { return merge(entry("u7"), {{"email", "u7@y.com"}}); }}, {entry("u7")}});
    // Changing companyId would move the account into another company and so open that company's
    // documents to it.
    rows.push_back({"changing one's own company", {"u1", [=, this] { return merge(entry("u1"), {{"companyId", "c2"}}); }},
                    {"u1", [=, this] { return merge(entry("u1"), {{"email", "u1@y.com"}}); }}, {entry("u1")}});
    rows.push_back({"a non-manager binding another account", {"u1", [=, this] { return set(entry("newbie"), authRulesEntry("c1", "newbie@x.com")); }},
                    {"boss", [=, this] { return set(entry("newbie"), authRulesEntry("c1", "newbie@x.com")); }}, {entry("newbie")}});
    // Binding needs a member record in the company first. newbie has one and stranger does not, so
    // even a manager cannot bind the latter.
    rows.push_back({"binding an account that has no member record",
                    {"boss", [=, this] { return set(entry("stranger"), authRulesEntry("c1", "stranger@x.com")); }},
                    {"root", [=, this] { return set(entry("newbie"), authRulesEntry("c1", "newbie@x.com")); }}, {entry("stranger")}});
    // u2 is already bound to c2 and stays there. newbie has no entry at that point, so the
    // control's merge creates one.
    rows.push_back({"taking another company's account", {"boss", [=, this] { return merge(entry("u2"), {{"companyId", "c1"}}); }},
                    {"boss", [=, this] { return merge(entry("newbie"), authRulesEntry("c1", "newbie@x.com")); }}, {entry("u2")}});
    // An account may bind itself, but only where a member record with its id is waiting: newbie
    // was provisioned in c1, x9 was not.
    rows.push_back({"binding oneself without a member record", {"x9", [=, this] { return set(entry("x9"), authRulesEntry("c1", "x9@x.com")); }},
                    {"newbie", [=, this] { return set(entry("newbie"), authRulesEntry("c1", "newbie@x.com")); }}, {entry("x9")}});
    // The same batch that founds c5 would make x9 a root member of c1 if it passed. Both the entry
    // and the member record are checked, since either one alone would already be a foothold.
    rows.push_back({"registering a company that is in use", {"x9", [this] { return commit(authRulesRegistration("c1", "x9")); }},
                    {"founder", [this] { return commit(authRulesRegistration("c5", "founder")); }}, {entry("x9"), member("x9")}});
    // Here c5 is free, so the missing entry is the only thing that sets this batch apart from the
    // control.
    rows.push_back({"registering a company without binding to it", {"x9", [this] { return commit(authRulesRegistration("c5", "x9", false)); }},
                    {"founder", [this] { return commit(authRulesRegistration("c5", "founder")); }}, {"companies/c5", "companies/c5/users/x9"}});
    rows.push_back({"reading another company", {"u1", [this] { return get("companies/c2/users/u2"); }}, {"u2", [this] { return get("companies/c2/users/u2"); }},
                    {}});

    for (const AuthRulesAttack &row : rows) {
        // Each row starts from the same documents, so rows can be added, removed or moved without
        // affecting one another.
        reseed();
        clock->advance(1ms); // events of different rows never share an id
        // Taken after reseeding and before the attack. A path such as the one for fresh is absent
        // here and must still be absent afterwards.
        std::vector<CloudDocumentSnapshot> before;
        for (const QString &path : row.untouched)
            before.push_back(stored(path));
        signInAs(QString::fromLatin1(row.attack.caller));
        // A mismatch is reported with the row's text and the loop continues, so one run shows
        // every failing row.
        EXPECT_EQ(row.attack.request(), kAuthRulesDenied) << row.what;
        for (size_t i = 0; i < before.size(); ++i) {
            const CloudDocumentSnapshot after = stored(row.untouched[int(i)]);
            // Existence is compared apart from the data, because an absent document and an
            // existing empty one could otherwise look alike.
            EXPECT_EQ(after.exists, before[i].exists) << row.what << ": " << row.untouched[int(i)].toStdString();
            EXPECT_EQ(after.data, before[i].data) << row.what << ": " << row.untouched[int(i)].toStdString();
        }
        // Should the attack have passed after all, its writes are cleared here, so the control is
        // still judged on the original documents.
        reseed();
        signInAs(QString::fromLatin1(row.control.caller));
        EXPECT_EQ(row.control.request(), QString()) << "control of " << row.what;
    }
}

// What the allowed requests leave: the migrations' write-back promotes the root address, a
// provisioned member is bound, a revocation is marked and logged, a new company comes whole.
TEST_F(AuthAccessRulesTest, AllowedWritesStoreWhatTheApplicationMeant)
{
    // An ordinary member is enough to carry out the promotion, as the write-back only stores what
    // the migration works out.
    signInAs("u1");
    ASSERT_EQ(writeBack(), QString());
    const AppUser promoted = AppUser::fromJson(stored(authRulesMemberPath("promote")).data);
    EXPECT_TRUE(promoted.isRoot());
    // The seeded record had createQuotes only, so this flag shows that the migration grants the
    // manager permissions along with isRoot.
    EXPECT_TRUE(promoted.viewFinancialRecords());
    // Written back once, the list needs nothing more: a second write-back is a set of no-ops.
    EXPECT_EQ(writeBack(), QString());

    signInAs("boss");
    // Revoking marks the session and appending writes the log; neither does the other's part, so
    // both calls are needed.
    ASSERT_EQ(revoke("u7", "boss"), QString());
    ASSERT_EQ(appendEvent("u7", SessionEventType::AdminRevoked, "boss"), QString());
    const CloudDocumentSnapshot revoked = stored(authRulesMemberPath("u7") + "/active_session/current");
    EXPECT_EQ(revoked.get("deviceId").toText(), "__revoked__");
    EXPECT_EQ(revoked.get("revokedByUserId").toText(), "boss");
    // The two events are the seeded E1 and the revocation just logged.
    EXPECT_EQ(valueOf(admin->query(CloudQuery("companies/c1/users/u7/session_events"))).size(), 2);
    ASSERT_EQ(set("global_users/newbie", authRulesEntry("c1", "newbie@x.com")), QString());
    EXPECT_EQ(stored("global_users/newbie").get("companyId").toText(), "c1");

    // The root user is told by the member record: an entry's e-mail, which its account writes,
    // shields nobody from being switched off.
    signInAs("u7");
    // The write itself is permitted, since the e-mail of an entry belongs to its owner. It must
    // simply have no effect on who counts as root.
    ASSERT_EQ(merge("global_users/u7", {{"email", "root@example.com"}}), QString());
    signInAs("boss");
    EXPECT_EQ(merge("global_users/u7", {{"isActive", false}}), QString());
    EXPECT_FALSE(stored("global_users/u7").get("isActive").toBool());

    signInAs("founder");
    ASSERT_EQ(commit(authRulesRegistration("c5", "founder")), QString());
    EXPECT_TRUE(AppUser::fromJson(stored("companies/c5/users/founder").data).isRoot());
    EXPECT_EQ(stored("global_users/founder").get("companyId").toText(), "c5");
    // The new root user runs its company from then on.
    ASSERT_EQ(merge("companies/c5/modular_tank/root/organization_settings/global", {{"settingsRevision", 1}}), QString());
}

// The member's own devices claim, refresh and release the session and log their events, through
// the session store itself; another member reaches none of it.
TEST_F(AuthAccessRulesTest, TheSessionStoresOwnWritesPassForTheMemberAlone)
{
    signInAs("u1");
    // u1 starts without a session, because the fixture gives one to u7, root and boss only, so
    // this claim creates the document.
    ASSERT_EQ(codeOf(sessions->claimActiveSession(kAuthRulesDevice, QStringLiteral("192.0.2.1"), "s-1", "u1")), QString());
    ASSERT_EQ(appendEvent("u1", SessionEventType::Login), QString());
    clock->advance(15min);
    ASSERT_EQ(codeOf(sessions->updateActiveSessionLastSeen(kAuthRulesDevice, std::nullopt, "u1")), QString());
    ASSERT_EQ(appendEvent("u1", SessionEventType::Foreground), QString());
    // The refresh fifteen minutes later must keep the session id from the claim and not start a
    // new session.
    EXPECT_EQ(valueOf(sessions->getActiveSession("u1"))->sessionId, "s-1");
    // Time moves on before each further event so that its id differs from the one before.
    clock->advance(1min);
    ASSERT_EQ(appendEvent("u1", SessionEventType::Logout), QString());
    // Releasing names the device that holds the session. The document stays and is marked as
    // released, in line with clients not being allowed to delete sessions.
    ASSERT_EQ(codeOf(sessions->releaseActiveSessionIfOwned(kAuthRulesDevice.deviceId, "u1")), QString());
    EXPECT_EQ(stored(authRulesMemberPath("u1") + "/active_session/current").get("deviceId").toText(), "__released__");
    clock->advance(1min);
    // The member can still write to its log after the session has been released.
    ASSERT_EQ(appendEvent("u1", SessionEventType::SessionRevoked), QString());
    // A claim over a revoked session takes it back.
    signInAs("boss");
    // The revocation lands on a session that was already released and overwrites that marker,
    // leaving a revoked one for the next claim.
    ASSERT_EQ(revoke("u1", "boss"), QString());
    signInAs("u1");
    ASSERT_EQ(codeOf(sessions->claimActiveSession(kAuthRulesDevice, std::nullopt, "s-2", "u1")), QString());
    // The new claim must drop the revoker's field as well. If it lingered, the session would be
    // active and still carry the mark of a revocation.
    EXPECT_FALSE(stored(authRulesMemberPath("u1") + "/active_session/current").data.contains("revokedByUserId"));
    // The log is the member's and the managers' to read.
    EXPECT_EQ(outcomeOf(database->query(CloudQuery("companies/c1/users/u1/session_events"))).code, QString());
    signInAs("u7");
    EXPECT_EQ(outcomeOf(database->query(CloudQuery("companies/c1/users/u1/session_events"))).code, kAuthRulesDenied);
    // u7 passes u1's own device id, so the refusal cannot be due to a wrong device; knowing the id
    // does not replace being the member.
    EXPECT_EQ(codeOf(sessions->releaseActiveSessionIfOwned(kAuthRulesDevice.deviceId, "u1")), kAuthRulesDenied);
    signInAs("boss");
    // Four events were appended: login, foreground, logout and session revoked. Claiming,
    // releasing and revoking add none of their own.
    EXPECT_EQ(valueOf(database->query(CloudQuery("companies/c1/users/u1/session_events"))).size(), 4);
}

// Members leave, accounts are unbound and sessions end only through the server side.
TEST_F(AuthAccessRulesTest, NoClientDeletesMembersEntriesOrSessions)
{
    // Root user, manager and the member itself try the same three documents, so neither rank nor
    // ownership opens a way to delete.
    for (const char *caller : {"root", "boss", "u7"}) {
        signInAs(QString::fromLatin1(caller));
        for (const char *path : {"companies/c1/users/u7", "global_users/u7", "companies/c1/users/u7/active_session/current"}) {
            EXPECT_EQ(codeOf(database->remove(QString::fromLatin1(path))), kAuthRulesDenied) << caller << " " << path;
            // Checked after every attempt, because a later caller's refusal would mean little if
            // an earlier one had already removed the document.
            EXPECT_TRUE(stored(QString::fromLatin1(path)).exists) << path;
        }
    }
}

// An account bound to a company that has no member records yet (the user store's first read)
// writes the missing members, though none of them as itself and isRoot only on the root address.
TEST_F(AuthAccessRulesTest, AnAccountWithoutARecordSeedsTheMissingMembers)
{
    // Admin prepares what the rules would not let this account create by itself: an entry bound to
    // c3 and a company document without any member.
    ASSERT_EQ(codeOf(admin->set("global_users/lone", authRulesEntry("c3", "lone@x.com"))), QString());
    ASSERT_EQ(codeOf(admin->set("companies/c3", {{"companyId", "c3"}})), QString());
    signInAs("lone");
    const auto seedPath = [](const char *id) { return QStringLiteral("companies/c3/users/") + QString::fromLatin1(id); };
    // Refused for the id alone: an account that could write its own record here would choose its
    // own permissions.
    EXPECT_EQ(set(seedPath("lone"), authRulesEveryFlag("lone", "lone@x.com").toJson()), kAuthRulesDenied);
    // Id 2 is free to be seeded, as a later line shows, but not with isRoot on an address other
    // than the root one.
    EXPECT_EQ(set(seedPath("2"), authRulesEveryFlag("2", "two@x.com").toJson()), kAuthRulesDenied);
    EXPECT_FALSE(stored(seedPath("2")).exists);
    EXPECT_EQ(set(seedPath("1"), authRulesEveryFlag("1", "root@example.com").copyWith({.name = QStringLiteral("Root Admin")}).toJson()), QString());
    // The company already has a member by now, and seeding still goes on. What counts is that lone
    // itself has no record, not that the company is empty.
    EXPECT_EQ(set(seedPath("2"), authRulesMember("2", "two@x.com", {.viewAllRecords = true, .createQuotes = true}).toJson()), QString());
    // Seeding may create a manager, provided the record holds the full set of manager permissions.
    EXPECT_EQ(set(seedPath("3"), authRulesMember("3", "three@x.com", kAuthRulesManager).toJson()), QString());
}

// The root address is the deployment's setting: without one nobody is root by address, so the
// member who holds it is an ordinary member, switched off like any other and never promoted.
TEST_F(AuthAccessRulesTest, WithoutARootAddressNobodyIsRootByAddress)
{
    // Reopens the database with an empty root address; the documents seeded by the fixture are
    // still there. The caller signs in afterwards.
    reopen(cloudServerSide(QString()));
    signInAs("boss");
    // With a root address configured the same request is refused, as a row of the table shows;
    // here the member has nothing that sets it apart.
    EXPECT_EQ(merge("global_users/promote", {{"isActive", false}}), QString());
    signInAs("u1");
    // The client's migration marks promote as root, and that merge fails because the server side
    // goes by its own setting and not by the client's.
    EXPECT_EQ(writeBack(kAuthRulesRoot), kAuthRulesDenied); // a client that believes in another address
    // With no address the migration promotes nobody, so every merge repeats the stored values and
    // passes.
    EXPECT_EQ(writeBack(QString()), QString());
    EXPECT_FALSE(AppUser::fromJson(stored(authRulesMemberPath("promote")).data).isRoot());
    EXPECT_EQ(merge(authRulesMemberPath("promote"), {{"isRoot", true}}), kAuthRulesDenied);
    // The flag still makes the root user.
    signInAs("boss");
    // This record carries isRoot from the seed, so it remains closed to a manager even though no
    // address makes anyone root.
    EXPECT_EQ(merge(authRulesMemberPath("root"), {{"name", "Not Root"}}), kAuthRulesDenied);
}
