/*
 * Checks the conversion between an order revision and its document in the cloud database. Encoding
 * is compared with the plain JSON form key by key, so only the dates may differ; decoding is given
 * both forms and then documents with altered keys. The tests start from one sample revision, and a
 * small helper turns a FormatError into its message so that failures can be compared as text.
 */
#include "features/order_revisions/models/order_revision_json.h"
#include "features/order_revisions/repositories/order_revision_cloud_form.h"
#include "platform/errors/format_error.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// Leaves the customer approval and rejection dates unset, so tests can check that an absent date
// yields no key, or insert one of their own.
OrderRevision cloudFormRevision()
{
    OrderRevision::Fields fields;
    fields.id = QStringLiteral("rev-9");
    fields.orderId = QStringLiteral("o-3");
    fields.revisionNumber = 1;
    fields.requestedConfiguration.aFull = 2;
    fields.requestedConfiguration.bFull = 2;
    fields.requestedConfiguration.hFull = 2;
    fields.requestedConfiguration.volume = 8.4;
    fields.requestedConfiguration.material = QStringLiteral("Pregalvanized Steel");
    fields.status = OrderRevisionStatus::pendingCustomerApproval;
    // Microseconds survive the timestamp.
    fields.requestedAt = LocalDateTime(2025, 3, 7, 14, 5, 9, 123, 456);
    fields.offerCreatedAt = LocalDateTime(2025, 3, 8, 8, 0, 0, 0);
    fields.revisionOfferId = QStringLiteral("T-1-R1");
    fields.revisionOfferNumber = QStringLiteral("T-1-R1");
    return OrderRevision(std::move(fields));
}

// Returns the message of the failed decoding. A document that decodes yields "(read)", which
// matches no expected message, so a missing failure shows up as a plain mismatch. Exceptions of
// other types pass through and fail the test.
QString cloudFormFailure(const CloudMap &document)
{
    try {
        OrderRevisionCloudForm::decode(QStringLiteral("rev-9"), document);
    } catch (const FormatError &error) {
        return error.message();
    }
    return QStringLiteral("(read)");
}

TEST(OrderRevisionCloudFormTest, InstantsBecomeTimestampsAndTheRestStaysAsStored)
{
    const OrderRevision revision = cloudFormRevision();
    const CloudMap document = OrderRevisionCloudForm::encode(revision);
    const CloudMap stored = OrderRevisionJson::toJson(revision);
    // Equal keys mean the encoding neither drops a field nor adds one, even for dates that are
    // unset.
    EXPECT_EQ(document.keys(), stored.keys());
    EXPECT_EQ(document.value("requestedAt"), CloudValue(CloudTimestamp(revision.requestedAt().microsecondsSinceEpoch())));
    EXPECT_EQ(document.value("offerCreatedAt"), CloudValue(CloudTimestamp(revision.offerCreatedAt()->microsecondsSinceEpoch())));
    EXPECT_FALSE(document.contains("customerApprovedAt"));
    EXPECT_FALSE(document.contains("rejectedAt"));
    for (const QString &key : document.keys()) {
        if (key != QLatin1String("requestedAt") && key != QLatin1String("offerCreatedAt")) {
            EXPECT_EQ(document.value(key), stored.value(key)) << key.toStdString();
        }
    }
}

TEST(OrderRevisionCloudFormTest, TimestampsAndTextsBothRead)
{
    const OrderRevision revision = cloudFormRevision();
    EXPECT_EQ(OrderRevisionCloudForm::decode("rev-9", OrderRevisionCloudForm::encode(revision)), revision);
    // The JSON form carries its dates as text, so this covers the other accepted kind; equality
    // with the sample includes the microseconds.
    EXPECT_EQ(OrderRevisionCloudForm::decode("rev-9", OrderRevisionJson::toJson(revision)), revision);
    // A timestamp reads as the local time of its instant.
    CloudMap document = OrderRevisionCloudForm::encode(revision);
    // The last argument makes this a UTC time. On a machine three hours ahead of UTC, the decoded
    // rejection date is 15:00 local time.
    const LocalDateTime utcNoon(2025, 6, 1, 12, 0, 0, 0, 0, true);
    document.insert("rejectedAt", CloudTimestamp(utcNoon.microsecondsSinceEpoch()));
    EXPECT_EQ(OrderRevisionCloudForm::decode("rev-9", document).rejectedAt(), utcNoon.toLocal());
}

TEST(OrderRevisionCloudFormTest, TheDocumentIdIsTheRevisionId)
{
    CloudMap document = OrderRevisionCloudForm::encode(cloudFormRevision());
    document.remove("id");
    // The id passed in is used both when the document has none and, below, when it holds a
    // different one: "rev-11" wins over "stored-id".
    EXPECT_EQ(OrderRevisionCloudForm::decode("rev-10", document).id(), QStringLiteral("rev-10"));
    document.insert("id", "stored-id");
    EXPECT_EQ(OrderRevisionCloudForm::decode("rev-11", document).id(), QStringLiteral("rev-11"));
}

TEST(OrderRevisionCloudFormTest, ADateOfAnotherKindFailsNamingTheValue)
{
    // The remove flag tells a missing key from an explicit null. For requestedAt both fail with
    // the same message, while the other two dates may be absent and fail only on a value of the
    // wrong kind.
    const struct {
        const char *key;
        CloudValue value;
        bool remove;
        const char *expected;
    } cases[] = {
        {"requestedAt", CloudValue(), true, "Unsupported order revision date value: null"},
        {"requestedAt", CloudValue(17), false, "Unsupported order revision date value: 17"},
        {"requestedAt", CloudValue(nullptr), false, "Unsupported order revision date value: null"},
        {"offerCreatedAt", CloudValue(true), false, "Unsupported order revision date value: true"},
        {"customerApprovedAt", CloudValue(2.5), false, "Unsupported order revision date value: 2.5"},
    };
    for (const auto &dateCase : cases) {
        SCOPED_TRACE(dateCase.expected);
        // Encodes anew for each case, so the bad value of one case cannot cause the failure of the
        // next.
        CloudMap document = OrderRevisionCloudForm::encode(cloudFormRevision());
        if (dateCase.remove)
            document.remove(dateCase.key);
        else
            document.insert(dateCase.key, dateCase.value);
        EXPECT_EQ(cloudFormFailure(document), QString::fromLatin1(dateCase.expected));
    }
}

TEST(OrderRevisionCloudFormTest, RetiredDateKeysAreReadOnlyAsText)
{
    CloudMap document = OrderRevisionCloudForm::encode(cloudFormRevision());
    // With offerCreatedAt gone, decoding turns to technicalApprovedAt. A timestamp there is passed
    // over without an error and leaves the date empty, whereas the same day as text becomes the
    // offer date.
    document.remove("offerCreatedAt");
    document.insert("technicalApprovedAt", CloudTimestamp(LocalDateTime(2024, 1, 1).microsecondsSinceEpoch()));
    EXPECT_EQ(OrderRevisionCloudForm::decode("rev-9", document).offerCreatedAt(), std::nullopt);
    document.insert("technicalApprovedAt", "2024-01-01T00:00:00.000");
    EXPECT_EQ(OrderRevisionCloudForm::decode("rev-9", document).offerCreatedAt(), LocalDateTime(2024, 1, 1));
}

} // namespace
