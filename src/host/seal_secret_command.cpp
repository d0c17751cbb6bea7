/*
 * Reads one line from standard input, seals it with the secret key and prints the result as
 * Base64. Messages go to standard error, so standard output can be piped on. The exit code is 2
 * for an empty line or no input, 1 when sealing throws a CloudException and 0 on success.
 */
#include "host/seal_secret_command.h"

#include "platform/cloud/cloud_configuration.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/embedded_cloud_backend.h"
#include "platform/cloud/security/cloud_secret_key.h"

#include <QTextStream>

namespace quorvalin {

int runSealSecretCommand()
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    const QString secret = in.readLine();
    if (secret.isEmpty()) {
        err << "quorvalin --seal-secret: give the secret on standard input, for example: "
               "printf '%s\\n' \"$SMTP_PASSWORD\" | quorvalin --seal-secret\n";
        return 2;
    }
    const CloudConfiguration configuration = CloudConfiguration::load();
    // A key path from the configuration takes precedence over the default one.
    const QString keyPath = configuration.secretKeyPath.isEmpty() ? CloudSecretKey::defaultPath() : configuration.secretKeyPath;
    try {
        out << QString::fromLatin1(EmbeddedCloudBackend::sealSecret(keyPath, secret).toBase64()) << '\n';
        return 0;
    } catch (const CloudException &error) {
        err << "quorvalin --seal-secret: " << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}

} // namespace quorvalin
