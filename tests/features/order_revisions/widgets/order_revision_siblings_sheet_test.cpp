#include "features/order_revisions/widgets/order_revision_siblings_sheet.h"

#include "support/order_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

Order siblingOrder(const QString &id, const QString &offerNumber, std::int64_t workOrder, double volume)
{
    Order::Fields f = test::newOrderFields();
    f.id = id;
    f.sourceOfferNumber = offerNumber;
    f.workOrderNumber = workOrder;
    f.volume = volume;
    return Order(std::move(f));
}

} // namespace

TEST(OrderRevisionSiblingsSheetTest, EachRowReadsOfferNumberWorkOrderAndVolumeInTheNumberLanguage)
{
    const QList<Order> siblings = {siblingOrder(QStringLiteral("o-2"), QStringLiteral("T-100-2"), 3002, 12.5),
                                   siblingOrder(QStringLiteral("o-3"), QStringLiteral("T-100-3"), 3003, 1250)};
    const QVariantList tr = OrderRevisionSiblingsSheet::rowsFor(siblings, QStringLiteral("tr"));
    ASSERT_EQ(tr.size(), 2);
    EXPECT_EQ(tr.at(0).toMap().value(QStringLiteral("id")).toString(), QStringLiteral("o-2"));
    EXPECT_EQ(tr.at(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("T-100-2 · 3002 · 12,5 m³"));
    EXPECT_EQ(tr.at(1).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("T-100-3 · 3003 · 1.250 m³"));
    EXPECT_EQ(OrderRevisionSiblingsSheet::rowsFor(siblings, QStringLiteral("en")).at(0).toMap().value(QStringLiteral("label")).toString(),
              QStringLiteral("T-100-2 · 3002 · 12.5 m³"));
}

TEST(OrderRevisionSiblingsSheetTest, TheAnswerKeepsTheSheetsOrderAndADismissalGivesNothing)
{
    const QList<Order> siblings = {siblingOrder(QStringLiteral("o-2"), {}, 1, 1), siblingOrder(QStringLiteral("o-3"), {}, 2, 1),
                                   siblingOrder(QStringLiteral("o-4"), {}, 3, 1)};
    const QVariantMap answer{{QStringLiteral("orderIds"), QVariantList{QStringLiteral("o-4"), QStringLiteral("o-2"), QStringLiteral("gone")}}};
    const auto selection = OrderRevisionSiblingsSheet::selectionFrom(answer, siblings);
    ASSERT_TRUE(selection.has_value());
    ASSERT_EQ(selection->orders.size(), 2);
    EXPECT_EQ(selection->orders.at(0).id(), QStringLiteral("o-2"));
    EXPECT_EQ(selection->orders.at(1).id(), QStringLiteral("o-4"));

    const auto none = OrderRevisionSiblingsSheet::selectionFrom(QVariantMap{{QStringLiteral("orderIds"), QVariantList{}}}, siblings);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->orders.isEmpty());
    EXPECT_FALSE(OrderRevisionSiblingsSheet::selectionFrom(QVariant(), siblings).has_value());
}
