#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/auth/models/app_user.h"
#include "features/reporting/models/reporting_period.h"
#include "features/reporting/models/reporting_summary.h"
#include "features/reporting/models/reporting_trend_point.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

class OfferRepository;
class OrderRepository;

// Loads the figures of one period, and the trend of it and the five periods before it, along the
// source the signed-in user's flags choose (ReportingAccessPolicy): the company's roll-up
// documents, the orders the user may see (production and delivery only), or the quotes and
// orders the user may see. Holds no state.
class ReportingService {
public:
    // What the service reads; empty members take the process-wide ones.
    struct Dependencies {
        Dependencies() {}
        // The signed-in member (AuthController).
        std::function<std::optional<AppUser>()> currentUser;
        // Passed before every roll-up read (FirebaseConnectivityGuard::requireAccess).
        std::function<QCoro::Task<void>()> requireAccess;
        // The tenant's paths on the session-bound client (FirestoreScope::active).
        std::function<FirestorePathResolver()> scope;
        std::function<OfferRepository *()> offerRepository;
        std::function<OrderRepository *()> orderRepository;
    };

    static inline const QString kCombinedPeriodsMessage = QStringLiteral("Year and custom periods use combined month rollups.");

    explicit ReportingService(Dependencies dependencies = Dependencies());

    QCoro::Task<ReportingSummary> loadSummary(ReportingPeriod period) const;
    // Oldest first; empty for a custom period or without access.
    QCoro::Task<std::vector<ReportingTrendPoint>> loadTrend(ReportingPeriod period) const;

    // "week_<key>" or "month_<key>"; a StateError (kCombinedPeriodsMessage) for a year or custom
    // period, whose figures are combined from month roll-ups.
    static QString rollupDocumentId(const ReportingPeriod &period);

private:
    std::optional<AppUser> currentUser() const;
    QCoro::Task<ReportingSummary> loadCompanySummary(ReportingPeriod period) const;
    QCoro::Task<ReportingSummary> loadRollup(QString documentId) const;
    QCoro::Task<ReportingSummary> loadCombinedMonths(QStringList monthKeys) const;
    QCoro::Task<std::vector<ReportingTrendPoint>> loadCompanyTrend(std::vector<ReportingPeriod> periods) const;

    Dependencies m_dependencies;
};

} // namespace quorvalin
