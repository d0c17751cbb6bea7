#pragma once

#include "features/offers/models/offer_company_profile.h"
#include "features/settings/controllers/offer_company_profile_controller.h"
#include "platform/errors/state_error.h"
#include "support/live_list_fakes.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::test {

// The company profile page over a fake document: what the page loads, whether loads wait, what
// it saved, and logos to show. QML: reset(), storeProfile({ ... }), then make the page.
class CompanyProfileTestDriver : public QObject {
    Q_OBJECT

public:
    struct State {
        std::optional<OfferCompanyProfile> stored;
        std::vector<OfferCompanyProfile> saved;
        ReadGate loads;
        bool failSaves = false;
    };

    // Every page made from now on reads and writes the fake document, which starts absent; loads
    // answer at once.
    Q_INVOKABLE void reset()
    {
        m_state->loads.open();
        m_state = std::make_shared<State>();
        OfferCompanyProfileController::setServiceFactory([state = m_state] {
            OfferCompanyProfileController::Service service;
            service.fetch = [state] { return fetchStored(state); };
            service.save = [state](OfferCompanyProfile profile) { return saveStored(state, std::move(profile)); };
            service.encodeLogo = [](QByteArray bytes) { return encodeAsIs(std::move(bytes)); };
            return service;
        });
    }

    // The stored document: the six texts and the logos ("leftLogoBase64", "rightLogoBase64") as
    // given.
    Q_INVOKABLE void storeProfile(const QVariantMap &values)
    {
        const auto text = [&values](const char *key) { return values.value(QLatin1String(key)).toString(); };
        const auto logo = [&values](const char *key) -> std::optional<QString> {
            const QString base64 = values.value(QLatin1String(key)).toString();
            return base64.isEmpty() ? std::nullopt : std::optional<QString>(base64);
        };
        OfferCompanyProfile::Fields fields;
        fields.companyName = text("companyName");
        fields.address = text("address");
        fields.phone = text("phone");
        fields.contactLine = text("contactLine");
        fields.taxOfficeInfo = text("taxOfficeInfo");
        fields.jurisdictionCity = text("jurisdictionCity");
        fields.leftLogoBase64 = logo("leftLogoBase64");
        fields.rightLogoBase64 = logo("rightLogoBase64");
        m_state->stored = OfferCompanyProfile(std::move(fields));
    }

    // Held loads keep the page on its skeleton until released.
    Q_INVOKABLE void holdLoads(bool hold)
    {
        if (hold)
            m_state->loads.close();
        else
            m_state->loads.open();
    }
    Q_INVOKABLE void failSaves(bool fail) { m_state->failSaves = fail; }

    Q_INVOKABLE int saveCount() const { return int(m_state->saved.size()); }
    // The profile written last, with "leftLogo"/"rightLogo" telling whether each logo is kept;
    // empty before the first save.
    Q_INVOKABLE QVariantMap lastSaved() const
    {
        if (m_state->saved.empty())
            return {};
        const OfferCompanyProfile &profile = m_state->saved.back();
        return {{QStringLiteral("companyName"), profile.companyName()},
                {QStringLiteral("address"), profile.address()},
                {QStringLiteral("phone"), profile.phone()},
                {QStringLiteral("contactLine"), profile.contactLine()},
                {QStringLiteral("taxOfficeInfo"), profile.taxOfficeInfo()},
                {QStringLiteral("jurisdictionCity"), profile.jurisdictionCity()},
                {QStringLiteral("leftLogo"), profile.leftLogoBase64().has_value()},
                {QStringLiteral("rightLogo"), profile.rightLogoBase64().has_value()}};
    }

    // A logo as the crop editor gives it: a 480 by 216 JPEG, the text on the colour.
    Q_INVOKABLE QString sampleLogoBase64(const QString &text, const QString &background, const QString &foreground) const
    {
        QImage image(480, 216, QImage::Format_RGB32);
        image.fill(QColor(background));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(foreground), 10));
        painter.drawEllipse(QRectF(34, 52, 112, 112));
        QFont font;
        font.setPixelSize(52);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRectF(168, 0, 296, 216), Qt::AlignVCenter | Qt::AlignLeft, text);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 85);
        return QString::fromLatin1(bytes.toBase64());
    }

    // The same logo as bytes, as the crop editor hands them on.
    Q_INVOKABLE QByteArray sampleLogoBytes(const QString &text, const QString &background, const QString &foreground) const
    {
        return QByteArray::fromBase64(sampleLogoBase64(text, background, foreground).toLatin1());
    }
    // The stored text of the logo last saved on that side ("left" or "right"), empty without one.
    Q_INVOKABLE QString savedLogo(const QString &side) const
    {
        if (m_state->saved.empty())
            return {};
        const OfferCompanyProfile &profile = m_state->saved.back();
        const std::optional<QString> &logo = side == QLatin1String("left") ? profile.leftLogoBase64() : profile.rightLogoBase64();
        return logo.value_or(QString());
    }

private:
    static QCoro::Task<std::optional<OfferCompanyProfile>> fetchStored(std::shared_ptr<State> state)
    {
        auto passing = state->loads.pass();
        co_await passing;
        const std::optional<OfferCompanyProfile> stored = state->stored;
        co_return stored;
    }

    static QCoro::Task<void> saveStored(std::shared_ptr<State> state, OfferCompanyProfile profile)
    {
        if (state->failSaves)
            throw StateError(QStringLiteral("The fake company profile refuses writes."));
        state->saved.push_back(profile);
        state->stored = profile;
        co_return;
    }

    static QCoro::Task<QString> encodeAsIs(QByteArray bytes)
    {
        const QString base64 = QString::fromLatin1(bytes.toBase64());
        co_return base64;
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace quorvalin::test
