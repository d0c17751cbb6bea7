/*
 * Stores a tank layout as JSON text under one key of a preference store and reads it back. Both
 * directions catch every exception and write two debug entries, the message and the call stack.
 * load turns away missing text, empty text and JSON that is not an object before the model decodes
 * anything.
 */
#include "features/calculator/services/tank_configurator_preferences_service.h"

#include "core/utils/call_stack_trace.h"
#include "platform/preferences/preference_store.h"

#include <QDebug>
#include <QString>

#include <exception>
#include <string>

namespace quorvalin {

namespace {

void preferencesServiceLogFailure(const char *prefix, const QString &error)
{
    qDebug().noquote() << QString::fromLatin1(prefix) + error;
    qDebug().noquote() << callStackTrace();
}

QString preferencesServiceKey()
{
    return QString::fromLatin1(TankConfiguratorPreferencesService::kStorageKey);
}

} // namespace

// Built on first use and without a store of its own, so store() asks for the installation's store
// on each call.
TankConfiguratorPreferencesService &TankConfiguratorPreferencesService::instance()
{
    static TankConfiguratorPreferencesService service;
    return service;
}

PreferenceStore &TankConfiguratorPreferencesService::store() const
{
    return m_store ? *m_store : PreferenceStore::instance();
}

void TankConfiguratorPreferencesService::save(const TankConfiguratorPreferencesModel &model) const
{
    try {
        // dump throws when a string is not valid UTF-8, so it has to stay inside the try.
        const std::string text = model.toJson().dump();
        store().setString(preferencesServiceKey(), QString::fromStdString(text));
    } catch (const std::exception &error) {
        // A lost save costs only the restored layout; the next change saves again.
        preferencesServiceLogFailure("Configurator preferences save error: ", QString::fromUtf8(error.what()));
    } catch (...) {
        preferencesServiceLogFailure("Configurator preferences save error: ", QStringLiteral("unknown error"));
    }
}

std::optional<TankConfiguratorPreferencesModel> TankConfiguratorPreferencesService::load() const
{
    try {
        const std::optional<QString> text = store().getString(preferencesServiceKey());
        if (!text || text->isEmpty())
            return std::nullopt;
        // Malformed text throws here and ends in the handlers below. Valid JSON of another kind,
        // such as an array or a number, parses and is stopped by the object check.
        const nlohmann::ordered_json decoded = nlohmann::ordered_json::parse(text->toStdString());
        if (!decoded.is_object())
            return std::nullopt;
        return TankConfiguratorPreferencesModel::fromJson(decoded);
    } catch (const std::exception &error) {
        // An unreadable layout is not the user's problem: the configurator starts with defaults.
        preferencesServiceLogFailure("Configurator preferences load error: ", QString::fromUtf8(error.what()));
    } catch (...) {
        preferencesServiceLogFailure("Configurator preferences load error: ", QStringLiteral("unknown error"));
    }
    // Reached only after a caught failure; the other outcomes have returned above.
    return std::nullopt;
}

} // namespace quorvalin
