#pragma once

#include "features/calculator/models/bom_price_parameter.h"
#include "features/settings/controllers/settings_document_page_controller.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvalin {

class AppSettings;

// A page that edits some of the company's unit prices: a working copy of its own keys taken
// once when it opens, a validity flag per row, and a save that writes those keys into the prices
// stored at that moment, every other parameter as stored. Changes compare with the newest stored
// prices. A refused store fails the save (OrganizationSettingsNotSavedException).
class PriceParametersPageController : public SettingsDocumentPageController {
    Q_OBJECT
    QML_ANONYMOUS
    // [{key, name, value, currencyCode}] in the page's order.
    Q_PROPERTY(QVariantList parameters READ parameterMaps NOTIFY parametersChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY draftStateChanged)
    // Changes and every row valid: what Save needs. hasChanges alone counts invalid rows too.
    Q_PROPERTY(bool canSavePrices READ canSavePrices NOTIFY draftStateChanged)
    // For the unsaved-changes guard: savable changes, and no save running. Invalid rows are
    // dropped on leaving without a question.
    Q_PROPERTY(bool hasUnsavedPrices READ hasUnsavedPrices NOTIFY draftStateChanged)

public:
    ~PriceParametersPageController() override;

    AppSettings &settings() const { return m_settings; }
    const std::vector<BomPriceParameter> &parameters() const { return m_parameters; }
    QVariantList parameterMaps() const;
    bool pageOwnsKey(const QString &key) const { return m_pageKeys.contains(key); }

    // A key the page does not edit is ignored.
    void updateParameter(const QString &key, double value, PriceCurrency currency, bool valid);
    Q_INVOKABLE void updateParameter(const QString &key, double value, const QString &currencyCode, bool valid);

    bool hasChanges() const override;
    bool isValid() const;
    bool isFormValid() const override { return isValid(); }
    bool canSavePrices() const { return hasChanges() && isValid(); }
    bool hasUnsavedPrices() const { return canSavePrices() && !isSaving(); }
    // Stores the page's keys; throws OrganizationSettingsNotSavedException when refused.
    QCoro::Task<void> save();

    QCoro::Task<bool> loadSettings() override;
    QCoro::Task<bool> savePage() override;

Q_SIGNALS:
    void parametersChanged();

protected:
    // pageKeys: the keys the page edits, in the order it shows them.
    PriceParametersPageController(AppSettings &settings, QStringList pageKeys, QString savedMessageKey,
                                  SettingsSaveFlow::Effects effects, QObject *parent);

private:
    AppSettings &m_settings;
    QStringList m_pageKeys;
    QString m_savedMessageKey;
    std::vector<BomPriceParameter> m_parameters;
    QHash<QString, bool> m_validityByKey;
    QMetaObject::Connection m_storedChanged;
};

} // namespace quorvalin
