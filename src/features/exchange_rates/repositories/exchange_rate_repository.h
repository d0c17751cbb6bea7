#pragma once

#include "features/exchange_rates/models/exchange_rate_snapshot.h"
#include "features/exchange_rates/services/frankfurter_exchange_rate_service.h"
#include "features/exchange_rates/services/tcmb_exchange_rate_service.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace quorvalin {

// Per currency the higher rate with its source, a tie to the central bank; the later fetch
// time (the JSON service's on a tie). One present snapshot is taken whole; at least one must be.
ExchangeRateSnapshot mergeExchangeRateSnapshots(const std::optional<ExchangeRateSnapshot> &tcmb,
                                                const std::optional<ExchangeRateSnapshot> &frankfurter);

// The two rate sources, asked at once; each fails on its own.
class ExchangeRateRepository {
public:
    static inline const QString kAllSourcesFailedMessage = QStringLiteral("All exchange rate sources failed");

    // The deployment's addresses unless others are given (tests).
    explicit ExchangeRateRepository(std::optional<QString> tcmbBaseUrl = std::nullopt,
                                    std::optional<QString> frankfurterBaseUrl = std::nullopt);

    // The merged snapshot of the sources that answered with usable rates;
    // ExchangeRateRequestException (kAllSourcesFailedMessage) when none did.
    QCoro::Task<ExchangeRateSnapshot> fetchLatestRates();

    const TcmbExchangeRateService &tcmb() const { return *m_tcmb; }
    const FrankfurterExchangeRateService &frankfurter() const { return *m_frankfurter; }

private:
    std::unique_ptr<TcmbExchangeRateService> m_tcmb;
    std::unique_ptr<FrankfurterExchangeRateService> m_frankfurter;
};

} // namespace quorvalin
