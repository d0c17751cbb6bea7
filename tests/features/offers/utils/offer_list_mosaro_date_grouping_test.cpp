/*
 * Checks how offers are gathered under day headings and how their dates are written. Groups run
 * from the newest day to the oldest, and the offers inside a day do the same. The language decides
 * the form of the heading and of the detail dates.
 */
#include "features/offers/utils/offer_list_mosaro_date_grouping.h"

#include "features/offers/utils/format_offer_date.h"
#include "features/offers/utils/offer_rules_test_support.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Id and offer number are the same, so the expected ids also show how equal times are ordered by
// number.
Offer groupedOffer(const QString &number, int year, int month, int day, int hour)
{
    return ruleOffer([&](Offer::Fields &f) {
        f.id = number;
        f.offerNumber = number;
        f.date = QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::LocalTime);
    });
}

QStringList groupShape(const std::vector<OfferListMosaroDateGroup> &groups)
{
    QStringList shape;
    for (const OfferListMosaroDateGroup &group : groups) {
        QStringList ids;
        for (const Offer &offer : group.offers)
            ids.append(offer.id());
        shape.append(group.label + QStringLiteral(": ") + ids.join(QLatin1Char(',')));
    }
    return shape;
}

} // namespace

TEST(OfferListMosaroDateGroupingTest, offersGroupByDayNewestFirst)
{
    const std::vector<Offer> offers{
        groupedOffer("A1", 2024, 3, 5, 9),
        groupedOffer("A3", 2023, 3, 5, 10),
        groupedOffer("A2", 2024, 3, 5, 17),
        groupedOffer("A5", 2024, 3, 4, 23),
        groupedOffer("A4", 2024, 3, 5, 9),
    };
    // A2 is latest on 5 March 2024. A4 and A1 share nine o'clock, and the larger number goes first
    // although A1 comes earlier in the input. The same day in 2023 gets its own group.
    EXPECT_EQ(groupShape(OfferListMosaroDateGrouping::groupsFor(QStringLiteral("en"), offers)),
              (QStringList{"03/05/2024: A2,A4,A1", "03/04/2024: A5", "03/05/2023: A3"}));
    EXPECT_EQ(groupShape(OfferListMosaroDateGrouping::groupsFor(QStringLiteral("tr"), {offers[3]})),
              (QStringList{"04.03.2024: A5"}));
    EXPECT_TRUE(OfferListMosaroDateGrouping::groupsFor(QStringLiteral("en"), {}).empty());
}

TEST(OfferListMosaroDateGroupingTest, detailDatesWriteTwoDigitDaysAndMonthsInTheLanguagesOrder)
{
    // The 59 seconds show that the time is cut to the minute, not rounded: 09:07, not 09:08.
    const QDateTime morning(QDate(2024, 3, 5), QTime(9, 7, 59), Qt::LocalTime);
    // English puts the month first, the other languages here the day. The year is not padded, so
    // 987 keeps three digits.
    const struct {
        const char *language;
        QDateTime date;
        const char *dateText;
        const char *dateTimeText;
    } cases[] = {
        {"en", morning, "03/05/2024", "03/05/2024 09:07"},
        {"tr", morning, "05.03.2024", "05.03.2024 09:07"},
        {"de", morning, "05.03.2024", "05.03.2024 09:07"},
        {"fr", morning, "05.03.2024", "05.03.2024 09:07"},
        {"en", QDateTime(QDate(987, 12, 31), QTime(23, 59), Qt::LocalTime), "12/31/987", "12/31/987 23:59"},
        // Held in UTC: written in UTC, without conversion.
        {"tr", QDateTime(QDate(2024, 1, 1), QTime(22, 30), Qt::UTC), "01.01.2024", "01.01.2024 22:30"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatOfferDate(c.date, QString::fromLatin1(c.language)), QString::fromLatin1(c.dateText));
        EXPECT_EQ(formatOfferDateTime(c.date, QString::fromLatin1(c.language)), QString::fromLatin1(c.dateTimeText));
    }
}
