/*
 * Checks how an order's production stages become timeline rows. A helper builds an approved order
 * with a chosen number of finished stages, and another folds the resulting rows into a short
 * string, so each case compares one compact shape. The table test then looks at the label,
 * last-row flag and meta text of each row.
 */
#include "features/orders/pages/order_detail/order_detail_timeline.h"

#include "support/order_record_samples.h"

#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <vector>

using namespace quorvalin;

namespace {

// Marks the first `completed` labels as done, in stage order. With three stages and 2, the first
// two get entries; with 0, mid() gives an empty list and nothing is done.
Order timelineOrder(const QStringList &stages, int completed)
{
    Order::Fields fields = test::newOrderFields();
    fields.status = OrderStatus::approved;
    fields.productionStageSnapshot = stages;
    for (const QString &label : stages.mid(0, completed))
        fields.completedProductionStages.push_back(
            OrderProductionStageEntry({label, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    return Order(std::move(fields));
}

// One character per row: 'd' done, 'c' current, '-' still to come; 'u' a done row that shows undo.
QString timelineShape(const QVariantList &rows)
{
    QString shape;
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        // Tested before isCompleted because a row offering undo is also a done row; the other way
        // round it would read as 'd' and the undo mark would be lost.
        if (map.value(QStringLiteral("showsUndo")).toBool())
            shape += QLatin1Char('u');
        else if (map.value(QStringLiteral("isCompleted")).toBool())
            shape += QLatin1Char('d');
        else if (map.value(QStringLiteral("isCurrent")).toBool())
            shape += QLatin1Char('c');
        else
            shape += QLatin1Char('-');
    }
    return shape;
}

} // namespace

TEST(OrderDetailTimelineTest, MarksDoneCurrentAndTheOneStageThatMayBeUndone)
{
    const QStringList stages = {QStringLiteral("Kesim"), QStringLiteral("Kaynak"), QStringLiteral("Montaj")};
    struct Case {
        const char *name;
        int completed;
        bool mayRevert;
        const char *shape;
    };
    // Undo belongs to the latest finished stage alone: with two of three done the shape is "duc",
    // and without the right to revert the 'u' falls back to 'd'. When all are done no row is
    // current.
    const Case cases[] = {
        {"nothing done", 0, true, "c--"},
        {"one done, may revert", 1, true, "uc-"},
        {"two done, may revert", 2, true, "duc"},
        {"two done, may not revert", 2, false, "ddc"},
        {"all done", 3, true, "ddu"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantList rows = OrderDetailTimeline::rows(timelineOrder(stages, c.completed), c.mayRevert, QStringLiteral("en"));
        EXPECT_EQ(timelineShape(rows), QString::fromLatin1(c.shape));
        // Stops the test before the loop could index past the three stage labels.
        ASSERT_EQ(rows.size(), 3);
        for (qsizetype index = 0; index < rows.size(); ++index) {
            const QVariantMap row = rows.at(index).toMap();
            EXPECT_EQ(row.value(QStringLiteral("label")).toString(), stages.at(index));
            EXPECT_EQ(row.value(QStringLiteral("isLast")).toBool(), index == 2);
            if (!row.value(QStringLiteral("isCompleted")).toBool()) {
                EXPECT_TRUE(row.value(QStringLiteral("meta")).toString().isEmpty());
            }
        }
    }
}

TEST(OrderDetailTimelineTest, AnOrderWithoutStagesHasNoRows)
{
    EXPECT_TRUE(OrderDetailTimeline::rows(timelineOrder({}, 0), true, QStringLiteral("en")).isEmpty());
}
