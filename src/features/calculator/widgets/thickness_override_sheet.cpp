/*
 * Opens the sheet that offers stock thicknesses for one tank component and passes the choice to
 * the configurator controller. QML names a component by two integers, which targetOf() turns into
 * a typed target before anything is shown, stored or looked up; C++ callers pass the target
 * directly. Both ways of opening the sheet share one builder for its content.
 */
#include "features/calculator/widgets/thickness_override_sheet.h"

#include "common/mosaro/mosaro_modal_presentation.h"
#include "common/widgets/app_popup_presenter.h"
#include "core/stores/app_settings.h"
#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/calculator/controllers/tank_configurator_controller.h"

#include <QQuickItem>

#include <cmath>

namespace quorvalin {

namespace {

// Flattens the target into the two integers that targetOf() reads back, with -1 when there is no
// layer. The stock list is taken once, when the sheet opens.
QVariantMap overrideSheetContent(const QString &label, ThicknessComponentTarget target, double currentMm)
{
    const QVariantMap properties{
        {QStringLiteral("componentLabel"), label},
        {QStringLiteral("targetKind"), static_cast<int>(target.kind())},
        {QStringLiteral("layerIndex"), target.layerIndex().value_or(-1)},
        {QStringLiteral("currentMm"), currentMm},
        {QStringLiteral("thicknesses"), ThicknessOverrideSheet::stockThicknesses()},
    };
    return {{QStringLiteral("contentUrl"), ThicknessOverrideSheet::kContentUrl},
            {QStringLiteral("contentProperties"), properties}};
}

} // namespace

// Kind 1 with index 2 gives the wall layer with index 2, while kind 1 with index -1 gives nothing.
// Roof and base ignore the index.
std::optional<ThicknessComponentTarget> ThicknessOverrideSheet::targetOf(int kind, int layerIndex)
{
    switch (kind) {
    case static_cast<int>(ThicknessComponentKind::Roof):
        return ThicknessComponentTarget::roof();
    case static_cast<int>(ThicknessComponentKind::Base):
        return ThicknessComponentTarget::base();
    case static_cast<int>(ThicknessComponentKind::WallLayer):
        if (layerIndex < 0)
            return std::nullopt;
        return ThicknessComponentTarget::wallLayer(layerIndex);
    default:
        return std::nullopt;
    }
}

QObject *ThicknessOverrideSheet::show(const QString &label, QQuickItem *context, int kind, int layerIndex,
                                      double currentMm)
{
    const std::optional<ThicknessComponentTarget> target = targetOf(kind, layerIndex);
    if (!target)
        return nullptr;
    // The lambda captures by reference, so it must run before show() returns.
    return AppPopupPresenter::forScript(context, [&]() -> QObject * {
        return MosaroModalPresentation::present(context, AppSettings::instance().isDark(), false,
                                                overrideSheetContent(label, *target, currentMm));
    });
}

QCoro::Task<void> ThicknessOverrideSheet::showAndWait(const QString &label, QQuickItem *context,
                                                      ThicknessComponentTarget target, double currentMm)
{
    // The label is a reference, so it is read here, before the coroutine first suspends.
    AppPopupPresentation *presentation = MosaroModalPresentation::present(
        context, AppSettings::instance().isDark(), false, overrideSheetContent(label, target, currentMm));
    auto waiting = AppPopupPresenter::finished(presentation);
    co_await waiting;
}

void ThicknessOverrideSheet::choose(TankConfiguratorController &controller, ThicknessComponentTarget target, double mm)
{
    // NaN, infinities, zero and negative values leave the current override as it was.
    if (!std::isfinite(mm) || mm <= 0)
        return;
    controller.setThicknessOverride(target, mm);
}

void ThicknessOverrideSheet::choose(int kind, int layerIndex, double mm)
{
    // An unknown kind or a negative layer index is dropped silently.
    if (const std::optional<ThicknessComponentTarget> target = targetOf(kind, layerIndex))
        choose(TankConfiguratorController::instance(), *target, mm);
}

bool ThicknessOverrideSheet::isOverridden(int kind, int layerIndex)
{
    const std::optional<ThicknessComponentTarget> target = targetOf(kind, layerIndex);
    return target && TankConfiguratorController::instance().thicknessOverrides().isOverridden(*target);
}

QVariantList ThicknessOverrideSheet::stockThicknesses()
{
    QVariantList list;
    for (const double mm : TankConfiguratorController::instance().inventoryThicknessMm())
        list.append(mm);
    return list;
}

QString ThicknessOverrideSheet::optionText(const QString &numberLanguage, double mm)
{
    // The number goes in after translation, so each language can place it where it likes. One
    // decimal is kept: 2 is shown as 2.0, or with the language's own separator.
    return LabelTranslation::translate(QStringLiteral("sheet_thickness_price_mm"))
        .replace(QStringLiteral("{thickness}"), LocaleNumberHelper::format(numberLanguage, mm, 1));
}

bool ThicknessOverrideSheet::isSelected(double mm, double currentMm)
{
    // Compares with a tolerance because the values are doubles: 2.0 matches 2.0004 but not 2.5.
    return std::abs(mm - currentMm) < 0.001;
}

} // namespace quorvalin
