/*
 * Checks the label and value rows that summarise a work order on its detail view. One test
 * compares the whole label sequence while the optional rows come and go; the other looks into
 * single rows for emphasis, the number to dial and values that must stay out. Both build their
 * rows from the same document fixtures with English as the language.
 */
#include "features/order_revisions/utils/order_work_order_detail_display.h"

#include "support/order_document_fixtures.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

QStringList labelsOf(const std::vector<OfferDetailInfoRow> &rows)
{
    QStringList labels;
    for (const OfferDetailInfoRow &row : rows)
        labels.append(row.label());
    return labels;
}

// Whole label lists are compared, so a row that is missing, added or moved fails the case. Module
// Layout belongs between Dimensions and Work Order No, and Special Notes comes last.
TEST(OrderWorkOrderDetailDisplayTest, SummaryRowsShowModuleLayoutAndNotesOnlyWhenThereAreAny)
{
    struct Case {
        const char *name;
        bool hasModules;
        QString notes;
        QStringList labels;
    };
    const QStringList head{QStringLiteral("Volume"), QStringLiteral("Dimensions")};
    const QStringList middle{QStringLiteral("Work Order No"), QStringLiteral("Date"), QStringLiteral("Quote No"), QStringLiteral("Quote Date"),
                             QStringLiteral("Customer"), QStringLiteral("Prepared By"), QStringLiteral("Contact"), QStringLiteral("Phone")};
    const Case cases[] = {
        {"modules and notes", true, QStringLiteral("  Crane  "), head + QStringList{QStringLiteral("Module Layout")} + middle + QStringList{QStringLiteral("Special Notes")}},
        {"no module configuration", false, QStringLiteral("Crane"), head + middle + QStringList{QStringLiteral("Special Notes")}},
        {"blank notes", true, QStringLiteral(" \n "), head + QStringList{QStringLiteral("Module Layout")} + middle},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Order::Fields fields = test::documentOrderFields();
        fields.hasModuleConfiguration = c.hasModules;
        // An order without modules gets its measurements from the legacy fields, here 4.5 x 3 x
        // 2.5; the Dimensions row is still expected.
        if (!c.hasModules) {
            fields.legacyLengthM = 4.5;
            fields.legacyWidthM = 3;
            fields.legacyHeightM = 2.5;
        }
        fields.specialNotes = c.notes;
        const std::vector<OfferDetailInfoRow> rows =
            OrderWorkOrderDetailDisplay::summaryRows(test::documentSheet().layout, QStringLiteral("en"), Order(fields));
        EXPECT_EQ(labelsOf(rows), c.labels);
        // The last row holds the notes only if something is left after trimming: "  Crane  " must
        // read "Crane", while " \n " gives no row at all.
        if (!c.notes.trimmed().isEmpty()) {
            EXPECT_EQ(rows.back().value(), c.notes.trimmed());
        }
    }
}

TEST(OrderWorkOrderDetailDisplayTest, WorkOrderNumberIsEmphasisedAndThePhoneDialable)
{
    const std::vector<OfferDetailInfoRow> rows =
        OrderWorkOrderDetailDisplay::summaryRows(test::documentSheet().layout, QStringLiteral("en"), test::documentOrder());
    // Compares both ways: the work order number must be emphasised and no other row may be.
    for (const OfferDetailInfoRow &row : rows)
        EXPECT_EQ(row.isEmphasized(), row.label() == u"Work Order No") << row.label().toStdString();
    const auto phone = std::find_if(rows.begin(), rows.end(), [](const OfferDetailInfoRow &row) { return row.label() == u"Phone"; });
    // Has to stop the test here, as the iterator is dereferenced next.
    ASSERT_NE(phone, rows.end());
    EXPECT_EQ(phone->dialNumber(), std::optional<QString>(QStringLiteral("+905321234567")));
    // Neither the city nor the address.
    EXPECT_FALSE(labelsOf(rows).contains(QStringLiteral("Address")));
    // Searches the values, so the city would be noticed under whatever label it appeared.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const OfferDetailInfoRow &row) { return row.value() == u"Konya"; }), 0);
}

} // namespace
} // namespace quorvalin
