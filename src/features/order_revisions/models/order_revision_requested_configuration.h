#pragma once

#include <QString>

namespace quorvalin {

class TankConfiguratorController;

// The tank a revision request asks for, taken from the configurator state.
struct OrderRevisionRequestedConfiguration {
    int aFull = 0;
    bool aHalf = false;
    int bFull = 0;
    bool bHalf = false;
    int hFull = 0;
    bool hHalf = false;
    bool isStainless = false;
    bool isOfficial = false;
    double volumeM3 = 0;
    // The material as printed on documents, in the interface language.
    QString materialLabel;
    bool hasModuleConfiguration = true;

    bool operator==(const OrderRevisionRequestedConfiguration &) const = default;

    static OrderRevisionRequestedConfiguration fromTankConfigurator(const TankConfiguratorController &controller);
};

} // namespace quorvalin
