/*
 * Checks how the raw QVariant a dialog closed with becomes typed order input. The static
 * converters of OrderDetailSheets are fed values directly, with no dialog opened, and an empty
 * optional means that there is nothing to act on. Text is trimmed throughout, but blank text is
 * judged differently: it voids a rejection reason or the notes of an `other` hold, while blank
 * completion notes still count as an answer.
 */
#include "features/orders/widgets/order_detail_sheets.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

TEST(OrderDetailSheetsTest, ARejectionGivesATrimmedNonEmptyReasonOnly)
{
    struct Case {
        QVariant closedWith;
        std::optional<QString> expected;
    };
    // The number 42 is refused although a QVariant could turn it into text. A reason of 10005
    // characters is cut to its first 9999 rather than refused.
    const Case cases[] = {
        {QVariant(), std::nullopt},
        {QVariant(QStringLiteral("   ")), std::nullopt},
        {QVariant(QStringLiteral("  Too late \n")), QStringLiteral("Too late")},
        {QVariant(42), std::nullopt},
        {QVariant(QString(10005, QLatin1Char('r'))), QString(9999, QLatin1Char('r'))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrderDetailSheets::rejectReasonFrom(c.closedWith), c.expected) << c.closedWith.toString().left(20).toStdString();
}

TEST(OrderDetailSheetsTest, AHoldGivesItsReasonAndNotesAndOtherNeedsNotes)
{
    const auto hold = [](const char *reason, const QVariant &notes) {
        QVariantMap map{{QStringLiteral("reason"), QString::fromLatin1(reason)}};
        // An invalid QVariant leaves the key out of the map, so the payment case covers missing
        // notes, not null ones.
        if (notes.isValid())
            map.insert(QStringLiteral("notes"), notes);
        return OrderDetailSheets::holdInputFrom(map);
    };
    const std::optional<OrderHoldInput> payment = hold("paymentNotMade", QVariant());
    ASSERT_TRUE(payment.has_value());
    EXPECT_EQ(payment->reason, OrderHoldReason::paymentNotMade);
    EXPECT_FALSE(payment->notes.has_value());

    const std::optional<OrderHoldInput> other = hold("other", QStringLiteral("  Crane booked  "));
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->reason, OrderHoldReason::other);
    EXPECT_EQ(other->notes, QStringLiteral("Crane booked"));

    EXPECT_FALSE(hold("other", QStringLiteral("  ")).has_value());
    EXPECT_FALSE(OrderDetailSheets::holdInputFrom(QVariant()).has_value());
    EXPECT_EQ(OrderDetailSheets::holdReasons(),
              (QStringList{QStringLiteral("assemblySiteNotReady"), QStringLiteral("customerWantsLaterAssembly"),
                           QStringLiteral("paymentNotMade"), QStringLiteral("other")}));
}

TEST(OrderDetailSheetsTest, CompletionNotesMayBeEmptyButADismissalGivesNone)
{
    // An empty optional would not compare equal to QString(), so this line proves that a value is
    // present and that it is empty.
    EXPECT_EQ(OrderDetailSheets::completionNotesFrom(QStringLiteral("  ")), QString());
    EXPECT_EQ(OrderDetailSheets::completionNotesFrom(QStringLiteral(" Done ")), QStringLiteral("Done"));
    EXPECT_FALSE(OrderDetailSheets::completionNotesFrom(QVariant()).has_value());
}

} // namespace
