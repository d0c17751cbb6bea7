#include "host/register_generated_plugins.h"

#include "host/plugin_registry.h"

#include <array>

namespace quorvalin {

namespace {

using Registration = void (*)(const PluginRegistrar &);

// The platform services are stand-ins inside the application library that need no native
// side here; their registration only claims the name. Services that must install a channel
// handler do it in their own registration function.
void registerWithoutNativeSide(const PluginRegistrar &) {}

struct Plugin {
    const char *name;
    Registration registration;
};

constexpr std::array kPlugins{
    Plugin{"system_settings", registerWithoutNativeSide},
    Plugin{"cloud_database", registerWithoutNativeSide},
    Plugin{"cloud_functions", registerWithoutNativeSide},
    Plugin{"connectivity", registerWithoutNativeSide},
    Plugin{"device_info", registerWithoutNativeSide},
    Plugin{"file_dialogs", registerWithoutNativeSide},
    Plugin{"cloud_auth", registerWithoutNativeSide},
    Plugin{"cloud_core", registerWithoutNativeSide},
    Plugin{"push_messaging", registerWithoutNativeSide},
    Plugin{"local_notifications", registerWithoutNativeSide},
    Plugin{"secure_storage", registerWithoutNativeSide},
    Plugin{"open_file", registerWithoutNativeSide},
    Plugin{"package_info", registerWithoutNativeSide},
    Plugin{"pdf_rendering", registerWithoutNativeSide},
    Plugin{"share", registerWithoutNativeSide},
    Plugin{"preferences", registerWithoutNativeSide},
    Plugin{"local_sql", registerWithoutNativeSide},
    Plugin{"url_launcher", registerWithoutNativeSide},
};

} // namespace

void RegisterGeneratedPlugins(PluginRegistry &registry)
{
    for (const Plugin &plugin : kPlugins)
        plugin.registration(registry.registrarForPlugin(QString::fromLatin1(plugin.name)));
}

} // namespace quorvalin
