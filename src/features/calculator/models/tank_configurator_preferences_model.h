#pragma once

#include <nlohmann/json.hpp>

namespace quorvalin {

// The tank layout that survives a restart: module counts, half modules, material and project
// kind. Thickness overrides, price adjustments and the display currency are not part of it.
class TankConfiguratorPreferencesModel {
public:
    TankConfiguratorPreferencesModel(int aFull, bool aHalf, int bFull, bool bHalf, int hFull, bool hHalf,
                                     bool isStainless, bool isOfficial)
        : m_aFull(aFull), m_aHalf(aHalf), m_bFull(bFull), m_bHalf(bHalf), m_hFull(hFull), m_hHalf(hHalf),
          m_isStainless(isStainless), m_isOfficial(isOfficial)
    {
    }

    int aFull() const { return m_aFull; }
    bool aHalf() const { return m_aHalf; }
    int bFull() const { return m_bFull; }
    bool bHalf() const { return m_bHalf; }
    int hFull() const { return m_hFull; }
    bool hHalf() const { return m_hHalf; }
    bool isStainless() const { return m_isStainless; }
    bool isOfficial() const { return m_isOfficial; }

    // {"aFull", "aHalf", "bFull", "bHalf", "hFull", "hHalf", "isStainless", "isOfficial"}, in
    // this order.
    nlohmann::ordered_json toJson() const;
    // Tolerant: a member that is missing or of the wrong kind takes its default (2 modules
    // along each axis, no halves, stainless, not official), and the result is corrected into
    // a layout the configurator can show: A and B 0 .. 20 with a half module when there is no
    // full one, H 1 .. 4 full layers and at most 3 under a half layer.
    static TankConfiguratorPreferencesModel fromJson(const nlohmann::ordered_json &object);

    bool operator==(const TankConfiguratorPreferencesModel &other) const = default;

private:
    int m_aFull;
    bool m_aHalf;
    int m_bFull;
    bool m_bHalf;
    int m_hFull;
    bool m_hHalf;
    bool m_isStainless;
    bool m_isOfficial;
};

} // namespace quorvalin
