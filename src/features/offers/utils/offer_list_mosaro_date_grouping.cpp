/*
 * Sorts a copy of the offers by date and walks it once, opening a group whenever the day's label
 * changes and appending to the last group otherwise. This single pass relies on the sort having
 * put offers of one day next to each other.
 */
#include "features/offers/utils/offer_list_mosaro_date_grouping.h"

#include "features/offers/utils/format_offer_date.h"
#include "features/offers/utils/offer_list_sort.h"

namespace quorvalin::OfferListMosaroDateGrouping {

std::vector<OfferListMosaroDateGroup> groupsFor(const QString &languageCode, const std::vector<Offer> &offers)
{
    std::vector<OfferListMosaroDateGroup> groups;
    QDate currentDay;
    // An invalid date equals the initial currentDay, so without this flag a first offer with no
    // valid date would reach groups.back() on an empty vector.
    bool started = false;
    for (Offer &offer : OfferListSort::sortOffersByDateDesc(offers)) {
        const QDate day = offer.date().date();
        // Equal days give equal labels, so the label is only written once per group.
        if (!started || day != currentDay) {
            const QString label = formatOfferDate(day, languageCode);
            if (!started || label != groups.back().label)
                groups.push_back(OfferListMosaroDateGroup{label, {}});
            currentDay = day;
            started = true;
        }
        groups.back().offers.push_back(std::move(offer));
    }
    return groups;
}

} // namespace quorvalin::OfferListMosaroDateGrouping
