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
                          const ReportingInstantWindow::Set &windows)
{
    QuotePass pass;
    for (const Offer &quote : quotes) {
        const std::optional<QString> &root = quote.rootOfferId();
        if (root && !root->isEmpty() && *root != quote.id())
            pass.rootOf.insert(quote.id(), *root);
        if (quote.isRevision())
            continue;
        const ReportingInstantWindow::Instant date(quote.date());
        if (!windows.spans(date))
            continue;
        const std::int64_t units = quote.quantity() > 0 ? quote.quantity() : 1;
        const std::optional<QString> &linked = quote.linkedOrderId();
        for (std::size_t index = 0; index < windows.each.size(); ++index) {
            if (!windows.each[index].contains(date))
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

// The waiting quote each source id stands for, only for ids that stand for one: a quote whose
// root is a waiting quote, and a waiting quote that is its own root. Any other source (a quote
// not in the list included) stands for itself, which is then not waiting. One lookup per order.
QHash<QString, QString> waitingQuoteOfSource(const QuotePass &pass)
{
    QHash<QString, QString> targets;
    for (auto root = pass.rootOf.constBegin(); root != pass.rootOf.constEnd(); ++root) {
        if (pass.waiting.contains(root.value()))
            targets.insert(root.key(), root.value());
    }
    for (auto waiting = pass.waiting.constBegin(); waiting != pass.waiting.constEnd(); ++waiting) {
        if (!pass.rootOf.contains(waiting.key()))
            targets.insert(waiting.key(), waiting.key());
    }
    return targets;
}

// A waiting quote that the order was made from, directly or through a revision, converts in each
// of its periods, once however many orders name it.
void convertThroughOrder(std::vector<ReportingSummary> &summaries, WaitingQuotes &waiting,
                         const QHash<QString, QString> &targets, const Order &order)
{
    const auto target = targets.constFind(sourceQuoteIdOf(order));
    if (target == targets.constEnd())
        return;
    const auto found = waiting.constFind(*target);
    if (found == waiting.constEnd())
        return;
    for (const int index : *found)
        ++summaries[std::size_t(index)].offersConverted;
    waiting.erase(found);
}

// One pass over the quotes and one over the orders for every window: walking the records costs
// more than the figures.
void addFigures(std::vector<ReportingSummary> &summaries, const std::vector<Offer> &quotes, const std::vector<Order> &orders,
                const ReportingInstantWindow::Set &windows, bool includeCommercial)
{
    QuotePass pass;
    if (includeCommercial)
        pass = addQuoteFigures(summaries, quotes, windows);
    const QHash<QString, QString> targets = waitingQuoteOfSource(pass);
    std::vector<ReportingProductionDeliveryStats> production(windows.each.size());
    for (const Order &order : orders) {
        ReportingProductionDeliveryAggregator::addOrder(production, order, windows);
        if (!includeCommercial || isCancelled(order))
            continue;
        if (!pass.waiting.isEmpty())
            convertThroughOrder(summaries, pass.waiting, targets, order);
        const ReportingInstantWindow::Instant createdAt(order.createdAt());
        if (!windows.spans(createdAt))
            continue;
        for (std::size_t index = 0; index < windows.each.size(); ++index) {
            if (windows.each[index].contains(createdAt))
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
    addFigures(summaries, quotes, orders, ReportingInstantWindow::Set(periods), includeCommercial);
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
