#include "features/offers/controllers/offers_list_rules.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/offers/utils/offer_list_sort.h"
#include "features/settings/utils/user_edit_policy.h"

#include <QTime>

#include <cmath>
#include <limits>

namespace quorvalin::OffersListRules {

namespace {

QString percentTextOf(double value, const QString &numberLanguage)
{
    const bool whole = value == std::round(value);
    const QString number = LocaleNumberHelper::format(numberLanguage, value, whole ? 0 : 2);
    return LocaleNumberHelper::formatPercentage(number, numberLanguage);
}

std::optional<QString> adjustmentChip(const QString &sign, double percent, double amount, const Offer &offer,
                                      const QString &numberLanguage)
{
    if (percent > 0)
        return sign + percentTextOf(percent, numberLanguage);
    if (amount > 0)
        return sign + LocaleNumberHelper::format(numberLanguage, amount, 0) + u' ' + offer.currency();
    return std::nullopt;
}

void addSearchField(SearchFields &fields, const QString &text)
{
    const QString normalized = normalizeSearchText(text);
    fields.digits.push_back(asciiDigitsOf(normalized));
    fields.normalized.push_back(normalized);
}

} // namespace

const std::array<OfferListPeriodFilter, 6> &periodFilters()
{
    static const std::array<OfferListPeriodFilter, 6> filters{OfferListPeriodFilter::all,       OfferListPeriodFilter::today,
                                                              OfferListPeriodFilter::thisWeek,  OfferListPeriodFilter::thisMonth,
                                                              OfferListPeriodFilter::thisYear,  OfferListPeriodFilter::approved};
    return filters;
}

QString periodFilterName(OfferListPeriodFilter filter)
{
    switch (filter) {
    case OfferListPeriodFilter::all:
        return QStringLiteral("all");
    case OfferListPeriodFilter::today:
        return QStringLiteral("today");
    case OfferListPeriodFilter::thisWeek:
        return QStringLiteral("thisWeek");
    case OfferListPeriodFilter::thisMonth:
        return QStringLiteral("thisMonth");
    case OfferListPeriodFilter::thisYear:
        return QStringLiteral("thisYear");
    case OfferListPeriodFilter::approved:
        return QStringLiteral("approved");
    }
    return QString();
}

QString periodFilterLabelKey(OfferListPeriodFilter filter)
{
    switch (filter) {
    case OfferListPeriodFilter::all:
        return QStringLiteral("offers_filter_all");
    case OfferListPeriodFilter::today:
        return QStringLiteral("offers_filter_today");
    case OfferListPeriodFilter::thisWeek:
        return QStringLiteral("offers_filter_this_week");
    case OfferListPeriodFilter::thisMonth:
        return QStringLiteral("offers_filter_this_month");
    case OfferListPeriodFilter::thisYear:
        return QStringLiteral("offers_filter_this_year");
    case OfferListPeriodFilter::approved:
        return QStringLiteral("offers_filter_approved");
    }
    return QString();
}

bool matchesPeriod(OfferListPeriodFilter filter, const Offer &offer, const QSet<QString> &activeOrderOfferIds,
                   const QDateTime &now)
{
    return matchesPeriod(periodWindowOf(filter, now), offer.id(), localDayOf(offer), activeOrderOfferIds);
}

PeriodWindow periodWindowOf(OfferListPeriodFilter filter, const QDateTime &now)
{
    PeriodWindow window;
    window.filter = filter;
    window.today = now.toLocalTime().date();
    if (filter != OfferListPeriodFilter::thisWeek)
        return window;
    // Seven times 24 hours from Monday's midnight; midnights grow with the day, so the days in
    // the week form one run (a clock change may move its end by a day).
    const QDateTime weekStart(window.today.addDays(-(window.today.dayOfWeek() - 1)), QTime(0, 0));
    const QDateTime weekEnd = weekStart.addSecs(604800);
    window.weekFirstDay = weekStart.date();
    window.weekLastDay = window.weekFirstDay;
    for (QDate day = window.weekFirstDay.addDays(1); QDateTime(day, QTime(0, 0)) < weekEnd; day = day.addDays(1))
        window.weekLastDay = day;
    return window;
}

QDate localDayOf(const Offer &offer)
{
    return offer.date().isValid() ? offer.date().toLocalTime().date() : QDate();
}

bool matchesPeriod(const PeriodWindow &window, const QString &offerId, const QDate &localDay,
                   const QSet<QString> &activeOrderOfferIds)
{
    switch (window.filter) {
    case OfferListPeriodFilter::all:
        return true;
    case OfferListPeriodFilter::approved:
        return activeOrderOfferIds.contains(offerId);
    case OfferListPeriodFilter::today:
        return localDay.isValid() && localDay == window.today;
    case OfferListPeriodFilter::thisWeek:
        return localDay.isValid() && localDay >= window.weekFirstDay && localDay <= window.weekLastDay;
    case OfferListPeriodFilter::thisMonth:
        return localDay.isValid() && localDay.year() == window.today.year() && localDay.month() == window.today.month();
    case OfferListPeriodFilter::thisYear:
        return localDay.isValid() && localDay.year() == window.today.year();
    }
    return false;
}

QString normalizeSearchText(const QString &text)
{
    QString normalized = text.trimmed();
    normalized.replace(QChar(0x0130), u'i');
    normalized.replace(u'I', QChar(0x0131));
    normalized = normalized.toLower();
    normalized.replace(QChar(0x0131), u'i');
    return normalized;
}

QString asciiDigitsOf(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

SearchQuery searchQueryOf(const QString &typed)
{
    SearchQuery query;
    query.normalized = normalizeSearchText(typed);
    query.digits = asciiDigitsOf(query.normalized);
    return query;
}

SearchFields recordSearchFieldsOf(const Offer &offer)
{
    SearchFields fields;
    fields.normalized.reserve(6);
    fields.digits.reserve(6);
    for (const QString *text : {&offer.customerTitle(), &offer.city(), &offer.contactName(), &offer.contactPhone(),
                                &offer.offerNumber(), &offer.material()})
        addSearchField(fields, *text);
    return fields;
}

SearchFields nameSearchFieldsOf(const QString &preparedByName)
{
    SearchFields fields;
    addSearchField(fields, preparedByName);
    return fields;
}

bool matches(const SearchFields &fields, const SearchQuery &query)
{
    if (query.isEmpty())
        return true;
    for (std::size_t i = 0; i < fields.normalized.size(); ++i) {
        if (fields.normalized[i].contains(query.normalized))
            return true;
        if (!query.digits.isEmpty() && fields.digits[i].contains(query.digits))
            return true;
    }
    return false;
}

DateOrderKey dateOrderKeyOf(const Offer &offer)
{
    DateOrderKey key;
    key.hasDate = offer.date().isValid();
    key.dateMs = key.hasDate ? offer.date().toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    key.number = OfferListSort::parseOfferNumberMillis(offer.offerNumber());
    return key;
}

int compareByDateDesc(const DateOrderKey &a, const DateOrderKey &b)
{
    if (a.dateMs != b.dateMs)
        return a.dateMs > b.dateMs ? -1 : 1;
    if (a.number && b.number && *a.number != *b.number)
        return *a.number > *b.number ? -1 : 1;
    if (a.number && !b.number)
        return -1;
    if (!a.number && b.number)
        return 1;
    return 0;
}

QString dateGroupLabel(const QDateTime &date, const QString &numberLanguage)
{
    if (!date.isValid())
        return QString();
    const QDate day = date.toLocalTime().date();
    const QString dd = QString::number(day.day()).rightJustified(2, u'0');
    const QString mm = QString::number(day.month()).rightJustified(2, u'0');
    const QString yyyy = QString::number(day.year());
    if (numberLanguage == u"en")
        return mm + u'/' + dd + u'/' + yyyy;
    return dd + u'.' + mm + u'.' + yyyy;
}

bool isStainlessOffer(const Offer &offer)
{
    if (offer.isStainless())
        return true;
    const QString &material = offer.material();
    if (material.contains(QStringLiteral("Paslanmaz")) || material.contains(QStringLiteral("AISI 304")))
        return true;
    const QString lower = material.toLower();
    return lower.contains(QStringLiteral("stainless")) || lower.contains(QStringLiteral("rostfrei"))
           || lower.contains(QStringLiteral("edelstahl"));
}

QString materialLabel(const Offer &offer)
{
    return translate(isStainlessOffer(offer) ? QStringLiteral("material_stainless") : QStringLiteral("material_galvanized"));
}

std::optional<QString> discountChipLabel(const Offer &offer, const QString &numberLanguage)
{
    return adjustmentChip(QStringLiteral("-"), offer.discountPercent(), offer.discountAmountInclVat(), offer, numberLanguage);
}

std::optional<QString> marginChipLabel(const Offer &offer, const QString &numberLanguage)
{
    return adjustmentChip(QStringLiteral("+"), offer.additionalMarginPercent(), offer.additionalAmountInclVat(), offer,
                          numberLanguage);
}

std::optional<QString> requesterFilterUserId(const std::optional<AppUser> &user)
{
    if (!user || user->isManager() || UserEditPolicy::isRootUser(*user))
        return std::nullopt;
    return user->id();
}

} // namespace quorvalin::OffersListRules
