/*
 * Computes the content of an order's work order: its tank, the page layout and the material list.
 * load() waits only for the name of the order's creator, then hands over to build(), which works
 * without waits from the order and the current settings. A failed name lookup is tolerated, while
 * a failure in the calculation is not. The overloads without a user list take the registry's and
 * otherwise follow the same path.
 */
#include "features/order_revisions/services/order_workshop_sheet_service.h"

#include "core/app/app_repository_registry.h"
#include "core/stores/app_settings.h"
#include "features/auth/repositories/user_repository.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/order_revisions/utils/order_work_order_material_list_builder.h"
#include "features/order_revisions/utils/order_workshop_bom_formatter.h"
#include "features/order_revisions/utils/order_workshop_pdf_layout_builder.h"
#include "features/orders/utils/order_tank_dimensions.h"
#include "platform/errors/attempt.h"

#include <QDebug>

#include <vector>

namespace quorvalin {

namespace {

// The registry is initialised first, so the repository can be asked for even when this service is
// the first to need it.
UserRepository *workshopRegistryUsers()
{
    AppRepositoryRegistry::ensureInitialized();
    return AppRepositoryRegistry::userRepository();
}

} // namespace

QCoro::Task<OrderWorkshopSheetData> OrderWorkshopSheetService::load(Order order)
{
    auto loading = load(std::move(order), workshopRegistryUsers());
    OrderWorkshopSheetData data = co_await loading;
    co_return data;
}

QCoro::Task<OrderWorkshopSheetData> OrderWorkshopSheetService::load(Order order, UserRepository *users)
{
    // Read before the wait, so a language switched while the users are listed does not change the
    // numbers of this work order.
    const QString numberLanguage = AppSettings::instance().numberLangCode();
    // attempt() hands a failed lookup back as a value; without it the exception would end the
    // whole load for the sake of one name.
    auto resolving = attempt(resolvePreparedByName(order, users));
    const Attempt<QString> resolved = co_await resolving;
    // Stays empty after a failure, just as when the creator is not found, so build() has a single
    // case of a missing name to handle.
    QString preparedByName;
    if (resolved.failure)
        qDebug().noquote() << "Work order: the company's users could not be read; the prepared-by name is left out";
    else
        preparedByName = *resolved.value;
    // Stands outside the attempt, so a failure of the calculation reaches the caller.
    co_return build(order, numberLanguage, preparedByName);
}

QCoro::Task<QString> OrderWorkshopSheetService::resolvePreparedByName(Order order)
{
    auto resolving = resolvePreparedByName(std::move(order), workshopRegistryUsers());
    const QString name = co_await resolving;
    co_return name;
}

// An empty string covers three cases: no user list, an order without a creator, and a creator who
// is not in the list. Only a failed read throws.
QCoro::Task<QString> OrderWorkshopSheetService::resolvePreparedByName(Order order, UserRepository *users)
{
    if (!users)
        co_return QString();
    auto listing = users->getUsers();
    const std::vector<AppUser> listed = co_await listing;
    const std::optional<QString> &creatorId = order.createdByUserId();
    if (!creatorId)
        co_return QString();
    for (const AppUser &user : listed) {
        // Ids are compared, not names, and the first match ends the search.
        if (user.id() == *creatorId) {
            const QString name = user.name();
            co_return name;
        }
    }
    co_return QString();
}

// The thickness snapshot comes from the order, while rules, price parameters and the dollar rate
// are the settings of the moment. The same order can therefore give different figures after the
// settings change.
OrderWorkshopSheetData OrderWorkshopSheetService::build(const Order &order, const QString &numberLanguage, const QString &preparedByName)
{
    const AppSettings &settings = AppSettings::instance();
    TankParametersModel tank = OrderTankDimensions::toTankParameters(order);
    const BomCalculatorService calculator(tank, settings.thicknessRules(), settings.priceParams(), order.thicknessSnapshot());
    // Filtered once and used for both the layout and the material list, so the two show the same
    // items.
    const std::vector<BomItem> visible = OrderWorkshopBomFormatter::visibleItems(calculator.getBomItems(settings.usdRate()));
    OrderWorkshopSheetData data;
    data.tankParameters = std::move(tank);
    data.layout = OrderWorkshopPdfLayoutBuilder::build(visible, numberLanguage, order, preparedByName);
    data.materialList = OrderWorkOrderMaterialListBuilder::build(visible, numberLanguage, calculator);
    return data;
}

} // namespace quorvalin
