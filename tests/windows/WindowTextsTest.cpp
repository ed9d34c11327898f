/*
 * Reads every text the windows can show and checks it against the chosen language and the
 * localization table. TextsOf builds an item straight from its package, localizes it and collects
 * its texts again for each controller page, so that texts belonging to other pages are seen too.
 * The Chinese test searches these texts for Latin words. The English test instead compares the
 * texts stored in the packages with the table rows their ids point to.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "gui/Controller.h"
#include "gui/GComponent.h"
#include "gui/GLabel.h"
#include "gui/GRoot.h"
#include "gui/UIConfig.h"
#include "gui/UIPackage.h"
#include "tables/LocalizationCfg.h"
#include "ui/FUIPackage.h"
#include "ui/FWindow.h"
#include "windows/WindowsFixture.h"

namespace windowstest {
namespace {

struct Item {
    const char* package;
    const char* component;
};

// Every window and every piece the windows put on screen by themselves.
constexpr Item kItems[] = {
    {"Main", "MainWindow"},
    {"GameOver", "GameOverWindow"},
    {"Setting", "SettingWindow"},
    {"Skin", "SkinUnlockWindow"},
    {"Skin", "SkinItem"},
    {"CubeCreate", "CubeCreatedWindow"},
    {"FreeProps", "FreePropsWindow"},
    {"Guide", "GuideWindow"},
    {"Loading", "loadingWindow"},
    {"Loading", "loadingTipWindow"},
    {"MaxCube", "MaxCubeWindow"},
    {"StartGame", "StartGameWindow"},
    {"Evaluate", "EvaluateWindow"},
    {"Test", "TestWindow"},
};

/// The shown text of an element: a label's title, else its text.
std::string Shown(const gui::GObject& object) {
    const auto* label = dynamic_cast<const gui::GLabel*>(&object);
    return label != nullptr ? label->title() : object.text();
}

// Walks the tree depth first, parents before their children. The root itself is not visited, so
// callers that need it add it themselves.
void ForEach(gui::GComponent& root, const std::function<void(gui::GObject&)>& visit) {
    for (const auto& child : root.children()) {
        visit(*child);
        if (gui::GComponent* component = child->asCom()) {
            ForEach(*component, visit);
        }
    }
}

/// A word in Latin letters (two or more in a row), other than the cube tier "MAX".
bool HasLatinWord(const std::string& text) {
    int run = 0;
    std::string word;
    // The added space ends the last word, so a text that stops on a letter is judged inside the
    // loop as well.
    for (const char c : text + ' ') {
        // The cast is needed because isalpha is undefined for negative values, and the bytes of
        // Chinese text in UTF-8 are negative where char is signed.
        if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
            ++run;
            word += c;
            continue;
        }
        // The exception holds for the exact whole word only: "MAX" passes, "Max" and "MAXED" count
        // as words. A single letter never does, so the K of "512K" passes.
        if (run >= 2 && word != "MAX") {
            return true;
        }
        run = 0;
        word.clear();
    }
    return false;
}

class WindowTextsTest : public WindowsFixture {
protected:
    /// Every text of the item on every page of each of its controllers, in the language.
    std::vector<std::string> TextsOf(const Item& item, int language) {
        data->SetLocalization(language);
        Vyx::FUIPackage::AddPackage(item.package, true);
        const auto made = gui::UIPackage::CreateObject(item.package, item.component);
        // A function that returns a value cannot use ASSERT, so the failure is recorded here and
        // the null case leaves below with an empty list.
        EXPECT_NE(made, nullptr);
        std::vector<std::string> texts;
        gui::GComponent* root = made != nullptr ? made->asCom() : nullptr;
        if (root == nullptr) {
            return texts;
        }
        // Called by hand because the object comes straight from the package and no window is
        // opened for it.
        Vyx::FWindow::LocalizeTexts(*root);
        const auto collect = [&] {
            ForEach(*root, [&](gui::GObject& o) { texts.push_back(Shown(o)); });
        };
        // Takes the texts as first shown, which is all there is for an item without controllers.
        collect();
        // The components are listed before any page is changed, starting with the root because
        // ForEach leaves it out.
        std::vector<gui::GComponent*> components{root};
        ForEach(*root, [&](gui::GObject& o) {
            if (gui::GComponent* c = o.asCom()) {
                components.push_back(c);
            }
        });
        for (gui::GComponent* component : components) {
            for (const auto& controller : component->controllers()) {
                for (int page = 0; page < controller->pageCount(); ++page) {
                    // Pages are switched one controller at a time, and each controller stays on
                    // its last page while the next is tried. Two controllers with two pages each
                    // add four passes to the first one, and a text may be collected repeatedly.
                    controller->SetSelectedIndex(page);
                    collect();
                }
            }
        }
        return texts;
    }
};

TEST_F(WindowTextsTest, ChineseWindowsShowNoEnglishWords) {
    for (const Item& item : kItems) {
        for (const std::string& text : TextsOf(item, 1)) {
            EXPECT_FALSE(HasLatinWord(text))
                << item.package << "/" << item.component << ": \"" << text << "\"";
        }
    }
}

// The table's English is what the packages were written with: an id keeps its meaning.
TEST_F(WindowTextsTest, EveryTextIdShowsItsOwnRowInEnglish) {
    data->SetLocalization(0);
    for (const Item& item : kItems) {
        Vyx::FUIPackage::AddPackage(item.package, true);
        const auto made = gui::UIPackage::CreateObject(item.package, item.component);
        ASSERT_NE(made, nullptr) << item.component;
        ForEach(*made->asCom(), [&](gui::GObject& o) {
            // Id 0 marks a text without a table row, such as one filled in by code, so there is
            // nothing to compare.
            if (o.textId() == 0) {
                return;
            }
            const std::string row = Vyx::LocalizationCfg::GetValue(o.textId());
            // Checked on its own, because an empty row would equal an empty element on the
            // comparison below.
            EXPECT_FALSE(row.empty())
                << item.component << "/" << o.name() << ": no row " << o.textId();
            // LocalizeTexts is not called in this test, so the text compared is the one the
            // package itself carries.
            EXPECT_EQ(Shown(o), row) << item.component << "/" << o.name();
        });
    }
}

TEST(LatinWordTest, FindsWordsButNotNumbersOrTiers) {
    EXPECT_TRUE(HasLatinWord("New cube!"));
    // The word stands at the very end after a multi-byte character, so this covers both the added
    // space and the cast.
    EXPECT_TRUE(HasLatinWord("新 OK"));
    EXPECT_FALSE(HasLatinWord("512K"));
    EXPECT_FALSE(HasLatinWord("MAX"));
    EXPECT_FALSE(HasLatinWord("最高分：100"));
}

}  // namespace
}  // namespace windowstest
