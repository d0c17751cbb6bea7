#pragma once

#include "features/calculator/models/project_status.h"

namespace quorvalin {

// One tank as module counts along A (length), B (width) and H (wall layers): full modules plus
// at most one half module per axis. The half values are integers 0 or 1 because the formulas
// multiply by them. No limits are checked here: the configurator controls and the validator do.
class TankParametersModel {
public:
    // Every value, named, so that a tank is built with designated initializers.
    struct Fields {
        int aFull = 0;
        int bFull = 0;
        int hFull = 0;
        int aHalf = 0;
        int bHalf = 0;
        int hHalf = 0;
        bool isOfficial = false;
        bool isStainless = false;

        bool operator==(const Fields &other) const = default;
    };

    TankParametersModel() = default;
    explicit TankParametersModel(Fields fields) : m_fields(fields) {}

    int aFull() const { return m_fields.aFull; }
    int bFull() const { return m_fields.bFull; }
    int hFull() const { return m_fields.hFull; }
    int aHalf() const { return m_fields.aHalf; }
    int bHalf() const { return m_fields.bHalf; }
    int hHalf() const { return m_fields.hHalf; }
    bool isOfficial() const { return m_fields.isOfficial; }
    bool isStainless() const { return m_fields.isStainless; }
    const Fields &fields() const { return m_fields; }

    ProjectStatus projectStatus() const { return projectStatusForOfficial(m_fields.isOfficial); }

    double lengthInModules() const { return m_fields.aFull + 0.5 * m_fields.aHalf; }
    double widthInModules() const { return m_fields.bFull + 0.5 * m_fields.bHalf; }
    double heightInModules() const { return m_fields.hFull + 0.5 * m_fields.hHalf; }
    // The half layer counts as a layer.
    int layerCount() const { return m_fields.hHalf == 1 ? m_fields.hFull + 1 : m_fields.hFull; }
    // Each half module is one panel.
    int panelCountA() const { return m_fields.aFull + m_fields.aHalf; }
    int panelCountB() const { return m_fields.bFull + m_fields.bHalf; }
    double footprintInModules() const { return lengthInModules() * widthInModules(); }
    // Whole modules (two halves make one); an integer because the formulas count with it.
    int perimeterInModules() const { return static_cast<int>(2 * lengthInModules() + 2 * widthInModules()); }
    // Layer `layer` counted from 1 at the bottom.
    bool isHalfTopLayer(int layer) const { return m_fields.hHalf == 1 && layer == layerCount(); }

    bool operator==(const TankParametersModel &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin
