/*
 * Checks how the mail settings for the offer archive are read from a CloudMap, written back and
 * judged fit for sending. Reading is lenient for the port and the recipient list but throws
 * TypeError for a text or flag of the wrong type. A port that makes no sense can therefore get
 * through fromFirestore, and canSend is the step that turns it down. The two helpers supply a
 * complete, sendable record that the later tests spoil one field at a time.
 */
#include "features/offers/models/offer_archive_email_config.h"
#include "platform/errors/type_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace quorvalin;

namespace {

// Passes every condition of canSend: switched on, all texts filled, a port in range and one
// recipient. The failing cases rely on this, since each spoils a single thing.
CloudMap sendableArchiveMap()
{
    return {{"enabled", true},
            {"smtpHost", "smtp.example.test"},
            {"smtpPort", 465},
            {"smtpUsername", "archive-user"},
            {"smtpPassword", "Hunter2-Secret"},
            {"fromEmail", "archive@example.test"},
            {"useSsl", true},
            {"ignoreBadCertificate", false},
            {"recipientEmails", CloudArray{CloudValue("a@example.test")}}};
}

// Goes through the reader, so the canSend cases start from the same fields a stored record would
// give.
OfferArchiveEmailConfig::Fields sendableArchiveFields()
{
    return OfferArchiveEmailConfig::fromFirestore(sendableArchiveMap()).fields();
}

} // namespace

// Numbers are truncated towards zero, so 465.9 gives 465 and -1.5 gives -1. Text counts only when
// all of it is an integer apart from outer blanks and a sign; "465 tcp" does not. Whatever gives
// no number falls back to 587. 1e300 is held at the largest 64-bit value, so that it stays out of
// range instead of wrapping round to a port that looks valid.
TEST(OfferArchiveEmailConfigTest, ThePortIsReadLeniently)
{
    const struct {
        const char *what;
        CloudValue stored; // null: the key is left out
        std::int64_t port;
    } cases[] = {
        {"integer", CloudValue(25), 25},
        {"decimal text", CloudValue("465"), 465},
        {"text with blanks and a sign", CloudValue(" +2525 "), 2525},
        {"real number truncated", CloudValue(465.9), 465},
        {"negative real truncated towards zero", CloudValue(-1.5), -1},
        {"not a number", CloudValue("abc"), 587},
        {"text with a unit", CloudValue("465 tcp"), 587},
        {"boolean", CloudValue(true), 587},
        {"missing", CloudValue(), 587},
        {"not finite", CloudValue(std::numeric_limits<double>::quiet_NaN()), 587},
        {"far too large stays out of range", CloudValue(1e300), std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto &c : cases) {
        // The map holds the port at most, so this also shows that no other key is required for
        // reading.
        CloudMap data;
        if (!c.stored.isNull())
            data.insert("smtpPort", c.stored);
        EXPECT_EQ(OfferArchiveEmailConfig::fromFirestore(data).smtpPort(), c.port) << c.what;
    }
}

TEST(OfferArchiveEmailConfigTest, ReadingTrimsTextsButNeverThePasswordAndCleansTheRecipients)
{
    // Five recipient entries become two: the empty text, the blank text and the number 7 are
    // skipped without an error, and the other two are trimmed and keep their order.
    const OfferArchiveEmailConfig config = OfferArchiveEmailConfig::fromFirestore(
        {{"smtpHost", "  smtp.example.test "},
         {"smtpUsername", "\tuser "},
         {"smtpPassword", "  pass word  "},
         {"fromEmail", " from@example.test"},
         {"recipientEmails", CloudArray{CloudValue("  one@example.test "), CloudValue(""), CloudValue(7), CloudValue("   "),
                                        CloudValue("two@example.test")}}});
    EXPECT_EQ(config.smtpHost(), "smtp.example.test");
    EXPECT_EQ(config.smtpUsername(), "user");
    // Blanks can be part of a password, so trimming here would break a login that is correct as
    // stored.
    EXPECT_EQ(config.smtpPassword(), "  pass word  ");
    EXPECT_EQ(config.fromEmail(), "from@example.test");
    EXPECT_EQ(config.recipientEmails(), QStringList({"one@example.test", "two@example.test"}));

    const OfferArchiveEmailConfig empty = OfferArchiveEmailConfig::fromFirestore({});
    EXPECT_EQ(empty.fields(), OfferArchiveEmailConfig::Fields{});
    EXPECT_EQ(OfferArchiveEmailConfig::fromFirestore({{"recipientEmails", "one@example.test"}}).recipientEmails(), QStringList())
        << "a single text is no list";
    EXPECT_EQ(OfferArchiveEmailConfig::fromFirestore({{"smtpHost", nullptr}, {"enabled", nullptr}}).fields(),
              OfferArchiveEmailConfig::Fields{})
        << "null reads as missing";
}

TEST(OfferArchiveEmailConfigTest, AWrongTypedTextOrFlagMakesTheRecordUnreadable)
{
    // Flags are not converted: 1 and "false" are refused, although the port accepts numbers and
    // text alike.
    const std::pair<const char *, CloudValue> cases[] = {
        {"smtpHost", CloudValue(5)},          {"smtpUsername", CloudValue(true)}, {"smtpPassword", CloudValue(12345)},
        {"fromEmail", CloudValue(CloudArray{})}, {"enabled", CloudValue("yes")},   {"useSsl", CloudValue(1)},
        {"ignoreBadCertificate", CloudValue("false")},
    };
    for (const auto &[key, value] : cases) {
        // A fresh good map for each case, so the key under test is the only possible cause of the
        // exception.
        CloudMap data = sendableArchiveMap();
        data.insert(QString::fromLatin1(key), value);
        EXPECT_THROW(OfferArchiveEmailConfig::fromFirestore(data), TypeError) << key;
    }
}

TEST(OfferArchiveEmailConfigTest, TheStoredFormHasTheNineKeysInOrderAndReadsBackEqual)
{
    OfferArchiveEmailConfig::Fields fields = sendableArchiveFields();
    fields.ignoreBadCertificate = true;
    // Deliberately not in alphabetical order, so sorting on either side would break the equality
    // below.
    fields.recipientEmails = {"b@example.test", "a@example.test"};
    const OfferArchiveEmailConfig config(fields);
    const CloudMap stored = config.toFirestore();
    EXPECT_EQ(stored.keys(), QStringList({"enabled", "smtpHost", "smtpPort", "smtpUsername", "smtpPassword", "fromEmail", "useSsl",
                                          "ignoreBadCertificate", "recipientEmails"}));
    EXPECT_TRUE(stored.value("smtpPort").isInteger());
    EXPECT_TRUE(stored.value("ignoreBadCertificate").toBool()) << "kept for the settings page";
    EXPECT_EQ(OfferArchiveEmailConfig::fromFirestore(stored), config);
    // A default record still writes its port, with the same 587 the reader falls back to.
    EXPECT_EQ(OfferArchiveEmailConfig().toFirestore().value("smtpPort").toInteger(), 587);
}

// The valid ports are 1 to 65535, and both ends are tested with their neighbours 0 and 65536. A
// password of three blanks counts as present, in line with the reader, which leaves passwords
// untrimmed.
TEST(OfferArchiveEmailConfigTest, CanSendOnlyWhenSwitchedOnCompleteAndInRange)
{
    const struct {
        const char *what;
        std::function<void(OfferArchiveEmailConfig::Fields &)> change;
        bool canSend;
    } cases[] = {
        {"complete", [](auto &) {}, true},
        {"switched off", [](auto &f) { f.enabled = false; }, false},
        {"no host", [](auto &f) { f.smtpHost.clear(); }, false},
        {"no user name", [](auto &f) { f.smtpUsername.clear(); }, false},
        {"no password", [](auto &f) { f.smtpPassword.clear(); }, false},
        {"a password of blanks is a password", [](auto &f) { f.smtpPassword = "   "; }, true},
        {"no sender", [](auto &f) { f.fromEmail.clear(); }, false},
        {"no recipient", [](auto &f) { f.recipientEmails.clear(); }, false},
        {"port 0", [](auto &f) { f.smtpPort = 0; }, false},
        {"negative port", [](auto &f) { f.smtpPort = -25; }, false},
        {"port 1", [](auto &f) { f.smtpPort = 1; }, true},
        {"port 65535", [](auto &f) { f.smtpPort = 65535; }, true},
        {"port 65536", [](auto &f) { f.smtpPort = 65536; }, false},
    };
    for (const auto &c : cases) {
        OfferArchiveEmailConfig::Fields fields = sendableArchiveFields();
        // Changes the fields directly and not through a map, so the reader's trimming and
        // fallbacks cannot hide the value being tested.
        c.change(fields);
        EXPECT_EQ(OfferArchiveEmailConfig(fields).canSend(), c.canSend) << c.what;
    }
}
