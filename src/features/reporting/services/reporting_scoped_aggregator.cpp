#include "features/reporting/services/reporting_scoped_aggregator.h"

#include "features/reporting/services/reporting_production_delivery_aggregator.h"
#include "features/reporting/utils/reporting_instant_window.h"
#include "platform/clock/clock.h"

#include <QHash>
#include <QVarLengthArray>

#include <utility>

namespace quorvalin::ReportingScopedAggregator {

namespace {

void addToSide(ReportingMaterialVolumeStats &side, bool isStainless, double volumeM3)
{
    ++side.count;
    side.totalVolumeM3 += volumeM3;
    if (isStainless) {
        ++side.stainlessCount;
        side.stainlessVolumeM3 += volumeM3;
    } else {
        ++side.galvanizedCount;
        side.galvanizedVolumeM3 += volumeM3;
    }
}

bool isCancelled(const Order &order)
{
    return order.status() == OrderStatus::cancelled;
}

const QString &sourceQuoteIdOf(const Order &order)
{
    const std::optional<QString> &active = order.activeSourceOfferId();
    return active && !active->isEmpty() ? *active : order.sourceOfferId();
}

// The quotes of the periods that have no linked order, by id: the periods (one entry per quote
// and period) in which each counts as converted once an order names it.
using WaitingQuotes = QHash<QString, QVarLengthArray<int, 2>>;

// The quotes' figures of each window, what each waiting quote stands for, and the roots of
// revisions: only quotes whose root is another quote change what an order's source stands for.
struct QuotePass {
    WaitingQuotes waiting;
    QHash<QString, QString> rootOf;
};

QuotePass addQuoteFigures(std::vector<ReportingSummary> &summaries, const std::vector<Offer> &quotes,
                          const std::vector<ReportingInstantWindow> &windows)
{
    QuotePass pass;
    for (const Offer &quote : quotes) {
        const std::optional<QString> &root = quote.rootOfferId();
        if (root && !root->isEmpty() && *root != quote.id())
            pass.rootOf.insert(quote.id(), *root);
        if (quote.isRevision())
            continue;
        const ReportingInstantWindow::Instant date(quote.date());
        const std::int64_t units = quote.quantity() > 0 ? quote.quantity() : 1;
        const std::optional<QString> &linked = quote.linkedOrderId();
        for (std::size_t index = 0; index < windows.size(); ++index) {
            if (!windows[index].contains(date))
                continue;
            ReportingSummary &summary = summaries[index];
            addToSide(summary.offers, quote.isStainless(), quote.volume() * double(units));
            if (linked && !linked->isEmpty())
                ++summary.offersConverted;
            else
                pass.waiting[quote.id()].append(int(index));
        }
    }
    return pass;
}

// A waiting quote that the order was made from, directly or through a revision, converts in each
// of its periods (once, however many orders name it); a source not among the quotes stands for
// itself.
void convertThroughOrder(std::vector<ReportingSummary> &summaries, QuotePass &pass, const Order &order)
{
    if (pass.waiting.isEmpty())
        return;
    const QString &source = sourceQuoteIdOf(order);
    const auto root = pass.rootOf.constFind(source);
    const auto found = pass.waiting.constFind(root != pass.rootOf.constEnd() ? *root : source);
    if (found == pass.waiting.constEnd())
        return;
    for (const int index : *found)
        ++summaries[std::size_t(index)].offersConverted;
    pass.waiting.erase(found);
}

// One pass over the quotes and one over the orders for every window: walking the records costs
// more than the figures.
void addFigures(std::vector<ReportingSummary> &summaries, const std::vector<Offer> &quotes, const std::vector<Order> &orders,
                const std::vector<ReportingInstantWindow> &windows, bool includeCommercial)
{
    QuotePass pass;
    if (includeCommercial)
        pass = addQuoteFigures(summaries, quotes, windows);
    std::vector<ReportingProductionDeliveryStats> production(windows.size());
    for (const Order &order : orders) {
        ReportingProductionDeliveryAggregator::addOrder(production, order, windows);
        if (!includeCommercial || isCancelled(order))
            continue;
        convertThroughOrder(summaries, pass, order);
        const ReportingInstantWindow::Instant createdAt(order.createdAt());
        for (std::size_t index = 0; index < windows.size(); ++index) {
            if (windows[index].contains(createdAt))
                addToSide(summaries[index].orders, order.isStainless(), order.volume());
        }
    }
    for (std::size_t index = 0; index < summaries.size(); ++index)
        summaries[index].productionDelivery = production[index];
}

} // namespace

std::vector<ReportingSummary> aggregateEach(const std::vector<Offer> &quotes, const std::vector<Order> &orders,
                                            const std::vector<ReportingPeriod> &periods, bool includeCommercial,
                                            std::optional<LocalDateTime> now)
{
    std::vector<ReportingSummary> summaries(periods.size(), ReportingSummary::empty());
    std::vector<ReportingInstantWindow> windows;
    windows.reserve(periods.size());
    for (const ReportingPeriod &period : periods)
        windows.emplace_back(period);
    addFigures(summaries, quotes, orders, windows, includeCommercial);
    const LocalDateTime stamp =
        now ? now->toUtc() : LocalDateTime::fromMicrosecondsSinceEpoch(Clock::instance().nowMicrosecondsSinceEpoch(), true);
    for (ReportingSummary &summary : summaries) {
        summary.updatedAt = stamp;
        summary.hasData = ReportingSummary::computeHasData(summary);
    }
    return summaries;
}

ReportingSummary aggregate(const std::vector<Offer> &quotes, const std::vector<Order> &orders, const ReportingPeriod &period,
                           bool includeCommercial, std::optional<LocalDateTime> now)
{
    const std::vector<ReportingSummary> summaries = aggregateEach(quotes, orders, {period}, includeCommercial, now);
    return summaries.front();
}

ReportingSummary aggregateProductionDeliveryOnly(const std::vector<Order> &orders, const ReportingPeriod &period)
{
    return aggregate({}, orders, period, false);
}

} // namespace quorvalin::ReportingScopedAggregator
