/*
 * Signs in one user after another and tries to get, list, create, update and remove financial
 * records of company c1 under the application's server side. A table gives the expected error code
 * for each user and action. The `admin` client seeds the members and the record, and checks after
 * each user that the record still exists.
 */
#include "core/app/cloud_server_side.h"
#include "features/orders/repositories/financial_record_cloud_form.h"
#include "platform/cloud/cloud_test_support.h"

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kRecordRulesPath = QStringLiteral("companies/c1/modular_tank/root/financial_records");
// `codeOf` gives this text for a refused call and an empty one for a call that went through.
const char *const kRecordDenied = "permission-denied";

CloudMap ruleRecordDocument(const QString &id, const QString &title)
{
    FinancialRecord::Fields fields;
    fields.id = id;
    fields.orderId = id;
    fields.workOrderNumber = 3000;
    fields.sourceOfferId = QStringLiteral("off-1");
    fields.sourceOfferNumber = QStringLiteral("T-1");
    fields.customerTitle = title;
    fields.currency = QStringLiteral("TL");
    fields.priceExclVat = 10000.0;
    fields.priceInclVat = 12000.0;
    fields.approvedAt = LocalDateTime(2024, 5, 17, 9, 41, 7);
    return FinancialRecordCloudForm::encode(FinancialRecord(std::move(fields)));
}

// Company c1 under the application's server side: one member per flag that matters to records,
// the root user by address, a member without flags; c2 with a manager. Record "r1" is stored.
class FinancialRecordAccessRulesTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide(QStringLiteral("root@example.com")));
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        // A member needs two documents: one under `global_users` that names the company and marks
        // the user active, and one in the company that carries the flags. The email defaults to
        // the uid at x.com unless the flags bring one, which is how "rootMail" gets the root
        // address.
        const auto member = [&seed](const char *uid, const char *company, CloudMap flags) {
            seed.set(QStringLiteral("global_users/") + QString::fromLatin1(uid), {{"companyId", company}, {"isActive", true}});
            flags.insert("name", uid);
            if (!flags.contains("email"))
                flags.insert("email", QString::fromLatin1(uid) + "@x.com");
            seed.set(QStringLiteral("companies/%1/users/%2").arg(QString::fromLatin1(company), QString::fromLatin1(uid)), flags);
        };
        // Carries no permission flag, so its rights in the table come from the address handed to
        // `cloudServerSide` above.
        member("rootMail", "c1", {{"email", "root@example.com"}});
        member("manager", "c1", {{"isManager", true}});
        member("approver", "c1", {{"approveOrders", true}});
        member("quoter", "c1", {{"createQuotes", true}});
        member("orderer", "c1", {{"createOrders", true}});
        member("viewAll", "c1", {{"viewAllRecords", true}});
        member("viewFinancial", "c1", {{"viewFinancialRecords", true}});
        member("producer", "c1", {{"enterProductionStages", true}});
        member("assembler", "c1", {{"enterAssemblyAndDelivery", true}});
        member("plain", "c1", {});
        // A manager, but of c2: its refusals show that a flag counts only within the user's own
        // company.
        member("outsider", "c2", {{"isManager", true}});
        seed.set(kRecordRulesPath + "/r1", ruleRecordDocument("r1", "Ege Tarım"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the table does not run
        // on missing data.
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    QString as(const char *uid) { return QString::fromLatin1(uid); }
};

} // namespace

TEST_F(FinancialRecordAccessRulesTest, RecordsAreReadWithTheReadRightWrittenWithTheWriteRightAndNeverDeleted)
{
    const char *d = kRecordDenied;
    const struct {
        const char *uid;
        const char *get, *list, *create, *update, *remove;
    } rows[] = {
        {"rootMail", "", "", "", "", d},     {"manager", "", "", "", "", d},  {"approver", "", "", "", "", d},
        {"quoter", "", "", "", "", d},       {"orderer", "", "", "", "", d},  {"viewAll", "", "", d, d, d},
        {"viewFinancial", d, d, d, d, d},    {"producer", "", "", d, d, d},   {"assembler", "", "", d, d, d},
        {"plain", d, d, d, d, d},            {"outsider", d, d, d, d, d},     {"", d, d, d, d, d},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.uid);
        signInAs(as(row.uid));
        EXPECT_EQ(codeOf(database->get(kRecordRulesPath + "/r1")), row.get);
        EXPECT_EQ(codeOf(database->query(CloudQuery(kRecordRulesPath))), row.list);
        // A path of its own for each user makes this a real creation; on a shared path, later
        // users would be overwriting a stored document.
        const QString created = kRecordRulesPath + "/new-" + as(row.uid);
        EXPECT_EQ(codeOf(database->set(created, ruleRecordDocument("new", "Yeni"))), row.create);
        // Writes the user's own uid as the title, so "r1" shows who last got through. The
        // permitted users end with "orderer", and the rows after it are refused, hence the title
        // expected at the end.
        EXPECT_EQ(codeOf(database->update(kRecordRulesPath + "/r1", {{"customerTitle", CloudValue(as(row.uid))}})), row.update);
        // Expected to be refused in every row, managers included, and the later rows rely on "r1"
        // still being there.
        EXPECT_EQ(codeOf(database->remove(kRecordRulesPath + "/r1")), row.remove);
        EXPECT_TRUE(valueOf(admin->get(kRecordRulesPath + "/r1")).exists);
    }
    // Refused writes left the record as the permitted ones made it.
    EXPECT_EQ(valueOf(admin->get(kRecordRulesPath + "/r1")).data.value("customerTitle"), CloudValue("orderer"));
}
