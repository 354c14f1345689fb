/*
 * Runs the settings store against a real ini file in a temporary directory, then checks the two
 * parsers that turn setting texts into a yes/no or a whole number. The store tests set what the
 * store returns beside the bytes on disk, often through a second store or after the file was
 * rewritten behind the store's back, so a value kept only in memory would show. In the parser
 * tables an expected nullopt means the text is refused.
 */
#include "platform/SettingValues.h"
#include "platform/qt/QtSettingsStore.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lullmark {
namespace {

// googletest builds a new fixture for each test, so each starts in its own empty directory with no
// settings file yet, and the directory goes when the fixture does.
class QtSettingsStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("Lullmark 2.1.ini")); }
    // Opens the file anew on each call, so it shows what is on disk at that moment. A missing file
    // and an empty one both give an empty array.
    QByteArray fileText() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(QtSettingsStoreTest, AbsentValuesGiveTheDefault) {
    QtSettingsStore store(path());
    EXPECT_EQ(store.read("Runit", "RunMinimized", "False"), "False");
    // Removing an entry that is not there, here even from a file that does not exist, reports
    // false.
    EXPECT_FALSE(store.remove("items", "9:05 PM-Reboot-Repeat NO-Every Day"));
}

TEST_F(QtSettingsStoreTest, EveryWriteIsOnDiskAtOnce) {
    QtSettingsStore store(path());
    store.write("Location", "Path", "/opt/lull mark");
    // The first store is still alive here, so a write held back until its destructor would fail
    // this check.
    EXPECT_TRUE(fileText().contains("/opt/lull mark")) << fileText().toStdString();
    QtSettingsStore second(path());
    EXPECT_EQ(second.read("Location", "Path", ""), "/opt/lull mark");
}

// A write that changes the file replaces it; one that would not change it leaves it alone.
TEST_F(QtSettingsStoreTest, AValueTheFileHoldsAlreadyIsNotWrittenAgain) {
    // Identifies the file by its inode number. A new file put in place of the old one has another
    // number, while an untouched file keeps its own; 0 stands for a file that could not be
    // examined.
    const auto fileId = [this] {
        struct stat status {};
        return ::stat(path().toLocal8Bit().constData(), &status) == 0 ? status.st_ino : 0;
    };
    QtSettingsStore store(path());
    store.write("Location", "Path", "/opt/lullmark");
    const auto written = fileId();
    // Without this, two failed stat calls would give 0 twice and pass for an unchanged file.
    ASSERT_NE(written, 0u);
    // Other letter case in the names with the same value still counts as no change.
    store.write("location", "PATH", "/opt/lullmark");
    EXPECT_EQ(fileId(), written);
    store.write("Location", "Path", "/opt/other");
    EXPECT_NE(fileId(), written);
    EXPECT_EQ(QtSettingsStore(path()).read("Location", "Path", ""), "/opt/other");
}

TEST_F(QtSettingsStoreTest, EveryReadSeesWhatAnotherCopyWroteSince) {
    QtSettingsStore store(path());
    // This read happens before the file exists; had the store kept that empty state, the next read
    // would give the default "0" instead of "1".
    EXPECT_EQ(store.read("Options", "Service", "0"), "0");
    // Another copy of the program installs the service, then removes it again.
    ASSERT_TRUE(testing::writeFileBytes(path(), "[Options]\nService=1\n"));
    EXPECT_EQ(store.read("options", "service", "0"), "1");
    ASSERT_TRUE(testing::writeFileBytes(path(), "[Location]\nPath=/x\n[Options]\nService=0\n"));
    EXPECT_EQ(store.read("Options", "Service", "0"), "0");
    EXPECT_TRUE(store.remove("location", "path"));
    store.write("Runit", "RunMinimized", "True");
    // Compares the whole text: [Location] went with its last key, the other copy's Service=0
    // survived this store's write, and the new section follows after a blank line.
    EXPECT_EQ(fileText(), "[Options]\nService=0\n\n[Runit]\nRunMinimized=True\n");
}

TEST_F(QtSettingsStoreTest, SectionAndKeyNamesIgnoreLetterCase) {
    QtSettingsStore store(path());
    store.write("options", "c2", "1");
    store.write("Options", "Service", "1");
    EXPECT_EQ(store.read("OPTIONS", "C2", "0"), "1");
    EXPECT_EQ(store.read("options", "service", "0"), "1");
    store.write("OPTIONS", "C2", "0");
    EXPECT_EQ(store.read("options", "c2", "9"), "0");
    // count() heeds letter case, so the three spellings are added up. The sum must be 1, whichever
    // spelling the file kept.
    EXPECT_EQ(fileText().count("[options]") + fileText().count("[Options]") +
                  fileText().count("[OPTIONS]"),
              1)
        << "one section, whatever the case it was named in:\n"
        << fileText().toStdString();
    EXPECT_TRUE(store.remove("OpTiOnS", "SERVICE"));
    EXPECT_EQ(store.read("options", "Service", "absent"), "absent");
}

TEST_F(QtSettingsStoreTest, SlashesInANameNeverReachAnotherSectionOrKey) {
    QtSettingsStore store(path());
    store.write("Location", "Path", "/home/user");
    store.write("Runit", "RunMinimized", "True");
    // QSettings parts group from key at a slash, so a name such as "Location/Path" passed on as it
    // is could reach the real entry. Each name is tried both as a key and as a section, and has to
    // count as simply absent.
    for (const char* name : {"../Location/Path", "Location/Path", "Runit\\RunMinimized", "/", "\\",
                             "x/../../Runit/RunMinimized"}) {
        EXPECT_FALSE(store.remove("items", name)) << name;
        EXPECT_FALSE(store.remove(name, "Path")) << name;
        EXPECT_EQ(store.read("items", name, "absent"), "absent") << name;
    }
    // The values are read again at the end, since a remove that reports false could still have
    // done damage.
    EXPECT_EQ(store.read("Location", "Path", ""), "/home/user");
    EXPECT_EQ(store.read("Runit", "RunMinimized", ""), "True");
}

TEST_F(QtSettingsStoreTest, AnEntryTextWorksAsAKey) {
    const std::string entry = "9:05 PM-Force Reboot-Repeat NO-Every Day";
    // The file holds the key in its escaped form, where %3A is a colon and %20 a space:
    // "9%3A05%20PM" stands for "9:05 PM". The caller passes the plain text and the store has to
    // find the escaped key.
    ASSERT_TRUE(testing::writeFileBytes(
        path(), "[items]\n9%3A05%20PM-Force%20Reboot-Repeat%20NO-Every%20Day=x\nother=y\n"));
    QtSettingsStore store(path());
    EXPECT_TRUE(store.remove("items", entry));
    EXPECT_EQ(store.read("items", "other", ""), "y");
}

struct YesNoCase {
    const char* text;
    std::optional<bool> value;
};

class YesNoTable : public ::testing::TestWithParam<YesNoCase> {};

TEST_P(YesNoTable, ReadsTrueFalseInAnyCaseOrANumber) {
    EXPECT_EQ(parseYesNo(GetParam().text), GetParam().value);
}

// A number is true unless it is zero, so "-1" and " -0.5 " are true and "0.0" is false; blanks
// around it do not matter. The text must be a number as a whole: "1x" is refused, not read as 1,
// and so are a decimal comma, "nan" and "inf".
INSTANTIATE_TEST_SUITE_P(
    Cases, YesNoTable,
    ::testing::Values(YesNoCase{"True", true}, YesNoCase{"TRUE", true}, YesNoCase{"true", true},
                      YesNoCase{"False", false}, YesNoCase{"fAlSe", false}, YesNoCase{"1", true},
                      YesNoCase{"-1", true}, YesNoCase{"0", false}, YesNoCase{"", std::nullopt},
                      YesNoCase{"yes", std::nullopt}, YesNoCase{"1x", std::nullopt},
                      YesNoCase{"garbage", std::nullopt}, YesNoCase{"0.0", false},
                      YesNoCase{"1.0", true}, YesNoCase{" -0.5 ", true}, YesNoCase{"2.5e1", true},
                      YesNoCase{"1,0", std::nullopt}, YesNoCase{".", std::nullopt},
                      YesNoCase{"nan", std::nullopt}, YesNoCase{"inf", std::nullopt}));

struct WholeNumberCase {
    const char* text;
    std::optional<long long> value;
};

class WholeNumberTable : public ::testing::TestWithParam<WholeNumberCase> {};

TEST_P(WholeNumberTable, ReadsNumbersWithoutAFractionalPart) {
    EXPECT_EQ(parseWholeNumber(GetParam().text), GetParam().value);
}

// A fraction of zero is accepted, so "1.0" gives 1, but "1.5" is refused and not rounded. "1e30"
// is whole yet far beyond the largest long long, about 9.2e18, so it is refused too.
INSTANTIATE_TEST_SUITE_P(Cases, WholeNumberTable,
                         ::testing::Values(WholeNumberCase{"1", 1}, WholeNumberCase{"1.0", 1},
                                           WholeNumberCase{" +2 ", 2}, WholeNumberCase{"-0", 0},
                                           WholeNumberCase{"1.5", std::nullopt},
                                           WholeNumberCase{"1e30", std::nullopt},
                                           WholeNumberCase{"", std::nullopt}));

} // namespace
} // namespace lullmark
