#pragma once
// The error family. Every error the program raises is an Exception carrying
// the message shown to the user (UTF-8) and the name of its class, which the
// last-resort report prints. The calculation's own kinds derive from it in
// core/; the platform reports any of them without knowing them.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const std::string& Message() const noexcept { return message_; }
  virtual std::string_view ClassName() const noexcept { return "Exception"; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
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
