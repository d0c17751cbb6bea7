/*
 * Saves financial records through the on-device repository, then reads them back either through it
 * or straight from the preference list beneath it, where order, damaged entries and clearing can
 * be seen. The fixture joins an in-memory preference store, the repository and a `company` field
 * that the repository reads through a callback. Repository calls are coroutines, so they go
 * through `run`, which hands back their result.
 */
#include "features/orders/repositories/local_financial_record_repository.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Equal arguments build equal records, so a test can compare what it reads with a fresh call
// instead of keeping the saved object. The revision feeds both the id and the work order number:
// revision 2 of "o1" has the id "o1_rev_2" and number 3002, while revision 0 keeps the plain id
// "o1".
FinancialRecord localRecord(const QString &orderId, int revision, const QString &title = QStringLiteral("Ege Tarım"))
{
    FinancialRecord::Fields fields;
    fields.id = FinancialRecord::documentId(orderId, revision);
    fields.orderId = orderId;
    fields.workOrderNumber = 3000 + revision;
    fields.sourceOfferId = QStringLiteral("off-1");
    fields.sourceOfferNumber = QStringLiteral("T-1");
    fields.customerTitle = title;
    fields.currency = QStringLiteral("TL");
    fields.priceExclVat = 10000.0;
    fields.priceInclVat = 12000.0;
    fields.approvedAt = LocalDateTime(2024, 5, 17, 9, 41, 7, 250);
    fields.revisionNumber = revision;
    return FinancialRecord(std::move(fields));
}

class LocalFinancialRecordRepositoryTest : public ::testing::Test {
protected:
    QStringList stored() const
    {
        return preferences.getStringList(LocalFinancialRecordRepository::kPreferenceKey).value_or(QStringList());
    }
    QStringList storedIds() const
    {
        QStringList ids;
        for (const QString &text : stored()) {
            // The `false` turns parse exceptions off: bad text gives a discarded value, which is
            // no object and so appears as "?" at its own position in the list.
            const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
            ids.append(json.is_object() ? QString::fromStdString(json.value("id", "?")) : QStringLiteral("?"));
        }
        return ids;
    }

    std::optional<QString> company = QStringLiteral("c1");
    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    // The lambda reads `company` when it is called, so a test switches company by assigning the
    // field. The store is declared before the repository, which is given its address.
    LocalFinancialRecordRepository repository{&preferences, [this] { return company; }};
};

TEST_F(LocalFinancialRecordRepositoryTest, NewRecordsGoToTheFrontAndKnownOnesAreReplacedInPlace)
{
    run(repository.saveFinancialRecord(localRecord("o1", 0)));
    run(repository.saveFinancialRecord(localRecord("o2", 0)));
    // Revision 2 has an id of its own, so it counts as a new entry and goes ahead of "o2" instead
    // of replacing "o1".
    run(repository.saveFinancialRecord(localRecord("o1", 2)));
    EXPECT_EQ(storedIds(), QStringList({"o1_rev_2", "o2", "o1"}));

    // Every write operation is the same local save.
    run(repository.updateCustomerInfo(localRecord("o2", 0, QStringLiteral("Yeni Ünvan"))));
    run(repository.updatePricing(localRecord("o1", 0, QStringLiteral("Fiyat"))));
    run(repository.saveLocalCopy(localRecord("o1", 2, QStringLiteral("Kopya"))));
    EXPECT_EQ(storedIds(), QStringList({"o1_rev_2", "o2", "o1"}));
    EXPECT_EQ(run(repository.getFinancialRecord("o2", 0)), localRecord("o2", 0, QStringLiteral("Yeni Ünvan")));
    EXPECT_EQ(run(repository.getFinancialRecord("o1", 0)), localRecord("o1", 0, QStringLiteral("Fiyat")));
    EXPECT_EQ(run(repository.getFinancialRecord("o1", 2)), localRecord("o1", 2, QStringLiteral("Kopya")));
    EXPECT_EQ(run(repository.getFinancialRecord("o1", 1)), std::nullopt);
    EXPECT_EQ(run(repository.getFinancialRecord("o3", 0)), std::nullopt);
    // A negative revision is the order's own record.
    EXPECT_EQ(run(repository.getFinancialRecord("o2", -1)), localRecord("o2", 0, QStringLiteral("Yeni Ünvan")));
}

TEST_F(LocalFinancialRecordRepositoryTest, EntriesAreTheStoredFormAsJsonWithTextDates)
{
    DebugLogCapture log;
    run(repository.saveFinancialRecord(localRecord("o1", 0)));
    ASSERT_EQ(stored().size(), 1);
    const nlohmann::ordered_json entry = nlohmann::ordered_json::parse(stored().front().toStdString());
    EXPECT_EQ(entry, localRecord("o1", 0).toJson().toJson());
    EXPECT_EQ(entry.at("approvedAt"), "2024-05-17T09:41:07.250");
    EXPECT_TRUE(log.lines().contains(QStringLiteral("Financial record saved locally: o1")));
}

TEST_F(LocalFinancialRecordRepositoryTest, DamagedEntriesAreKeptByOtherSavesAndReadAsNone)
{
    nlohmann::ordered_json broken = localRecord("o1", 0).toJson().toJson();
    // Still valid JSON with the id "o1", so `storedIds` can name it, but no longer complete enough
    // to be read as a record.
    broken.erase("priceExclVat");
    preferences.setStringList(LocalFinancialRecordRepository::kPreferenceKey,
                              {QStringLiteral("not json"), QString::fromStdString(broken.dump())});
    DebugLogCapture log;
    EXPECT_EQ(run(repository.getFinancialRecord("o1", 0)), std::nullopt);
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(),
                            [](const QString &line) { return line.startsWith(QLatin1String("Error reading financial records locally: ")); }));
    run(repository.saveFinancialRecord(localRecord("o2", 0)));
    // The new record goes in front, and both damaged entries keep their text and their order
    // behind it.
    EXPECT_EQ(storedIds(), QStringList({"o2", "?", "o1"}));
    // Saving the damaged record again repairs its entry.
    run(repository.saveFinancialRecord(localRecord("o1", 0)));
    EXPECT_EQ(run(repository.getFinancialRecord("o1", 0)), localRecord("o1", 0));
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(LocalFinancialRecordRepositoryTest, AnotherCompanyFindsTheListCleared)
{
    run(repository.saveFinancialRecord(localRecord("o1", 0)));
    company = QStringLiteral("c2");
    EXPECT_EQ(run(repository.getFinancialRecord("o1", 0)), std::nullopt);
    // The read under "c2" does the clearing. Looking at the raw list shows that the entry is gone
    // from the preferences and not merely filtered out.
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace
