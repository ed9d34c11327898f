#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gui/GRoot.h"
#include "gui/UIConfig.h"
#include "gui/UIPackage.h"

namespace guitest {

constexpr float kFrame = 1.0f / 60.0f;

/// A fresh root and no packages for every test.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }

    static void Fresh() {
        gui::GRoot::ResetForTests();
        gui::UIPackage::RemoveAllPackages();
        gui::UIConfig::Reset();
    }

    /// Registers a package from JSON text; fails the test when it is refused.
    static gui::UIPackage* AddPackage(const std::string& text) {
        std::string error;
        auto package = gui::UIPackage::LoadFromText(text, error);
        EXPECT_NE(package, nullptr) << error;
        return gui::UIPackage::AddPackage(std::move(package));
    }

    static void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            gui::GRoot::inst().Update(dt, dt);
        }
    }

    static void Tap(gui::Vec2 p) {
        gui::GRoot::inst().PointerDown(p);
        gui::GRoot::inst().PointerUp(p);
    }
};

}  // namespace guitest
