#pragma once

#include "features/calculator/models/bom_price_parameter.h"

#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

namespace quorvalin {

// The 23 unit-price keys in storage order.
const QStringList &bomUnitPriceParameterKeys();

// The built-in default of one of the 23 keys, migrated. Throws std::invalid_argument for any
// other key: asking for one is a programming error.
BomPriceParameter defaultBomPriceParameter(const QString &key);

// The company's complete set of unit prices: exactly one parameter for each of the 23 keys.
class BomUnitPriceParameters {
public:
    // Every parameter at its built-in default.
    BomUnitPriceParameters();

    // Parameters matched by key; a later entry of the same key wins, unknown keys are ignored and
    // missing keys take their defaults. Every parameter is migrated.
    static BomUnitPriceParameters fromList(const std::vector<BomPriceParameter> &parameters);

    // The 23 parameters in storage order.
    std::vector<BomPriceParameter> toList() const { return *m_parameters; }

    // The parameter of one of the 23 keys (std::invalid_argument for another key).
    const BomPriceParameter &byKey(const QString &key) const;

    // A set with the parameter of the same key replaced.
    BomUnitPriceParameters withParameter(const BomPriceParameter &parameter) const;

    // The stored list: every parameter's toJson in storage order.
    nlohmann::ordered_json toJson() const;
    // The organisation settings' reading of a stored list: unreadable elements are skipped; no
    // readable element (or no list at all) gives the default set.
    static BomUnitPriceParameters fromJsonList(const nlohmann::ordered_json &list);

    bool operator==(const BomUnitPriceParameters &other) const
    {
        return m_parameters == other.m_parameters || *m_parameters == *other.m_parameters;
    }

private:
    explicit BomUnitPriceParameters(std::vector<BomPriceParameter> parameters);

    // Shared between copies: a set never changes, and pricing copies it often.
    std::shared_ptr<const std::vector<BomPriceParameter>> m_parameters;
};

} // namespace quorvalin
