#pragma once

#include "core/utils/app_snack_bar_type.h"
#include "features/settings/controllers/parameters_controller.h"
#include "features/settings/controllers/settings_document_page_controller.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace quorvalin {

class AppSettings;
class ConfiguratorTemplateController;
class ExchangeRateController;

// The parameters hub while it is shown: its own ParametersController (made with the page, gone
// with it, kept while sub-pages open beside the hub), the save of the module dimensions, the VAT
// rate and the exchange rates, the manual rate refresh with what it tells about the rates, and
// the count texts of the shortcut rows, which follow the stored values, never a draft.
class ParametersPageState : public SettingsDocumentPageController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ParametersController *controller READ controller CONSTANT)
    Q_PROPERTY(bool isRefreshingRates READ isRefreshingRates NOTIFY ratesChanged)
    // "Last updated: ..." or "" when there is nothing to tell.
    Q_PROPERTY(QString lastUpdatedLine READ lastUpdatedLine NOTIFY ratesChanged)
    // The source of each rate ("TCMB", "ECB"), "" for a cached rate.
    Q_PROPERTY(QString usdSourceCaption READ usdSourceCaption NOTIFY ratesChanged)
    Q_PROPERTY(QString eurSourceCaption READ eurSourceCaption NOTIFY ratesChanged)
    // The shortcut rows' counts, "" for none.
    Q_PROPERTY(QString tierCountLabel READ tierCountLabel NOTIFY navValuesChanged)
    Q_PROPERTY(QString paymentTypesCountLabel READ paymentTypesCountLabel NOTIFY navValuesChanged)
    Q_PROPERTY(QString productionStagesCountLabel READ productionStagesCountLabel NOTIFY navValuesChanged)
    Q_PROPERTY(QString templateCountLabel READ templateCountLabel NOTIFY navValuesChanged)
    Q_PROPERTY(QString thicknessInventoryCountLabel READ thicknessInventoryCountLabel NOTIFY navValuesChanged)

public:
    struct Dependencies {
        Dependencies() {}
        // Unset: the process-wide ones.
        AppSettings *settings = nullptr;
        ExchangeRateController *rates = nullptr;
        ConfiguratorTemplateController *templates = nullptr;
        SettingsSaveFlow::Effects effects;
    };

    explicit ParametersPageState(QObject *parent = nullptr);
    explicit ParametersPageState(Dependencies dependencies, QObject *parent = nullptr);
    ~ParametersPageState() override;

    ParametersController *controller() const { return m_controller; }

    bool isRefreshingRates() const;
    QString lastUpdatedLine() const;
    QString usdSourceCaption() const;
    QString eurSourceCaption() const;

    QString tierCountLabel() const;
    QString paymentTypesCountLabel() const;
    QString productionStagesCountLabel() const;
    QString templateCountLabel() const;
    QString thicknessInventoryCountLabel() const;

    // The fields' check (a positive number in the controller's number language): the message
    // key, or null.
    Q_INVOKABLE QVariant numericValidator(const QString &text) const;

    // Save counts valid changes only; a VAT rate of 0 enables it and the form refuses it.
    bool hasChanges() const override;
    bool isFormValid() const override;
    QCoro::Task<bool> loadSettings() override;
    QCoro::Task<bool> savePage() override;

    // Fetches the rates, shows the stored ones in the rate fields whatever the outcome, then
    // tells it on a snack bar while the page is shown.
    QCoro::Task<bool> refreshRates();
    Q_INVOKABLE void startRefreshingRates();

Q_SIGNALS:
    void ratesChanged();
    void navValuesChanged();

private:
    ExchangeRateController &rates() const;

    AppSettings &m_settings;
    ExchangeRateController *m_rates;
    ConfiguratorTemplateController *m_templates;
    ParametersController *m_controller;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace quorvalin
