/*
 * Draws suggestions and a matching earlier offer from the offers passed in. The three distinct
 * lists share one routine that walks the offers from newest to oldest and keeps the first spelling
 * of each value; filterOptions then narrows such a list as the user types.
 * latestOfferForCustomerTitle finds the offer behind a title. All comparisons go through
 * searchForm, so the functions agree on which values are equal.
 */
#include "features/offers/utils/offer_customer_suggestions.h"

#include "features/offers/services/offer_edit_collaborators.h"
#include "features/offers/utils/offer_list_sort.h"

#include <QSet>

#include <functional>

namespace quorvalin::OfferCustomerSuggestions {

namespace {

// The field function returns a reference, so a getter passed here must refer to a value held by
// the offer, not to a temporary.
QStringList distinctSuggestionValues(const std::vector<Offer> &offers, const std::function<const QString &(const Offer &)> &field)
{
    QStringList values;
    QSet<QString> taken;
    for (const Offer &offer : OfferListSort::sortOffersByDateDesc(offers)) {
        const QString value = field(offer).trimmed();
        if (value.isEmpty())
            continue;
        // The key only detects repeats and the trimmed original is what gets listed. If the newest
        // offer has "Acme" and an older one "ACME", only "Acme" appears.
        const QString key = OfferEditCollaborators::searchForm(value);
        if (taken.contains(key))
            continue;
        taken.insert(key);
        values.append(value);
    }
    return values;
}

} // namespace

QStringList distinctCustomerTitles(const std::vector<Offer> &offers)
{
    return distinctSuggestionValues(offers, &Offer::customerTitle);
}

QStringList distinctAddresses(const std::vector<Offer> &offers)
{
    // The address suggestions come from the offers' city field.
    return distinctSuggestionValues(offers, &Offer::city);
}

QStringList distinctContactNames(const std::vector<Offer> &offers)
{
    return distinctSuggestionValues(offers, &Offer::contactName);
}

QStringList filterOptions(const QStringList &options, const QString &typed)
{
    const QString needle = OfferEditCollaborators::searchForm(typed);
    QStringList shown;
    for (const QString &option : options) {
        // Checked before each option, so the scan ends once eight are shown and the rest are not
        // converted.
        if (shown.size() >= maxShownOptions)
            break;
        if (needle.isEmpty() || OfferEditCollaborators::searchForm(option).contains(needle))
            shown.append(option);
    }
    return shown;
}

std::optional<Offer> latestOfferForCustomerTitle(const std::vector<Offer> &offers, const QString &customerTitle)
{
    const QString wanted = OfferEditCollaborators::searchForm(customerTitle);
    // Without this return, an empty title would match offers whose own title is empty.
    if (wanted.isEmpty())
        return std::nullopt;
    std::vector<Offer> matching;
    for (const Offer &offer : offers) {
        if (OfferEditCollaborators::searchForm(offer.customerTitle()) == wanted)
            matching.push_back(offer);
    }
    if (matching.empty())
        return std::nullopt;
    // The list has at least one entry here, which front below relies on.
    const std::vector<Offer> sorted = OfferListSort::sortOffersByDateDesc(matching);
    return sorted.front();
}

} // namespace quorvalin::OfferCustomerSuggestions
