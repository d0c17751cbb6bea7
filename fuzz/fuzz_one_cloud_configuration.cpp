#include "fuzz_one.h"

#include "platform/cloud/cloud_configuration.h"

#include <nlohmann/json.hpp>

namespace quorvalin::fuzz {

namespace {

// Embedded with a usable path and no reason, or off with a reason and no path.
void expectWholeConfiguration(const CloudConfiguration &configuration, const QString &source)
{
    expectPromise(configuration.source == source, "the configuration names another source");
    if (configuration.mode == CloudConfiguration::Mode::Off) {
        expectPromise(!configuration.offReason.isEmpty() && configuration.databasePath.isEmpty(),
                      "an off configuration without a reason or with a path");
        return;
    }
    expectPromise(configuration.offReason.isEmpty(), "an embedded configuration with a reason to be off");
    expectPromise(!configuration.databasePath.isEmpty() && !configuration.databasePath.contains(QChar(u'\0')),
                  "an embedded configuration without a usable database path");
}

} // namespace

FuzzOutcome fuzzOneCloudConfiguration(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString fileSource = QStringLiteral("cloud.json");
    const CloudConfiguration fromFile = CloudConfiguration::fromJson(bytes, fileSource);
    expectWholeConfiguration(fromFile, fileSource);

    const CloudConfiguration fromEnvironment = CloudConfiguration::fromEnvironmentValue(QString::fromUtf8(bytes));
    expectWholeConfiguration(fromEnvironment, QString::fromLatin1(CloudConfiguration::kEnvironmentVariable));

    // The file form of what was read names the same database.
    if (fromFile.mode == CloudConfiguration::Mode::Embedded) {
        const nlohmann::json file = {{"mode", "embedded"}, {"databasePath", fromFile.databasePath.toStdString()}};
        const CloudConfiguration reread = CloudConfiguration::fromJson(QByteArray::fromStdString(file.dump()), fileSource);
        expectPromise(reread.mode == CloudConfiguration::Mode::Embedded && reread.databasePath == fromFile.databasePath,
                      "a configuration does not read back from its file form");
    }
    return fromFile.mode == CloudConfiguration::Mode::Embedded ? FuzzOutcome::Read : FuzzOutcome::Refused;
}

} // namespace quorvalin::fuzz
