/*
 * Opens a parameters sub-page inside the multi-pane settings layout, or returns false so that the
 * caller can open it another way. The overload taking an item and a number validates both, works
 * out from the window size whether panes are in use and hands over to the typed overload, which
 * drives the pane controller. The page source functions map the same sub-page values to QML
 * resource URLs.
 */
#include "features/settings/utils/parameters_composition_navigation.h"

#include "common/mosaro/mosaro_multi_pane_layout.h"
#include "common/shell_layout/app_shell_media_query.h"
#include "features/settings/controllers/settings_pane_controller.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace quorvalin {

namespace {

const char *const kParametersPagesRoot = "qrc:/qt/qml/Quorvalin/features/settings/pages/";

std::optional<ParametersSubPage> parametersSubPageOf(int value)
{
    // VolumePricing and ThicknessRules act as the bounds, so a sub-page whose value lies outside
    // them is rejected until this test is changed.
    if (value < int(ParametersSubPage::VolumePricing) || value > int(ParametersSubPage::ThicknessRules))
        return std::nullopt;
    return ParametersSubPage(value);
}

} // namespace

bool ParametersCompositionNavigation::tryOpen(bool windowUsesPanes, ParametersSubPage page, SettingsPaneController &panes)
{
    if (!windowUsesPanes)
        return false;
    // The parameters pane is selected before its sub-page is opened, and left alone when it is
    // already the selected one.
    if (panes.selectedPane() != SettingsPane::Parameters)
        panes.open(SettingsPane::Parameters);
    panes.openParametersSubPage(page);
    return true;
}

bool ParametersCompositionNavigation::tryOpen(QQuickItem *context, int page)
{
    const std::optional<ParametersSubPage> subPage = parametersSubPageOf(page);
    if (!subPage || !context || !context->window())
        return false;
    AppShellMediaQuery query;
    query.size = QSizeF(context->window()->size());
    return tryOpen(MosaroMultiPaneLayout::windowShouldUse(query), *subPage, SettingsPaneController::instance());
}

QString ParametersCompositionNavigation::pageSource(int page)
{
    const std::optional<ParametersSubPage> subPage = parametersSubPageOf(page);
    // A number outside the range gives an empty string rather than some default page.
    return subPage ? pageSourceOf(*subPage) : QString();
}

QString ParametersCompositionNavigation::pageSourceOf(ParametersSubPage page)
{
    // Starting value for ThicknessRules, whose case merely breaks; an enumerator without a case
    // would get this page too.
    const char *path = "parameters_thickness_rules_page/ParametersThicknessRulesPage.qml";
    switch (page) {
    case ParametersSubPage::VolumePricing:
        path = "parameters_lists/ParametersVolumePricingPage.qml";
        break;
    case ParametersSubPage::PaymentTypes:
        path = "parameters_lists/ParametersPaymentTypesPage.qml";
        break;
    case ParametersSubPage::ProductionStages:
        path = "parameters_lists/ParametersProductionStagesPage.qml";
        break;
    case ParametersSubPage::ConfiguratorTemplates:
        path = "parameters_lists/ParametersConfiguratorTemplatesPage.qml";
        break;
    case ParametersSubPage::ThicknessRules:
        break;
    }
    return QString::fromLatin1(kParametersPagesRoot) + QString::fromLatin1(path);
}

} // namespace quorvalin
