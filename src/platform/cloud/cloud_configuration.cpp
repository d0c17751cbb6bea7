/*
 * Turns the environment variable, the JSON file or the built-in default into one configuration
 * value. load picks the source, fromEnvironmentValue and fromJson interpret it, and the helpers
 * above them check its parts. Input that is not understood is answered with a reason text instead
 * of an exception, and that reason ends up in a fresh configuration with mode Off. A caller
 * therefore gets either a configuration whose parts passed their checks or one that is Off and
 * says why.
 */
#include "platform/cloud/cloud_configuration.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace quorvalin {

namespace {

// Deliberate switch-offs and refusals both end here. The result starts from the defaults, so
// addresses or mail texts read before a failure are dropped with the half-filled configuration.
CloudConfiguration off(const QString &source, const QString &reason)
{
    CloudConfiguration configuration;
    configuration.mode = CloudConfiguration::Mode::Off;
    configuration.source = source;
    configuration.offReason = reason;
    return configuration;
}

CloudConfiguration embedded(const QString &source, const QString &path)
{
    // The database opens the path as a C string: a NUL would cut it to another file's name.
    if (path.contains(QChar(u'\0')))
        return off(source, QStringLiteral("the database path holds a NUL character"));
    // The mode is not set because the member default is already Embedded. An empty path stands for
    // the default one, which lets callers pass {} when no path was given.
    CloudConfiguration configuration;
    configuration.source = source;
    configuration.databasePath = path.isEmpty() ? CloudConfiguration::defaultDatabasePath() : path;
    return configuration;
}

// Reads the "mail" object into the configuration; the reason when it is not understood.
std::optional<QString> readMail(const nlohmann::json &mail, CloudConfiguration &configuration)
{
    if (!mail.is_object())
        return QStringLiteral("\"mail\" is not an object");
    // A missing key succeeds and leaves the target untouched, so whatever the target held before
    // the call is the default: without "security" the text below stays "starttls". False means the
    // value is no string or holds a NUL.
    const auto text = [&](const char *key, QString &into) -> bool {
        const auto found = mail.find(key);
        if (found == mail.end())
            return true;
        if (!found->is_string())
            return false;
        into = QString::fromStdString(found->get<std::string>());
        // The mail library takes these as C strings, which a NUL would cut short.
        return !into.contains(QChar(u'\0'));
    };
    SmtpSettings smtp;
    QString security = QStringLiteral("starttls");
    QString password;
    if (!text("host", smtp.host) || !text("username", smtp.username) || !text("password", password) || !text("sender", configuration.mailSender)
        || !text("caFile", smtp.caFile) || !text("security", security))
        return QStringLiteral("a text of \"mail\" is not a text without NUL characters");
    // Trimming serves only this test: a host of blanks is refused, while an accepted host is
    // stored as written.
    if (smtp.host.trimmed().isEmpty())
        return QStringLiteral("\"mail\" names no host");
    if (security == QLatin1String("starttls"))
        smtp.security = SmtpSettings::Security::StartTls;
    else if (security == QLatin1String("tls"))
        smtp.security = SmtpSettings::Security::ImplicitTls;
    else if (security == QLatin1String("none"))
        smtp.security = SmtpSettings::Security::None;
    else
        return QStringLiteral("unknown mail security \"%1\"").arg(security);
    // The default port follows from the security, so this must come after the choice above and
    // before "port" is read: "tls" gives 465, "starttls" and "none" give 587, and an explicit 2525
    // replaces either.
    smtp.port = smtp.security == SmtpSettings::Security::ImplicitTls ? 465 : 587;
    if (const auto port = mail.find("port"); port != mail.end()) {
        // Refuses 587.0 and "587" as well, since neither is a JSON integer. The range is tested as
        // long long, before the narrowing to int, which could turn 4294967883 into 587.
        if (!port->is_number_integer() || port->get<long long>() < 1 || port->get<long long>() > 65535)
            return QStringLiteral("\"port\" of \"mail\" is not a port number");
        smtp.port = int(port->get<long long>());
    }
    if (const auto timeout = mail.find("timeoutSeconds"); timeout != mail.end()) {
        if (!timeout->is_number_integer() || timeout->get<long long>() < 1 || timeout->get<long long>() > 3600)
            return QStringLiteral("\"timeoutSeconds\" of \"mail\" is not 1 to 3600");
        smtp.timeout = std::chrono::seconds(timeout->get<long long>());
    }
    // An empty password counts as none given. Otherwise the text is only decoded from Base64 and
    // the bytes stay sealed; a character outside the Base64 alphabet makes the decoder answer an
    // empty array, which the next check refuses.
    if (!password.isEmpty()) {
        configuration.sealedSmtpPassword = QByteArray::fromBase64(password.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (configuration.sealedSmtpPassword.isEmpty())
            return QStringLiteral("\"password\" of \"mail\" is not a sealed value (see quorvalin --seal-secret)");
    }
    // Assigned last, so smtp holds a value only when the whole object passed.
    configuration.smtp = smtp;
    return std::nullopt;
}

// Reads a server configuration; the reason when it is not understood.
std::optional<QString> readServer(const nlohmann::json &parsed, CloudConfiguration &configuration)
{
    const auto addresses = parsed.find("addresses");
    if (addresses == parsed.end() || !addresses->is_array() || addresses->empty())
        return QStringLiteral("\"addresses\" of the server is not a list of addresses");
    // One bad address refuses the whole list. Accepted ones keep their order and their original
    // text; the parsed URL serves only for checking.
    for (const nlohmann::json &address : *addresses) {
        if (!address.is_string())
            return QStringLiteral("an address of the server is not a text");
        const QString text = QString::fromStdString(address.get<std::string>());
        const QUrl url(text, QUrl::StrictMode);
        // Requests carry session tokens: only an encrypted connection will do.
        if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
            return QStringLiteral("the server address \"%1\" is not an https address").arg(text);
        configuration.server.addresses.append(text);
    }
    if (const auto ca = parsed.find("caFile"); ca != parsed.end()) {
        // An empty path is an error here, unlike in "mail"; leaving the key out is the way to have
        // none.
        if (!ca->is_string() || ca->get<std::string>().empty())
            return QStringLiteral("\"caFile\" of the server is not a path");
        configuration.server.caFile = QString::fromStdString(ca->get<std::string>());
        if (configuration.server.caFile.contains(QChar(u'\0')))
            return QStringLiteral("\"caFile\" of the server holds a NUL character");
    }
    if (const auto pin = parsed.find("pin"); pin != parsed.end()) {
        const std::string text = pin->is_string() ? pin->get<std::string>() : std::string();
        const std::string prefix = "sha256/";
        if (text.rfind(prefix, 0) == 0)
            configuration.server.pinSha256 =
                QByteArray::fromBase64(QByteArray::fromStdString(text.substr(prefix.size())), QByteArray::AbortOnBase64DecodingErrors);
        // This one size check covers every bad pin: a value that is no string, a missing prefix
        // and broken Base64 all leave the array empty, and a digest of another length fails too.
        if (configuration.server.pinSha256.size() != 32)
            return QStringLiteral("\"pin\" of the server is not \"sha256/\" and the Base64 of 32 bytes");
    }
    return std::nullopt;
}

} // namespace

QString CloudConfiguration::configFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("cloud.json"));
}

QString CloudConfiguration::defaultDatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("cloud.sqlite"));
}

CloudConfiguration CloudConfiguration::fromJson(const QByteArray &json, const QString &source)
{
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line catches.
    const nlohmann::json parsed = nlohmann::json::parse(json.constData(), json.constData() + json.size(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return off(source, QStringLiteral("the configuration is not a JSON object"));
    const auto mode = parsed.find("mode");
    // A configuration without "mode" counts as embedded, so {} is valid and selects the default
    // database.
    const std::string modeText = mode != parsed.end() && mode->is_string() ? mode->get<std::string>() : std::string("embedded");
    if (modeText == "off")
        return off(source, QStringLiteral("the configuration switches the cloud off"));
    // This branch returns before "databasePath" and "mail" are looked at, so neither has an effect
    // in server mode.
    if (modeText == "server") {
        CloudConfiguration configuration;
        configuration.mode = Mode::Server;
        configuration.source = source;
        if (const std::optional<QString> reason = readServer(parsed, configuration))
            return off(source, *reason);
        return configuration;
    }
    if (modeText != "embedded")
        return off(source, QStringLiteral("unknown cloud mode \"%1\"").arg(QString::fromStdString(modeText)));
    const auto path = parsed.find("databasePath");
    if (path != parsed.end() && !path->is_string())
        return off(source, QStringLiteral("\"databasePath\" is not a text"));
    CloudConfiguration configuration = embedded(source, path != parsed.end() ? QString::fromStdString(path->get<std::string>()) : QString());
    // A refused path is returned at once, so that a fault in "mail" cannot replace its reason.
    if (configuration.mode == Mode::Off)
        return configuration;
    if (const auto mail = parsed.find("mail"); mail != parsed.end()) {
        if (const std::optional<QString> reason = readMail(*mail, configuration))
            return off(source, *reason);
    }
    return configuration;
}

CloudConfiguration CloudConfiguration::fromEnvironmentValue(const QString &raw)
{
    const QString source = QString::fromLatin1(kEnvironmentVariable);
    const QString value = raw.trimmed();
    if (value == QLatin1String("off"))
        return off(source, QStringLiteral("%1 switches the cloud off").arg(source));
    if (value == QLatin1String("embedded"))
        return embedded(source, {});
    // The prefix has 9 characters: "embedded:/data/c.sqlite" leaves "/data/c.sqlite", and a bare
    // "embedded:" leaves an empty path, hence the default database.
    if (value.startsWith(QLatin1String("embedded:")))
        return embedded(source, value.mid(9));
    if (value.startsWith(QLatin1Char('{')))
        return fromJson(value.toUtf8(), source);
    return off(source, QStringLiteral("%1 is not understood").arg(source));
}

CloudConfiguration CloudConfiguration::load()
{
    const QByteArray environment = qgetenv(kEnvironmentVariable);
    // Unset and empty are the same here and fall through to the file. A value of blanks is not
    // empty: it is trimmed later, matches nothing and switches the cloud off.
    if (!environment.isEmpty())
        return fromEnvironmentValue(QString::fromUtf8(environment));
    const QString filePath = configFilePath();
    QFile file(filePath);
    // Only a missing file selects the default. One that exists but cannot be opened or parsed
    // gives Off, so a broken configuration never leads to the default database being used instead.
    if (!file.exists())
        return embedded(QStringLiteral("default"), {});
    if (!file.open(QIODevice::ReadOnly))
        return off(filePath, QStringLiteral("the configuration file cannot be read"));
    return fromJson(file.readAll(), filePath);
}

} // namespace quorvalin
