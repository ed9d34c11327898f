#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"

/// Points the resources at a fresh folder for one test and writes table files into its
/// "Setting" folder; the repository's resources come back afterwards.
class ResourceRootFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::Root();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("tables-test-" + std::string(test->test_suite_name()) + "-" + test->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Setting");
        engine::Resources::SetRoot(root_);
    }

    void TearDown() override {
        engine::Resources::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    void WriteTable(const std::string& fileName, const std::string& text) const {
        std::ofstream(root_ / "Setting" / fileName, std::ios::binary) << text;
    }

private:
    std::filesystem::path previousRoot_;
    std::filesystem::path root_;
};
