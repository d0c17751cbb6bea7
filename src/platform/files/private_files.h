#pragma once

#include <QString>
#include <QStringList>

namespace quorvalin {

// The application's own folders and files are for the user alone: folders 0700, files without
// any group or other permission. Files written through AtomicFileWriter and the key file are
// created that way; these functions give the same to folders, to the database file (whose
// journal and WAL files SQLite creates with the main file's permissions) and to what an older
// version left behind with looser modes.
namespace PrivateFiles {

// Creates the folder and its missing parents, each new one 0700. Folders that exist keep
// their mode. False when the folder cannot be made.
bool makeFolder(const QString &path);

// Makes the file for the user alone before a library that honours the umask opens it: creates
// it empty with mode 0600 when missing (its folder must exist), otherwise takes away its group
// and other permissions. An error text, or "" on success.
QString prepareFile(const QString &path);

// Creates the folder when missing, then makes it and every folder under it 0700 and takes the
// group and other permissions away from every file in it. Symbolic links and entries of other
// users are left alone. The entries that could not be changed, as error texts.
QStringList secureFolder(const QString &path);

// The data, configuration and cache folders of the application.
QStringList applicationFolders();

// secureFolder() for each application folder; failures go to the debug log only, since the
// application still works with looser modes.
void secureApplicationFolders();

} // namespace PrivateFiles

} // namespace quorvalin
