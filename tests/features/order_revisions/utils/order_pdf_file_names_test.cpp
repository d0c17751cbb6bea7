/*
 * Checks how workshop and accounting PDF names are built from an order or a financial record. A
 * workshop name joins a token, the customer and the volume, while an accounting name has only a
 * token and the customer. The first two tests compare whole names from tables, and every row fills
 * fresh fields so that nothing carries over. The last feeds both builders one oversized customer
 * and checks only the ending and the byte length.
 */
#include "features/order_revisions/utils/build_order_accounting_pdf_file_name.h"
#include "features/order_revisions/utils/build_order_workshop_pdf_file_name.h"
#include "support/order_record_samples.h"

#include <gtest/gtest.h>

#include <optional>

namespace quorvalin {
namespace {

struct WorkshopNameCase {
    const char *name;
    // Without a number the token falls back to the order id, so the last row expects WO- followed
    // by the id that test::newOrderFields sets.
    std::optional<std::int64_t> workOrderNumber;
    QString customer;
    double volume;
    // Decides the decimal and group marks of the volume: 12.5 gives 12,5 for tr, and 1234.5 gives
    // 1,234.5 for en.
    QString language;
    QString expected;
};

TEST(OrderPdfFileNames, WorkshopNamesJoinTokenCustomerAndVolumeIntoOneCleanName)
{
    const WorkshopNameCase cases[] = {
        {"the example in Turkish", 1234, QStringLiteral("Mavi Su / Yapı"), 12.5, QStringLiteral("tr"),
         QStringLiteral("WO-1234 Mavi Su Yapı 12,5m3.pdf")},
        {"an empty customer folds the blanks", 1234, QString(), 12.5, QStringLiteral("tr"), QStringLiteral("WO-1234 12,5m3.pdf")},
        {"a blank customer too", 1234, QStringLiteral("   "), 12.5, QStringLiteral("de"), QStringLiteral("WO-1234 12,5m3.pdf")},
        {"English decimals and groups", 77, QStringLiteral("Acme"), 1234.5, QStringLiteral("en"), QStringLiteral("WO-77 Acme 1,234.5m3.pdf")},
        {"a whole volume has no decimals", 77, QStringLiteral("Acme"), 72, QStringLiteral("de"), QStringLiteral("WO-77 Acme 72m3.pdf")},
        {"colons, quotes and stars become blanks", 5, QStringLiteral("Acme: \"Su\" *Depo*"), 8, QStringLiteral("en"),
         QStringLiteral("WO-5 Acme Su Depo 8m3.pdf")},
        {"backslashes, pipes and angle brackets too", 5, QStringLiteral("A\\B|C<D>E?"), 8, QStringLiteral("en"),
         QStringLiteral("WO-5 A B C D E 8m3.pdf")},
        {"tabs and line breaks fold", 5, QStringLiteral(" Ege\t\tSu\nYapı "), 8, QStringLiteral("en"), QStringLiteral("WO-5 Ege Su Yapı 8m3.pdf")},
        {"without a number the order id", std::nullopt, QStringLiteral("Acme"), 8, QStringLiteral("en"),
         QStringLiteral("WO-0b7d3c1e-4f7a-4c2e-9a51-6e1f0a2b3c4d Acme 8m3.pdf")},
    };
    for (const WorkshopNameCase &c : cases) {
        SCOPED_TRACE(c.name);
        Order::Fields fields = test::newOrderFields();
        fields.workOrderNumber = c.workOrderNumber;
        fields.customerTitle = c.customer;
        fields.volume = c.volume;
        EXPECT_EQ(buildOrderWorkshopPdfFileName(Order(fields), c.language), c.expected);
    }
}

TEST(OrderPdfFileNames, AccountingNamesJoinTheNumberAndTheCustomer)
{
    // With no customer the blank after the number goes too, giving ACC-1234.pdf rather than a name
    // with a space before the extension.
    const struct {
        QString customer;
        QString expected;
    } cases[] = {
        {QStringLiteral("Mavi Su / Yapı"), QStringLiteral("ACC-1234 Mavi Su Yapı.pdf")},
        {QString(), QStringLiteral("ACC-1234.pdf")},
        {QStringLiteral("  Acme:\"Su\"  "), QStringLiteral("ACC-1234 Acme Su.pdf")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.customer.toStdString());
        FinancialRecord::Fields fields;
        fields.workOrderNumber = 1234;
        fields.customerTitle = c.customer;
        EXPECT_EQ(buildOrderAccountingPdfFileName(FinancialRecord(fields)), c.expected);
    }
}

TEST(OrderPdfFileNames, AVeryLongCustomerStillLeavesRoomForTheExtension)
{
    Order::Fields order = test::newOrderFields();
    order.workOrderNumber = 1234;
    // U+015F takes two bytes in UTF-8, so 300 of them make 600 bytes, well over the limit of 255
    // checked below.
    order.customerTitle = QString(300, QChar(0x015f));
    order.volume = 12.5;
    FinancialRecord::Fields record;
    record.workOrderNumber = 1234;
    record.customerTitle = order.customerTitle;
    for (const QString &name : {buildOrderWorkshopPdfFileName(Order(order), QStringLiteral("tr")),
                                buildOrderAccountingPdfFileName(FinancialRecord(record))}) {
        SCOPED_TRACE(name.left(12).toStdString());
        EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf")));
        // The limit counts UTF-8 bytes, not QString characters: 200 of these letters would pass a
        // count of characters yet take 400 bytes.
        EXPECT_LE(name.toUtf8().size(), 255);
    }
}

} // namespace
} // namespace quorvalin
