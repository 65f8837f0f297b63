#pragma once
// A replay as the source of a game's steps, with the keys of the person
// watching it: the recorded Pause and Escape are in the records
// themselves, the watcher's own Pause holds the picture still, Tab held
// hurries it, Left and Right go ten seconds back and forward, Escape ends.

#include <memory>

#include "play/step_source.h"
#include "replay/replay_reader.h"

inline constexpr int kKeyTab = 15;  // the scan code of Tab, held to hurry
inline constexpr int kSeekSeconds = 10;
inline constexpr int kHurriedPace = 4;

class cReplaySource : public cStepSource {
public:
    explicit cReplaySource(const cReplay& replay);

    bool Next(cInputRecord& record) override;
    void Key(int virtualKey, bool paused) override;
    int Pace() override;
    int32_t SeekTarget() override;
    void Rewind() override;
    bool Ended() const override;

private:
    const cReplay& replay_;
    std::unique_ptr<cReplayCursor> cursor_;
    int32_t target_ = -1;
    bool held_ = false;
    bool escaped_ = false;
};
