#pragma once

#include <any>
#include <string>
#include <vector>

#include "game/powerups/PowerUpPrefabs.h"
#include "gui/Geometry.h"
#include "play/PlayFixture.h"
#include "ui/WinFty.h"

namespace poweruptest {

/// The play fixture with the power-up models and the two windows the buttons open recorded.
class PowerUpFixture : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Vyx::PowerUpPrefabs::Register();
        Vyx::WinFty::Register(
            "GuideWindow",
            [this](std::string_view, std::string_view, std::any data) -> Vyx::FWindow* {
                // std::any_cast throws if the caller passes another type, so the type of the
                // window data is checked as well.
                guideWindows.push_back(std::any_cast<gui::Vec2>(data));
                return nullptr;
            });
        Vyx::WinFty::Register(
            "FreePropsWindow",
            [this](std::string_view, std::string_view, std::any data) -> Vyx::FWindow* {
                freePropsPages.push_back(std::any_cast<std::string>(data));
                return nullptr;
            });
    }

    void TearDown() override {
        // The registered functions capture this fixture, so they must be gone before it is.
        Vyx::WinFty::UnregisterAll();
        PlayFixture::TearDown();
    }

    /// Holds the power-up, past its appearance.
    template <class Item>
    Item& Held(Vyx::ItemType type) {
        field->CreateCube(type, 0);
        // Twelve frames let the item finish appearing, so that it can be launched straight after
        // this call.
        Frames(12);
        auto* item = dynamic_cast<Item*>(field->player());
        EXPECT_NE(item, nullptr);
        return *item;
    }

    std::vector<int> LiveNumbers() const {
        std::vector<int> numbers;
        for (const auto& ref : field->allCubeList()) {
            // References to destroyed cubes and the cube still in hand are skipped; only cubes
            // lying on the field count.
            if (const Vyx::Cube* cube = ref.Get(); cube != nullptr && !cube->IsControlling()) {
                numbers.push_back(cube->Number());
            }
        }
        return numbers;
    }

    int Count(const std::string& name) const {
        int count = 0;
        for (const auto& event : statics) {
            count += event.eventName == name ? 1 : 0;
        }
        return count;
    }

    std::vector<gui::Vec2> guideWindows;
    std::vector<std::string> freePropsPages;
};

}  // namespace poweruptest
