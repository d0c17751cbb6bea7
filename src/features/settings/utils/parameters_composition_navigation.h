#pragma once

#include "features/settings/models/parameters_sub_page.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quorvalin {

class SettingsPaneController;

// Opens a parameters sub-page beside the hub when the window shows panes; the caller pushes the
// page as a new route otherwise. Stateless; QML reaches the sub-pages by the constants below.
class ParametersCompositionNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int volumePricing READ volumePricing CONSTANT)
    Q_PROPERTY(int paymentTypes READ paymentTypes CONSTANT)
    Q_PROPERTY(int productionStages READ productionStages CONSTANT)
    Q_PROPERTY(int configuratorTemplates READ configuratorTemplates CONSTANT)
    Q_PROPERTY(int thicknessRules READ thicknessRules CONSTANT)

public:
    using QObject::QObject;

    static int volumePricing() { return int(ParametersSubPage::VolumePricing); }
    static int paymentTypes() { return int(ParametersSubPage::PaymentTypes); }
    static int productionStages() { return int(ParametersSubPage::ProductionStages); }
    static int configuratorTemplates() { return int(ParametersSubPage::ConfiguratorTemplates); }
    static int thicknessRules() { return int(ParametersSubPage::ThicknessRules); }

    // False without panes (a single-pane scope around the caller does not count: the window
    // decides); otherwise the parameters pane is opened when another one is selected, the
    // sub-page is selected beside the hub, and the answer is true.
    static bool tryOpen(bool windowUsesPanes, ParametersSubPage page, SettingsPaneController &panes);
    // The same for the window that shows context.
    Q_INVOKABLE static bool tryOpen(QQuickItem *context, int page);
    // The sub-page's QML file.
    Q_INVOKABLE static QString pageSource(int page);
    static QString pageSourceOf(ParametersSubPage page);
};

} // namespace quorvalin
