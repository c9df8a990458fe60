// Messages for whoever runs the program, on standard error. Safe on any thread, and never throws for a message that
// cannot be written. Never log a secret.
#pragma once

#include <fmt/format.h>

#include <string_view>

namespace tw::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);

/// How many errors were logged so far. An error is a fault of the program or its content, and fails a test.
int ErrorCount();

/// For a test of an error path: while one exists, errors are counted here and nowhere else.
class ExpectedErrors {
public:
    ExpectedErrors();
    ~ExpectedErrors();
    int Count() const;
    std::string Last() const;
};

template <class... Arguments>
void Info(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    Write(Level::Info, fmt::format(format, std::forward<Arguments>(arguments)...));
}

template <class... Arguments>
void Warning(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    Write(Level::Warning, fmt::format(format, std::forward<Arguments>(arguments)...));
}

template <class... Arguments>
void Error(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    Write(Level::Error, fmt::format(format, std::forward<Arguments>(arguments)...));
}

}  // namespace tw::Log
