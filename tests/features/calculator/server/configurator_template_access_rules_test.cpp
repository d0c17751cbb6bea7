/*
 * Runs reads, creates, changes and deletes of configurator templates against the application's
 * server-side rules and compares the resulting error codes. The fixture seeds its documents
 * through admin, while the judged calls go through database as whichever user signed in last. The
 * first test varies the user and keeps the document sound; the second keeps the manager and varies
 * the document. Templates are removed again between rows, because writing to a stored one is
 * itself refused.
 */
#include "core/app/cloud_server_side.h"
#include "features/calculator/models/configurator_template.h"
#include "platform/cloud/cloud_test_support.h"

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The path lies inside company c1, which makes the manager of c2 an outsider in these tests.
const QString kRulesTemplates = QStringLiteral("companies/c1/modular_tank/root/configurator_templates");

// The author is a parameter so that a test can name someone other than the signed-in user. The
// defaults describe a sound 2 × 2 × 2 template.
CloudMap rulesTemplateFields(const QString &createdBy, int aFull = 2, const QString &description = QStringLiteral("Tank"))
{
    ConfiguratorTemplate::Fields fields;
    fields.aFull = aFull;
    fields.bFull = 2;
    fields.hFull = 2;
    fields.description = description;
    return ConfiguratorTemplate(fields).toCreateFirestore(createdBy);
}

// Company c1 with a plain member, a manager and root users by flag and by address; c2 with a
// manager of its own. Judged by the application's whole server side.
class ConfiguratorTemplateAccessRulesTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        // The server side is reopened with the root address before seeding, so the rules already
        // know that address when the users are judged.
        reopen(cloudServerSide(QStringLiteral("root@example.com")));
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        // A user needs two documents: one under global_users that names the company, and one
        // inside the company with the address and the role flags.
        const auto member = [&seed](const char *uid, const char *company, const char *email, bool manager, bool root) {
            seed.set(QStringLiteral("global_users/") + QString::fromLatin1(uid), {{"companyId", company}, {"isActive", true}});
            seed.set(QStringLiteral("companies/%1/users/%2").arg(QString::fromLatin1(company), QString::fromLatin1(uid)),
                     {{"id", uid}, {"name", uid}, {"email", email}, {"isManager", manager}, {"isRoot", root},
                      {"companyId", company}, {"isActive", true}});
        };
        member("plain", "c1", "p@x.com", false, false);
        member("manager", "c1", "m@x.com", true, false);
        member("rootFlag", "c1", "f@x.com", false, true);
        // The root flag is off and the address differs from the configured one in its capitals, so
        // the rights must come from a comparison that ignores case.
        member("rootMail", "c1", "Root@Example.com", false, false);
        member("otherManager", "c2", "o@x.com", true, false);
        // Seeded with a different layout from the ones the tests create, so it stays in place for
        // the checks on changing a stored template.
        seed.set(kRulesTemplates + QStringLiteral("/a5_0_b2_0_h2_0"), rulesTemplateFields(QStringLiteral("manager"), 5));
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    // The id is passed apart from the fields, which allows a document whose key does not fit its
    // layout. The user stays signed in afterwards.
    QString createAs(const char *uid, const QString &id, const CloudMap &fields)
    {
        signInAs(QString::fromLatin1(uid));
        return codeOf(database->set(kRulesTemplates + QLatin1Char('/') + id, fields));
    }
};

} // namespace

TEST_F(ConfiguratorTemplateAccessRulesTest, MembersReadManagersAndTheRootCreateAndDelete)
{
    const char *denied = "permission-denied";
    const struct {
        const char *uid;
        // The three columns hold the expected error code; an empty one means the call went
        // through, as with the seeding commit.
        const char *read;
        const char *create;
        const char *remove;
    } rows[] = {
        {"plain", "", denied, denied},   {"u1", "", denied, denied},          {"manager", "", "", ""},
        {"rootFlag", "", "", ""},        {"rootMail", "", "", ""},            {"otherManager", denied, denied, denied},
        {"", denied, denied, denied},
    };
    for (const auto &row : rows) {
        signInAs(QString::fromLatin1(row.uid));
        EXPECT_EQ(outcomeOf(database->query(CloudQuery(kRulesTemplates))).code, row.read) << row.uid;
        // The author is the signed-in user in each row, so a refusal here comes from the role and
        // not from a foreign author.
        EXPECT_EQ(createAs(row.uid, "a3_0_b2_0_h2_0", rulesTemplateFields(QString::fromLatin1(row.uid), 3)), row.create) << row.uid;
        // Deleting a missing document changes nothing and is not judged: delete a stored one.
        run(admin->set(kRulesTemplates + QStringLiteral("/a3_0_b2_0_h2_0"), rulesTemplateFields(QStringLiteral("manager"), 3)));
        signInAs(QString::fromLatin1(row.uid));
        EXPECT_EQ(codeOf(database->remove(kRulesTemplates + QStringLiteral("/a3_0_b2_0_h2_0"))), row.remove) << row.uid;
        // Clears the id for the next row, whose write would otherwise hit a stored template and be
        // refused whatever the role.
        run(admin->remove(kRulesTemplates + QStringLiteral("/a3_0_b2_0_h2_0")));
    }
}

TEST_F(ConfiguratorTemplateAccessRulesTest, CreatedDocumentsKeepTheirKeyLimitsAndAuthor)
{
    const char *denied = "permission-denied";
    CloudMap halfCount = rulesTemplateFields("manager", 3);
    // The number is still 3 and only its type changes from integer to double, so the refusal must
    // come from a type check.
    halfCount.insert("aFull", 3.0);
    CloudMap textFlag = rulesTemplateFields("manager", 3);
    textFlag.insert("aHalf", "no");
    CloudMap noAuthor = rulesTemplateFields("manager", 3);
    noAuthor.remove("createdBy");
    const struct {
        const char *what;
        // The id spells out the layout: a3_0_b2_0_h2_0 stands for 3, 2 and 2 full modules without
        // halves. The row with 21 modules carries the matching id a21, so that the limit alone can
        // refuse it.
        QString id;
        CloudMap fields;
        const char *expected;
    } rows[] = {
        {"sound", "a3_0_b2_0_h2_0", rulesTemplateFields("manager", 3), ""},
        {"id of another layout", "a4_0_b2_0_h2_0", rulesTemplateFields("manager", 3), denied},
        {"layout outside the limits", "a21_0_b2_0_h2_0", rulesTemplateFields("manager", 21), denied},
        {"80 characters", "a3_0_b2_0_h2_0", rulesTemplateFields("manager", 3, QString(80, QLatin1Char('x'))), ""},
        {"81 characters", "a3_0_b2_0_h2_0", rulesTemplateFields("manager", 3, QString(81, QLatin1Char('x'))), denied},
        {"another author", "a3_0_b2_0_h2_0", rulesTemplateFields("rootFlag", 3), denied},
        {"no author", "a3_0_b2_0_h2_0", noAuthor, denied},
        {"count as a double", "a3_0_b2_0_h2_0", halfCount, denied},
        {"flag as text", "a3_0_b2_0_h2_0", textFlag, denied},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(createAs("manager", row.id, row.fields), row.expected) << row.what;
        // Sound rows leave a document behind under the id that later rows reuse; without this
        // removal those rows could be refused for overwriting it.
        run(admin->remove(kRulesTemplates + QLatin1Char('/') + row.id));
    }

    // A stored template is never changed, not even by its author.
    signInAs(QStringLiteral("manager"));
    EXPECT_EQ(codeOf(database->merge(kRulesTemplates + QStringLiteral("/a5_0_b2_0_h2_0"), {{"description", "Renamed"}})), denied);
    // Even writing the template again with the values it was seeded with is refused, so a change
    // takes a delete followed by a create.
    EXPECT_EQ(codeOf(database->set(kRulesTemplates + QStringLiteral("/a5_0_b2_0_h2_0"), rulesTemplateFields("manager", 5))), denied);
}
