#include "features/offers/controllers/offers_list_rules.h"

#include "features/offers/utils/offer_list_sort.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvalin {
namespace {

Offer datedOffer(const QString &number, const QDateTime &date)
{
    Offer::Fields fields;
    fields.id = number;
    fields.offerNumber = number;
    fields.date = date;
    return Offer(std::move(fields));
}

// The list sorts by keys it reads once per record; the order must stay the shared one.
TEST(OffersListRules, TheDateOrderOverReadKeysIsTheSharedDateOrder)
{
    const QDateTime noon(QDate(2026, 3, 2), QTime(12, 0));
    const std::vector<Offer> offers{
        datedOffer(QStringLiteral("FF"), noon),
        datedOffer(QStringLiteral("100"), noon),
        datedOffer(QStringLiteral("18F3-R2"), noon),
        datedOffer(QStringLiteral("X"), noon),
        datedOffer(QStringLiteral("1"), noon.addSecs(60)),
        datedOffer(QStringLiteral("2"), QDateTime()),
        datedOffer(QStringLiteral("11111111111111111"), noon),
    };
    for (const Offer &a : offers) {
        for (const Offer &b : offers) {
            SCOPED_TRACE((a.offerNumber() + u' ' + b.offerNumber()).toStdString());
            const int shared = OfferListSort::compareOffersByDateDesc(a, b);
            const int list = OffersListRules::compareByDateDesc(OffersListRules::dateOrderKeyOf(a), OffersListRules::dateOrderKeyOf(b));
            EXPECT_EQ((shared > 0) - (shared < 0), (list > 0) - (list < 0));
        }
    }
}

TEST(OffersListRules, TheWeekRunsFromMondaysMidnightForSevenDays)
{
    struct Case {
        const char *name;
        QDateTime now;
        QDate day;
        bool inWeek;
    };
    const QDateTime sundayEvening(QDate(2026, 3, 8), QTime(21, 30));
    const QDateTime mondayMorning(QDate(2026, 3, 9), QTime(8, 0));
    const std::vector<Case> cases{
        {"Sunday evening, that Monday", sundayEvening, QDate(2026, 3, 2), true},
        {"Sunday evening, that Sunday", sundayEvening, QDate(2026, 3, 8), true},
        {"Sunday evening, the Sunday before", sundayEvening, QDate(2026, 3, 1), false},
        {"Monday, yesterday's Sunday", mondayMorning, QDate(2026, 3, 8), false},
        {"Monday, today", mondayMorning, QDate(2026, 3, 9), true},
        {"a week across the new year", QDateTime(QDate(2026, 1, 1), QTime(10, 0)), QDate(2025, 12, 29), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OffersListRules::PeriodWindow window = OffersListRules::periodWindowOf(OfferListPeriodFilter::thisWeek, c.now);
        EXPECT_EQ(OffersListRules::matchesPeriod(window, QStringLiteral("o"), c.day, {}), c.inWeek);
    }
    // An offer without a date is in no period but all.
    EXPECT_FALSE(OffersListRules::matchesPeriod(OffersListRules::periodWindowOf(OfferListPeriodFilter::thisYear, sundayEvening),
                                                QStringLiteral("o"), QDate(), {}));
}

TEST(OffersListRules, ChipsAndDateLabelsFollowTheNumberLanguage)
{
    Offer::Fields fields;
    fields.currency = QStringLiteral("USD");
    fields.discountPercent = 12.5;
    fields.additionalAmountInclVat = 1500.4;
    fields.date = QDateTime(QDate(2026, 3, 9), QTime(8, 0));
    const Offer offer(fields);
    EXPECT_EQ(OffersListRules::discountChipLabel(offer, QStringLiteral("tr")), QStringLiteral("-%12,50"));
    EXPECT_EQ(OffersListRules::marginChipLabel(offer, QStringLiteral("en")), QStringLiteral("+1,500 USD"));
    EXPECT_EQ(OffersListRules::dateGroupLabel(offer.date(), QStringLiteral("en")), QStringLiteral("03/09/2026"));
    EXPECT_EQ(OffersListRules::dateGroupLabel(offer.date(), QStringLiteral("de")), QStringLiteral("09.03.2026"));
    fields.discountPercent = 10;
    EXPECT_EQ(OffersListRules::discountChipLabel(Offer(fields), QStringLiteral("de")), QStringLiteral("-10 %"));
    fields.discountPercent = 0;
    fields.additionalAmountInclVat = 0;
    EXPECT_FALSE(OffersListRules::discountChipLabel(Offer(fields), QStringLiteral("en")));
    EXPECT_FALSE(OffersListRules::marginChipLabel(Offer(fields), QStringLiteral("en")));
}

} // namespace
} // namespace quorvalin
