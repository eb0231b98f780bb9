/*
 * Checks how choosing a language reaches the hub that performs the switch. The fixture gives a
 * panel three rows and a hub whose setLocale only records the requested id, so each test reads the
 * requests, in order, from switches. The panel passes a request on while it is not busy, and
 * ShowChosen ends the busy state and repaints the rows; a button goes straight to its hub and
 * ignores the panel's flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/Settings/LanguagePanel.h"
#include "game/Utils/PanelHub.h"

namespace {

using game::UI::LanguagePanel;

class LanguageChooser : public ::testing::Test {
 protected:
  eng::Engine engine;
  game::PanelHub* hub = eng::GameObject::Create("Hub")->AddComponent<game::PanelHub>();
  std::vector<int> switches;
  LanguagePanel* panel = nullptr;

  void SetUp() override {
    hub->setLocale = [this](int id) { switches.push_back(id); };
    panel = eng::GameObject::Create("Languages")->AddComponent<LanguagePanel>();
    panel->managerReqest = hub;
    panel->spriteOn = "LanguageOn";
    panel->spriteOff = "LanguageOff";
    for (int i = 0; i < 3; ++i) {
      game::UI::Language row;
      row.languageIdx = i;
      row.image = eng::GameObject::Create("Row")->AddComponent<eng::ui::Image>();
      panel->languages.push_back(row);
    }
  }
};

TEST_F(LanguageChooser, BusyPanelStartsNoSecondSwitch) {
  panel->ChangeLocale(2);
  // The recording hub makes no switch, so the test raises the flag by hand; the request for 1 is
  // then dropped.
  panel->active = true;  // the switch marks the panel busy until it is made
  panel->ChangeLocale(1);
  EXPECT_EQ(switches, std::vector<int>{2});
  // Showing the chosen row is what lowers the flag, so the next request for 1 gets through.
  panel->ShowChosen(2);
  EXPECT_FALSE(panel->active);
  panel->ChangeLocale(1);
  EXPECT_EQ(switches, (std::vector<int>{2, 1}));
}

TEST_F(LanguageChooser, ChosenRowIsOnAndTheOthersOff) {
  panel->ShowChosen(1);
  EXPECT_EQ(panel->localID, 1);
  EXPECT_EQ(panel->languages[0].image->sprite, "LanguageOff");
  EXPECT_EQ(panel->languages[1].image->sprite, "LanguageOn");
  EXPECT_EQ(panel->languages[2].image->sprite, "LanguageOff");
}

TEST_F(LanguageChooser, ButtonSwitchesWithoutABusyCheckAndEachReachesItsOwnHub) {
  auto* button = eng::GameObject::Create("English")->AddComponent<game::UI::LanguageButton>();
  button->languageIdx = 0;
  button->panelHub = hub;
  panel->active = true;
  button->ChangeLocale();
  EXPECT_EQ(switches, std::vector<int>{0});

  // A second hub in the scene (the tutorial's) hears nothing of the others.
  auto* other = eng::GameObject::Create("TutorialHub")->AddComponent<game::PanelHub>();
  std::vector<int> tutorialSwitches;
  other->setLocale = [&](int id) { tutorialSwitches.push_back(id); };
  panel->active = false;
  panel->ChangeLocale(2);
  button->ChangeLocale();
  // The first 0 came from the button while the panel was busy, then 2 from the idle panel, then 0
  // from the button again.
  EXPECT_EQ(switches, (std::vector<int>{0, 2, 0}));
  EXPECT_TRUE(tutorialSwitches.empty());

  // Without a hub nothing switches.
  auto* loose = eng::GameObject::Create("Loose")->AddComponent<game::UI::LanguageButton>();
  loose->ChangeLocale();
  EXPECT_EQ(switches, (std::vector<int>{0, 2, 0}));
  EXPECT_TRUE(tutorialSwitches.empty());
}

}  // namespace
