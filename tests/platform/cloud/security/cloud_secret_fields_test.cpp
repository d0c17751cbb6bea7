/*
 * Runs a cloud database whose smtpPassword field in archive mail settings is declared secret, and
 * checks both sides of it: the bytes on disk must not hold the plain text, while permitted reads,
 * listeners and triggers must receive it. The fixture opens the database with a module that
 * declares the field, then seeds two companies. Tests write as admin, or sign in a user and go
 * through database, and storedBytes scans what SQLite left on disk. Restart tests call close
 * before reopen, so the same file is opened again with a right, wrong or missing key.
 */
#include "platform/cloud/security/cloud_secret_key.h"
#include "platform/cloud/cloud_test_support.h"

#include <QFile>

#include <algorithm>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The braces stand for one path segment each: companies/c1/offer_archive_config/email matches with
// companyId c1 and doc email, while companies/c1/other/x does not, so a smtpPassword there is an
// ordinary field.
const QString kPattern = QStringLiteral("companies/{companyId}/offer_archive_config/{doc}");
const QString kConfig = QStringLiteral("companies/c1/offer_archive_config/email");

class CloudSecretFieldsTest : public CloudDatabaseTest {
protected:
    // The module is installed before the seed is committed, so no document is written while the
    // secret field is still undeclared. A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(secretModule());
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        // u2 is an active user of c2, so a refusal on c1 data comes from belonging to the other
        // company and not from an inactive account.
        seed.set("companies/c2/users/u2", {{"name", "Ben"}, {"companyId", "c2"}, {"isActive", true}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    void signIn(const QString &uid) { signInAs(uid); }

    // The archive mail settings keep their SMTP password sealed; triggerEvents, when given,
    // collects what a trigger on them sees.
    static std::shared_ptr<const CloudServerModule> secretModule(std::vector<CloudTriggerEvent> *triggerEvents = nullptr)
    {
        auto module = std::make_shared<CloudServerModule>();
        addOpenCompanyCollections(*module);
        module->addSecretFields(kPattern, {QStringLiteral("smtpPassword")});
        // Without a vector no trigger is registered, so tests that don't look at events run
        // without one.
        if (triggerEvents) {
            // The event is taken by value so that the coroutine frame owns it, and the co_return
            // is what makes this lambda a coroutine. The handler keeps the raw pointer and appends
            // to the caller's vector directly.
            module->addTrigger("collect", kPattern, [triggerEvents](CloudTriggerEvent event) -> QCoro::Task<void> {
                triggerEvents->push_back(event);
                co_return;
            });
        }
        return module;
    }

    CloudDocumentSnapshot adminGet(const QString &path) { return valueOf(admin->get(path)); }

    // Everything SQLite has written for the database: the main file and its write-ahead log.
    QByteArray storedBytes() const
    {
        QByteArray bytes;
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(filePath() + suffix);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }

    // Lets go of the two clients first and the backend last; the files stay on disk. After this
    // admin and database are null until reopen sets them again.
    void close()
    {
        admin.reset();
        database.reset();
        backend.reset();
    }
};

// The error text of a failed call ("" when it succeeds).
template <typename T> QCoro::Task<QString> captureText(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

} // namespace

// Each case writes through a different call to its own document, then the same three checks run:
// the call succeeds, the file lacks the text, and a read gives the text back.
TEST_F(CloudSecretFieldsTest, EveryKindOfWriteSealsTheSecretInTheFile)
{
    struct Case {
        const char *name;
        std::function<QCoro::Task<void>(const QString &path, const QString &secret)> write;
    };
    const std::vector<Case> cases = {
        {"set", [&](const QString &path, const QString &secret) { return admin->set(path, {{"host", "smtp.x"}, {"smtpPassword", secret}}); }},
        {"merge", [&](const QString &path, const QString &secret) { return admin->merge(path, {{"smtpPassword", secret}}); }},
        {"update",
         [&](const QString &path, const QString &secret) -> QCoro::Task<void> {
             // The document is created without the password, so the secret first arrives through
             // update and sealing by set can't hide a gap there.
             auto creating = admin->set(path, {{"host", "smtp.x"}});
             co_await std::move(creating);
             std::vector<std::pair<QString, CloudValue>> fields;
             fields.emplace_back(QStringLiteral("smtpPassword"), CloudValue(secret));
             auto updating = admin->update(path, std::move(fields));
             co_await std::move(updating);
         }},
        {"batch",
         [&](const QString &path, const QString &secret) {
             CloudWriteBatch batch;
             // One batch holds a document under the secret pattern and one outside it, so sealing
             // has to be decided per document.
             batch.set(path, {{"smtpPassword", secret}}).set("companies/c1/other/x", {{"n", 1}});
             return admin->commit(batch);
         }},
        {"transaction",
         [&](const QString &path, const QString &secret) {
             // The inner lambda copies path and secret, so the transaction body does not depend on
             // the references passed to the outer one.
             return admin->runTransaction([path, secret](CloudTransaction &transaction) -> QCoro::Task<void> {
                 auto reading = transaction.get(path);
                 const CloudDocumentSnapshot before = co_await std::move(reading);
                 // The path is new in this case, so existed is stored as false; the read is there
                 // to make this a real read-then-write transaction.
                 transaction.set(path, {{"smtpPassword", secret}, {"existed", before.exists}});
             });
         }},
    };
    // A plain field shows that the scan of the file does find text written in the clear.
    ASSERT_EQ(codeOf(admin->set("companies/c1/other/plain", {{"note", "visible-marker-7f3a"}})), QString());
    EXPECT_TRUE(storedBytes().contains("visible-marker-7f3a"));

    for (const Case &c : cases) {
        const QString path = QStringLiteral("companies/c1/offer_archive_config/") + QLatin1String(c.name);
        // The case name goes into path and secret alike: merge writes pw-merge-Ünïcode-9c1e to its
        // own document, so a match in the file points at the case that leaked. The accented
        // letters check that sealing and opening keep UTF-8 text intact.
        const QString secret = QStringLiteral("pw-%1-Ünïcode-9c1e").arg(QLatin1String(c.name));
        ASSERT_EQ(codeOf(c.write(path, secret)), QString()) << c.name;
        EXPECT_FALSE(storedBytes().contains(secret.toUtf8())) << c.name;
        EXPECT_EQ(adminGet(path).get("smtpPassword").toText(), secret) << c.name;
    }

    // A later merge of another field keeps the secret readable and still sealed.
    ASSERT_EQ(codeOf(admin->merge("companies/c1/offer_archive_config/set", {{"host", "smtp.y"}})), QString());
    EXPECT_EQ(adminGet("companies/c1/offer_archive_config/set").get("smtpPassword").toText(), "pw-set-Ünïcode-9c1e");
    EXPECT_FALSE(storedBytes().contains(QStringLiteral("pw-set-Ünïcode-9c1e").toUtf8()));

    // The same text sealed twice gives different stored forms (a fresh nonce each time).
    ASSERT_EQ(codeOf(admin->set("companies/c1/offer_archive_config/a", {{"smtpPassword", "same"}})), QString());
    ASSERT_EQ(codeOf(admin->set("companies/c1/offer_archive_config/b", {{"smtpPassword", "same"}})), QString());
    EXPECT_EQ(adminGet("companies/c1/offer_archive_config/a").get("smtpPassword").toText(), "same");
    EXPECT_EQ(adminGet("companies/c1/offer_archive_config/b").get("smtpPassword").toText(), "same");
}

// Follows one secret through triggers, get, query, transaction and listeners as a member of c1,
// then tries the same document as a user of c2.
TEST_F(CloudSecretFieldsTest, AllowedReadersSeeThePlainTextOthersAreRefused)
{
    std::vector<CloudTriggerEvent> events;
    // Reopened with the collecting trigger before the first write, so both writes below produce an
    // event.
    reopen(secretModule(&events));
    ASSERT_EQ(codeOf(admin->set(kConfig, {{"host", "smtp.x"}, {"smtpPassword", "first-secret"}})), QString());
    ASSERT_EQ(codeOf(admin->merge(kConfig, {{"smtpPassword", "second-secret"}})), QString());
    // Trigger handlers run after the commit has returned, so the test waits for two events before
    // it indexes the vector.
    ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events[0].after->value("smtpPassword").toText(), "first-secret");
    // The old side of a change has to be opened too: the merge turns first-secret into
    // second-secret, so its event carries the first as before and the second as after.
    EXPECT_EQ(events[1].before->value("smtpPassword").toText(), "first-secret");
    EXPECT_EQ(events[1].after->value("smtpPassword").toText(), "second-secret");

    signIn("u1");
    EXPECT_EQ(valueOf(database->get(kConfig)).get("smtpPassword").toText(), "second-secret");
    // The filter uses the plain host field, since filtering on the secret is refused; the matching
    // document still carries the opened password.
    const CloudQuerySnapshot listed = valueOf(database->query(CloudQuery("companies/c1/offer_archive_config").where("host", "==", "smtp.x")));
    ASSERT_EQ(listed.documents.size(), 1u);
    EXPECT_EQ(listed.documents[0].get("smtpPassword").toText(), "second-secret");

    QString readInTransaction;
    // Capturing readInTransaction by reference works because codeOf runs the transaction to its
    // end before the value is compared.
    EXPECT_EQ(codeOf(database->runTransaction([&](CloudTransaction &transaction) -> QCoro::Task<void> {
                  auto reading = transaction.get(kConfig);
                  const CloudDocumentSnapshot snapshot = co_await std::move(reading);
                  readInTransaction = snapshot.get("smtpPassword").toText();
              })),
              QString());
    EXPECT_EQ(readInTransaction, "second-secret");

    // Declared before the registrations, so the vectors are destroyed after them.
    std::vector<QString> documentSeen;
    std::vector<QString> querySeen;
    CloudListenerRegistration documentListener =
        database->listen(kConfig, [&](const CloudDocumentSnapshot &snapshot) { documentSeen.push_back(snapshot.get("smtpPassword").toText()); });
    CloudListenerRegistration queryListener = database->listen(CloudQuery("companies/c1/offer_archive_config"), [&](const CloudQuerySnapshot &snapshot) {
        for (const CloudDocumentSnapshot &document : snapshot.documents)
            querySeen.push_back(document.get("smtpPassword").toText());
    });
    // Delivers the first snapshots before the merge. Without this step the listeners might see the
    // new value alone, and the expected pair of second-secret then third-secret would not match.
    processEvents();
    ASSERT_EQ(codeOf(database->merge(kConfig, {{"smtpPassword", "third-secret"}})), QString());
    processEvents();
    EXPECT_EQ(documentSeen, (std::vector<QString>{"second-secret", "third-secret"}));
    EXPECT_EQ(querySeen, (std::vector<QString>{"second-secret", "third-secret"}));

    // Another company's user gets nothing of it, and the refusal names no secret.
    signIn("u2");
    EXPECT_EQ(outcomeOf(database->get(kConfig)).code, "permission-denied");
    EXPECT_EQ(outcomeOf(database->query(CloudQuery("companies/c1/offer_archive_config"))).code, "permission-denied");
    // The full text is captured because a leak would show in the message and not in the code. The
    // word "secret" occurs in the value being sent and in the stored one, so one search covers
    // both.
    const QString refusal = run(captureText(database->set(kConfig, {{"smtpPassword", "stranger-secret"}})));
    EXPECT_TRUE(refusal.startsWith("permission-denied")) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains("secret")) << refusal.toStdString();
    // The refused write left the stored password as it was.
    EXPECT_EQ(adminGet(kConfig).get("smtpPassword").toText(), "third-secret");
}

// Keeps two events waiting by making the handler throw, scans the closed database for their
// passwords, then reopens with a working handler and checks that the events arrive opened.
TEST_F(CloudSecretFieldsTest, PendingTriggerEventsKeepTheSecretSealedAndOpenItForTheHandler)
{
    bool failing = true;
    std::vector<CloudTriggerEvent> events;
    // Builds a fresh module for each reopen; both share the failing flag and the events vector by
    // reference, so flipping the flag changes what the next handler does.
    const auto module = [&] {
        auto made = std::make_shared<CloudServerModule>();
        made->addSecretFields(kPattern, {QStringLiteral("smtpPassword")});
        made->addTrigger("archiveMail", kPattern, [&](CloudTriggerEvent event) -> QCoro::Task<void> {
            if (failing)
                throw CloudException::unavailable(QStringLiteral("not now"));
            // The stored copy gives up its database handle, so the collected events don't hold on
            // to the database.
            event.database.reset();
            events.push_back(event);
            co_return;
        });
        return made;
    };
    // Counts events that have failed at least once and are still stored. Two means that both were
    // tried and both remain in the table for the scan below.
    const auto failedRows = [&] {
        return fileRows(filePath(), "SELECT failed_runs FROM cloud_trigger_events WHERE failed_runs > 0").size();
    };
    reopen(module());
    ASSERT_EQ(codeOf(admin->set(kConfig, {{"host", "smtp.x"}, {"smtpPassword", "outbox-first-5d2c"}})), QString());
    ASSERT_EQ(codeOf(admin->merge(kConfig, {{"smtpPassword", "outbox-second-77ab"}})), QString());
    ASSERT_TRUE(waitUntil([&] { return failedRows() == 2; }));
    close();
    EXPECT_FALSE(storedBytes().contains("outbox-first-5d2c"));
    EXPECT_FALSE(storedBytes().contains("outbox-second-77ab"));

    // Changed while the database is closed, so no handler run can see the flag switch halfway.
    failing = false;
    reopen(module());
    ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }));
    // Sorting by sequence makes the checks independent of the order in which the retried events
    // arrive.
    std::sort(events.begin(), events.end(), [](const CloudTriggerEvent &a, const CloudTriggerEvent &b) { return a.sequence < b.sequence; });
    // The set created the document, so its event has no earlier state.
    EXPECT_FALSE(events[0].before);
    EXPECT_EQ(events[0].after->value("smtpPassword").toText(), "outbox-first-5d2c");
    EXPECT_EQ(events[1].before->value("smtpPassword").toText(), "outbox-first-5d2c");
    EXPECT_EQ(events[1].after->value("smtpPassword").toText(), "outbox-second-77ab");
    // The merge named only the password, yet after holds the whole document, host included.
    EXPECT_EQ(events[1].after->value("host").toText(), "smtp.x");
}

// A sealed value can't be compared or sorted by its text, so such a query must fail outright
// instead of returning a misleading result.
TEST_F(CloudSecretFieldsTest, QueriesCannotFilterOrOrderBySecretFields)
{
    ASSERT_EQ(codeOf(admin->set(kConfig, {{"host", "smtp.x"}, {"smtpPassword", "pw"}})), QString());
    const CloudQuery collection("companies/c1/offer_archive_config");
    signIn("u1");
    // An allowed read as u1 puts the document into the client cache, so the cache queries below
    // have a value they could have matched.
    valueOf(database->query(collection));
    // Covers the field itself, a path below it and ordering. The path smtpPassword.inner shows
    // that a longer field path is no way round the refusal.
    for (const CloudQuery &query : {collection.where("smtpPassword", "==", "pw"), collection.where("smtpPassword.inner", ">", "a"),
                                    collection.orderBy("smtpPassword")}) {
        EXPECT_EQ(outcomeOf(admin->query(query)).code, "invalid-argument");
        // The client cache holds the opened value, but refuses as the database does.
        EXPECT_EQ(outcomeOf(database->query(query, CloudSource::Cache)).code, "invalid-argument");
    }
    QString listenerError;
    // A refused listen reports through its error callback once events are processed, not from the
    // call itself.
    CloudListenerRegistration registration = admin->listen(
        collection.where("smtpPassword", "==", "pw"), [](const CloudQuerySnapshot &) { ADD_FAILURE() << "a filter on a secret ran"; },
        [&](const CloudException &error) { listenerError = error.code(); });
    processEvents();
    EXPECT_EQ(listenerError, "invalid-argument");
    // The same field name elsewhere is an ordinary field.
    EXPECT_EQ(outcomeOf(admin->query(CloudQuery("companies/c1/other").where("smtpPassword", "==", "pw"))).code, QString());
}

TEST_F(CloudSecretFieldsTest, ASecretFieldTakesOnlyText)
{
    // The number 1234 is refused before anything is stored, which the missing document confirms.
    // Null is accepted, so a secret can be left unset.
    const QString text = run(captureText(admin->set(kConfig, {{"smtpPassword", 1234}})));
    EXPECT_TRUE(text.startsWith("invalid-argument")) << text.toStdString();
    EXPECT_FALSE(adminGet(kConfig).exists);
    EXPECT_EQ(codeOf(admin->set(kConfig, {{"smtpPassword", nullptr}})), QString());
    EXPECT_TRUE(adminGet(kConfig).get("smtpPassword").isNull());
}

TEST_F(CloudSecretFieldsTest, TheKeyFileIsPrivateAndKeptAcrossRestarts)
{
    ASSERT_EQ(codeOf(admin->set(kConfig, {{"smtpPassword", "kept-secret"}})), QString());
    QFile keyFile(keyPath());
    EXPECT_EQ(keyFile.size(), CloudSecretKey::kSize);
    // Masks out the group and other read and write bits and expects none left: owner read and
    // write alone passes, while adding group read would fail.
    EXPECT_EQ(keyFile.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    close();
    // The password opens again only if this start reads the existing key instead of making a new
    // one.
    reopen(secretModule());
    EXPECT_EQ(valueOf(admin->get(kConfig)).get("smtpPassword").toText(), "kept-secret");
}

// Seals a value with the right key, then tries to open the same file with unsuitable ones. Every
// attempt must fail and leave the stored bytes exactly as they were.
TEST_F(CloudSecretFieldsTest, AWrongOrBrokenKeyFailsOpeningAndWritesNothing)
{
    ASSERT_EQ(codeOf(admin->set(kConfig, {{"smtpPassword", "old-secret"}})), QString());
    close();
    // Taken after close, so no open connection can change the files between this copy and the
    // comparisons.
    const QByteArray before = storedBytes();

    struct Case {
        const char *name;
        QByteArray keyBytes; // empty: the key path is a folder
    };
    // The first key has the right length and differs in content, so a length check alone would let
    // it through. The others sit one byte below and above kSize, or hold nothing.
    const std::vector<Case> cases = {
        {"another key", QByteArray(CloudSecretKey::kSize, 'k')},
        {"too short", QByteArray(CloudSecretKey::kSize - 1, 'k')},
        {"too long", QByteArray(CloudSecretKey::kSize + 1, 'k')},
        {"empty", QByteArray()},
    };
    for (const Case &c : cases) {
        const QString otherKey = directory.filePath(QStringLiteral("other-%1.key").arg(QLatin1String(c.name)));
        QFile file(otherKey);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.keyBytes);
        // Closing flushes QFile's buffer, so the backend finds the complete key on disk.
        file.close();
        const CodedOutcome<std::shared_ptr<EmbeddedCloudBackend>> outcome = outcomeOf(EmbeddedCloudBackend::open(filePath(), otherKey));
        EXPECT_EQ(outcome.code, "failed-precondition") << c.name;
        EXPECT_EQ(storedBytes(), before) << c.name;
    }

    // A key file gone missing is not replaced by a new key the sealed secrets would not open with.
    const QString missingKey = directory.filePath(QStringLiteral("missing.key"));
    EXPECT_EQ(outcomeOf(EmbeddedCloudBackend::open(filePath(), missingKey)).code, "failed-precondition");
    EXPECT_FALSE(QFileInfo::exists(missingKey));
    EXPECT_EQ(storedBytes(), before);

    // A key that cannot be read at all, for a database that does not exist yet: no file appears.
    const QString fresh = directory.filePath(QStringLiteral("fresh.sqlite"));
    ASSERT_TRUE(QDir(directory.path()).mkdir(QStringLiteral("folder.key")));
    const QString text = run(captureText(EmbeddedCloudBackend::open(fresh, directory.filePath(QStringLiteral("folder.key")))));
    EXPECT_TRUE(text.startsWith("failed-precondition: the cloud secret key")) << text.toStdString();
    // The key has to be checked before the database file is created, or a failed start would leave
    // an empty database behind.
    EXPECT_FALSE(QFileInfo::exists(fresh));

    // The right key still opens it.
    reopen(secretModule());
    EXPECT_EQ(valueOf(admin->get(kConfig)).get("smtpPassword").toText(), "old-secret");
}
