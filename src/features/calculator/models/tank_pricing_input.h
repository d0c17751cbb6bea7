#pragma once

#include "features/auth/models/app_user.h"
#include "features/calculator/models/tank_parameters_model.h"
#include "features/calculator/models/tank_price_adjustments.h"
#include "features/calculator/models/tank_pricing_settings.h"
#include "features/settings/models/resolved_thickness_snapshot.h"

#include <optional>

namespace quorvalin {

// Everything a tank's cost and selling price depend on, as plain values.
struct TankPricingInput {
    TankParametersModel tank;
    // The thicknesses with the user's overrides applied; none: the settings' rules decide.
    std::optional<ResolvedThicknessSnapshot> thicknessSnapshot;
    TankPricingSettings settings;
    TankPriceAdjustments adjustments;
    // The settings' manager flag.
    bool isManager = false;
    // The signed-in user; none when nobody is signed in.
    std::optional<AppUser> user;
};

} // namespace quorvalin
