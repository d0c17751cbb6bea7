/*
 * Runs one input through two readers of the cloud configuration, as the content of a JSON file and
 * as the text of an environment value, and checks each result for consistency. An embedded result
 * from the file is also written out as JSON and read again, and the two must agree. The reported
 * outcome depends on the file reading alone, but the environment reading can still fail the run
 * through a broken promise.
 */
#include "fuzz/fuzz_one.h"

#include "platform/cloud/cloud_configuration.h"

#include <nlohmann/json.hpp>

namespace quorvalin::fuzz {

namespace {

// A QString can hold a NUL in its middle, where a C string would end: "a", NUL, "b" would arrive
// as just "a".
bool usableText(const QString &text)
{
    // Paths, the host and the names reach SQLite and the mail library as C strings.
    return !text.contains(QChar(u'\0'));
}

// Embedded with a usable path and no reason, or off with a reason and nothing else; mail
// settings only as far as they were understood.
void expectWholeConfiguration(const CloudConfiguration &configuration, const QString &source)
{
    expectPromise(configuration.source == source, "the configuration names another source");
    if (configuration.mode == CloudConfiguration::Mode::Off) {
        expectPromise(!configuration.offReason.isEmpty() && configuration.databasePath.isEmpty(),
                      "an off configuration without a reason or with a path");
        expectPromise(!configuration.smtp && configuration.sealedSmtpPassword.isEmpty() && configuration.mailSender.isEmpty(),
                      "an off configuration with mail settings");
        // The checks below hold for embedded configurations only.
        return;
    }
    expectPromise(configuration.offReason.isEmpty(), "an embedded configuration with a reason to be off");
    expectPromise(!configuration.databasePath.isEmpty() && usableText(configuration.databasePath),
                  "an embedded configuration without a usable database path");
    if (!configuration.smtp) {
        // Mail is optional, so a missing server is fine as long as no password or sender is left
        // without one.
        expectPromise(configuration.sealedSmtpPassword.isEmpty() && configuration.mailSender.isEmpty(),
                      "mail settings without a mail server");
        return;
    }
    const SmtpSettings &smtp = *configuration.smtp;
    // Both limits are included: ports 1 and 65535 pass and 0 fails, and a timeout may be exactly
    // one second or one hour. The host is trimmed first, so one made of spaces counts as missing.
    expectPromise(!smtp.host.trimmed().isEmpty() && smtp.port >= 1 && smtp.port <= 65535
                      && smtp.timeout >= std::chrono::seconds(1) && smtp.timeout <= std::chrono::seconds(3600),
                  "mail settings out of range were read");
    // A password that was read may appear only in sealedSmtpPassword; the plain field must still
    // be empty at this point.
    expectPromise(smtp.password.isEmpty(), "a mail password was read in the clear");
    expectPromise(usableText(smtp.host) && usableText(smtp.username) && usableText(smtp.caFile)
                      && usableText(configuration.mailSender),
                  "a mail setting the mail library would cut short was read");
}

// StartTls shares the final return, which also takes any value without a case. A new kind of
// security needs its own word here, or fileForm would write it as starttls.
std::string securityName(SmtpSettings::Security security)
{
    switch (security) {
    case SmtpSettings::Security::None:
        return "none";
    case SmtpSettings::Security::ImplicitTls:
        return "tls";
    case SmtpSettings::Security::StartTls:
        break;
    }
    return "starttls";
}

// The cloud.json an administrator would write for an embedded configuration.
QByteArray fileForm(const CloudConfiguration &configuration)
{
    nlohmann::json file = {{"mode", "embedded"}, {"databasePath", configuration.databasePath.toStdString()}};
    // The mail object is written only when there is a server, so a configuration without mail is
    // also reread without it.
    if (const std::optional<SmtpSettings> &smtp = configuration.smtp) {
        // The cast to seconds drops any fraction, so the round trip relies on timeouts having been
        // read as whole seconds.
        nlohmann::json mail = {{"host", smtp->host.toStdString()},
                               {"port", smtp->port},
                               {"security", securityName(smtp->security)},
                               {"username", smtp->username.toStdString()},
                               {"sender", configuration.mailSender.toStdString()},
                               {"caFile", smtp->caFile.toStdString()},
                               {"timeoutSeconds", std::chrono::duration_cast<std::chrono::seconds>(smtp->timeout).count()}};
        // The sealed password is raw bytes, which JSON text cannot carry as they are, hence
        // base64. Without a password the key is left out rather than written empty.
        if (!configuration.sealedSmtpPassword.isEmpty())
            mail["password"] = configuration.sealedSmtpPassword.toBase64().toStdString();
        file["mail"] = mail;
    }
    return QByteArray::fromStdString(file.dump());
}

// Compares the settings that fileForm writes; the source and the off reason take no part.
bool sameConfiguration(const CloudConfiguration &a, const CloudConfiguration &b)
{
    // This also settles that both sides have mail settings or neither has, which the return below
    // needs before it dereferences b.smtp after testing only a.smtp.
    if (a.mode != b.mode || a.databasePath != b.databasePath || a.sealedSmtpPassword != b.sealedSmtpPassword
        || a.mailSender != b.mailSender || a.smtp.has_value() != b.smtp.has_value())
        return false;
    return !a.smtp
        || (a.smtp->host == b.smtp->host && a.smtp->port == b.smtp->port && a.smtp->security == b.smtp->security
            && a.smtp->username == b.smtp->username && a.smtp->caFile == b.smtp->caFile
            && a.smtp->timeout == b.smtp->timeout);
}

} // namespace

FuzzOutcome fuzzOneCloudConfiguration(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString fileSource = QStringLiteral("cloud.json");
    const CloudConfiguration fromFile = CloudConfiguration::fromJson(bytes, fileSource);
    expectWholeConfiguration(fromFile, fileSource);

    // The same bytes, now decoded to text first: malformed UTF-8 is replaced here, while fromJson
    // received it raw.
    const CloudConfiguration fromEnvironment = CloudConfiguration::fromEnvironmentValue(QString::fromUtf8(bytes));
    expectWholeConfiguration(fromEnvironment, QString::fromLatin1(CloudConfiguration::kEnvironmentVariable));

    // What was read, written as cloud.json, reads back the same.
    if (fromFile.mode == CloudConfiguration::Mode::Embedded) {
        const CloudConfiguration reread = CloudConfiguration::fromJson(fileForm(fromFile), fileSource);
        // The mode is compared too, so a written form that is refused on rereading also breaks the
        // promise.
        expectPromise(sameConfiguration(reread, fromFile), "a configuration does not read back from its file form");
    }
    return fromFile.mode == CloudConfiguration::Mode::Embedded ? FuzzOutcome::Read : FuzzOutcome::Refused;
}

} // namespace quorvalin::fuzz
