#pragma once
// A fixture that records what the message box would put on the clipboard
// instead of touching the system's, and can play a clipboard that cannot be
// opened.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/message_box.h"

class RecordingClipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = platform::SetClipboardWriter([this](std::string_view text) {
      copies_.emplace_back(text);
      return available_;
    });
  }
  void TearDown() override { platform::SetClipboardWriter(std::move(previous_)); }

  std::vector<std::string> copies_;  // every text copied, in order
  bool available_ = true;            // false: the clipboard cannot be opened
  platform::ClipboardWriter previous_;
};
