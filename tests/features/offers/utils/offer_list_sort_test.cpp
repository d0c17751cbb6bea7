/*
 * Checks the two orders of the offer list, by number and by date, both with the largest or newest
 * first. Offer numbers are read as hexadecimal; one that cannot be read, such as a revision
 * number, sorts after those that can. Each order falls back on the other value when its own is
 * equal, and a missing date counts as oldest.
 */
#include "features/offers/utils/offer_list_sort.h"

#include "features/offers/utils/offer_rules_test_support.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

Offer sortOffer(const QString &number, const QDateTime &date)
{
    return ruleOffer([&](Offer::Fields &f) {
        // The date is part of the id, so two offers with the same number can be told apart in the
        // expected lists.
        f.id = number + QStringLiteral("@") + date.toString(Qt::ISODate);
        f.offerNumber = number;
        f.date = date;
    });
}

QDateTime sortDay(int day, int hour = 12)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0), Qt::LocalTime);
}

QStringList idsOf(const std::vector<Offer> &offers)
{
    QStringList ids;
    for (const Offer &offer : offers)
        ids.append(offer.id());
    return ids;
}

} // namespace

TEST(OfferListSortTest, offerNumbersReadAsHexadecimalMillisecondsOrNotAtAll)
{
    // The whole text must be hexadecimal digits: a prefix, sign, space or revision suffix gives no
    // number. The last row has the value 1 but seventeen digits, so the length alone rules it out.
    const struct {
        const char *text;
        std::optional<std::int64_t> millis;
    } cases[] = {
        {"", std::nullopt},
        {"FF", 255},
        {"ff", 255},
        {"100", 256},
        {"18F2A3C4B10", 0x18F2A3C4B10},
        {"18F2A3C4B10-R2", std::nullopt},
        {"18F2A3C4B10-3-R2", std::nullopt},
        {"0x10", std::nullopt},
        {" FF", std::nullopt},
        {"-1", std::nullopt},
        {"G1", std::nullopt},
        {"7FFFFFFFFFFFFFFF", INT64_MAX},
        // Sixteen digits beyond the signed range, and more than sixteen: no overflow, no number.
        {"8000000000000000", std::nullopt},
        {"FFFFFFFFFFFFFFFF", std::nullopt},
        {"10000000000000000", std::nullopt},
        {"00000000000000001", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OfferListSort::parseOfferNumberMillis(QString::fromLatin1(c.text)), c.millis) << c.text;
}

TEST(OfferListSortTest, theNumberOrderPutsLargerNumbersFirstThenUnparsableByDate)
{
    const Offer ff = sortOffer("FF", sortDay(1));
    const Offer hundred = sortOffer("100", sortDay(1));
    const Offer revisionNewer = sortOffer("100-R1", sortDay(9));
    const Offer revisionOlder = sortOffer("FF-R1", sortDay(3));
    const Offer sameNumberNewer = sortOffer("FF", sortDay(2));

    // "100" is 256 and "FF" is 255, so 100 comes first where a text comparison would put FF first.
    // The revision from 9 May still follows FF from 1 May, because being readable counts before
    // the date.
    const struct {
        const char *name;
        Offer a;
        Offer b;
        int sign;
    } cases[] = {
        {"100 before FF although FF follows as text", hundred, ff, -1},
        {"FF after 100", ff, hundred, 1},
        {"a parsable number before a revision number", ff, revisionNewer, -1},
        {"two unparsable numbers by date, newer first", revisionNewer, revisionOlder, -1},
        {"equal numbers by date, newer first", sameNumberNewer, ff, -1},
        {"equal number and date", ff, ff, 0},
    };
    for (const auto &c : cases) {
        const int result = OfferListSort::compareOffersByNumberDesc(c.a, c.b);
        // A comparison promises a sign, not a size, so the result is reduced to -1, 0 or 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.name;
    }

    const std::vector<Offer> input{revisionOlder, ff, revisionNewer, hundred};
    EXPECT_EQ(idsOf(OfferListSort::sortOffersByNumberDesc(input)),
              idsOf({hundred, ff, revisionNewer, revisionOlder}));
    EXPECT_EQ(input.front().id(), revisionOlder.id()) << "the input stays as it was";
}

TEST(OfferListSortTest, theDateOrderPutsNewerDatesFirstThenFallsBackToTheNumber)
{
    // Read as hexadecimal these are 512, 16 and 32. The 512 still ends up last because its date is
    // older, while 32 precedes 16 on the shared day.
    const Offer oldLarge = sortOffer("200", sortDay(1));
    const Offer newSmall = sortOffer("10", sortDay(5));
    const Offer newLarge = sortOffer("20", sortDay(5));
    const Offer newRevision = sortOffer("20-R1", sortDay(5));

    EXPECT_LT(OfferListSort::compareOffersByDateDesc(newSmall, oldLarge), 0);
    EXPECT_LT(OfferListSort::compareOffersByDateDesc(newLarge, newSmall), 0) << "same date: by number";
    EXPECT_LT(OfferListSort::compareOffersByDateDesc(newSmall, newRevision), 0) << "same date: parsable first";
    EXPECT_EQ(idsOf(OfferListSort::sortOffersByDateDesc({oldLarge, newRevision, newSmall, newLarge})),
              idsOf({newLarge, newSmall, newRevision, oldLarge}));
}

TEST(OfferListSortTest, anOfferWithoutADateComesAfterDatedOnesWhereTheDateDecides)
{
    // The first two numbers are equal, so the date decides between them. By date, the undated
    // offer also falls behind the revision, although its own number is readable and the revision's
    // is not.
    const Offer undated = sortOffer("AB", QDateTime());
    const Offer dated = sortOffer("AB", sortDay(1));
    const Offer datedRevision = sortOffer("AB-R1", sortDay(1));
    EXPECT_EQ(idsOf(OfferListSort::sortOffersByNumberDesc({undated, dated})), idsOf({dated, undated}));
    EXPECT_EQ(idsOf(OfferListSort::sortOffersByDateDesc({undated, datedRevision})), idsOf({datedRevision, undated}));
    EXPECT_EQ(OfferListSort::compareOffersByDateDesc(undated, undated), 0);
}
