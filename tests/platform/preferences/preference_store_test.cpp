/*
 * Exercises a typed key-value store over two backends, one in memory and one writing a JSON file.
 * A value can be read back as soon as it is set, while flush brings it to the backend and tells
 * whether the save worked; destroying the store writes what is still pending. The file tests write
 * through one store and then open a second on the same path, so the first has to be flushed or
 * destroyed before the second reads. A file that does not decode is moved aside whole, and the
 * store starts empty.
 */
#include "platform/preferences/json_file_preference_backend.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace quorvalin;

namespace {

// Gives empty bytes both for an empty file and for one that cannot be opened, so a caller that
// must tell them apart has to compare with known content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, and the
// calling test runs on. The file is closed on return, so the content is on disk when the caller
// opens it.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(PreferenceStoreTest, keepsTheFiveKindsApart)
{
    PreferenceStore store(std::make_shared<MemoryPreferenceBackend>());
    store.setBool(QStringLiteral("flag"), true);
    store.setInt(QStringLiteral("count"), 12);
    // The integer 12, the real 12.0 and the text "12" all look like twelve, so a getter that
    // converted between kinds would return a value in the checks below where nothing is expected.
    store.setDouble(QStringLiteral("rate"), 12.0);
    store.setString(QStringLiteral("name"), QStringLiteral("12"));
    store.setStringList(QStringLiteral("names"), {QStringLiteral("a"), QStringLiteral("b")});

    // An empty result does not compare equal to any value, so these checks fail for a missing
    // entry as well as for a wrong one.
    EXPECT_EQ(store.getBool(QStringLiteral("flag")), true);
    EXPECT_EQ(store.getInt(QStringLiteral("count")), 12);
    EXPECT_EQ(store.getDouble(QStringLiteral("rate")), 12.0);
    EXPECT_EQ(store.getString(QStringLiteral("name")), QStringLiteral("12"));
    EXPECT_EQ(store.getStringList(QStringLiteral("names")), QStringList({QStringLiteral("a"), QStringLiteral("b")}));

    // Read as another kind: nothing, never a conversion.
    EXPECT_FALSE(store.getInt(QStringLiteral("flag")));
    EXPECT_FALSE(store.getDouble(QStringLiteral("count")));
    EXPECT_FALSE(store.getInt(QStringLiteral("rate")));
    EXPECT_FALSE(store.getInt(QStringLiteral("name")));
    EXPECT_FALSE(store.getString(QStringLiteral("names")));
    EXPECT_FALSE(store.getBool(QStringLiteral("missing")));

    // A new value of another kind replaces the old one.
    store.setString(QStringLiteral("count"), QStringLiteral("twelve"));
    // A key holds one value of one kind: setting the text drops the integer 12 stored above and
    // does not keep the two side by side.
    EXPECT_FALSE(store.getInt(QStringLiteral("count")));
    EXPECT_EQ(store.getString(QStringLiteral("count")), QStringLiteral("twelve"));
}

TEST(PreferenceStoreTest, containsAndRemove)
{
    auto backend = std::make_shared<MemoryPreferenceBackend>();
    PreferenceStore store(backend);
    store.setString(QStringLiteral("tenant_company_id"), QStringLiteral("c1"));
    EXPECT_TRUE(store.containsKey(QStringLiteral("tenant_company_id")));
    store.remove(QStringLiteral("tenant_company_id"));
    // Removing a key that was never set is allowed and has no effect.
    store.remove(QStringLiteral("never_there"));
    EXPECT_FALSE(store.containsKey(QStringLiteral("tenant_company_id")));
    EXPECT_TRUE(test::run(store.flush()));
    // Looks at the backend rather than the store, so a removal that was made only in the store's
    // memory would show up here.
    EXPECT_TRUE(backend->saved().empty());
}

TEST(PreferenceStoreTest, fileRoundTripKeepsKindsAndExtremes)
{
    QTemporaryDir dir;
    // The config folder does not exist in the fresh temporary directory, so the save has to create
    // it.
    const QString path = dir.filePath(QStringLiteral("config/preferences.json"));
    // The largest 64-bit integer, 9223372036854775807, has no exact double: it would round to
    // 9223372036854775808. It survives only if integers never pass through a floating-point number
    // on the way to the file and back.
    const qint64 big = std::numeric_limits<qint64>::max();
    {
        PreferenceStore store(std::make_shared<JsonFilePreferenceBackend>(path));
        store.setInt(QStringLiteral("big"), big);
        store.setInt(QStringLiteral("small"), std::numeric_limits<qint64>::min());
        // A whole real must still be a real after reloading. Written as a bare 12 it would look
        // like an integer, which the getInt check after reopening guards against.
        store.setDouble(QStringLiteral("whole"), 12.0);
        store.setDouble(QStringLiteral("tenth"), 0.1);
        // Letters outside ASCII, quotes and a line break cover both the encoding and the escaping
        // of text.
        store.setString(QStringLiteral("turkish"), QStringLiteral("İstanbul ığüşöç \"quoted\"\n"));
        // An empty list, like the false below, is a stored value. After reopening it must come
        // back as such and not as a missing entry.
        store.setStringList(QStringLiteral("empty_list"), {});
        store.setBool(QStringLiteral("off"), false);
        EXPECT_TRUE(test::run(store.flush()));
    }
    PreferenceStore reopened(std::make_shared<JsonFilePreferenceBackend>(path));
    EXPECT_EQ(reopened.getInt(QStringLiteral("big")), big);
    EXPECT_EQ(reopened.getInt(QStringLiteral("small")), std::numeric_limits<qint64>::min());
    EXPECT_EQ(reopened.getDouble(QStringLiteral("whole")), 12.0);
    EXPECT_FALSE(reopened.getInt(QStringLiteral("whole")));
    EXPECT_EQ(reopened.getDouble(QStringLiteral("tenth")), 0.1);
    EXPECT_EQ(reopened.getString(QStringLiteral("turkish")), QStringLiteral("İstanbul ığüşöç \"quoted\"\n"));
    EXPECT_EQ(reopened.getStringList(QStringLiteral("empty_list")), QStringList());
    EXPECT_EQ(reopened.getBool(QStringLiteral("off")), false);
    // The mask keeps the read bits of the group and of others; zero means that neither may read
    // the file.
    EXPECT_EQ(QFile(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST(PreferenceStoreTest, nonFiniteRealsStayOutOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    // JSON has no notation for NaN or the infinities, so a number written from one of these would
    // make the whole file unreadable.
    const double nonFinite[] = {std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
    {
        PreferenceStore store(std::make_shared<JsonFilePreferenceBackend>(path));
        store.setString(QStringLiteral("kept"), QStringLiteral("yes"));
        for (int i = 0; i < 3; ++i)
            store.setDouble(QStringLiteral("bad%1").arg(i), nonFinite[i]);
        // Leaving these values out does not count as a failed save: flush reports success though
        // three of the four entries are not written.
        EXPECT_TRUE(test::run(store.flush()));
    }
    // The file still reads, with everything else in it.
    PreferenceStore reopened(std::make_shared<JsonFilePreferenceBackend>(path));
    // The full key list is compared, so bad0, bad1 and bad2 must be gone entirely, not kept with
    // some replacement value.
    EXPECT_EQ(reopened.keys(), QStringList({QStringLiteral("kept")}));
}

TEST(PreferenceStoreTest, writesAtomicallyAndLeavesNoTemporaryFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    PreferenceStore store(std::make_shared<JsonFilePreferenceBackend>(path));
    store.setString(QStringLiteral("a"), QStringLiteral("first"));
    // Ensures a complete file exists before the loop, so each read below has something to decode.
    ASSERT_TRUE(test::run(store.flush()));
    const QByteArray before = readFile(path);

    // Many changes in a row: the file always parses, and ends with the last value.
    for (int i = 0; i < 200; ++i) {
        store.setInt(QStringLiteral("n"), i);
        // There is no flush in the loop, so a read may meet a save at any stage. It must see a
        // whole old file or a whole new one; a half-written one would make decode throw.
        const QByteArray now = readFile(path);
        EXPECT_NO_THROW(JsonFilePreferenceBackend::decode(now));
    }
    ASSERT_TRUE(test::run(store.flush()));
    EXPECT_NE(readFile(path), before);
    // The loop sets 0 to 199, so the last value is 199. decode is used directly here, to look at
    // the file itself and not at the store's memory.
    EXPECT_EQ(JsonFilePreferenceBackend::decode(readFile(path)).at(QStringLiteral("n")), PreferenceValue(qint64(199)));
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also
    // break this check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("preferences.json")}));
}

TEST(PreferenceStoreTest, destroyingTheStoreWritesWhatIsPending)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    {
        PreferenceStore store(std::make_shared<JsonFilePreferenceBackend>(path));
        for (int i = 0; i < 50; ++i)
            store.setInt(QStringLiteral("n"), i);
    } // no flush, no event loop
    PreferenceStore reopened(std::make_shared<JsonFilePreferenceBackend>(path));
    // The loop sets 0 to 49, and the last of them must win even though the changes were never
    // flushed.
    EXPECT_EQ(reopened.getInt(QStringLiteral("n")), 49);
}

TEST(PreferenceStoreTest, corruptFileIsKeptAsideAndTheStoreStartsEmpty)
{
    // Several numbers are chosen so that a careless conversion would yield something plausible.
    // 18446744073709551617 is 2^64 + 1 and would wrap to the valid format 1; 18446744073709551615
    // would wrap to -1; 9223372036854775808 and -9223372036854775809 lie one step outside the
    // signed 64-bit range. Kinds are strict too: 1.0 is no format number, and 12 is no real.
    const QByteArray contents[] = {
        // Not a preferences document.
        "{\"format\":1,\"values\":{\"a\":", // cut short
        "not json at all",
        "[]",
        "{\"values\":{}}",
        "{\"format\":1}",
        "{\"format\":1,\"values\":[]}",
        // A format that is not the integer 1.
        "{\"format\":2,\"values\":{}}",
        "{\"format\":1e75,\"values\":{}}",
        "{\"format\":\"1\",\"values\":{}}",
        "{\"format\":1.0,\"values\":{}}",
        "{\"format\":18446744073709551617,\"values\":{}}",
        "{\"format\":null,\"values\":{}}",
        // An integer that is not one, or beyond 64 signed bits: never wrapped or cut.
        "{\"format\":1,\"values\":{\"a\":{\"int\":\"seven\"}}}",
        "{\"format\":1,\"values\":{\"a\":{\"int\":18446744073709551615}}}",
        "{\"format\":1,\"values\":{\"a\":{\"int\":9223372036854775808}}}",
        "{\"format\":1,\"values\":{\"a\":{\"int\":-9223372036854775809}}}",
        "{\"format\":1,\"values\":{\"a\":{\"int\":1e75}}}",
        "{\"format\":1,\"values\":{\"a\":{\"int\":1.5}}}",
        "{\"format\":1,\"values\":{\"a\":{\"int\":true}}}",
        // Other kinds holding a value of another type (a real is written with a fraction).
        "{\"format\":1,\"values\":{\"a\":{\"real\":12}}}",
        "{\"format\":1,\"values\":{\"a\":{\"real\":null}}}",
        "{\"format\":1,\"values\":{\"a\":{\"real\":\"0.1\"}}}",
        "{\"format\":1,\"values\":{\"a\":{\"bool\":1}}}",
        "{\"format\":1,\"values\":{\"a\":{\"text\":7}}}",
        "{\"format\":1,\"values\":{\"a\":{\"texts\":\"x\"}}}",
        "{\"format\":1,\"values\":{\"a\":{\"texts\":[\"x\",1]}}}",
        // An entry that is not one known kind.
        "{\"format\":1,\"values\":{\"a\":{\"float\":1.5}}}",
        "{\"format\":1,\"values\":{\"a\":{}}}",
        "{\"format\":1,\"values\":{\"a\":{\"int\":1,\"real\":1.0}}}",
        "{\"format\":1,\"values\":{\"a\":7}}",
        "{\"format\":1,\"values\":{\"a\":null}}",
        // One bad entry among good ones: nothing is taken from the file.
        "{\"format\":1,\"values\":{\"a\":{\"int\":1},\"b\":{\"int\":18446744073709551615},\"c\":{\"text\":\"x\"}}}",
    };
    for (const QByteArray &content : contents) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        writeFile(path, content);

        // Starts before the store is built, because the file is read and the complaint logged
        // during construction.
        test::DebugLogCapture log;
        // The optional lets the store be built inside ASSERT_NO_THROW and still be used after that
        // statement.
        std::optional<PreferenceStore> store;
        ASSERT_NO_THROW(store.emplace(std::make_shared<JsonFilePreferenceBackend>(path))) << content.constData();
        EXPECT_TRUE(store->keys().isEmpty()) << content.constData();
        ASSERT_EQ(log.lines().size(), 1) << content.constData();
        EXPECT_TRUE(log.lines().constFirst().contains(QStringLiteral("moved to"))) << log.lines().constFirst().toStdString();

        // Only the fixed part of the name is matched, as the ending differs from case to case.
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("preferences.json.corrupt-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << content.constData();
        // The set-aside copy holds the original bytes unchanged, so the user's data can still be
        // recovered by hand.
        EXPECT_EQ(readFile(dir.filePath(aside.constFirst())), content);

        // The store works on: a new value is saved into a fresh file.
        store->setBool(QStringLiteral("ok"), true);
        ASSERT_TRUE(test::run(store->flush()));
        // A size of one means that only "ok" is in the new file. In the last row the good entries
        // a and c must not reappear beside it.
        EXPECT_EQ(JsonFilePreferenceBackend::decode(readFile(path)).size(), 1u);
    }
}

TEST(PreferenceStoreTest, failedSaveIsReportedAndRetried)
{
    QTemporaryDir dir;
    // A folder where the file should be: every save fails.
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    // mkpath makes a directory with the very name of the preferences file.
    ASSERT_TRUE(QDir().mkpath(path));
    PreferenceStore store(std::make_shared<JsonFilePreferenceBackend>(path));
    store.setString(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_FALSE(test::run(store.flush()));
    EXPECT_EQ(store.getString(QStringLiteral("k")), QStringLiteral("v")); // nothing lost in memory

    ASSERT_TRUE(QDir(path).removeRecursively());
    // No value was set since the failed save, so this flush succeeds in writing "k" only if the
    // store still counted it as pending.
    EXPECT_TRUE(test::run(store.flush()));
    PreferenceStore reopened(std::make_shared<JsonFilePreferenceBackend>(path));
    EXPECT_EQ(reopened.getString(QStringLiteral("k")), QStringLiteral("v"));
}
