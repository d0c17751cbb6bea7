#pragma once

namespace quorvalin {

// `quorvalin --seal-secret`: reads a secret from standard input (one line; the line break is not
// part of it) and prints it sealed with this installation's secret key, as Base64, for the
// "password" of the "mail" object in cloud.json. Returns the process exit code.
int runSealSecretCommand();

} // namespace quorvalin
