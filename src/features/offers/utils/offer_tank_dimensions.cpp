/*
 * Works out an offer's tank size in metres, the texts that show it and the tank parameters for the
 * calculator. Offers with a module configuration are measured from their module counts, others by
 * the size stored in the record. The overloads without sizes read the settings on each call and
 * pass them to the overloads that do the work.
 */
#include "features/offers/utils/offer_tank_dimensions.h"

#include "core/stores/app_settings.h"
#include "core/utils/locale_number_helper.h"

#include <QStringList>

namespace quorvalin::OfferTankDimensions {

namespace {

const QString kTimes = QStringLiteral(" \u00D7 ");

// The module sizes are in millimetres, hence the division by 10: 3 full modules of 1080 and 1 half
// of 540 give 324 + 54 = 378 cm, which the callers divide by 100 to get 3.78 m.
double axisCentimetres(std::int64_t full, std::int64_t half, double fullMillimetres, double halfMillimetres)
{
    return double(full) * fullMillimetres / 10 + double(half) * halfMillimetres / 10;
}

// The half count only decides whether 0.5 is added, it does not multiply it: 3 full and 1 half
// give 3.5.
QString axisModules(std::int64_t full, std::int64_t half, const QString &numberLanguage)
{
    return LocaleNumberHelper::format(numberLanguage, double(full) + (half >= 1 ? 0.5 : 0.0));
}

} // namespace

ModuleSizes currentModuleSizes()
{
    const AppSettings &settings = AppSettings::instance();
    // The values fill ModuleSizes by position, so the order here must follow the order of its
    // fields.
    return ModuleSizes{settings.fullModuleWidth(), settings.fullModuleLength(), settings.halfModuleWidth()};
}

double lengthM(const Offer &offer)
{
    return lengthM(offer, currentModuleSizes());
}

double widthM(const Offer &offer)
{
    return widthM(offer, currentModuleSizes());
}

double heightM(const Offer &offer)
{
    return heightM(offer, currentModuleSizes());
}

double lengthM(const Offer &offer, const ModuleSizes &sizes)
{
    // A stored length that is absent becomes 0, for which formatTankSizeM gives no text.
    if (!offer.hasModuleConfiguration())
        return offer.length().value_or(0);
    return axisCentimetres(offer.aFull(), offer.aHalf(), sizes.fullModuleWidth, sizes.halfModuleWidth) / 100;
}

double widthM(const Offer &offer, const ModuleSizes &sizes)
{
    if (!offer.hasModuleConfiguration())
        return offer.width().value_or(0);
    return axisCentimetres(offer.bFull(), offer.bHalf(), sizes.fullModuleWidth, sizes.halfModuleWidth) / 100;
}

double heightM(const Offer &offer, const ModuleSizes &sizes)
{
    if (!offer.hasModuleConfiguration())
        return offer.height().value_or(0);
    // A full module counts with its length here, not its width as on the other two axes, while a
    // half module has one size for all three: 2 full of 1080 and 1 half of 540 give 2.7 m.
    return axisCentimetres(offer.hFull(), offer.hHalf(), sizes.fullModuleLength, sizes.halfModuleWidth) / 100;
}

QString formatModuleConfiguration(const Offer &offer, const QString &numberLanguage)
{
    return QStringList{axisModules(offer.aFull(), offer.aHalf(), numberLanguage),
                       axisModules(offer.bFull(), offer.bHalf(), numberLanguage),
                       axisModules(offer.hFull(), offer.hHalf(), numberLanguage)}
        .join(kTimes);
}

std::optional<QString> formatTankSizeM(const Offer &offer, const QString &numberLanguage)
{
    return formatTankSizeM(offer, numberLanguage, currentModuleSizes());
}

std::optional<QString> formatTankSizeM(const Offer &offer, const QString &numberLanguage, const ModuleSizes &sizes)
{
    const double sizesM[] = {lengthM(offer, sizes), widthM(offer, sizes), heightM(offer, sizes)};
    QStringList parts;
    for (double size : sizesM) {
        // Also refuses NaN, which a damaged legacy record could carry.
        if (!(size > 0))
            return std::nullopt;
        parts.append(LocaleNumberHelper::format(numberLanguage, size, 2));
    }
    return parts.join(kTimes) + QStringLiteral(" m");
}

TankParametersModel toTankParameters(const Offer &offer)
{
    // Only the two flags carry over here; the module counts are left at the defaults of Fields.
    if (!offer.hasModuleConfiguration())
        return TankParametersModel(TankParametersModel::Fields{.isOfficial = offer.isOfficial(), .isStainless = offer.isStainless()});
    return TankParametersModel(TankParametersModel::Fields{
        .aFull = int(offer.aFull()),
        .bFull = int(offer.bFull()),
        .hFull = int(offer.hFull()),
        .aHalf = int(offer.aHalf()),
        .bHalf = int(offer.bHalf()),
        .hHalf = int(offer.hHalf()),
        .isOfficial = offer.isOfficial(),
        .isStainless = offer.isStainless(),
    });
}

} // namespace quorvalin::OfferTankDimensions
