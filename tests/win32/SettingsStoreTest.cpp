/*
 * Checks the settings store against the current user's real registry: a section becomes a subkey,
 * a setting a string value in it, and a missing one reads as the default given. The fixture builds
 * a key from the test's name, hands it to the store and deletes it at the end, so its tests do not
 * see each other's values. Some tests also read the registry directly, to pin down where and as
 * what type a value was written. The last test does without the fixture, as it checks the store's
 * default place.
 */
#include "platform/win32/Win32SettingsStore.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace lullmark {
namespace {

// Each test keeps its settings under a key of its own in the current user's (Wine) registry,
// removed afterwards.
class RegistrySettingsTest : public ::testing::Test {
protected:
    // Runs after a failed test as well. The key's text is still alive here, because members are
    // destroyed after the destructor's body.
    ~RegistrySettingsTest() override { RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str()); }

    // The text stored under the section's key, read past the store; "<absent>" when none.
    static std::string stored(const std::string& sectionKey, const std::string& name) {
        char value[256] = {};
        DWORD size = sizeof value;
        // Only REG_SZ is accepted, so a value of another type, or one too long for the buffer,
        // also comes out as "<absent>".
        return RegGetValueA(HKEY_CURRENT_USER, sectionKey.c_str(), name.c_str(), RRF_RT_REG_SZ,
                            nullptr, value, &size) == ERROR_SUCCESS
                   ? std::string(value)
                   : "<absent>";
    }

    const std::string key =
        "Software\\Lullmark tests\\" +
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Members are built in the order they are declared, so key has to stay above store.
    Win32SettingsStore store{key};
};

TEST_F(RegistrySettingsTest, AnAbsentValueReadsAsTheDefault) {
    EXPECT_EQ(store.read("Runit", "RunMinimized", "False"), "False");
    // Creates the section, so the next read meets a missing value in an existing key, where the
    // first met no key at all.
    store.write("Runit", "Other", "x");
    EXPECT_EQ(store.read("Runit", "RunMinimized", "True"), "True");
}

TEST_F(RegistrySettingsTest, AWriteIsAStringValueUnderTheSectionsKey) {
    store.write("Runit", "RunMinimized", "True");
    EXPECT_EQ(stored(key + "\\Runit", "RunMinimized"), "True");
    // The default is the opposite of what was written, so a read that fell back to it would fail.
    EXPECT_EQ(store.read("Runit", "RunMinimized", "False"), "True");
    store.write("Runit", "RunMinimized", "False");
    EXPECT_EQ(store.read("Runit", "RunMinimized", "True"), "False");
}

TEST_F(RegistrySettingsTest, SectionAndKeyNamesIgnoreLetterCase) {
    store.write("Options", "Service", "1");
    EXPECT_EQ(store.read("options", "SERVICE", "0"), "1");
    // Must replace the value written under the other spelling, not add a second one.
    store.write("OPTIONS", "service", "0");
    EXPECT_EQ(store.read("Options", "Service", "x"), "0");
    EXPECT_TRUE(store.remove("oPtIoNs", "sErViCe"));
    EXPECT_EQ(store.read("Options", "Service", "gone"), "gone");
}

TEST_F(RegistrySettingsTest, RemovingSaysWhetherThereWasAValue) {
    EXPECT_FALSE(store.remove("items", "10:30 PM-Reboot-Repeat NO-Every Day")) << "no section";
    store.write("items", "other", "x");
    EXPECT_FALSE(store.remove("items", "10:30 PM-Reboot-Repeat NO-Every Day")) << "no value";
    store.write("items", "10:30 PM-Reboot-Repeat NO-Every Day", "x");
    EXPECT_TRUE(store.remove("items", "10:30 PM-Reboot-Repeat NO-Every Day"));
    EXPECT_EQ(store.read("items", "10:30 PM-Reboot-Repeat NO-Every Day", "gone"), "gone");
    EXPECT_EQ(store.read("items", "other", "gone"), "x");
}

TEST_F(RegistrySettingsTest, TwoStoresSeeEachOthersWritesAtOnce) {
    Win32SettingsStore other{key};
    store.write("Location", "Path", "C:\\Lullmark");
    EXPECT_EQ(other.read("location", "path", ""), "C:\\Lullmark");
    other.write("Location", "Path", "D:\\Tools");
    EXPECT_EQ(store.read("Location", "Path", ""), "D:\\Tools");
    EXPECT_TRUE(other.remove("Location", "Path"));
    EXPECT_EQ(store.read("Location", "Path", "none"), "none");
}

TEST_F(RegistrySettingsTest, ValuesAreKeptAsTheyAre) {
    // Outer spaces, bytes beyond ASCII and slashes must survive, and an empty value must read as
    // empty, not as the default.
    for (const std::string value :
         {"  C:\\Program Files\\Lull mark  ", "\xe9t\xe9 \xe0 la plage", "", "a/b\\c"}) {
        store.write("Location", "Path", value);
        EXPECT_EQ(store.read("Location", "Path", "<default>"), value);
    }
}

TEST_F(RegistrySettingsTest, AnEntryWithSeparatorsIsOneKeyName) {
    const std::string entry = "10:30 PM-Reboot\\Runit\\RunMinimized";
    // A registry value name may hold backslashes, while a key path is split at them, so the entry
    // has to be used as a name only.
    store.write("items", entry, "x");
    EXPECT_EQ(store.read("items", entry, "none"), "x");
    EXPECT_EQ(store.read("Runit", "RunMinimized", "none"), "none");
    EXPECT_TRUE(store.remove("items", entry));
}

TEST_F(RegistrySettingsTest, ASectionWithABackslashReachesNoOtherKey) {
    store.write("Runit", "RunMinimized", "True");
    // This write has no effect: reading it back gives the default, and the value in Runit stays
    // "True".
    store.write("items\\..\\Runit", "RunMinimized", "False");
    EXPECT_EQ(store.read("Runit", "RunMinimized", "none"), "True");
    EXPECT_EQ(store.read("items\\..\\Runit", "RunMinimized", "none"), "none");
    EXPECT_FALSE(store.remove("Runit\\", "RunMinimized"));
    EXPECT_EQ(stored(key + "\\items\\..\\Runit", "RunMinimized"), "<absent>");
}

TEST(RegistrySettingsPlace, TheProgramsSettingsLiveWhereTheFormsRuntimeKeepsThem) {
    const std::string key = "Software\\VB and VBA Program Settings\\Lullmark 2.1";
    Win32SettingsStore store;
    store.write("Runit", "ShowRebootScheduleM", "False");
    char value[16] = {};
    DWORD size = sizeof value;
    EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, (key + "\\Runit").c_str(), "ShowRebootScheduleM",
                           RRF_RT_REG_SZ, nullptr, value, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(value, "False");
    // Removes only the value written above, as this key is not the test's own and other settings
    // may live in it.
    EXPECT_TRUE(store.remove("Runit", "ShowRebootScheduleM"));
}

} // namespace
} // namespace lullmark
