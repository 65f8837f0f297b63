#pragma once
// Message boxes of the desktop.

#include <string_view>

#include "platform/messages.h"

class QWidget;

namespace platform {

class QtMessages : public Messages {
public:
    // The window the boxes belong to; null centres them on the screen.
    void SetParent(QWidget* parent) { parent_ = parent; }

    void Information(std::string_view text) override;
    void Warning(std::string_view text) override;
    void Stop(std::string_view text) override;

private:
    QWidget* parent_ = nullptr;
};

}  // namespace platform
