#pragma once
#include <string_view>

namespace platform {

// The three kinds of message box the program shows.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void Information(std::string_view text) = 0;
    virtual void Warning(std::string_view text) = 0;
    virtual void Stop(std::string_view text) = 0;
};

}  // namespace platform
