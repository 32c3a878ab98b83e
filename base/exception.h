#pragma once
// The error family. Every error the program raises is an Exception carrying
// the message shown to the user (UTF-8) and the name of its class, which the
// last-resort report prints. The calculation's own kinds derive from it in
// core/; the platform reports any of them without knowing them.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A stretch of a message, in bytes.
struct TextSpan {
  std::size_t offset = 0;
  std::size_t length = 0;
  friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

class Exception : public std::exception {
 public:
  // `quoted` marks the stretches of the message that quote what the user
  // typed, in order: a report shows them set apart from its own words, so
  // that nothing in them (a right-to-left override, say) can rearrange the
  // rest of the message.
  explicit Exception(std::string message, std::vector<TextSpan> quoted = {})
      : message_(std::move(message)), quoted_(std::move(quoted)) {}

  const std::string& Message() const noexcept { return message_; }
  const std::vector<TextSpan>& Quoted() const noexcept { return quoted_; }
  virtual std::string_view ClassName() const noexcept { return "Exception"; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
  std::vector<TextSpan> quoted_;
};

// Declares an error class `Name` derived from `Base`, named after itself.
#define DECLARE_EXCEPTION_CLASS(Name, Base)                                \
  class Name : public Base {                                               \
   public:                                                                 \
    using Base::Base;                                                      \
    std::string_view ClassName() const noexcept override { return #Name; } \
  }

// The silent kind: ends what raised it and is never shown.
DECLARE_EXCEPTION_CLASS(EAbort, Exception);
