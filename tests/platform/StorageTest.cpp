/*
 * Exercises how the client keeps its data on disk: the lookup of installed and downloaded files,
 * the settings store, credentials, archives, parsed documents and digests. Tests reach the code
 * through process-wide singletons and static calls, so state passes from one step to the next
 * through the folders that Files names. Where something has to outlast the process, a test writes
 * it, calls restartProcess() and reads it back. The failure tests damage or replace the files
 * themselves, or open the same store through a second SQLite connection, and then look at what the
 * client still answers.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <zip.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "base/Text.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "platform/formats/Archive.h"
#include "platform/formats/Digest.h"
#include "platform/formats/Documents.h"
#include "platform/storage/Credentials.h"
#include "platform/storage/UserDefault.h"
#include "support/Sandbox.h"

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Files, DownloadsComeFirstAndNamesCannotLeaveTheirFolder) {
    Files& resources = Files::getInstance();
    const std::string installed = resources.list("tables", ".csv").at(0);
    // The install answers each name once; what is downloaded after still comes first, and goes when it is removed.
    const std::optional<std::string> original = resources.read(installed);
    ASSERT_TRUE(original);
    // Asking before the file exists matters: the read after the download shows that an earlier
    // miss does not hide a file that arrives later.
    EXPECT_FALSE(resources.find("tables/downloadedLater.csv"));
    files::write(resources.downloadFolder() / installed, "newer");
    files::write(resources.downloadFolder() / "tables/downloadedLater.csv", "id\n");
    // The file really exists, so the two refusals at the end come from the form of the name and
    // not from a missing file.
    files::write(resources.writableFolder() / "secret", "token");
    EXPECT_EQ(resources.read(installed), "newer");
    EXPECT_EQ(resources.read("tables/downloadedLater.csv"), "id\n");
    fs::remove(resources.downloadFolder() / installed);
    EXPECT_EQ(resources.read(installed), original);
    EXPECT_FALSE(resources.find("../secret"));
    // Joining a folder with an absolute path yields the absolute path alone in std::filesystem, so
    // a plain join would reach this file from whichever folder it started in.
    EXPECT_FALSE(resources.find((resources.writableFolder() / "secret").string()));
}

// The install's answer for every name ever asked was kept: over an hour of play, the names of each picture, layout and
// table met, with the path of each.
TEST(Files, TheInstallsAnswersAreKeptForTheNamesAskedLatelyAndStayRight) {
    Files& resources = Files::getInstance();
    const std::vector<std::string> installed = resources.list("tables", ".csv");
    ASSERT_GE(installed.size(), 3u);
    // The lambda returns by value, which copies the string out of the temporary path before that
    // path is destroyed.
    const auto found = [&](const std::string& name) { return resources.find(name).value_or("").native(); };
    const std::string often = found(installed[0]), once = found(installed[1]);
    ASSERT_FALSE(often.empty());
    // Three times FOUND_NAMES distinct misses overflow whatever is kept, while the first installed
    // name is asked again every hundred rounds and the second not at all until the loop is over.
    // That covers both a name still in use and one that may have been dropped.
    for (size_t name = 0; name < Files::FOUND_NAMES * 3; ++name) {
        EXPECT_FALSE(resources.find(fmt::format("tables/missing{}.csv", name)));
        if (name % 100 == 0) EXPECT_EQ(found(installed[0]), often);
        // The bound is twice FOUND_NAMES and is checked after each lookup, so a brief overshoot
        // would be caught as well as a steady growth.
        EXPECT_LE(resources.keptAnswers(), Files::FOUND_NAMES * 2);
    }
    EXPECT_EQ(found(installed[1]), once) << "asked for again once let go";
    EXPECT_EQ(found(installed[2]), (resources.installFolder() / installed[2]).native());
    EXPECT_FALSE(resources.find("tables/missing0.csv"));
}

TEST(Files, AListingHoldsWhatIsDownloadedNowBesideWhatTheInstallHolds) {
    const auto listed = [] { return Files::getInstance().list("tables", ".csv"); };
    const std::vector<std::string> installed = listed();
    ASSERT_FALSE(installed.empty());
    const fs::path downloaded = Files::getInstance().downloadFolder() / "tables/downloaded.csv";
    files::write(downloaded, "id\n1\n");
    std::vector<std::string> both = installed;
    // Inserting at the upper bound keeps the expected list sorted, so the comparison also requires
    // list() to merge both folders in name order instead of appending the downloads.
    both.insert(std::ranges::upper_bound(both, "tables/downloaded.csv"), "tables/downloaded.csv");
    EXPECT_EQ(listed(), both);

    restartProcess();
    EXPECT_EQ(listed(), both);
    fs::remove(downloaded);
    EXPECT_EQ(listed(), installed);
}

TEST(Files, EachRunningClientKeepsItsOwnUserFolder) {
    const std::string wanted = LaunchOptions::getInstance().dataFolder;
    {
        // All three claims are alive together, so each has to settle for the next free suffix:
        // none, then -2, then -3. Leaving the block releases them, which is why the later claim
        // gets the plain name again.
        const UserFolderClaim first, second, third;
        EXPECT_EQ(first.folder(), wanted);
        EXPECT_EQ(second.folder(), wanted + "-2");
        EXPECT_EQ(third.folder(), wanted + "-3");
        EXPECT_EQ(third.wanted(), wanted);
    }
    const UserFolderClaim afterThemAll;
    EXPECT_EQ(afterThemAll.folder(), wanted);
}

TEST(UserDefault, SettingsSurviveARestartInAFileOnlyTheOwnerReads) {
    // The explicit length of 26 takes in the NUL and the 0xff byte after the 24 visible
    // characters; without it the string would end at the NUL. Used as key and value, it covers
    // quoting, embedded NULs and bytes that are not UTF-8.
    const std::string awkward("'); DROP TABLE settings;\0\xff", 26);
    UserDefault::setString(awkward, awkward);
    UserDefault::setString("empty", "");
    UserDefault::setInt("gone", 1);
    UserDefault::remove("gone");
    restartProcess();
    EXPECT_EQ(UserDefault::getString(awkward), awkward);
    // A stored empty string must be told apart from a missing key, so the fallback may not be used
    // here, while the removed key below does get its fallback.
    EXPECT_EQ(UserDefault::getString("empty", "fallback"), "");
    EXPECT_EQ(UserDefault::getInt("gone", 7), 7);
    for (const auto& file : fs::directory_iterator(Files::getInstance().writableFolder())) {
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file;
    }
}

TEST(Credentials, SurviveARestartApartFromTheSettingsAndOnlyForTheirOwner) {
    ASSERT_TRUE(Credentials::store("account", "1|web|ann|token"));
    restartProcess();
    EXPECT_EQ(Credentials::find("account"), "1|web|ann|token");
    EXPECT_FALSE(Credentials::find("other"));
    EXPECT_EQ(UserDefault::getString("account"), "");
    const fs::path file = Files::getInstance().writableFolder() / "credentials" / "account";
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(UserDefault, AKillWhileWritingLosesNoOtherSetting) {
    UserDefault::setString("account", "霜原");
    restartProcess();
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t writer = fork();
    // Only the child, where fork() returned 0, enters the loop. It goes on writing after it has
    // signalled, so that the kill can land in the middle of a write.
    for (int64_t i = 0; writer == 0 && i < INT64_MAX; ++i) {
        UserDefault::setString("busy", std::string(5000, 'x') + text::number(i));
        // Closing the write end is the signal: by then 51 writes, 0 to 50, have returned.
        if (i == 50) close(started[1]);
    }
    // The parent has to drop its own copy of the write end first. While any copy is open, the read
    // below would wait instead of reporting the end of the pipe with 0.
    close(started[1]);
    char none = 0;
    EXPECT_EQ(read(started[0], &none, 1), 0);
    close(started[0]);
    kill(writer, SIGKILL);
    // Waiting until the child is reaped makes sure that nobody else is writing when the settings
    // are read.
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(UserDefault::getString("account"), "霜原");
    EXPECT_GT(UserDefault::getString("busy").size(), 5000u);
}

TEST(UserDefault, ADamagedStoreIsSetAside) {
    const fs::path folder = Files::getInstance().writableFolder();
    files::write(folder / "settings.db", std::string(4096, '?'));
    UserDefault::setBool("fresh", true);
    restartProcess();
    EXPECT_TRUE(UserDefault::getBool("fresh"));
    EXPECT_TRUE(fs::exists(folder / "settings.db.damaged"));

    // Different filler from the first time lets the final check prove that the second damaged
    // store did not overwrite the first one set aside.
    files::write(folder / "settings.db", std::string(4096, '!'));
    restartProcess();
    UserDefault::setBool("again", true);
    std::vector<std::string> setAside;
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.path().filename().native().starts_with("settings.db.damaged"))
            setAside.push_back(files::read(file).value());
    }
    // Directory iteration has no fixed order, hence the unordered match.
    EXPECT_THAT(setAside, testing::UnorderedElementsAre(std::string(4096, '?'), std::string(4096, '!')));
}

TEST(UserDefault, WhatADamagedStoreStillHoldsIsKept) {
    constexpr int SETTINGS = 300;
    constexpr size_t PAGE = 4096;
    // 300 values of 200 bytes make at least 60000 bytes, over 14 pages of 4096, which is why more
    // than ten pages can be required below.
    for (int i = 0; i < SETTINGS; ++i) UserDefault::setString(fmt::format("key{:03}", i), std::string(200, 'v'));
    restartProcess();
    const fs::path store = Files::getInstance().writableFolder() / "settings.db";
    std::string bytes = files::read(store).value();
    ASSERT_GT(bytes.size(), 10 * PAGE);
    // Dividing before multiplying rounds down to a page boundary: 20 pages give 20 / 2 * 4096 =
    // 40960. One whole page in the middle is overwritten and the file keeps its length.
    bytes.replace(bytes.size() / PAGE / 2 * PAGE, PAGE, std::string(PAGE, '\xff'));
    files::write(store, bytes);

    restartProcess();
    const auto kept = [] {
        int count = 0;
        for (int i = 0; i < SETTINGS; ++i) count += UserDefault::find(fmt::format("key{:03}", i)).has_value();
        return count;
    };
    // One page holds at most about 20 values of 200 bytes, so more than 240 of the 300 should
    // survive. The upper bound below confirms that the damage did cost something.
    EXPECT_GT(kept(), SETTINGS * 8 / 10);
    EXPECT_LT(kept(), SETTINGS);
    EXPECT_TRUE(fs::exists(store.string() + ".damaged"));
    const int before = kept();
    restartProcess();
    EXPECT_EQ(kept(), before);
}

TEST(UserDefault, TellsOnceWhenTheSettingsCannotBeKept) {
    // A directory in the store's place cannot be opened as a database, even by a user whom file
    // permissions do not stop.
    fs::create_directories(Files::getInstance().writableFolder() / "settings.db");
    restartProcess();
    int told = 0;
    const Owner listener;
    UserDefault::setString("lost", "at exit");
    // The listener is added after one write has already been lost and before another, yet the
    // count must end at one. The lost value still has to be readable in this run.
    UserDefault::whenUnkept(listener, [&] { ++told; });
    UserDefault::setString("also", "lost");
    EXPECT_EQ(UserDefault::getString("lost"), "at exit");
    EXPECT_EQ(told, 1);
}

TEST(UserDefault, AnotherClientsWritesAndANewerStoresColumnsAreKept) {
    UserDefault::setString("shared", "mine");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((Files::getInstance().writableFolder() / "settings.db").c_str(), &other), SQLITE_OK);
    // The new column has a default, so an insert that does not name it still succeeds. That is
    // what the later write of "added" relies on.
    const char* newer =
        "ALTER TABLE settings ADD COLUMN changed INTEGER NOT NULL DEFAULT 0;"
        "UPDATE settings SET value = 'theirs' WHERE key = 'shared';";
    ASSERT_EQ(sqlite3_exec(other, newer, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(UserDefault::getString("shared"), "theirs");
    UserDefault::setString("added", "later");
    restartProcess();
    EXPECT_EQ(UserDefault::getString("added"), "later");
}

// Many settings written at once (the packages' statuses at the start) go to the store in one commit: this client reads
// them at once, another sees them all as the batch ends, and they survive a restart.
TEST(UserDefault, ABatchsWritesReachTheStoreTogetherAsItEnds) {
    // This write creates the store before the second connection queries it, and its key does not
    // match the counted pattern.
    UserDefault::setString("opened", "before");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((Files::getInstance().writableFolder() / "settings.db").c_str(), &other), SQLITE_OK);
    const auto seenByTheOther = [other] {
        // Starting at -1 keeps a query that failed, and so never ran the callback, from passing
        // for a count of 0.
        int rows = -1;
        const auto counted = [](void* count, int, char** values, char**) {
            *static_cast<int*>(count) = std::atoi(values[0]);
            return 0;
        };
        sqlite3_exec(other, "SELECT COUNT(*) FROM settings WHERE key LIKE 'status%'", counted, &rows, nullptr);
        return rows;
    };
    {
        // The batch ends with this block. Inside it the client reads its own pending writes, while
        // the other connection counts 0 until the commit.
        const UserDefault::Batch together;
        for (int i = 1; i <= 3; ++i) UserDefault::setInt(fmt::format("status{}", i), i);
        EXPECT_EQ(UserDefault::getInt("status3"), 3);
        EXPECT_EQ(seenByTheOther(), 0);
    }
    EXPECT_EQ(seenByTheOther(), 3);
    sqlite3_close(other);
    restartProcess();
    EXPECT_EQ(UserDefault::getInt("status2"), 2);
}

TEST(Archive, UnpacksAndNamesADamagedFile) {
    const fs::path zip = scratchFolder() / "update.zip";
    archive::pack(zip, {{"a/b.txt", "content"}, {"empty", ""}});
    archive::unpack(zip, scratchFolder() / "out");
    EXPECT_EQ(files::read(scratchFolder() / "out/a/b.txt"), "content");

    const std::string whole = files::read(zip).value();
    std::string flipped = whole;
    // The name first occurs in the entry's local header, ahead of the directory at the end of the
    // archive. Nine bytes on is the third byte after the seven-character name, where one bit is
    // flipped. Cutting the file in half loses the directory instead, so the two cases fail at
    // different stages.
    flipped[whole.find("a/b.txt") + 9] ^= 1;
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), flipped}) {
        files::write(zip, damaged);
        EXPECT_THAT([&] { archive::unpack(zip, scratchFolder() / "out"); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("update.zip")));
    }
}

TEST(Archive, EntriesThatCouldEscapeAreRefusedBeforeAnythingIsWritten) {
    const fs::path zip = scratchFolder() / "evil.zip";
    // The first name climbs two levels from one folder down and so lands beside "out"; the second
    // is absolute; the third becomes a symbolic link to /etc.
    for (const std::string name : {"z/../../escape", "/tmp/escape", "link"}) {
        // The harmless entry comes first, so unpacking that checked each name only on reaching it
        // would already have created "out".
        archive::pack(zip, {{"!first", "x"}, {name, "/etc"}});
        if (name == "link") {
            zip_t* open = zip_open(zip.c_str(), 0, nullptr);
            // The upper 16 bits of the attributes hold the Unix mode, and octal 0120777 is a
            // symbolic link with full permissions. Index 1 is the entry after "!first".
            zip_file_set_external_attributes(open, 1, 0, ZIP_OPSYS_UNIX, 0120777u << 16);
            zip_close(open);
        }
        EXPECT_THROW(archive::unpack(zip, scratchFolder() / "out"), std::runtime_error) << name;
        EXPECT_FALSE(fs::exists(scratchFolder() / "out"));
    }
}

TEST(Documents, DamagedFilesAreReportedByName) {
    files::write(Files::getInstance().downloadFolder() / "bad.json", "{\"a\":");
    files::write(Files::getInstance().downloadFolder() / "bad.xml", "<a><b></a>");
    ExpectedFailures failures;
    pugi::xml_document xml;
    EXPECT_TRUE(documents::loadJson("bad.json").is_discarded());
    EXPECT_FALSE(documents::loadXml("bad.xml", xml));
    EXPECT_TRUE(failures.mention("bad.json") && failures.mention("bad.xml"));
    // These brackets are balanced and valid JSON, so the refusal can only come from a limit on
    // nesting depth.
    EXPECT_TRUE(documents::parseJson(std::string(5000, '[') + std::string(5000, ']')).is_discarded());
}

TEST(Digest, Md5AndSignatures) {
    files::write(scratchFolder() / "abc", "abc");
    EXPECT_EQ(digest::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(digest::md5OfFile(scratchFolder() / "abc"), digest::md5("abc"));
    EXPECT_FALSE(digest::md5OfFile(scratchFolder() / "none"));

    const auto keys = signature::generateKeys();
    const std::string proof = signature::sign("package", keys.privateKey);
    EXPECT_TRUE(signature::verify("package", proof, keys.publicKey));
    EXPECT_FALSE(signature::verify("tampered", proof, keys.publicKey));
    // The proof is genuine but the key belongs to another, freshly generated pair, so verification
    // must depend on the key as well as on the text.
    EXPECT_FALSE(signature::verify("package", proof, signature::generateKeys().publicKey));
    EXPECT_FALSE(signature::verify("package", proof, ""));
}
