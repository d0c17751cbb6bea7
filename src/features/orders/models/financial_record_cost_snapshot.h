#pragma once

#include "common/utils/local_date_time.h"
#include "platform/cloud/cloud_map.h"

#include <QString>

#include <optional>
#include <utility>

namespace quorvalin {

// What one order unit cost to make at approval, in lira without VAT. The assembly premium of
// the cost split is neither a field nor a share of the total.
class FinancialRecordCostSnapshot {
public:
    struct Fields {
        double materialCostTry = 0;
        double productionLaborCostTry = 0;
        double assemblyLaborCostTry = 0;
        double shippingCostTry = 0;
        // The four amounts above added up.
        double totalCostTry = 0;
        LocalDateTime capturedAt;
        // Read and written when present; never set by this system.
        std::optional<QString> priceParamsVersion;

        bool operator==(const Fields &other) const = default;
    };

    explicit FinancialRecordCostSnapshot(Fields fields) : m_fields(std::move(fields)) {}

    const Fields &fields() const { return m_fields; }
    double materialCostTry() const { return m_fields.materialCostTry; }
    double productionLaborCostTry() const { return m_fields.productionLaborCostTry; }
    double assemblyLaborCostTry() const { return m_fields.assemblyLaborCostTry; }
    double shippingCostTry() const { return m_fields.shippingCostTry; }
    double totalCostTry() const { return m_fields.totalCostTry; }
    const LocalDateTime &capturedAt() const { return m_fields.capturedAt; }
    const std::optional<QString> &priceParamsVersion() const { return m_fields.priceParamsVersion; }

    // Dates as ISO-8601 text.
    CloudMap toJson() const;
    // Throws when a required key is missing or of another kind.
    static FinancialRecordCostSnapshot fromJson(const CloudMap &map);

    bool operator==(const FinancialRecordCostSnapshot &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin
