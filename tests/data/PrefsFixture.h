/*
 * Points the global PlayerPrefs at a file named after the running test. A derived fixture calls
 * SetUp here first and TearDown last.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/PreferenceStore.h"

namespace testsupport {

/// Gives each test a preference store of its own in a fresh temporary folder.
class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("cubelane-data-") + info->test_suite_name() + "-" + info->name();
        // Parameterized tests have slashes in their names, which would become nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() / name;
        // An interrupted run may have left its files behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::PlayerPrefs::Use(engine::PreferenceStore(dir_ / "prefs.json"));
    }
    void TearDown() override {
        // The global store lets go of the folder before it is deleted.
        engine::PlayerPrefs::Use(engine::PreferenceStore());
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
};

}  // namespace testsupport
