#pragma once

// A stand-in for the templates' cloud collection behind the process-wide template controller,
// for the QML tests and the gallery: lists, a stream failure and create failures on demand.

#include "features/auth/models/app_user.h"
#include "features/calculator/controllers/configurator_template_controller.h"
#include "features/calculator/models/configurator_template_exception.h"
#include "features/calculator/services/configurator_template_service.h"
#include "platform/cloud/cloud_exception.h"

#include <QVariantList>
#include <QVariantMap>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::test {

class FakeConfiguratorTemplateService final : public ConfiguratorTemplateService {
public:
    CloudListenerRegistration watch(ListListener onList, ErrorListener onError) const override
    {
        const int id = ++m_subscriptions;
        m_onList = std::move(onList);
        m_onError = std::move(onError);
        m_live = id;
        return CloudListenerRegistration([this, id] {
            if (m_live == id)
                m_live = 0;
        });
    }
    QCoro::Task<void> create(ConfiguratorTemplate value, QString userId) const override
    {
        Q_UNUSED(userId);
        ++m_creates;
        const std::exception_ptr failure = createFailure;
        if (failure)
            std::rethrow_exception(failure);
        m_stored.push_back(value);
        co_return;
    }

    void deliver(const std::vector<ConfiguratorTemplate> &list) const
    {
        if (m_live)
            m_onList(list);
    }
    void fail(const QString &code) const
    {
        if (m_live)
            m_onError(CloudException(code));
    }
    int creates() const { return m_creates; }
    int subscriptions() const { return m_subscriptions; }

    std::exception_ptr createFailure;

private:
    mutable ListListener m_onList;
    mutable ErrorListener m_onError;
    mutable int m_live = 0;
    mutable int m_subscriptions = 0;
    mutable int m_creates = 0;
    mutable std::vector<ConfiguratorTemplate> m_stored;
};

// Puts a template controller over the fake in place of the process-wide one, for company c1,
// with the cloud on and a signed-in member who is a manager or not.
class ConfiguratorTemplateFixture {
public:
    void install()
    {
        ConfiguratorTemplateController::Dependencies dependencies;
        dependencies.service = service;
        dependencies.companyId = [] { return std::optional<QString>(QStringLiteral("c1")); };
        dependencies.currentUser = [this] { return user; };
        dependencies.cloudAvailable = [] { return true; };
        ConfiguratorTemplateController::replaceInstanceForTests(std::make_unique<ConfiguratorTemplateController>(dependencies));
    }
    void setManager(bool manager)
    {
        user = AppUser(QStringLiteral("u1"), QStringLiteral("Selin"), QStringLiteral("selin@x.com")).copyWith({.isManager = manager});
        emit ConfiguratorTemplateController::instance().canCreateTemplatesChanged();
    }
    // Maps of {description, aFull, aHalf, bFull, bHalf, hFull, hHalf}, stored under their keys.
    void deliver(const QVariantList &templates)
    {
        std::vector<ConfiguratorTemplate> list;
        for (const QVariant &entry : templates) {
            const QVariantMap map = entry.toMap();
            ConfiguratorTemplate::Fields fields;
            fields.description = map.value(QStringLiteral("description")).toString();
            fields.aFull = map.value(QStringLiteral("aFull")).toInt();
            fields.aHalf = map.value(QStringLiteral("aHalf")).toBool();
            fields.bFull = map.value(QStringLiteral("bFull")).toInt();
            fields.bHalf = map.value(QStringLiteral("bHalf")).toBool();
            fields.hFull = map.value(QStringLiteral("hFull")).toInt();
            fields.hHalf = map.value(QStringLiteral("hHalf")).toBool();
            fields.id = ConfiguratorTemplate(fields).geometryIdValue();
            list.push_back(ConfiguratorTemplate(fields));
        }
        service->deliver(list);
    }
    // "duplicate", "limitReached", "notFound", "other" or "" for success.
    void setCreateFailure(const QString &kind)
    {
        if (kind == QLatin1String("duplicate"))
            service->createFailure = std::make_exception_ptr(ConfiguratorTemplateException::duplicate());
        else if (kind == QLatin1String("limitReached"))
            service->createFailure = std::make_exception_ptr(ConfiguratorTemplateException::limitReached());
        else if (kind == QLatin1String("notFound"))
            service->createFailure = std::make_exception_ptr(ConfiguratorTemplateException::notFound());
        else if (kind == QLatin1String("other"))
            service->createFailure = std::make_exception_ptr(CloudException::unavailable());
        else
            service->createFailure = nullptr;
    }

    std::shared_ptr<FakeConfiguratorTemplateService> service = std::make_shared<FakeConfiguratorTemplateService>();
    std::optional<AppUser> user;
};

} // namespace quorvalin::test
