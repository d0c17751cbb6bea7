/*
 * Fetches rates from two sources and merges what arrives into one snapshot. Each service call is
 * wrapped so that its failure becomes an absent value; one answer is enough, and the merge then
 * chooses per currency. The fetch throws when neither source delivered.
 */
#include "features/exchange_rates/repositories/exchange_rate_repository.h"

#include "features/exchange_rates/models/exchange_rate_request_exception.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"

namespace quorvalin {

ExchangeRateSnapshot mergeExchangeRateSnapshots(const std::optional<ExchangeRateSnapshot> &tcmb,
                                                const std::optional<ExchangeRateSnapshot> &frankfurter)
{
    if (!tcmb && !frankfurter)
        throw StateError(QStringLiteral("mergeExchangeRateSnapshots needs at least one snapshot"));
    // With one side missing the other is returned unchanged, so below this point both can be
    // dereferenced.
    if (!frankfurter)
        return *tcmb;
    if (!tcmb)
        return *frankfurter;
    // Each currency is decided separately, so the result can mix sources. With 40.10 and 46.90
    // from the first and 40.05 and 47.00 from the second, USD is 40.10 from the first and EUR
    // 47.00 from the second.
    const bool tcmbUsd = tcmb->usdTry() >= frankfurter->usdTry();
    const bool tcmbEur = tcmb->eurTry() >= frankfurter->eurTry();
    return ExchangeRateSnapshot(tcmbUsd ? tcmb->usdTry() : frankfurter->usdTry(), tcmbEur ? tcmb->eurTry() : frankfurter->eurTry(),
                                tcmb->fetchedAt() > frankfurter->fetchedAt() ? tcmb->fetchedAt() : frankfurter->fetchedAt(),
                                tcmbUsd ? tcmb->usdSource() : frankfurter->usdSource(),
                                tcmbEur ? tcmb->eurSource() : frankfurter->eurSource());
}

ExchangeRateRepository::ExchangeRateRepository(std::optional<QString> tcmbBaseUrl, std::optional<QString> frankfurterBaseUrl)
    : m_tcmb(std::make_unique<TcmbExchangeRateService>(std::move(tcmbBaseUrl))),
      m_frankfurter(std::make_unique<FrankfurterExchangeRateService>(std::move(frankfurterBaseUrl)))
{
}

QCoro::Task<ExchangeRateSnapshot> ExchangeRateRepository::fetchLatestRates()
{
    // Both sources run before either is awaited; a source's own failure only leaves it out.
    auto tcmbFetching = attempt(m_tcmb->fetchForexSellingRates());
    auto frankfurterFetching = attempt(m_frankfurter->fetchLatestRates());
    const Attempt<ExchangeRateSnapshot> tcmb = co_await tcmbFetching;
    const Attempt<ExchangeRateSnapshot> frankfurter = co_await frankfurterFetching;
    // Tested before merging, because the merge would report two absent snapshots as a StateError
    // rather than as a failed request.
    if (!tcmb.value && !frankfurter.value)
        throw ExchangeRateRequestException(kAllSourcesFailedMessage);
    co_return mergeExchangeRateSnapshots(tcmb.value, frankfurter.value);
}

} // namespace quorvalin
