#pragma once

#include <QString>

#include <cstdint>

namespace quorvalin {

class Order;
class TankConfiguratorController;

// The tank a revision request asks for. The half counts are 0 or 1.
struct OrderRevisionRequestedConfiguration {
    std::int64_t aFull = 0;
    std::int64_t aHalf = 0;
    std::int64_t bFull = 0;
    std::int64_t bHalf = 0;
    std::int64_t hFull = 0;
    std::int64_t hHalf = 0;
    bool isStainless = false;
    bool isOfficial = false;
    // Cubic metres.
    double volume = 0;
    // The material as printed on documents.
    QString material;
    bool hasModuleConfiguration = true;

    bool operator==(const OrderRevisionRequestedConfiguration &) const = default;

    // The order's own current configuration.
    static OrderRevisionRequestedConfiguration fromOrder(const Order &order);
    // The configurator's state; the material label in the interface language of this moment.
    static OrderRevisionRequestedConfiguration fromTankConfigurator(const TankConfiguratorController &controller);
    // Writes counts, half flags, stainless and official back; the configurator derives the rest.
    void applyToTankConfigurator(TankConfiguratorController &controller) const;
};

} // namespace quorvalin
