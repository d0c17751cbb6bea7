/*
 * Checks the label and value rows of the offer detail page: how contactPhone separates the number
 * shown from the number dialled, and that rows put into a QVariantList for QML come out equal.
 */
#include "features/offers/models/offer_detail_info_row.h"

#include <gtest/gtest.h>

using namespace quorvalin;

// The shown value is grouped for reading, while the dial number is only trimmed: " +905321234567 "
// shows as "+90 532 123 45 67" and dials "+905321234567". A blank phone shows "-" and has no dial
// number, so the dash itself can never be dialled.
TEST(OfferDetailInfoRowTest, aPhoneRowShowsTheDisplayFormAndKeepsTheTrimmedNumberToDial)
{
    const struct {
        const char *phone;
        const char *value;
        std::optional<QString> dialNumber;
    } cases[] = {
        {" +905321234567 ", "+90 532 123 45 67", QStringLiteral("+905321234567")},
        {"+4930123456", "+49 30 123456", QStringLiteral("+4930123456")},
        // Kept as typed when it does not read as a number, and still offered for dialling.
        {" call me ", "call me", QStringLiteral("call me")},
        {"", "-", std::nullopt},
        {" \t ", "-", std::nullopt},
    };
    for (const auto &c : cases) {
        const OfferDetailInfoRow row = OfferDetailInfoRow::contactPhone(QStringLiteral("Phone"), QString::fromUtf8(c.phone));
        EXPECT_EQ(row.label(), QStringLiteral("Phone")) << c.phone;
        EXPECT_EQ(row.value(), QString::fromUtf8(c.value)) << c.phone;
        EXPECT_EQ(row.dialNumber(), c.dialNumber) << c.phone;
        // The second accessor gives an empty text where the optional is empty.
        EXPECT_EQ(row.dialNumberOrEmpty(), c.dialNumber.value_or(QString())) << c.phone;
        EXPECT_FALSE(row.isEmphasized()) << c.phone;
        EXPECT_FALSE(row.isSelectable()) << c.phone;
    }
}

TEST(OfferDetailInfoRowTest, rowsReachQmlAsValuesThatKeepEveryField)
{
    const std::vector<OfferDetailInfoRow> rows{
        OfferDetailInfoRow(QStringLiteral("Total"), QStringLiteral("1.200,00 TL"), true, false),
        OfferDetailInfoRow(QStringLiteral("Number"), QStringLiteral("18F2"), false, true),
        OfferDetailInfoRow::contactPhone(QStringLiteral("Phone"), QStringLiteral("+905321234567")),
    };
    const QVariantList list = OfferDetailInfoRow::toVariantList(rows);
    // Stops the test on a wrong size, because the loop below would otherwise index past the end of
    // the list.
    ASSERT_EQ(list.size(), 3);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(list[qsizetype(i)].value<OfferDetailInfoRow>(), rows[i]);
    EXPECT_TRUE(OfferDetailInfoRow::toVariantList({}).isEmpty());
}
