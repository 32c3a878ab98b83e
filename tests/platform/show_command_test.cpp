// The start state of the main window from the show command the program was
// started with (none on Linux) and the state its description stores.
#include "platform/show_command.h"

#include <ostream>

#include <gtest/gtest.h>

namespace {

struct ShowCase {
  int command;
  platform::WindowState stored;
  platform::WindowState opened;
  friend void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << "command " << c.command << " on state " << static_cast<int>(c.stored);
  }
};

class ShowCommandTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowCommandTest, PicksTheStartState) {
  EXPECT_EQ(platform::InitialWindowState(GetParam().command, GetParam().stored), GetParam().opened);
}

using enum platform::WindowState;

INSTANTIATE_TEST_SUITE_P(Commands, ShowCommandTest,
                         ::testing::Values(ShowCase{3, kNormal, kMaximized}, ShowCase{7, kNormal, kMinimized},
                                           ShowCase{10, kNormal, kNormal}, ShowCase{10, kMaximized, kMaximized},
                                           ShowCase{1, kNormal, kNormal}, ShowCase{3, kMinimized, kMaximized},
                                           ShowCase{7, kMaximized, kMinimized}, ShowCase{0, kMinimized, kMinimized}));

}  // namespace
