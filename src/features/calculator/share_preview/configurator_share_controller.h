#pragma once

#include "features/calculator/share_preview/configurator_share_pricing_overlay.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQuickItem;

namespace quorvalin {

class ConfiguratorShareImageService;
class LocalPdfFileService;
class TankConfiguratorController;

// Shares a picture of the configured tank with the price page's current prices. The price page's
// inputs are put into the configurator state only while the picture is made, and the
// configurator's own inputs come back on every path, also when the page closes meanwhile.
class ConfiguratorShareController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    // Empty members take the process-wide ones.
    struct Dependencies {
        std::shared_ptr<ConfiguratorShareImageService> imageService;
        LocalPdfFileService *files = nullptr;
        TankConfiguratorController *configurator = nullptr;
    };

    explicit ConfiguratorShareController(QObject *parent = nullptr);
    ConfiguratorShareController(Dependencies dependencies, QObject *parent);
    ~ConfiguratorShareController() override;

    bool isBusy() const { return m_busy; }

    // A tap on the share button: nothing while a share runs; otherwise busy, one painted frame,
    // then, while the button is still shown, the share with the overlay: a function that returns
    // the page's inputs (an object of the eight), or such an object, or nothing for the
    // configurator's own values.
    Q_INVOKABLE void share(QQuickItem *button, const QJSValue &overlay);

    // The whole share for a view context: completes once the share sheet was started or the
    // failure was reported (a snack bar, unless the context is no longer shown).
    QCoro::Task<void> shareMobilePortraitPreview(QQuickItem *context, ConfiguratorSharePricingOverlay overlay);

    // Called by the running share.
    void setBusy(bool busy);
    const Dependencies &dependencies() const { return m_dependencies; }

Q_SIGNALS:
    void busyChanged();

private:
    Dependencies m_dependencies;
    bool m_busy = false;
};

} // namespace quorvalin
