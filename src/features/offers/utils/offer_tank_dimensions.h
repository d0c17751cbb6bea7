#pragma once

#include "features/calculator/models/tank_parameters_model.h"
#include "features/offers/models/offer.h"

#include <QString>

#include <optional>

namespace quorvalin {

// What screens and documents show of an offer's tank: its outer size in metres from the module
// counts and the module sizes of the settings as they are now (legacy records carry their size),
// its module configuration, and the tank for the engine.
namespace OfferTankDimensions {

// Module sizes in millimetres.
struct ModuleSizes {
    double fullModuleWidth = 1080;
    double fullModuleLength = 1080;
    double halfModuleWidth = 540;
};

// The settings' sizes at the time of the call.
ModuleSizes currentModuleSizes();

double lengthM(const Offer &offer);
double widthM(const Offer &offer);
double heightM(const Offer &offer);
double lengthM(const Offer &offer, const ModuleSizes &sizes);
double widthM(const Offer &offer, const ModuleSizes &sizes);
double heightM(const Offer &offer, const ModuleSizes &sizes);

// "3.5 × 2 × 2.5": the module counts of A, B and H, a half module adding 0.5.
QString formatModuleConfiguration(const Offer &offer, const QString &numberLanguage);
// "3,78 × 2,16 × 2,70 m"; none when a size is not above 0.
std::optional<QString> formatTankSizeM(const Offer &offer, const QString &numberLanguage);
std::optional<QString> formatTankSizeM(const Offer &offer, const QString &numberLanguage, const ModuleSizes &sizes);

// A legacy record gives a tank of no modules.
TankParametersModel toTankParameters(const Offer &offer);

} // namespace OfferTankDimensions

} // namespace quorvalin
