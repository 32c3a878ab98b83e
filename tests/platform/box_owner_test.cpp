// Which window a box belongs to, and which is active again once it is
// closed, with a window system of names standing in for a port's.
#include "platform/box_owner.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Window = const char*;

struct FakeWindows {
  Window active = nullptr;
  std::set<std::string> shown;
  std::vector<std::string> activated;

  platform::BoxWindowSystem<Window> System(Window application) {
    return {.active = [this] { return active; },
            .window_of = [](const TForm&) -> Window { return nullptr; },
            .shows = [this](const Window& window) { return window != nullptr && shown.count(window) > 0; },
            .activate =
                [this](const Window& window) {
                  activated.emplace_back(window);
                  active = window;
                },
            .application = application};
  }
};

TEST(BoxOwner, TheActiveWindowElseTheShownMainWindowElseTheApplicationsWindow) {
  EXPECT_STREQ(platform::BoxOwner<Window>("dialog", "main", "application"), "dialog");
  EXPECT_STREQ(platform::BoxOwner<Window>(nullptr, "main", "application"), "main");
  EXPECT_STREQ(platform::BoxOwner<Window>(nullptr, nullptr, "application"), "application");
  EXPECT_EQ(platform::BoxOwner<Window>(nullptr, nullptr, nullptr), nullptr);
}

TEST(BoxOwner, TheWindowActiveWhenTheBoxOpenedIsActiveAgainIfItStillShows) {
  const struct {
    const char* name;
    Window active_before;
    bool closed_meanwhile;  // the window went while the box was up
    bool still_active;      // the system gave the activation back itself
    std::vector<std::string> activated;
  } cases[] = {
      {"given back", "main", false, false, {"main"}},
      {"already active again", "main", false, true, {}},
      {"closed while the box was up", "main", true, false, {}},
      {"none was active", nullptr, false, false, {}},
  };
  for (const auto& c : cases) {
    FakeWindows windows;
    windows.active = c.active_before;
    windows.shown = {"main"};
    Window owner = nullptr;
    platform::RunOwnedBox(windows.System("application"), [&](Window given) {
      owner = given;
      windows.active = "box";
      if (c.closed_meanwhile) windows.shown.erase("main");
      windows.active = c.still_active ? c.active_before : nullptr;
    });
    EXPECT_STREQ(owner, c.active_before != nullptr ? c.active_before : "application") << c.name;
    EXPECT_EQ(windows.activated, c.activated) << c.name;
  }
}

}  // namespace
