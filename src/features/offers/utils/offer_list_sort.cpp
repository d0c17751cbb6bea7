/*
 * Sorts offers by number or by date, each order using the other value to break ties. The public
 * sort functions hand pointers to sortedCopy, which parses every number once, sorts indices
 * instead of records and then copies the offers in that order. The public comparators apply the
 * same rules to two offers but parse both numbers on each call.
 */
#include "features/offers/utils/offer_list_sort.h"

#include <algorithm>
#include <numeric>

namespace quorvalin::OfferListSort {

namespace {

int compareParsedNumbers(const std::optional<std::int64_t> &a, const std::optional<std::int64_t> &b)
{
    if (a && b && *a != *b)
        return *a > *b ? -1 : 1;
    // Offers whose number does not parse, such as revisions, go behind all parsed ones. Two of
    // them compare as 0 here, which leaves the decision to the date.
    if (a && !b)
        return -1;
    if (!a && b)
        return 1;
    return 0;
}

int compareDatesDesc(const QDateTime &a, const QDateTime &b)
{
    if (a == b)
        return 0;
    return a > b ? -1 : 1;
}

int compareByNumberThenDate(const Offer &a, const std::optional<std::int64_t> &aNumber, const Offer &b,
                            const std::optional<std::int64_t> &bNumber)
{
    const int byNumber = compareParsedNumbers(aNumber, bNumber);
    return byNumber != 0 ? byNumber : compareDatesDesc(a.date(), b.date());
}

int compareByDateThenNumber(const Offer &a, const std::optional<std::int64_t> &aNumber, const Offer &b,
                            const std::optional<std::int64_t> &bNumber)
{
    const int byDate = compareDatesDesc(a.date(), b.date());
    // On equal dates the nested date comparison also gives 0, so in effect only the number
    // decides.
    return byDate != 0 ? byDate : compareByNumberThenDate(a, aNumber, b, bNumber);
}

template <typename Compare> std::vector<Offer> sortedCopy(const std::vector<const Offer *> &offers, Compare compare)
{
    std::vector<std::optional<std::int64_t>> numbers;
    numbers.reserve(offers.size());
    for (const Offer *offer : offers)
        numbers.push_back(parseOfferNumberMillis(offer->offerNumber()));
    std::vector<std::size_t> order(offers.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indices are sorted so that numbers and offers keep matching positions. std::sort is not
    // stable: offers that compare as 0 may come out in any order.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return compare(*offers[a], numbers[a], *offers[b], numbers[b]) < 0;
    });
    // Records are large: each is copied once, into its sorted place.
    std::vector<Offer> sorted;
    sorted.reserve(offers.size());
    for (std::size_t index : order)
        sorted.push_back(*offers[index]);
    return sorted;
}

// The pointers lead into the caller's vector, which must outlive their use; the sort functions use
// them up before returning.
std::vector<const Offer *> addressesOf(const std::vector<Offer> &offers)
{
    std::vector<const Offer *> addresses;
    addresses.reserve(offers.size());
    for (const Offer &offer : offers)
        addresses.push_back(&offer);
    return addresses;
}

} // namespace

std::optional<std::int64_t> parseOfferNumberMillis(const QString &offerNumber)
{
    // Sixteen hexadecimal digits just fill 64 bits, so this limit keeps the multiplication below
    // from wrapping around.
    if (offerNumber.isEmpty() || offerNumber.size() > 16)
        return std::nullopt;
    std::uint64_t value = 0;
    for (QChar c : offerNumber) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            return std::nullopt;
        // For "1F4" the value runs 1, then 1 * 16 + 15 = 31, then 31 * 16 + 4 = 500.
        value = value * 16 + std::uint64_t(digit);
    }
    // Sixteen digits above 7FFF FFFF FFFF FFFF do not fit a signed 64-bit number.
    if (value > std::uint64_t(INT64_MAX))
        return std::nullopt;
    return std::int64_t(value);
}

int compareOffersByNumberDesc(const Offer &a, const Offer &b)
{
    return compareByNumberThenDate(a, parseOfferNumberMillis(a.offerNumber()), b, parseOfferNumberMillis(b.offerNumber()));
}

int compareOffersByDateDesc(const Offer &a, const Offer &b)
{
    return compareByDateThenNumber(a, parseOfferNumberMillis(a.offerNumber()), b, parseOfferNumberMillis(b.offerNumber()));
}

std::vector<Offer> sortOffersByNumberDesc(const std::vector<Offer> &offers)
{
    return sortedCopy(addressesOf(offers), compareByNumberThenDate);
}

std::vector<Offer> sortOffersByNumberDesc(const std::vector<const Offer *> &offers)
{
    return sortedCopy(offers, compareByNumberThenDate);
}

std::vector<Offer> sortOffersByDateDesc(const std::vector<Offer> &offers)
{
    return sortedCopy(addressesOf(offers), compareByDateThenNumber);
}

} // namespace quorvalin::OfferListSort
