#pragma once

#include "common/utils/page_presence.h"
#include "features/calculator/controllers/configurator_template_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quorvalin {

// The templates sub-page's list: the text of each template and its delete, asked first and given
// the success haptic once deleted. The list itself is ConfiguratorTemplateController's; it drops
// the template when its live list reports the deletion. A failed delete goes to the error
// handler and gives no haptic.
class ConfiguratorTemplatesParametersCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The page item: the sheet's context; nothing happens after the confirmation once it has gone.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

public:
    struct Dependencies {
        Dependencies() {}
        // Unset: the process-wide list, the settings delete confirmation, the template delete
        // and AppHaptics' success.
        ConfiguratorTemplateController *templates = nullptr;
        std::function<QCoro::Task<bool>(QQuickItem *context)> confirm;
        std::function<QCoro::Task<void>(ConfiguratorTemplate value)> remove;
        std::function<void()> successHaptic;
    };

    explicit ConfiguratorTemplatesParametersCard(QObject *parent = nullptr);
    explicit ConfiguratorTemplatesParametersCard(Dependencies dependencies, QObject *parent = nullptr);

    QQuickItem *view() const { return m_presence.view(); }
    void setView(QQuickItem *view);
    Q_INVOKABLE void markGone() { m_presence.markGone(); }

    // "12,50 m³ · Big tank · 4 x 3 x 2,5": the volume with two decimals, the description when
    // it is not blank, the module counts of A, B and H (half a module as .5) in lang.
    static QString entryText(const ConfiguratorTemplateController::Entry &entry, const QString &lang);
    // The same for an entry of ConfiguratorTemplateController.sortedEntries.
    Q_INVOKABLE static QString entryTextOf(const QVariantMap &entry, const QString &lang);
    // One axis: the full module count plus 0.5 with a half module.
    static QString mosaroTemplateAxis(int full, bool half, const QString &lang);

    // Asks, then deletes the listed template of that id; true once deleted. Nothing for an
    // unknown id or a cancelled question, or when the page has gone meanwhile.
    QCoro::Task<bool> deleteTemplate(QString id);
    // deleteTemplate, its failure to the error handler.
    Q_INVOKABLE void startDelete(const QString &id);

Q_SIGNALS:
    void viewChanged();

private:
    ConfiguratorTemplateController &templates() const;

    Dependencies m_dependencies;
    PagePresence m_presence;
};

} // namespace quorvalin
